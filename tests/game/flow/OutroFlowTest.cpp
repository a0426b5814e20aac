// The outro: a store at the story's last location wins it and the outro plays its lines, its
// crystals and its fade, then the game starts again from its first scene. A bare outro with
// no heroes still runs to its end, and the skip and the end load the first scene only once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Tweens/TransformMoveCurved.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/SceneTools/Outro_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/SceneColours.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"
#include "support/WholeGameTest.h"
#include "tools/Autopilot.h"

namespace {

Outro_BM* FindOutro(engine::Engine& engine) {
    engine::Scene* scene = engine.scenes().GetSceneByBuildIndex(SceneIndex::Outro);
    if (!scene) return nullptr;
    engine::GameObject* object = scene->Find("Outro");
    return object ? object->GetComponent<Outro_BM>() : nullptr;
}

class OutroFlowTest : public testsupport::WholeGameTest {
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

    // A strong, armed party with only the story's last location left.
    void StoreAtTheLastLocation() {
        const auto set = [&](const char* key, int number, int value) {
            store.SetInt(LoadSaveTools::ElementKey(key, number), value);
        };
        store.SetInt("IntroShown", 1);
        store.SetInt("FirstGameStart", 0);
        store.SetInt("TutorialEnabled", 0);
        set("FinishedLocations", 1, 31);
        const int weapons[] = {7, 12, 15, 3};
        for (int hero = 1; hero <= 4; ++hero) {
            set("PlayersLevels", hero, 60);
            for (const char* stat : {"PlayersSTRENGTH", "PlayersDEXTERITY", "PlayersCONSTITUTION"}) set(stat, hero, 300);
            set("SelectedPlayers", hero, hero);
            set("EquippedWeapon", hero, weapons[hero - 1]);
            set("WeaponsLevels", weapons[hero - 1], 18);
        }
        set("EquippedHelmet", 2, 3);
    }
};

TEST_F(OutroFlowTest, FinishingTheLastLocationPlaysTheOutroAndReturnsToTheStart) {
    StoreAtTheLastLocation();
    testsupport::HeadlessGame game(store, 3);
    game.Start();
    // The last location has two sublocations: the first ends in the menu, the second in the outro.
    Autopilot pilot(game.runner(), 2);
    bool reached = false;
    bool menuBetween = false;
    for (long long i = 0; i < 90000 && !reached; ++i) {
        game.RunFrames(1);
        pilot.Tick();
        reached = FindOutro(game.engine()) != nullptr;
        if (pilot.locationsWon() == 1 && Globals::ActualGameState == GAME_STATE::MAIN_MENU) menuBetween = true;
    }
    ASSERT_TRUE(reached) << "the last location never handed over to the outro";
    EXPECT_TRUE(menuBetween) << "the first sublocation ends in the menu, not in the outro";
    EXPECT_EQ(pilot.locationsWon(), 2);
    EXPECT_EQ(pilot.locationsLost(), 0);
    game.RunFrames(2);  // the outro starts on its first frame
    Outro_BM* outro = FindOutro(game.engine());
    ASSERT_NE(outro, nullptr);

    // The heroes stand in what the store says they wear, hero 2 with its helmet.
    ASSERT_EQ(outro->Players.size(), 4u);
    EXPECT_EQ(outro->EquippedWeapon, (std::vector<int>{7, 12, 15, 3}));
    EXPECT_EQ(outro->EquippedHelmet, (std::vector<int>{0, 3, 0, 0}));
    for (Character_BM* hero : outro->Players) EXPECT_NE(hero->ActualDefinition(), nullptr);

    // Lines in order, each over its speaker; crystals fly 1, 0, 2 and each smoke turns to a ray.
    std::vector<std::pair<std::string, int>> lines;
    std::vector<int> rayOrder;
    std::size_t shotColours = 0;
    const auto prefix = game.events().size();
    for (int i = 0; i < 60 * 60 && FindOutro(game.engine()); ++i) {
        game.RunFrames(1);
        outro = FindOutro(game.engine());
        if (!outro) break;
        if (!outro->ShownLine().empty() && (lines.empty() || lines.back().first != outro->ShownLine())) {
            lines.emplace_back(outro->ShownLine(), outro->Speaker());
            if (lines.size() == 2) shotColours = ShootColours(game, "outro.png");
        }
        for (int r = 0; r < 3; ++r)
            if (outro->Rays[static_cast<std::size_t>(r)]->IsPlaying() &&
                std::find(rayOrder.begin(), rayOrder.end(), r) == rayOrder.end()) {
                rayOrder.push_back(r);
                EXPECT_FALSE(outro->Smokes[static_cast<std::size_t>(r)]->IsPlaying()) << "smoke " << r;
            }
    }
    using Lines = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(lines, (Lines{{"Outro_01_01", 0}, {"Outro_01_02", 1}, {"Outro_01_03", 1}, {"Outro_02_01", 1}, {"Outro_02_02", 0}}));
    EXPECT_EQ(rayOrder, (std::vector<int>{0, 1, 2}));
    EXPECT_GT(shotColours, 20u) << "the outro's picture is blank";

    // The outro ends in the first scene, and the start-up chain brings the main menu back.
    std::vector<std::string> after(game.events().begin() + static_cast<long>(prefix), game.events().end());
    EXPECT_NE(std::find(after.begin(), after.end(), "load 0"), after.end());
    EXPECT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 1500));
    EXPECT_EQ(FindOutro(game.engine()), nullptr);
}

// The outro on its own in a scene: no heroes at all (the text asks for two), a fader.
class BareOutroTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        LoadSaveTools::SetStore(&store);
        engine.scenes().Register(0, "first", [](engine::Scene&) {});
        engine.scenes().SubscribeLoaded([this](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.buildIndex()); });
        engine.scenes().Register(4, "outro", [this](engine::Scene& s) {
            auto* faderObject = s.CreateObject("fader");
            auto* fader = faderObject->AddComponent<Fader>();
            fader->Canvas = faderObject->AddComponent<engine::Canvas>();
            fader->FadedImage = faderObject->AddComponent<engine::Image>();
            outro = s.CreateObject("outro")->AddComponent<Outro_BM>();
            outro->AllScreenFader = fader;
            outro->SkipButton = s.CreateObject("skip");
        });
        engine.scenes().LoadScene(4);
        engine.scenes().ProcessPending();
        loaded.clear();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Step();
    }

    engine::MemoryPreferences store;
    engine::Engine engine;
    Outro_BM* outro = nullptr;
    std::vector<int> loaded;
};

TEST_F(BareOutroTest, WithoutHeroesItStillEndsInTheFirstSceneOnce) {
    RunSeconds(5);
    EXPECT_TRUE(outro->SkipButton->activeSelf());
    EXPECT_EQ(outro->Speaker(), -1) << "no hero to speak: the bubble stays where it is";
    RunSeconds(40);
    EXPECT_EQ(loaded, (std::vector<int>{0}));
}

TEST_F(BareOutroTest, SkippingAndTheEndTogetherLoadTheFirstSceneOnce) {
    RunSeconds(4);
    outro->OutroFinish();
    outro->OutroFinish();
    EXPECT_FALSE(outro->SkipButton->activeSelf());
    RunSeconds(2);
    EXPECT_EQ(loaded, (std::vector<int>{0}));
}

}  // namespace
