/*
 * Sets up a fresh engine, content and scene for each Google Test case. SetUp clears leftover
 * statics, puts the fake clock and the in-memory store in place, loads the content and hands it to
 * the global holders that game code reads. Only then is the scene registered and loaded, so the
 * suite's BuildScene can already rely on `a`, `scene` and the globals. A test then advances the
 * game with Frames and watches event channels through Count.
 */
#pragma once
// The game's shared assets and content over an in-memory store, and a scene where the
// main scene's unit objects are built from their templates; the managers under test are
// added by each suite.

#include <gtest/gtest.h>

#include <memory>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterFloatEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "scenes/GameAssets.h"
#include "scenes/UnitTemplates.h"
#include "support/FakeWallClock.h"
#include "support/StaticsReset.h"

class UnitsSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive a single test, so leftovers go before the clock, the store and the
        // assets are installed.
        testsupport::ResetAllStatics();
        GameAssets::Reset();
        engine::WallClock::SetCurrent(&clock);
        LoadSaveTools::SetStore(&store);
        a = &GameAssets::Create();
        // A failed ASSERT returns from SetUp, so no global is pointed at content that did not
        // load.
        ASSERT_TRUE(a->contentOk) << a->contentMessage;
        GlobalParameters::Initialize(*a->basic->Calculations);
        Globals::Initialize(nullptr, nullptr, a->basic, a->collections, a->events, a->audio, a->inGameTime, a->uiTime,
                            nullptr);
        Globals_BM::Config_basic = a->basic;
        Globals_BM::Config_characters_BM = a->characters;
        Globals_BM::Config_players_BM = a->players;
        Globals_BM::Config_enemies_BM = a->enemies;
        Globals::GameStatsOrCreate().LoadAll();
        // A fixed seed makes draws from the global generator repeat from run to run.
        engine::Random::Global().Seed(11);
        engine.scenes().Register(0, "units", [this](engine::Scene& s) {
            // Stored before BuildScene runs, so helpers called from there can use it.
            scene = &s;
            BuildScene(s);
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        // Assigned after the load, so nothing done while the scene is built can leave a test
        // starting in another state.
        Globals::ActualGameState = GAME_STATE::GAME_ON;
    }
    void TearDown() override {
        // The members are destroyed only after TearDown, so the statics are reset while the clock
        // and store they were given still exist.
        GameAssets::Reset();
        testsupport::ResetAllStatics();
    }

    virtual void BuildScene(engine::Scene& s) = 0;

    // The braces fill Channels by position, so the order counts as much as the choice of events;
    // EnemyChannels keeps the same order.
    UnitTemplates::Channels HeroChannels() const {
        return {a->playerFinishedMoving, a->playerHit, a->playerDeath, a->playerDeathFinished, a->playersSpiritLink};
    }
    UnitTemplates::Channels EnemyChannels() const {
        return {a->enemyFinishedMoving, a->enemyHit, a->enemyDeath, a->enemyDeathFinished, a->enemiesSpiritLink};
    }

    // The party on a controller object of its own: one wired hero per hero definition,
    // showing the fight through `effects`.
    PlayersManager_BM* BuildParty(engine::Scene& s, const UnitTemplates::Effects& effects = {}) {
        engine::GameObject* controller = s.CreateObject("controller");
        auto* party = controller->AddComponent<PlayersManager_BM>();
        party->HeroDefinitions = a->collections->PlayersDefsCollection;
        party->ActivePlayers = a->activePlayers;
        party->AllPlayersFinishedMoving = a->allPlayersFinishedMoving;
        party->AllPlayersDied = a->allPlayersDied;
        for (std::size_t i = 0; i < party->HeroDefinitions->Collection.size(); ++i) {
            auto* hero =
                UnitTemplates::Build(s, UnitTemplates::Kind::Hero, nullptr, effects)->GetComponent<Character_BM>();
            UnitTemplates::Wire(*hero, HeroChannels());
            party->HeroInstances.push_back(hero);
        }
        return party;
    }

    // Counts the raises of a channel without arguments.
    int* Count(GameEvent* channel) {
        // The counter lives on the heap because a growing vector moves its elements, while the
        // lambda and the caller keep the raw pointer.
        auto& listener = counters.emplace_back(std::make_unique<GameResponseList>());
        auto& count = counts.emplace_back(std::make_unique<int>(0));
        int* c = count.get();
        listener->AddListener([c] { ++*c; });
        channel->RegisterListener(listener.get());
        return c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    testsupport::FakeWallClock clock;
    engine::MemoryPreferences store;
    engine::Engine engine;
    // Null until the builder registered in SetUp runs.
    engine::Scene* scene = nullptr;
    GameAssets* a = nullptr;
    std::vector<std::unique_ptr<GameResponseList>> counters;
    std::vector<std::unique_ptr<int>> counts;
};
