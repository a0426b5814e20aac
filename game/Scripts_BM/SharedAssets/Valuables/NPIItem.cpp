/*
 * Keeps a boost card's copies and level in two progress lists and derives the upgrade cost and the
 * property bonus from the level. Reading treats an absent entry as 0, while receiving needs both
 * entries and turns a level of 0 into 1 before it adds the copies.
 */
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"

#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostCardRarityDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"

#include <algorithm>

int NPIItem::Holding() const {
    const int* held = ProgressEntry(&GameStats::NPIItems);
    return held ? *held : 0;
}

int NPIItem::Level() const {
    const int* level = ProgressEntry(&GameStats::NPIItemsLevel);
    return level ? *level : 0;
}

int NPIItem::RequiredForNextLevel() const {
    // Linear in the current level: a base of 2 and 3 per level would ask for 14 copies at level 4.
    return GlobalParameters::BoostCardsRequiredBase + Level() * GlobalParameters::BoostCardsRequiredPerLevel;
}

bool NPIItem::IsUpgradable() const { return Level() < MaxLevel && Holding() >= RequiredForNextLevel(); }

float NPIItem::ActualPropertyBonus() const {
    return Rarity ? Rarity->BonusPerlevelPercent * static_cast<float>(Level()) : 0.0f;
}

float NPIItem::NextPropertyBonus() const {
    // At level 11 of 11 this stays 11, so the next bonus equals the actual one.
    const int next = std::min(Level() + 1, MaxLevel);
    return Rarity ? Rarity->BonusPerlevelPercent * static_cast<float>(next) : 0.0f;
}

std::string NPIItem::LocalisedProperty() const {
    return Property ? LocalizationManager::Localize(Property->LocalizationKey) : std::string();
}

void NPIItem::Receive(int quantity) {
    if (quantity == 0) return;
    // Both entries are fetched before either changes, so a card lacking one keeps its count and
    // level as they were.
    int* held = ProgressEntryForWrite(&GameStats::NPIItems, "Receive");
    int* level = ProgressEntryForWrite(&GameStats::NPIItemsLevel, "Receive");
    if (!held || !level) return;
    if (*level == 0) {
        *level = 1;
        // No flush is asked for here, as the save of the count just below asks for one.
        Globals::GameStats->SaveNPIItemLevelEntry(Index, false);
    }
    *held += quantity;
    Globals::GameStats->SaveNPIItemEntry(Index, true);
    Valuable::Receive(quantity);
}

void NPIItem::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    Valuable_BM::LoadContent(entry, loader);
    UseAsBoostCard = entry.Bool("UseAsBoostCard", UseAsBoostCard);
    loader.Refer(entry, "Property", &Property, "boost property");
    loader.Refer(entry, "Rarity", &Rarity, "boost-card rarity");
    MaxLevel = entry.Int("MaxLevel", MaxLevel, 1, ContentEntry::MaxLevel);
}
