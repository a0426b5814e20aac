/*
 * Plays two games on one store, one after the other, so the second finds the party the first
 * began; it then unlocks a hero and an airship and saves the hero's definition index as the
 * operator.
 */
#include "support/AirshipOperator.h"

#include <gtest/gtest.h>

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"

namespace testsupport {

void PrepareAirshipOperator(engine::Preferences& store) {
    {
        // The block ends the first game before the second is built, since a HeadlessGame's
        // destructor clears observers that the next one sets.
        HeadlessGame first(store);
        first.Start();
        ASSERT_TRUE(first.RunUntilState(GAME_STATE::GAME_ON, 900));
    }
    HeadlessGame setup(store, 2);
    setup.Start();
    ASSERT_TRUE(setup.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    PlayersManager_BM* party = PlayersManager_BM::instance;
    ASSERT_NE(party, nullptr);
    PlayersManager_BM::UnlockPlayer(2, party->HeroInstances[1]);
    AirshipsManager_BM::UnlockAirship(1);
    GameAssets& a = GameAssets::Create();
    ASSERT_NE(a.players->HeroOperatingAirshipDef, nullptr);
    Globals::GameStats->AirshipOperatedByHero = a.players->HeroOperatingAirshipDef->Index;
    Globals::GameStats->SaveAirshipOperatedByHero(true);
}

}  // namespace testsupport
