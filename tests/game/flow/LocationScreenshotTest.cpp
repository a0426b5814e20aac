// A picture of the first location in play, drawn offscreen: the camera has followed the
// party, the area's background fills the screen behind the units, and the heroes and the
// first wave are drawn where their places project.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "support/FakeWallClock.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

namespace {

constexpr float kPixelsPerUnit = 80.0f;  // 720 pixels over the camera's 9 units

class LocationScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
        dir = testsupport::UniqueTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        backend.reset();
        std::filesystem::remove_all(dir);
        testsupport::ResetAllStatics();
    }

    testsupport::Picture Shoot(testsupport::HeadlessGame& game, const std::string& name) {
        const auto file = dir / name;
        EXPECT_TRUE(backend->SaveScreenshot(game.engine().scenes(), file.string()));
        return testsupport::LoadPng(file);
    }
    // Where a world point lands on the 1280x720 picture.
    static std::pair<int, int> Project(engine::Vec3 world) {
        const engine::Vec3 camera = Globals::GameCamera->transform().position();
        return {static_cast<int>(640 + (world.x - camera.x) * kPixelsPerUnit),
                static_cast<int>(360 - (world.y - camera.y) * kPixelsPerUnit)};
    }
    // Hides every shown part of the unit; gives back the parts it hid.
    static void Hide(engine::Transform& t, std::vector<engine::SpriteRenderer*>& hidden) {
        for (auto* r : t.gameObject().GetComponents<engine::SpriteRenderer>())
            if (r->visible) r->visible = false, hidden.push_back(r);
        for (engine::Transform* child : t.children()) Hide(*child, hidden);
    }
    // The pixels that change when the unit is hidden: how many, and whether all of them lie
    // within `reach` pixels of its projected place.
    struct Footprint {
        int changed = 0;
        int away = 0;
    };
    Footprint FootprintOf(testsupport::HeadlessGame& game, Character_BM* unit, const testsupport::Picture& with) {
        std::vector<engine::SpriteRenderer*> hidden;
        Hide(unit->transform(), hidden);
        const testsupport::Picture without = Shoot(game, "without.png");
        for (engine::SpriteRenderer* r : hidden) r->visible = true;
        const auto [ux, uy] = Project(unit->transform().position());
        Footprint f;
        for (int y = 0; y < with.h; ++y)
            for (int x = 0; x < with.w; ++x) {
                if (with.At(x, y) == without.At(x, y)) continue;
                ++f.changed;
                if (std::abs(x - ux) > 160 || std::abs(y - uy) > 200) ++f.away;
            }
        return f;
    }

    engine::MemoryPreferences store;
    testsupport::FakeWallClock clock;
    std::filesystem::path dir;
    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(LocationScreenshotTest, TheFirstWaveFightsOverTheAreasBackgroundWithTheCameraOnTheParty) {
    testsupport::HeadlessGame game(store, 7);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::ENCOUNTER, 1800));
    GameAssets& assets = GameAssets::Create();
    Dialog_BM* dialog = Globals_BM::dialogScript;
    ASSERT_NE(dialog, nullptr);
    // Tap through the opening dialog as a player would.
    for (int f = 0; f < 3000 && Globals::ActualGameState != GAME_STATE::GAME_ON; ++f) {
        if (dialog->AllScreenButton->interactable) game.runner().Tap(*dialog->AllScreenButton);
        game.RunFrames(1);
    }
    ASSERT_EQ(Globals::ActualGameState, GAME_STATE::GAME_ON) << "the dialog ended";
    auto onScreen = [](Character_BM* unit) {
        const float x = unit->transform().position().x;
        return x > Globals_BM::ScreenEdgeLeftX() + 1.0f && x < Globals_BM::ScreenEdgeRightX() - 1.0f;
    };
    Character_BM* enemy = nullptr;
    for (int f = 0; f < 1200 && !enemy; ++f) {
        game.RunFrames(1);
        for (Character_BM* unit : assets.activeEnemies->Collection)
            if (onScreen(unit)) enemy = unit;
    }
    ASSERT_NE(enemy, nullptr) << "an enemy of the first wave walked into view";
    ASSERT_FALSE(assets.activePlayers->Collection.empty());
    Character_BM* hero = assets.activePlayers->Collection.front();
    const float cameraX = Globals::GameCamera->transform().position().x;
    EXPECT_GT(cameraX, 3.0f) << "the camera followed the party in";
    EXPECT_LE(std::abs(Globals_BM::PlayersCenter - cameraX), 3.5f) << "the party is near the screen's middle";
    EXPECT_TRUE(onScreen(hero));

    engine::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    std::string error;
    backend = engine::SdlBackend::Open(options, error);
    ASSERT_TRUE(backend) << error;
    const testsupport::Picture shot = Shoot(game, "location.png");
    ASSERT_EQ(shot.w, 1280);
    ASSERT_EQ(shot.h, 720);

    // The camera's own clear colour shows nowhere in the sky band or the ground band.
    const engine::Color clear = Globals::GameCamera->backgroundColor;
    const auto isClear = [&](int x, int y) {
        return std::abs(shot.R(x, y) - static_cast<int>(clear.r * 255)) <= 2 &&
               std::abs(shot.G(x, y) - static_cast<int>(clear.g * 255)) <= 2 &&
               std::abs(shot.B(x, y) - static_cast<int>(clear.b * 255)) <= 2;
    };
    int clearSky = 0, clearGround = 0;
    for (int x = 0; x < shot.w; x += 4) {
        for (int y = 0; y < 60; y += 4) clearSky += isClear(x, y);
        for (int y = 660; y < 720; y += 4) clearGround += isClear(x, y);
    }
    EXPECT_EQ(clearSky, 0);
    EXPECT_EQ(clearGround, 0);
    // The sky is a sky: bluer than it is red.
    EXPECT_GT(shot.B(640, 20), shot.R(640, 20));

    // Hiding a unit changes only the pixels round its projected place, and enough of them to
    // be a figure: it is drawn where it stands, over the background.
    for (Character_BM* unit : {hero, enemy}) {
        SCOPED_TRACE(unit == hero ? "hero" : "enemy");
        const Footprint f = FootprintOf(game, unit, shot);
        EXPECT_GT(f.changed, 1500);
        EXPECT_EQ(f.away, 0);
    }
}

}  // namespace
