/*
 * Turns a location's number and content into the figures a level is built from: enemy strength,
 * sublocations, waves and enemies per wave. LoadContent fills the fields once from a content
 * entry; the const methods then compute from them on each call and keep no result. Most pick a
 * branch by the number's range, and a wave list, where there is one, overrides the formulas for
 * the wave count and the enemies in a wave. The enemy count is drawn between a minimum and a
 * maximum that both build on the same average.
 */
#include "Scripts_BM/SharedAssets/Location_BM.h"

#include <algorithm>
#include <cmath>

#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "engine/core/Random.h"

namespace {
using GP = GlobalParameters;

// The floor applies to all three sources of the value, so a quest value of 0 or a fixed value of
// 0.05 also ends as 0.1.
constexpr float kLeastEnemyStat = 0.1f;

void ReadChests(ContentEntry& entry, ContentLoader& loader, const char* key, LocationChestContents& chests) {
    entry.Object(key, [&](ContentEntry& inner) {
        loader.Refer(inner, "ChestBasic", &chests.ChestBasic, "chest");
        loader.Refer(inner, "ChestResourcesPotion", &chests.ChestResourcesPotion, "chest");
        loader.Refer(inner, "ChestResourcesOther", &chests.ChestResourcesOther, "chest");
    });
}

// Item-and-quantity entries; the list is sized first so that the references into it hold.
void ReadItems(ContentEntry& entry, ContentLoader& loader, const char* key, std::vector<ProcessedIndexedItem>& items) {
    items.clear();
    items.reserve(entry.ArraySize(key));
    entry.Objects(key, [&](ContentEntry& inner) {
        ProcessedIndexedItem& item = items.emplace_back(nullptr, inner.Int("Quantity", 1, 0));
        loader.Refer(inner, "Item", &item.IndexedItem, "catalogue item", true);
    });
}
}  // namespace

// A definition whose list is empty counts as no list, so the callers fall back to the formulas
// instead of reporting zero waves.
bool Location_BM::HasWaveList() const {
    return EnemyWavesDefinition && !EnemyWavesDefinition->WavesDeailsList.empty();
}

// The quest test comes first, so a quest location ignores EnemyStatFixed. The default of -1 is not
// above -1 and selects the formula, while a fixed 0 does count as set and is then raised to the
// floor.
float Location_BM::EnemyStatsValue() const {
    float value;
    if (IsQuest())
        value = enemyStatsQuest;
    else if (EnemyStatFixed > -1.0f)
        value = EnemyStatFixed;
    else
        value = GP::EnemyStatValueBase +
                GP::EnemyStatValueCoef * std::pow(GP::LocationsDifficultyBase + static_cast<float>(Difficulty),
                                                  GP::EnemyStatValueExponent);
    return value < kLeastEnemyStat ? kLeastEnemyStat : value;
}

int Location_BM::Sublocations() const {
    if (IsQuest()) return Helpers::RoundToInt(sublocationsQuest);
    if (IsTutorial()) return 1;
    // The cast keeps the division fractional; dividing whole numbers would drop the fraction
    // before the base is added and shift the numbers at which the count steps up.
    return Helpers::RoundToInt(static_cast<float>(Index) / GP::NumberOfSublocationsCoef + GP::NumberOfSublocationsBase);
}

// The wave list is asked before the number's range, so even a quest location with a list ignores
// wavesQuest.
int Location_BM::WavesTotal() const {
    if (HasWaveList()) return static_cast<int>(EnemyWavesDefinition->WavesDeailsList.size());
    if (IsQuest()) return Helpers::RoundToInt(wavesQuest);
    if (IsTutorial())
        return Helpers::RoundToInt(static_cast<float>(Index) / GP::NumberOfWavesTutorialCoef +
                                   GP::NumberOfWavesTutorialBase);
    // This branch cuts the fraction off where the quest and tutorial branches round: a result of
    // 4.7 gives 4 waves here but 5 there.
    return Helpers::TruncateToInt(static_cast<float>(Index) / GP::NumberOfWavesCoef + GP::NumberOfWavesBase);
}

float Location_BM::AverageEnemiesInWave() const {
    if (IsQuest()) return enemiesInWaveQuest;
    if (IsTutorial())
        return static_cast<float>(Index) / GP::NumberOfEnemiesInWaveTutorialCoef + GP::NumberOfEnemiesInWaveTutorialBase;
    return static_cast<float>(Index) / GP::NumberOfEnemiesInWaveCoef + GP::NumberOfEnemiesInWaveBase;
}

// A quest location takes the general offset, as only the tutorial range has its own. With an
// average of 2.5 and an offset of 2 the difference is 0.5, which the clamp lifts to 1.
float Location_BM::MinEnemiesInWave() const {
    const float offset = IsTutorial() ? GP::MinNumberOfEnemiesOffsetTutorial : GP::MinNumberOfEnemiesOffset;
    return std::max(1.0f, AverageEnemiesInWave() - offset);
}

// MaxNumberOfEnemiesOffset is a factor, not an addend: an average of 4 with a value of 1.5 gives
// 6. Only the tutorial's own offset is added to the average.
float Location_BM::MaxEnemiesInWave() const {
    if (IsQuest()) return enemiesInWaveQuest * GP::MaxNumberOfEnemiesOffset;
    if (IsTutorial()) return AverageEnemiesInWave() + GP::MaxNumberOfEnemiesOffsetTutorial;
    return AverageEnemiesInWave() * GP::MaxNumberOfEnemiesOffset;
}

// Without a wave list each call draws anew, so two calls for the same wave can differ; a caller
// that needs one stable number has to keep it.
int Location_BM::GetEnemiesCount(int wave) const {
    if (HasWaveList()) return EnemyWavesDefinition->GetDetail(wave)->EnemiesCountInWave;
    return Helpers::RoundToInt(engine::Random::Global().Range(MinEnemiesInWave(), MaxEnemiesInWave()));
}

void Location_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    // A location's number may be 0 (a quest location), so it reads its own keys rather than
    // the catalogue item's, whose Index starts at 1; prices and currencies mean nothing here.
    Index = entry.RequiredInt("Index", 0, ContentEntry::MaxIndex);
    IconName = entry.String("Icon");
    LocalisedKey = entry.String("LocalisedKey");
    LocalisedDesc = entry.String("LocalisedDesc");
    loader.Refer(entry, "Area", &Area, "area", true);
    loader.Refer(entry, "EncounterStartGame", &EncounterStartGame, "encounter");
    loader.Refer(entry, "EncounterMidGame", &EncounterMidGame, "encounter");
    loader.Refer(entry, "EncounterEndGame", &EncounterEndGame, "encounter");
    // The formula raises (base + Difficulty) to a real power: it stays at 0 or above.
    Difficulty = entry.Int("Difficulty", Difficulty, 0);
    EnemyStatFixed = entry.Float("EnemyStatFixed", EnemyStatFixed);
    loader.Refer(entry, "EnemyWavesDefinition", &EnemyWavesDefinition, "enemy waves definition", true);
    loader.Refer(entry, "Boss", &Boss, "character definition");
    TutorialSequenceIndex = entry.Int("TutorialSequenceIndex", TutorialSequenceIndex);
    loader.Refer(entry, "UnlockArtefact", &UnlockArtefact, "artefact");
    ReadChests(entry, loader, "ChestsFirstPlay", ChestsFirstPlay);
    ReadChests(entry, loader, "ChestsSublocation", ChestsSublocation);
    ReadChests(entry, loader, "ChestsReplay", ChestsReplay);
    ReadItems(entry, loader, "ItemsInChest", ItemsInChest);
    ReadItems(entry, loader, "ItemsInChestSublocation", ItemsInChestSublocation);
    ReadItems(entry, loader, "ItemsForShop", ItemsForShop);
    ReleasedItems.clear();
    // The loader receives the address of each element, so the room is reserved first; a vector
    // that grew during the loop would move the earlier elements and leave those addresses
    // dangling.
    ReleasedItems.reserve(entry.ArraySize("ReleasedItems"));
    entry.Objects("ReleasedItems", [&](ContentEntry& inner) {
        IndexedItem*& item = ReleasedItems.emplace_back(nullptr);
        loader.Refer(inner, "Item", &item, "catalogue item", true);
    });
    // These are only starting values: the setters overwrite the same fields when a quest supplies
    // its own.
    enemyStatsQuest = entry.Float("EnemyStatsQuest", enemyStatsQuest);
    sublocationsQuest = entry.Float("SublocationsQuest", sublocationsQuest);
    wavesQuest = entry.Float("WavesQuest", wavesQuest);
    enemiesInWaveQuest = entry.Float("EnemiesInWaveQuest", enemiesInWaveQuest);
}
