// Pictures of the first locations' loot, drawn offscreen: a loot object lying on the ground
// of the battle, the closing chest open with its contents in the air, and a special item
// revealed above it. Each picture is
// checked where the loot projects; with BM_SCREENSHOT_DIR set, the pictures are kept there.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Objects/Loot/ChestOpen_BM.h"
#include "Scripts_BM/Objects/Loot/DropEquipmentFromChest_BM.h"
#include "Scripts_BM/Objects/Loot/DropObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "engine/core/Asset.h"
#include "engine/core/FrameWallClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"
#include "tools/Autopilot.h"

namespace {

// Plays the game headless under an autopilot and photographs three moments in a fixed order: loot
// lying during the battle, the open chest with its drops in the air, and the revealed item. One
// frame is run, the pilot acts, and then the conditions for the next picture are tested. Each
// check draws the scene a second time with the sprites in question hidden and counts the pixels
// that differ around their projected place. No frame runs between the two pictures, so the
// difference comes from the hidden sprites.
constexpr float kPixelsPerUnit = 80.0f;  // 720 pixels over the camera's 9 units

class LootScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        dir = testsupport::UniqueTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        if (const char* keep = std::getenv("BM_SCREENSHOT_DIR")) keepDir = keep;
    }
    void TearDown() override {
        // The test's clock is a local of the test body and is gone by now, so the global pointer
        // to it is cleared here.
        backend.reset();
        std::filesystem::remove_all(dir);
        engine::WallClock::SetCurrent(nullptr);
        testsupport::ResetAllStatics();
    }
    testsupport::Picture Shoot(testsupport::HeadlessGame& game, const std::string& name) {
        // The backend is opened at the first picture and reused for the later ones. If it cannot
        // open, an empty picture is returned and the failure is already recorded.
        if (!backend) {
            engine::SdlBackendOptions options;
            options.offscreen = true;
            options.audio = false;
            std::string error;
            backend = engine::SdlBackend::Open(options, error);
            EXPECT_TRUE(backend) << error;
            if (!backend) return {};
        }
        const auto file = dir / name;
        EXPECT_TRUE(backend->SaveScreenshot(game.engine().scenes(), file.string()));
        // The comparison pictures share the name without.png; each overwrites the last and none is
        // copied to the kept folder.
        if (!keepDir.empty() && name != "without.png")
            std::filesystem::copy_file(file, keepDir / name, std::filesystem::copy_options::overwrite_existing);
        return testsupport::LoadPng(file);
    }
    static std::pair<int, int> Project(engine::Vec3 world) {
        // The camera's position maps to the picture's centre, 640 by 360, and y is flipped because
        // rows count downwards. A point 1 unit right of the camera and 2 units above it lands at x
        // 640 + 80 = 720 and y 360 - 160 = 200.
        const engine::Vec3 camera = Globals::GameCamera->transform().position();
        return {static_cast<int>(640 + (world.x - camera.x) * kPixelsPerUnit),
                static_cast<int>(360 - (world.y - camera.y) * kPixelsPerUnit)};
    }
    // Pixels within `reach` of each drop that change when the drops are hidden.
    int ChangedNear(testsupport::HeadlessGame& game, const testsupport::Picture& with,
                    const std::vector<DroppedObject_BM*>& drops, int reach) {
        // All the drops are hidden for one picture and shown again before the counting, so the
        // game goes on with its sprites as they were.
        for (DroppedObject_BM* d : drops) d->SpriteRenderer->visible = false;
        const testsupport::Picture without = Shoot(game, "without.png");
        for (DroppedObject_BM* d : drops) d->SpriteRenderer->visible = true;
        int changed = 0;
        for (DroppedObject_BM* d : drops) {
            const auto [cx, cy] = Project(d->transform().position());
            // The square is clamped to the picture: with a reach of 40, a drop at row 10 is
            // scanned from row 0 to row 49. Where the squares of two drops overlap, a changed
            // pixel counts once for each.
            for (int y = std::max(0, cy - reach); y < std::min(with.h, cy + reach); ++y)
                for (int x = std::max(0, cx - reach); x < std::min(with.w, cx + reach); ++x)
                    changed += with.At(x, y) != without.At(x, y);
        }
        return changed;
    }
    static std::vector<DroppedObject_BM*> Drops(bool lyingOnly) {
        std::vector<DroppedObject_BM*> drops;
        auto* pool = engine::AssetRegistry::Instance().Find<DroppedObjectsPool>("DroppedObjectsPool");
        if (!pool) return drops;
        // The camera sees 16 units across at 80 pixels each, and this keeps the middle 15. A drop
        // at the very edge is then still 40 pixels inside the picture, which is the reach the
        // checks use.
        const float left = Globals::GameCamera->transform().position().x - 7.5f;
        const float right = left + 15.0f;
        for (const auto& e : pool->Pool) {
            DroppedObject_BM* d = e->ObjectInPool;
            const float x = d->transform().position().x;
            // A pool entry counts only if it is in use, carries an item, has a visible sprite and
            // lies in view; hiding one without these would change no pixels.
            if (e->Available || !d->processedItem.IndexedItem || !d->SpriteRenderer->visible || x < left || x > right)
                continue;
            // A drop lies still when its drop script is switched off or has finished; one still in
            // flight is left out.
            if (lyingOnly && (d->DropObjectScript->enabled() && !d->DropObjectScript->DropFinished)) continue;
            drops.push_back(d);
        }
        return drops;
    }

    engine::MemoryPreferences store;
    std::filesystem::path dir, keepDir;
    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(LootScreenshotTest, TheBattleShowsLootOnTheGroundAndTheChestSpraysItsContentsAndRevealsItsItem) {
    testsupport::HeadlessGame game(store, 4);
    // The clock starts from a fixed moment, not from the machine's time, and is made current
    // before the game starts.
    engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
    engine::WallClock::SetCurrent(&clock);
    Autopilot pilot(game.runner(), 3);  // the first location's one wave leaves little lying
    game.Start();
    bool battleShot = false, chestShot = false, revealShot = false;
    // The limit is 72000 frames, 20 minutes at 60 frames a second. The loop also ends as soon as
    // the reveal has its picture or the pilot is done.
    for (long long f = 0; f < 60 * 60 * 20 && !pilot.Finished() && !revealShot; ++f) {
        game.RunFrames(1);
        pilot.Tick();
        engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        // The chest is looked up only once the main scene exists and the menu has been left.
        if (!main || Globals::ActualGameState == GAME_STATE::MAIN_MENU) continue;
        auto* chest = main->Find("ChestOpener")->GetComponent<ChestOpen_BM>();
        const bool chestOpen = chest->ChestOpenUpper && chest->ChestOpenUpper->visible && chest->RootGO->activeSelf();
        // The last wave's loot still lies while the level turns to its finish.
        const bool fighting = Globals::ActualGameState == GAME_STATE::GAME_ON ||
                              Globals::ActualGameState == GAME_STATE::LEVEL_FINISHED;
        if (!battleShot && !chestOpen && fighting) {
            const std::vector<DroppedObject_BM*> lying = Drops(true);
            // With nothing lying yet, the flag stays false and the next frame tries again.
            if (lying.empty()) continue;
            battleShot = true;
            const testsupport::Picture shot = Shoot(game, "loot_battle.png");
            ASSERT_EQ(shot.w, 1280);
            EXPECT_GT(ChangedNear(game, shot, lying, 40), 50) << "the loot is drawn where it lies";
        }
        // The chest is open and several of its loot objects are in the air.
        if (battleShot && !chestShot && chestOpen && Drops(false).size() >= 3) {
            chestShot = true;
            const testsupport::Picture shot = Shoot(game, "loot_chest.png");
            EXPECT_GT(ChangedNear(game, shot, Drops(false), 40), 50) << "the sprayed loot is drawn";
            const auto [cx, cy] = Project(chest->RootGO->transform().position());
            // Both halves of the chest are hidden for the comparison and shown again straight
            // after it.
            chest->ChestOpenUpper->visible = chest->ChestOpenBottom->visible = false;
            const testsupport::Picture noChest = Shoot(game, "without.png");
            chest->ChestOpenUpper->visible = chest->ChestOpenBottom->visible = true;
            int changed = 0;
            // The area is 160 pixels wide and reaches 80 above the chest's root but only 40 below
            // it.
            for (int y = std::max(0, cy - 80); y < std::min(shot.h, cy + 40); ++y)
                for (int x = std::max(0, cx - 80); x < std::min(shot.w, cx + 80); ++x) changed += shot.At(x, y) != noChest.At(x, y);
            EXPECT_GT(changed, 200) << "the open chest stands on the ground";
        }
        // A special item hangs over the chest with its glow (the third location's chest gives one).
        DropEquipmentFromChest_BM* reveal = chest->DropEquipmentFromChest;
        // The picture waits until the second phase has run a little, past 0.3, so that the item
        // has had time to appear.
        if (chestShot && reveal->enabled() && reveal->Phase == 2 && reveal->t > 0.3f) {
            revealShot = true;
            const testsupport::Picture shot = Shoot(game, "loot_reveal.png");
            reveal->SpriteRenderer->visible = false;
            const testsupport::Picture without = Shoot(game, "without.png");
            reveal->SpriteRenderer->visible = true;
            const auto [rx, ry] = Project(reveal->SpriteRenderer->transform().position());
            int changed = 0;
            for (int y = std::max(0, ry - 50); y < std::min(shot.h, ry + 50); ++y)
                for (int x = std::max(0, rx - 50); x < std::min(shot.w, rx + 50); ++x) changed += shot.At(x, y) != without.At(x, y);
            EXPECT_GT(changed, 200) << "the revealed item is drawn above the chest";
            EXPECT_GT(ry, 0);
            // Rows count downwards, so a smaller y means higher in the picture.
            EXPECT_LT(ry, Project(chest->RootGO->transform().position()).second) << "above the chest";
        }
    }
    // The loop can also end without some of the pictures, and then the conditional checks above
    // never ran; the flags turn that into a failure.
    EXPECT_TRUE(battleShot) << "loot lay in view during the battle";
    EXPECT_TRUE(chestShot) << "the chest sprayed its contents in view";
    EXPECT_TRUE(revealShot) << "a special item was revealed";
}

}  // namespace
