// The whole game, headless, with the first airship unlocked and a second hero chosen to
// operate it: the airship hovers in the menu, follows the party in a location with its
// operator out of the line, and its destruction sends the operator back to the party.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipSync_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "scenes/GameAssets.h"
#include "support/AirshipOperator.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"

namespace {

using testsupport::HeadlessGame;

class AirshipFlowTest : public testsupport::WholeGameTest {};

bool InParty(const GameAssets& a, const Character_BM* hero) {
    const auto& party = a.activePlayers->Collection;
    return std::find(party.begin(), party.end(), hero) != party.end();
}

TEST_F(AirshipFlowTest, TheAirshipHoversInTheMenuFollowsThePartyAndItsFallReturnsTheOperator) {
    testsupport::PrepareAirshipOperator(store);
    if (HasFatalFailure()) return;

    HeadlessGame game(store, 3);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    GameAssets& a = GameAssets::Create();
    Airship_BM* airship = Globals_BM::actualAirship;
    ASSERT_NE(airship, nullptr) << "the area's airship is the unlocked first one";
    EXPECT_EQ(airship->Index, 1);
    AirshipVessel* vessel = airship->ActualInstance();
    ASSERT_NE(vessel, nullptr);
    game.RunFrames(600);
    EXPECT_TRUE(vessel->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(vessel->transform().position().x, a.airships->AirshipMainMenuX) << "it flew in beside the party";

    Character_BM* pilot = nullptr;
    for (Character_BM* hero : a.activePlayers->Collection)
        if (hero->ActualDefinition() == a.players->HeroOperatingAirshipDef) pilot = hero;
    ASSERT_NE(pilot, nullptr) << "the operator is in the party in the menu";

    a.events->PlayLocationEvent->Raise(Globals_BM::GetNextLocationMainStory());
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 600));
    EXPECT_EQ(Globals_BM::heroOperatingAirship, pilot);
    // The level starts once the screen is covered: the airship comes in from the left.
    for (int f = 0; f < 600 && !vessel->Target->Active(); ++f) game.RunFrames(1);
    ASSERT_TRUE(vessel->Target->Active()) << "its hit box is on for the level";
    EXPECT_TRUE(vessel->AirshipSync->Syncing());
    EXPECT_TRUE(Globals_BM::IsAirshipAvailableAndAlive());
    EXPECT_FALSE(InParty(a, pilot)) << "the operator left the line";
    EXPECT_LT(vessel->transform().position().x, Globals_BM::ScreenEdgeLeftX()) << "it starts beyond the left edge";

    // It follows the party as it walks in and stays ahead of the party's rear, in the view.
    const float startX = vessel->transform().position().x;
    game.RunFrames(600);
    const float x = vessel->transform().position().x;
    EXPECT_GT(x, startX + 2.0f);
    EXPECT_GT(x, Globals_BM::ScreenEdgeLeftX());
    EXPECT_LT(x, Globals_BM::ScreenEdgeRightX());
    EXPECT_LT(std::fabs(AirshipSync_BM::GoalX() - x), std::fabs(AirshipSync_BM::GoalX() - startX));

    vessel->Target->HitTarget(vessel->Target->ActualHealth() + 1.0f, nullptr);
    game.RunFrames(30);
    EXPECT_FALSE(Globals_BM::IsAirshipAvailableAndAlive());
    EXPECT_FALSE(vessel->gameObject().activeInHierarchy()) << "hidden after its destruction";
    EXPECT_TRUE(InParty(a, pilot)) << "the operator is back with the party";
    EXPECT_EQ(Globals_BM::heroOperatingAirship, nullptr) << "nobody operates a destroyed airship";
}

}  // namespace
