// The intro on a fresh store: its story plays whole and hands over to the loading scene once;
// the skip button ends it early, also when the story's own end comes while the screen covers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/SceneTools/Intro.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts_BM/SceneTools/Intro_BM.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "support/SceneColours.h"
#include "support/StaticsReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/TestPictures.h"
#include "support/WholeGameTest.h"

namespace {

Intro_BM* FindIntro(testsupport::HeadlessGame& game) {
    engine::Scene* scene = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Intro);
    engine::GameObject* object = scene ? scene->Find("Intro") : nullptr;
    return object ? object->GetComponent<Intro_BM>() : nullptr;
}

long long Count(const std::vector<std::string>& events, const std::string& event) {
    return std::count(events.begin(), events.end(), event);
}

class IntroFlowTest : public testsupport::WholeGameTest {
protected:
    void TearDown() override {
        shooter.Reset();
        testsupport::WholeGameTest::TearDown();
    }
    // Distinct colours of an offscreen picture (kept in BM_SCREENSHOT_DIR when it is set).
    std::size_t ShootColours(testsupport::HeadlessGame& game, const std::string& name) {
        return shooter.Shoot(game.engine().scenes(), name);
    }
    testsupport::SceneColours shooter;
};

TEST_F(IntroFlowTest, TheWholeStoryPlaysThenTheLoadingSceneFollowsOnce) {
    testsupport::HeadlessGame game(store);
    game.skipIntro = false;
    game.Start();
    game.RunFrames(3);
    ASSERT_NE(FindIntro(game), nullptr);

    std::vector<std::string> lines;
    bool bubble = false, struck = false;
    std::size_t colours = 0;
    long long frames = 0;
    for (; frames < 60 * 40 && FindIntro(game); ++frames) {
        Intro_BM* intro = FindIntro(game);
        if (!intro->ShownText().empty() && (lines.empty() || lines.back() != intro->ShownText()))
            lines.push_back(intro->ShownText());
        if (intro->DialogShown() && !bubble) {
            bubble = true;
            game.RunFrames(40);  // the bubble has grown and its line shows
            colours = ShootColours(game, "intro.png");
            EXPECT_FALSE(intro->Finishing());
        }
        if (intro->LightningsStruck() == 5) struck = true;
        game.RunFrames(1);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Intro_Text_01", "Intro_Text_02", "Intro_Text_03"}));
    EXPECT_TRUE(bubble);
    EXPECT_TRUE(struck) << "five strikes of lightning";
    EXPECT_GT(colours, 20u) << "the intro's picture is blank";
    EXPECT_GT(frames, 60 * 20) << "the story lasts its twenty-odd seconds";
    EXPECT_EQ(store.GetInt("IntroShown", 0), 1);
    EXPECT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
    EXPECT_EQ(Count(game.SceneEvents(), "load 2"), 1);
}

TEST_F(IntroFlowTest, TheSkipButtonEndsTheStoryAndItsOwnEndDoesNotLoadAgain) {
    // Tapped early, and tapped a moment before the story's own end, while the cover runs.
    for (const double tapAt : {5.0, 23.3}) {
        testsupport::ResetAllStatics();
        engine::MemoryPreferences fresh;
        testsupport::HeadlessGame game(fresh);
        game.skipIntro = false;
        game.Start();
        game.RunFrames(static_cast<long long>(tapAt * 60));
        Intro_BM* intro = FindIntro(game);
        ASSERT_NE(intro, nullptr) << tapAt;
        auto* skip = intro->SkipButton->GetComponent<engine::Button>();
        ASSERT_TRUE(game.runner().Tap(*skip)) << "the skip button shows at " << tapAt << " s";
        game.RunFrames(120);
        EXPECT_EQ(FindIntro(game), nullptr) << tapAt;
        EXPECT_EQ(fresh.GetInt("IntroShown", 0), 1) << tapAt;
        EXPECT_EQ(Count(game.SceneEvents(), "load 2"), 1) << tapAt;
        game.RunFrames(600);
        EXPECT_EQ(Count(game.SceneEvents(), "load 2"), 1) << tapAt;
    }
}

}  // namespace

namespace {

// The start-up component alone, without a cover: the skip and the end in one frame.
TEST(IntroFinishTest, TwoFinishesInOneFrameLoadTheNextSceneOnce) {
    testsupport::ResetAllStatics();
    engine::MemoryPreferences store;
    LoadSaveTools::SetStore(&store);
    engine::Engine engine;
    std::vector<int> loaded;
    engine.scenes().Register(2, "loading", [](engine::Scene&) {});
    engine.scenes().SubscribeLoaded([&](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.buildIndex()); });
    Intro* intro = nullptr;
    engine.scenes().Register(1, "intro", [&](engine::Scene& s) {
        intro = s.CreateObject("intro")->AddComponent<Intro>();
        intro->LoadingSceneIndex = 2;
        intro->OnShowIntroPlayback.push_back([] {});  // a story that never ends by itself
    });
    engine.scenes().LoadScene(1);
    engine.scenes().ProcessPending();
    engine.Step();
    loaded.clear();
    intro->IntroFinish();
    intro->IntroFinish();
    engine.Step();
    engine.Step();
    EXPECT_EQ(loaded, (std::vector<int>{2}));
    testsupport::ResetAllStatics();
}

}  // namespace
