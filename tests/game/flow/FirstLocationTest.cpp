// The whole game, headless: from the main menu into the first story location, where the
// party walks in and the first wave comes out of the pool and fights it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Managers/EnemyManager_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/CharactersPool_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"
#include "scenes/GameAssets.h"
#include "support/FakeWallClock.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"
#include "support/StaticsReset.h"

namespace {

using testsupport::HeadlessGame;

class FirstLocationTest : public testsupport::WholeGameTest {};

TEST_F(FirstLocationTest, FromTheMenuThePartyWalksInAndTheFirstWaveSpawnsFromThePoolAndFights) {
    {
        // The first run enters the first location at once; the next one opens the menu.
        HeadlessGame first(store);
        first.Start();
        ASSERT_TRUE(first.RunUntilState(GAME_STATE::GAME_ON, 900));
    }
    HeadlessGame game(store, 5);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    game.RunFrames(120);

    PlayersManager_BM* party = PlayersManager_BM::instance;
    EnemyManager_BM* enemies = EnemyManager_BM::instance;
    ASSERT_NE(party, nullptr);
    ASSERT_NE(enemies, nullptr);
    GameAssets& a = GameAssets::Create();
    ASSERT_EQ(party->HeroInstances.size(), 4u);
    ASSERT_EQ(a.activePlayers->Collection.size(), 1u) << "hero 1 plays from the first start";
    Character_BM* hero = a.activePlayers->Collection[0];
    EXPECT_EQ(hero, party->HeroInstances[0]);
    EXPECT_NEAR(hero->transform().position().x, a.players->MenuPosHeroLeft, 0.05f) << "on its menu spot";

    int hits = 0, shown = 0;
    CharacterCharacterResponseList onHit;
    onHit.AddListener([&](Character_BM*, Character_BM*, float) { ++hits; });
    a.enemyHit->RegisterListener(&onHit);  // the hero strikes the wave
    GameResponseList onShow;
    onShow.AddListener([&] { ++shown; });
    a.showEncounter->RegisterListener(&onShow);

    // The map's play button.
    Location_BM* location = Globals_BM::GetNextLocationMainStory();
    ASSERT_NE(location, nullptr);
    a.events->PlayLocationEvent->Raise(location);
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 300));
    // The party sets off at once and is put beyond the left edge once the screen is covered.
    float leftmost = hero->transform().position().x;
    for (int f = 0; f < 120; ++f) {
        game.RunFrames(1);
        leftmost = std::min(leftmost, hero->transform().position().x);
    }
    EXPECT_LT(leftmost, -5.0f) << "the party comes in from beyond the left edge";
    EXPECT_GT(hero->transform().position().x, leftmost) << "and walks on to the right";
    EXPECT_EQ(hero->ActualState(), CHARACTER_STATE_BM::Moving);

    // The level opens with its encounter: the party walks up to it and the level asks for
    // it to be shown; the continue channel hands the level back as the encounter's end would.
    if (location->EncounterStartGame) {
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::ENCOUNTER, 600));
        for (int f = 0; f < 1200 && shown == 0; ++f) game.RunFrames(1);
        ASSERT_EQ(shown, 1) << "the party arrived at the encounter";
        a.continueGameInit->Raise();
    }

    for (int f = 0; f < 600 && a.activeEnemies->Collection.empty(); ++f) game.RunFrames(1);
    ASSERT_FALSE(a.activeEnemies->Collection.empty()) << "the first wave came";
    EXPECT_EQ(Globals_BM::waveActual, 1);
    const std::vector<Character_BM*> wave = a.activeEnemies->Collection;
    const auto handedOut = std::count_if(enemies->EnemiesPool->Pool.begin(), enemies->EnemiesPool->Pool.end(),
                                         [](const auto& entry) { return !entry->Available; });
    EXPECT_GE(handedOut, static_cast<long>(wave.size()) - 1) << "the wave's units came from the pool";
    for (Character_BM* unit : wave) {
        ASSERT_NE(unit->ActualDefinition(), nullptr);
        EXPECT_GT(unit->transform().position().x, Globals_BM::ScreenEdgeRightX()) << "beyond the right edge";
        EXPECT_TRUE(unit->IsAlive());
    }

    // Both sides fight: the hero's blows land, and the wave's units swing at the party (the
    // first location's single enemy may fall before its blow lands, so its swing is what counts).
    const float heroHealth = hero->Target->ActualHealth();
    auto wounded = [&wave] {
        return std::any_of(wave.begin(), wave.end(),
                           [](const Character_BM* u) { return u->Target->ActualHealth() < u->Target->FullHealth(); });
    };
    bool waveSwung = false;
    for (int f = 0; f < 60 * 60 && !(wounded() && waveSwung); ++f) {
        game.RunFrames(1);
        waveSwung = waveSwung || hero->Target->ActualHealth() < heroHealth ||
                    std::any_of(wave.begin(), wave.end(), [](const Character_BM* u) {
                        return u->ActualState() == CHARACTER_STATE_BM::Attack;
                    });
    }
    EXPECT_GT(hits, 0) << "blows were struck";
    EXPECT_TRUE(wounded()) << "the hero's blows landed on the wave";
    EXPECT_TRUE(waveSwung) << "and the wave fought back";
    a.enemyHit->UnregisterListener(&onHit);
    a.showEncounter->UnregisterListener(&onShow);
}

}  // namespace
