#pragma once
// A store past the location that opens the side quests: two heroes in the party, summoning
// open, the shop open, the tutorial done, so the game starts in the main menu.

#include <string>

#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "engine/platform/Preferences.h"

namespace testsupport {

inline void PrepareStorePastQuestsUnlock(engine::Preferences& store, int gold, int gems) {
    const auto set = [&](const char* key, int number, int value) {
        store.SetInt(LoadSaveTools::ElementKey(key, number), value);
    };
    store.SetInt("IntroShown", 1);
    store.SetInt("FirstGameStart", 0);
    store.SetInt("TutorialEnabled", 0);
    store.SetInt("ShopLevel", 1);
    store.SetInt("SideQuestsLevel", 1);
    store.SetInt("BoostCardsSummoningLevel", 1);
    set("FinishedLocations", 1, 30);
    for (int hero = 1; hero <= 2; ++hero) {
        set("PlayersLevels", hero, 8);
        set("SelectedPlayers", hero, hero);
    }
    set("Currencies", 1, gold);
    set("Currencies", 2, gems);
}

// One stored quest in slot `index` (1 to 5).
inline void StoreQuest(engine::Preferences& store, int index, int type, int location, int reward, int reputation,
                       int desc) {
    const auto key = [index](const char* prefix) { return prefix + LoadSaveTools::ZeroPadded(index, 3); };
    store.SetInt(key("Quest_active_"), 1);
    store.SetInt(key("Quest_Location_"), location);
    store.SetInt(key("Quest_type_"), type);
    store.SetInt("Quest_EnemyStatsValue_" + LoadSaveTools::ZeroPadded(index, 5), 50);
    store.SetInt(key("Quest_Sublocations_"), 1);
    store.SetInt(key("Quest_Waves_"), 2);
    store.SetInt(key("Quest_MinEnemiesInWave_"), 2);
    store.SetInt(key("Quest_MaxEnemiesInWave_"), 3);
    store.SetInt(key("Quest_Reputation_"), reputation);
    store.SetInt(key("Quest_reward_quantity_"), reward);
    store.SetInt(key("Quest_DescKeyIndex_"), desc);
}

// Two quests on the board (slots `first` and 3), a reputation chest that is open (30 of 25),
// and the board's refresh due in 400 s.
inline void StoreQuestBoard(engine::Preferences& store, int first) {
    StoreQuest(store, first, 2, 30, 12, 9, 7);
    StoreQuest(store, 3, 1, 30, 5, 6, 2);
    store.SetInt("ReputationPoints", 30);
    store.SetInt("ReputationNeededForChest", 25);
    LoadSaveTools::SetStore(&store);
    LoadSaveTools::SaveDateTime(DateTime::Now().AddSeconds(400), "QuestRefreshTime");
    LoadSaveTools::SetStore(nullptr);
}

}  // namespace testsupport
