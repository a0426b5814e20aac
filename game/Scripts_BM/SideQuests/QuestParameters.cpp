/*
 * Generates a side quest, keeps it in integer prefs and resolves its reward. Refresh fills a slot
 * from story progress and random draws and saves it whole, LoadFromPrefs reads it back, and Finish
 * switches it off and may restart the refresh countdown. The location and reward getters store
 * nothing: they look up shared content on each call. Every key is built from Index, so a slot
 * needs its number before it is saved.
 */
#include "Scripts_BM/SideQuests/QuestParameters.h"

#include <cmath>
#include <limits>

#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Random.h"

namespace {
// Pads the slot number with zeros, so slot 7 gives Quest_active_007 here and
// Quest_EnemyStatsValue_00007 through Key5. Changing a width would orphan the values already
// stored.
std::string Key3(const char* prefix, int index) { return prefix + LoadSaveTools::ZeroPadded(index, 3); }
std::string Key5(const char* prefix, int index) { return prefix + LoadSaveTools::ZeroPadded(index, 5); }
}  // namespace

std::string QuestParameters::PrefsKeyActive() const { return Key3("Quest_active_", Index); }
std::string QuestParameters::PrefsKeyQuestType() const { return Key3("Quest_type_", Index); }
std::string QuestParameters::PrefsKeyLocation() const { return Key3("Quest_Location_", Index); }
std::string QuestParameters::PrefsKeyEnemyStatsValue() const { return Key5("Quest_EnemyStatsValue_", Index); }
std::string QuestParameters::PrefsKeySublocations() const { return Key3("Quest_Sublocations_", Index); }
std::string QuestParameters::PrefsKeyWaves() const { return Key3("Quest_Waves_", Index); }
std::string QuestParameters::PrefsKeyMinEnemiesInWave() const { return Key3("Quest_MinEnemiesInWave_", Index); }
std::string QuestParameters::PrefsKeyMaxEnemiesInWave() const { return Key3("Quest_MaxEnemiesInWave_", Index); }
std::string QuestParameters::PrefsKeyReputation() const { return Key3("Quest_Reputation_", Index); }
std::string QuestParameters::PrefsDescLocalisedKeyIndex() const { return Key3("Quest_DescKeyIndex_", Index); }
std::string QuestParameters::PrefsKeyRewardQuantity() const { return Key3("Quest_reward_quantity_", Index); }
std::string QuestParameters::PrefsKeyCurrencyIndex() const { return Key3("Quest_currency_index_", Index); }

void QuestParameters::LoadFromPrefs(int index) {
    Index = index;
    Active = LoadSaveTools::LoadInt(PrefsKeyActive(), 0) == 1;
    LocationIndex = LoadSaveTools::LoadInt(PrefsKeyLocation(), 0);
    QuestType = LoadSaveTools::LoadInt(PrefsKeyQuestType(), 0);
    // Undoes the hundredths of SaveToPrefs: a stored 125 reads back as 1.25.
    EnemyStatsValue = static_cast<float>(LoadSaveTools::LoadInt(PrefsKeyEnemyStatsValue(), 0)) / 100.0f;
    Sublocations = LoadSaveTools::LoadInt(PrefsKeySublocations(), 0);
    Waves = LoadSaveTools::LoadInt(PrefsKeyWaves(), 0);
    MinEnemiesInWave = LoadSaveTools::LoadInt(PrefsKeyMinEnemiesInWave(), 0);
    MaxEnemiesInWave = LoadSaveTools::LoadInt(PrefsKeyMaxEnemiesInWave(), 0);
    ReputationGained = LoadSaveTools::LoadInt(PrefsKeyReputation(), 0);
    RewardQuantity = LoadSaveTools::LoadInt(PrefsKeyRewardQuantity(), 0);
    DescLocalisedKeyIndex = LoadSaveTools::LoadInt(PrefsDescLocalisedKeyIndex(), 1);
}

void QuestParameters::SaveToPrefs(bool allParameters, bool withSave) const {
    LoadSaveTools::SaveInt(PrefsKeyActive(), Active ? 1 : 0);
    // Without allParameters the other keys keep what was last stored, so a finished quest still
    // loads with its old settings, only inactive.
    if (allParameters) {
        LoadSaveTools::SaveInt(PrefsKeyLocation(), LocationIndex);
        LoadSaveTools::SaveInt(PrefsKeyQuestType(), QuestType);
        // The strength keeps two decimals: it is stored in hundredths (a float product, as
        // the quest computes it).
        LoadSaveTools::SaveInt(PrefsKeyEnemyStatsValue(), Helpers::RoundToInt(EnemyStatsValue * 100.0f));
        LoadSaveTools::SaveInt(PrefsKeySublocations(), Sublocations);
        LoadSaveTools::SaveInt(PrefsKeyWaves(), Waves);
        LoadSaveTools::SaveInt(PrefsKeyMinEnemiesInWave(), MinEnemiesInWave);
        LoadSaveTools::SaveInt(PrefsKeyMaxEnemiesInWave(), MaxEnemiesInWave);
        LoadSaveTools::SaveInt(PrefsKeyReputation(), ReputationGained);
        LoadSaveTools::SaveInt(PrefsKeyRewardQuantity(), RewardQuantity);
        LoadSaveTools::SaveInt(PrefsDescLocalisedKeyIndex(), DescLocalisedKeyIndex);
    }
    if (withSave) LoadSaveTools::SavePrefs();
}

namespace {

// The first location collection is taken as the main story. LocationIndex is looked up in it, so
// Refresh and GetLocation must use the same one.
const IndexedItemCollection* MainStoryChain() {
    const Config_collections* collections = Globals::Config_collections;
    if (!collections || collections->LocationsCollections.empty()) return nullptr;
    return collections->LocationsCollections.front();
}

int RoundedDraw(float min, float max) {
    return Helpers::RoundToInt(static_cast<double>(engine::Random::Global().Range(min, max)));
}

}  // namespace

void QuestParameters::Refresh() {
    Active = true;
    const Location_BM* last = Globals_BM::GetLastFinishedLocation(MainStoryChain());
    // The story location comes from the last one finished, but the strength, waves and enemies
    // below come from the current one; the two can differ.
    LocationIndex = last ? last->Index : 0;
    const Config_quests* config = Globals_BM::Config_quests;
    if (config && !config->QuestTypesWeights.empty())
        QuestType = Helpers::GetWeightedInt(config->QuestTypesWeights) + 1;
    else
        QuestType = 1;  // no weights in content: a gold quest

    // With no current location these five fields keep the slot's earlier values, and the save at
    // the end stores those.
    if (const Location_BM* here = Globals_BM::ActualLocation()) {
        // A quest is fought at 80 percent of the location's strength. A product under 0.1 becomes
        // 1: 2.0 gives 1.6, while 0.1 gives 0.08 and so 1.
        const float strength = here->EnemyStatsValue() * 0.8f;
        EnemyStatsValue = strength < 0.1f ? 1.0f : strength;
        Sublocations = 1;
        // The draw leans downwards but mostly rounds back: a base of 3 lands between 2.5 and 3.1,
        // so on 3 unless it is exactly 2.5, which rounds to the even 2. Results of 1 or less are
        // raised to 2.
        const float waves = here->WavesQuest() + engine::Random::Global().Range(-0.5f, 0.1f);
        Waves = Helpers::RoundToInt(static_cast<double>(waves));
        if (Waves <= 1) Waves = 2;
        const int enemies = here->GetEnemiesCount(1000);
        // The upper end is exclusive when PrepareQuestLocation draws from this pair, so 5 and 6
        // yield 5.
        MinEnemiesInWave = enemies;
        MaxEnemiesInWave = enemies + 1;
    }
    ReputationGained = RoundedDraw(GlobalParameters::ReputationGainedQuestMin, GlobalParameters::ReputationGainedQuestMax);
    DescLocalisedKeyIndex = engine::Random::Global().Range(1, 14);
    // Needs the QuestType chosen above. An item quest has a quantity of 1, and a type outside 1 to
    // 3 leaves the slot's old quantity.
    switch (QuestType) {
        case 1: RewardQuantity = RoundedDraw(GlobalParameters::GoldReceivedQuestMin, GlobalParameters::GoldReceivedQuestMax); break;
        case 2: RewardQuantity = RoundedDraw(GlobalParameters::GemsReceivedQuestMin, GlobalParameters::GemsReceivedQuestMax); break;
        case 3: RewardQuantity = 1; break;
        default: break;
    }
    SaveToPrefs(true, true);
}

void QuestParameters::Finish() {
    Active = false;
    SaveToPrefs(false, true);
    GameStats& stats = Globals::GameStatsOrCreate();
    const DateTime now = DateTime::Now();
    // A countdown still running is left alone, so finishing several quests does not keep pushing
    // it back. With a period of 600, a time that passed 5 minutes ago moves to 10 minutes from
    // now.
    if (now.SecondsSince(stats.QuestRefreshTime) > 0) {
        const int period = Globals_BM::Config_quests ? Globals_BM::Config_quests->RefreshTimeSeconds : 600;
        stats.QuestRefreshTime = now.AddSeconds(period);
        stats.SaveQuestRefreshTime(true);
    }
}

Location_BM* QuestParameters::GetLocation() const {
    const IndexedItemCollection* chain = MainStoryChain();
    if (!chain || LocationIndex == 0) return nullptr;
    return dynamic_cast<Location_BM*>(chain->GetItemByIndex(LocationIndex));
}

Currency* QuestParameters::GetCurrency() const {
    const Config_quests* config = Globals_BM::Config_quests;
    if (!config) return nullptr;
    // Only types 1 and 2 have a location here, and GetItemInChest answers only for type 3, so at
    // most one of the two yields a reward.
    const Location_BM* location = QuestType == 1 ? config->Location_gold : QuestType == 2 ? config->Location_gems : nullptr;
    if (!location || !location->ChestsFirstPlay.ChestBasic) return nullptr;
    const auto& entries = location->ChestsFirstPlay.ChestBasic->ProcessedItems;
    return entries.empty() ? nullptr : dynamic_cast<Currency*>(entries.front().IndexedItem);
}

IndexedItem* QuestParameters::GetItemInChest() const {
    const Config_quests* config = Globals_BM::Config_quests;
    if (QuestType != 3 || !config || !config->Location_scroll_of_knowledge) return nullptr;
    const auto& items = config->Location_scroll_of_knowledge->ItemsInChest;
    return items.empty() ? nullptr : items.front().IndexedItem;
}

int QuestParameters::ModifyValue(int _origValue, float _percent, bool _checkLowerThanOne) {
    // 50 percent on 3 gives 4.5, rounded to the even 4; minus 100 percent gives 0, which the check
    // turns into 1.
    const float v = (_percent * 0.01f + 1.0f) * static_cast<float>(_origValue);
    if (_checkLowerThanOne && v < 0.1f) return 1;
    return Helpers::RoundToInt(static_cast<double>(v));
}

float QuestParameters::ModifyValue(float _origValue, float _percent, bool _checkLowerThanOne) {
    const float v = (_percent * 0.01f + 1.0f) * _origValue;
    return _checkLowerThanOne && v < 0.1f ? 1.0f : v;
}
