// The whole game, headless, played by the autopilot from the main menu: Windmill Hill, a
// story location with an opening, a middle and a closing encounter, is played through its
// three dialogs and its chest, and the game comes back to the menu with the hill finished.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Objects/Loot/ChestOpen_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/FrameWallClock.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "tools/Autopilot.h"

namespace {

constexpr int WindmillHill = 8;

// Whether a level on the hill runs now.
bool OnTheHill() {
    const Location_BM* actual = Globals_BM::ActualLocation();
    return actual && actual->Index == WindmillHill && Globals::ActualGameState != GAME_STATE::MAIN_MENU;
}

// One dialog as the player saw it: when it came and the lines tapped through.
struct DialogSeen {
    ENCOUNTER_PHASE_BM phase = ENCOUNTER_PHASE_BM::START_GAME;
    int waveBefore = 0;
    std::vector<std::string> lines;
};

class StoryEncountersTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
    }
    void TearDown() override {
        engine::WallClock::SetCurrent(nullptr);
        testsupport::ResetAllStatics();
    }

    engine::MemoryPreferences store;
};

TEST_F(StoryEncountersTest, WindmillHillPlaysItsThreeEncountersAndItsChestAndIsSavedAsFinished) {
    testsupport::HeadlessGame game(store, 1);
    engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
    engine::WallClock::SetCurrent(&clock);

    std::vector<DialogSeen> dialogs;
    std::vector<int> wavesStarted;
    int continued = 0;                     // the level went on after an encounter
    int levelStarts = 0;
    std::map<std::string, int> chestGave;  // what came out while the closing encounter ran
    bool won = false;

    GameStateResponseList onContinue;
    onContinue.AddListener([&continued](GAME_STATE) { continued += OnTheHill() ? 1 : 0; });
    // What the chest holds when it appears on the hill (it sprays it as loot afterwards).
    auto lookIntoTheChest = [&chestGave, &game] {
        if (!chestGave.empty() || !OnTheHill()) return;
        engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        engine::GameObject* opener = main ? main->Find("ChestOpener") : nullptr;
        auto* chest = opener ? opener->GetComponent<ChestOpen_BM>() : nullptr;
        if (!chest || !chest->BlockerCanvas || !chest->BlockerCanvas->enabled()) return;
        for (const ProcessedIndexedItem& entry : chest->chestContents)
            if (entry.IndexedItem) chestGave[entry.IndexedItem->name()] += entry.Quantity;
    };

    Autopilot::Observer observer;
    std::vector<std::string> story;  // every location's outcome, for a failure's message
    observer.locationStart = [&levelStarts](long long, int location) { levelStarts += location == WindmillHill; };
    observer.waveStart = [&wavesStarted](long long, int wave, int) {
        if (OnTheHill()) wavesStarted.push_back(wave);
    };
    observer.locationEnd = [&won, &story](long long, int location, Autopilot::Outcome outcome, int) {
        story.push_back(std::to_string(location) + (outcome == Autopilot::Outcome::Won ? " won" : " lost"));
        if (location == WindmillHill) won = outcome == Autopilot::Outcome::Won;
    };

    Blueprint* jarCharge = engine::AssetRegistry::Instance().Find<Blueprint>("ThunderJarCharge");
    ASSERT_NE(jarCharge, nullptr);
    int wavesTotal = 0;
    const Location_BM* hill = nullptr;
    bool finished = false;
    {
        // The party grows on the way: the story is played from its first location.
        Autopilot pilot(game.runner(), WindmillHill, observer);
        game.Start();
        std::string lastLine;
        for (long long f = 0; f < 60 * 60 * 40 && !finished; ++f) {
            game.RunFrames(1);
            GameAssets& a = game.runner().assets();
            // The main scene's wiring empties the channels; staying on them is idempotent.
            if (a.continueGameInit) a.continueGameInit->RegisterListener(&onContinue);
            lookIntoTheChest();
            if (OnTheHill() && !hill) hill = Globals_BM::ActualLocation();
            // What the player reads just before tapping it away.
            Dialog_BM* dialog = Globals_BM::dialogScript;
            if (OnTheHill() && dialog && dialog->IsShowing() && dialog->AllScreenButton->interactable &&
                (dialogs.empty() || dialogs.back().phase != Globals_BM::encounterPhaseToShow ||
                 dialog->ShownText() != lastLine)) {
                const bool newDialog = dialogs.empty() || dialogs.back().phase != Globals_BM::encounterPhaseToShow;
                if (newDialog) dialogs.push_back({Globals_BM::encounterPhaseToShow, Globals_BM::waveActual, {}});
                lastLine = dialog->ShownText();
                dialogs.back().lines.push_back(lastLine);
            }
            pilot.Tick();
            finished = pilot.Finished();
        }
    }
    GameAssets& a = game.runner().assets();
    a.continueGameInit->UnregisterListener(&onContinue);
    ASSERT_TRUE(finished) << "the autopilot came back to the menu " << ::testing::PrintToString(story);

    ASSERT_NE(hill, nullptr) << ::testing::PrintToString(story);
    ASSERT_EQ(hill->Index, WindmillHill);
    wavesTotal = hill->WavesTotal();
    ASSERT_NE(hill->EncounterStartGame, nullptr);
    ASSERT_NE(hill->EncounterMidGame, nullptr);
    ASSERT_NE(hill->EncounterEndGame, nullptr);
    ASSERT_GE(wavesTotal, 2) << "the middle encounter needs a wave on each side ";
    EXPECT_EQ(levelStarts, 1);
    EXPECT_TRUE(won) << ::testing::PrintToString(story);

    // Three dialogs, in order, each at its moment, each line tapped through.
    std::string seen;
    for (const DialogSeen& d : dialogs)
        seen += std::to_string(static_cast<int>(d.phase)) + "@" + std::to_string(d.waveBefore) + "x" +
                std::to_string(d.lines.size()) + " ";
    ASSERT_EQ(dialogs.size(), 3u) << seen;
    const Encounter_BM* expected[] = {hill->EncounterStartGame, hill->EncounterMidGame, hill->EncounterEndGame};
    const ENCOUNTER_PHASE_BM phases[] = {ENCOUNTER_PHASE_BM::START_GAME, ENCOUNTER_PHASE_BM::MID_GAME,
                                         ENCOUNTER_PHASE_BM::END_GAME};
    const int wavesBefore[] = {0, (wavesTotal + 1) / 2, wavesTotal};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dialogs[i].phase, phases[i]) << i;
        EXPECT_EQ(dialogs[i].waveBefore, wavesBefore[i]) << i;
        EXPECT_EQ(dialogs[i].lines.size(), expected[i]->DialogSet.size()) << i;
        for (const std::string& line : dialogs[i].lines) {
            EXPECT_FALSE(line.empty()) << i;
            EXPECT_EQ(line.find('['), std::string::npos) << "a speaker tag was left in: " << line;
        }
    }
    std::vector<int> everyWave;
    for (int w = 1; w <= wavesTotal; ++w) everyWave.push_back(w);
    EXPECT_EQ(wavesStarted, everyWave) << "each wave came once, and none after the closing encounter";
    EXPECT_EQ(continued, 3) << "the level went on once after each encounter";

    // The chest held what the hill's first play holds: the gold and the lowland resources;
    // and it gave the jar's charge once.
    EXPECT_EQ(chestGave["Gold"], 20);
    EXPECT_EQ(chestGave["BogMyrtle"], 3);
    EXPECT_EQ(chestGave["CrinkledBag"], 4);
    EXPECT_EQ(jarCharge->Holding(), 1);

    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::MAIN_MENU);
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), -1), WindmillHill);
}

}  // namespace
