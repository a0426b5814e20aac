#pragma once
// A store past the location that opens the shop: two heroes in the party, some gold, the
// tutorial done, so the game starts in the main menu.

#include "Scripts/Tools/LoadSaveTools.h"
#include "engine/platform/Preferences.h"

namespace testsupport {

inline void PrepareStorePastShopUnlock(engine::Preferences& store, int gold) {
    const auto set = [&](const char* key, int number, int value) {
        store.SetInt(LoadSaveTools::ElementKey(key, number), value);
    };
    store.SetInt("IntroShown", 1);
    store.SetInt("FirstGameStart", 0);
    store.SetInt("TutorialEnabled", 0);
    store.SetInt("ShopLevel", 1);
    set("FinishedLocations", 1, 13);
    for (int hero = 1; hero <= 2; ++hero) {
        set("PlayersLevels", hero, 5);
        set("SelectedPlayers", hero, hero);
    }
    set("Currencies", 1, gold);
}

}  // namespace testsupport
