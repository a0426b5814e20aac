// The whole game, headless, played by the autopilot: story locations from the main menu,
// the way a player would play them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/FrameWallClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "tools/Autopilot.h"

namespace {

using Outcome = Autopilot::Outcome;

// What the autopilot reported, one line per sighting.
struct Sightings {
    // Printed with failed assertions, so a broken run shows its whole course in order.
    std::vector<std::string> lines;
    std::vector<int> starts;
    std::vector<Outcome> outcomes;
    int heroDeaths = 0;

    // The callbacks capture this object by pointer, so it must outlive the autopilot that holds
    // them and must stay where it is in memory. Play takes it by reference for that reason.
    Autopilot::Observer Observer() {
        Autopilot::Observer o;
        o.locationStart = [this](long long, int location) {
            starts.push_back(location);
            lines.push_back("start " + std::to_string(location));
        };
        // The wave count closes the line, as in "end 2 won 3"; the first test reads the line's
        // last character to tell whether waves were fought.
        o.locationEnd = [this](long long, int location, Outcome outcome, int waves) {
            outcomes.push_back(outcome);
            lines.push_back("end " + std::to_string(location) + (outcome == Outcome::Won ? " won " : " lost ") +
                            std::to_string(waves));
        };
        o.waveStart = [this](long long, int wave, int) { lines.push_back("wave " + std::to_string(wave)); };
        o.heroDeath = [this](long long, int, const Character_BM&) { ++heroDeaths; };
        return o;
    }
};

class AutopilotTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    // The current clock is a pointer to a test's local object. It is cleared here as well, before
    // the statics are reset, so that a test left early by a fatal assertion hands no dangling
    // clock to the next one.
    void TearDown() override {
        engine::WallClock::SetCurrent(nullptr);
        testsupport::ResetAllStatics();
    }

    // Plays on the store until the autopilot is done; false if `frameLimit` frames pass first.
    bool Play(int locationsToWin, Sightings& seen, long long frameLimit = 60 * 60 * 10) {
        // Each call builds a new game on the fixture's store, so the store alone carries progress
        // from one run to the next. The clock reads this game's engine, which is why it is
        // declared after the game and destroyed before it.
        testsupport::HeadlessGame game(store, 3);
        // The device's clock moves with the frames, from a fixed instant.
        engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
        engine::WallClock::SetCurrent(&clock);
        // The inner block ends the autopilot while the game and its clock still exist.
        bool done = false;
        {
            Autopilot pilot(game.runner(), locationsToWin, seen.Observer());
            game.Start();
            done = pilot.Run(frameLimit);
            // The state and the loot window are sampled here because the game is gone once Play
            // returns.
            finalState = Globals::ActualGameState;
            if (engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main))
                lootWindowShown = main->Find("LevelFinished")->GetComponent<MenuWindow>()->IsShown();
        }
        engine::WallClock::SetCurrent(nullptr);
        return done;
    }

    // The default of -1 tells a progress that was never saved from a stored 0.
    int FinishedStoryLocation() { return store.GetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), -1); }

    engine::MemoryPreferences store;
    GAME_STATE finalState = GAME_STATE::INITIALIZING;
    // Starts as true so that a run whose main scene was not found fails the "window closed" checks
    // instead of passing them unnoticed.
    bool lootWindowShown = true;
};

TEST_F(AutopilotTest, WinsTheFirstThreeStoryLocationsAndTheNextRunGoesOnWithTheFourth) {
    Sightings first;
    ASSERT_TRUE(Play(3, first)) << ::testing::PrintToString(first.lines);
    EXPECT_EQ(first.starts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first.outcomes, (std::vector<Outcome>{Outcome::Won, Outcome::Won, Outcome::Won}))
        << ::testing::PrintToString(first.lines);
    for (const std::string& line : first.lines) {
        // Picks out the end lines by their prefix; a location won without a wave would read "end 2
        // won 0" and fail the check below.
        if (line.rfind("end ", 0) == 0) {
            EXPECT_NE(line.back(), '0') << "a won location fought its waves: " << line;
        }
    }
    EXPECT_EQ(finalState, GAME_STATE::MAIN_MENU);
    EXPECT_FALSE(lootWindowShown) << "the last loot window was closed";
    EXPECT_EQ(FinishedStoryLocation(), 3) << "the story's progress is saved";

    Sightings second;
    // This second game knows of the first only through the store: three locations were finished
    // there, so its first start has to be 4.
    ASSERT_TRUE(Play(1, second)) << ::testing::PrintToString(second.lines);
    ASSERT_FALSE(second.starts.empty());
    EXPECT_EQ(second.starts.front(), 4) << "the next run plays on from the saved story";
    EXPECT_EQ(FinishedStoryLocation(), 4);
}

TEST_F(AutopilotTest, ALocationFarBeyondAFreshPartyIsLostAndTheGameReturnsToTheMenu) {
    // A fresh party (one hero at the first level) sent to the story's twenty-first location.
    store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 20);
    Sightings seen;
    // A loss ends the run too. The autopilot was asked for one win, yet Play returns true with a
    // single Lost outcome, not after a retry or at the frame limit.
    ASSERT_TRUE(Play(1, seen)) << ::testing::PrintToString(seen.lines);
    EXPECT_EQ(seen.starts, (std::vector<int>{21}));
    EXPECT_EQ(seen.outcomes, (std::vector<Outcome>{Outcome::Lost})) << ::testing::PrintToString(seen.lines);
    EXPECT_GE(seen.heroDeaths, 1);
    EXPECT_EQ(finalState, GAME_STATE::MAIN_MENU) << "the loot window closed and the menu is back";
    EXPECT_FALSE(lootWindowShown);
    EXPECT_EQ(FinishedStoryLocation(), 20) << "a lost location is not finished";
}

TEST_F(AutopilotTest, AWoundedPartyWaitsInTheMenuUntilItHasHealedEnoughToPlay) {
    Sightings first;
    // A real run comes first, so that the wounded hero is set on a store the game itself has
    // written.
    ASSERT_TRUE(Play(1, first));
    // The first hero left the last level with under two thirds of the health it had, and
    // health is kept between levels (the replenishing is unlocked).
    store.SetInt(LoadSaveTools::ElementKey("PlayersActualHP", 1), 1);
    store.SetInt("ReplenishLevel", 1);

    testsupport::HeadlessGame game(store, 3);
    engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413 + 30)));
    engine::WallClock::SetCurrent(&clock);
    long long menuFrame = -1, startFrame = -1;
    bool mayPlayAtStart = false;
    Autopilot::Observer seen;
    seen.locationStart = [&](long long frame, int) {
        startFrame = frame;
        // Sampled inside the callback, at the moment of setting off, since the party's health
        // keeps changing in later frames.
        mayPlayAtStart = Autopilot::PartyMayPlay(*game.runner().assets().activePlayers);
    };
    {
        Autopilot pilot(game.runner(), 1, seen);
        game.Start();
        // The frames are stepped by hand instead of through pilot.Run, because the test has to
        // catch the first menu frame. The loop ends at the first start, or after 108000 frames,
        // which leaves startFrame at -1 for the assertion below.
        for (int f = 0; f < 60 * 60 * 30 && startFrame < 0; ++f) {
            game.RunFrames(1);
            pilot.Tick();
            if (menuFrame < 0 && Globals::ActualGameState == GAME_STATE::MAIN_MENU) {
                menuFrame = game.engine().frameCount();
                // Read once, on the first menu frame, before healing in the menu can hide the
                // wound.
                const Target_BM& hero = *game.runner().assets().activePlayers->Collection.front()->Target;
                EXPECT_LT(hero.ActualHealth() / hero.FullHealth(), Autopilot::HPThreshold) << "it came back wounded";
            }
        }
    }
    // Cleared ahead of the fatal assertions, which would return from the test at once.
    engine::WallClock::SetCurrent(nullptr);
    ASSERT_GE(menuFrame, 0);
    ASSERT_GE(startFrame, 0) << "the heroes healed and the party set off";
    EXPECT_TRUE(mayPlayAtStart);
    // Waiting is measured from the first menu frame to the location's start, in frames. A gap of
    // 120 or less would not count as having waited.
    EXPECT_GT(startFrame - menuFrame, 120) << "it waited in the menu";
}

TEST_F(AutopilotTest, ThePartyMayPlayOnlyWhenEveryHeroHasThreeQuartersOfItsHealth) {
    testsupport::HeadlessGame game(store, 3);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
    CharactersRuntimeSet_BM& party = *game.runner().assets().activePlayers;
    ASSERT_FALSE(party.Collection.empty());
    Target_BM& hero = *party.Collection.front()->Target;
    // The health fields are written directly, so the ratios are exact: with 200 as the full
    // health, three quarters is 150.
    hero.fullHealth = 200;
    struct Case {
        float health;
        bool mayPlay;
    };
    // The threshold itself is enough: 150 / 200 = 0.75 may play, while 149.8 / 200 = 0.749 may
    // not. Only the front hero is changed, so the false cases also show that one weak hero holds
    // back the party.
    for (const Case& c : {Case{160, true}, Case{150, true}, Case{180, true}, Case{149.8f, false}, Case{0, false}}) {
        hero.actualHealth = c.health;
        EXPECT_EQ(Autopilot::PartyMayPlay(party), c.mayPlay) << c.health;
    }
    // The last case left actualHealth at 0, so a plain ratio would be 0 / 0 here; such a hero has
    // to be passed over instead.
    hero.fullHealth = 0;  // a hero without health never blocks play
    EXPECT_TRUE(Autopilot::PartyMayPlay(party));
}

TEST_F(AutopilotTest, TheVisitingCharacterStandsAtTheOpeningEncounterSpeaksAndWalksAway) {
    testsupport::HeadlessGame game(store, 3);
    Sightings seen;
    Autopilot pilot(game.runner(), 1, seen.Observer());
    game.Start();
    // The autopilot is not ticked on the way here: on an empty store the game enters the first
    // location without a choice in the menu.
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::ENCOUNTER, 1800));
    engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    ASSERT_NE(main, nullptr);
    Character_BM* npc = main->Find("NPC")->GetComponent<Character_BM>();
    ASSERT_NE(npc, nullptr);
    const Encounter_BM* encounter = Globals_BM::actualEncounter;
    ASSERT_NE(encounter, nullptr);
    ASSERT_NE(encounter->CharacterDef, nullptr) << "the first encounter has a visitor";
    // The casts compare bare addresses: the visitor must use the very definition the encounter
    // names, not an equal one.
    EXPECT_EQ(static_cast<const void*>(npc->ActualDefinition()), static_cast<const void*>(encounter->CharacterDef));
    EXPECT_NE(npc->ActualState(), CHARACTER_STATE_BM::Inactive);
    // The visitor has to stand in the band between spot - 5 and spot, both ends excluded.
    const float spot = Globals_BM::actualEncounterPos.x;
    EXPECT_LT(npc->transform().position().x, spot) << "it waits before the encounter's spot";
    EXPECT_GT(npc->transform().position().x, spot - 5.0f);
    const auto& enemies = game.runner().assets().activeEnemies->Collection;
    // The visitor is looked up by pointer in the active enemies; being absent there keeps it out
    // of the fight.
    EXPECT_EQ(std::find(enemies.begin(), enemies.end(), npc), enemies.end()) << "no side's unit";

    Dialog_BM* dialog = Globals_BM::dialogScript;
    bool npcSpoke = false;
    for (int f = 0; f < 1800 && Globals::ActualGameState == GAME_STATE::ENCOUNTER; ++f) {
        game.RunFrames(1);
        // Checked between the frame and the autopilot's tick, so that a line is seen before the
        // autopilot can act on the dialog. One sighting is enough.
        if (dialog->IsShowing() && dialog->Speaker() == &npc->transform()) npcSpoke = true;
        pilot.Tick();
    }
    EXPECT_TRUE(npcSpoke) << "its lines are spoken over it";
    // The loop also ends when its 1800 frames run out; this tells a finished encounter from one
    // that got stuck.
    ASSERT_EQ(Globals::ActualGameState, GAME_STATE::GAME_ON);
    // The walk is measured from where the visitor stands when play resumes: after 120 frames its x
    // must be more than 0.5 smaller.
    const float left = npc->transform().position().x;
    game.RunFrames(120);
    EXPECT_LT(npc->transform().position().x, left - 0.5f) << "it leaves to the left, as the encounter says";
    // Exact equality is meant: a single hit would leave the health below full.
    EXPECT_EQ(npc->Target->ActualHealth(), npc->Target->FullHealth()) << "nobody strikes it";
}

}  // namespace
