// The items that fly into a factory or across the screen, and their pools in the pool manager.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Effects/MoveUIAcrossScreen_BM.h"
#include "Scripts_BM/Factories/ProduceItemEffect_BM.h"
#include "Scripts_BM/Managers/PoolManager_BM.h"
#include "Scripts_BM/SharedAssets/MoveUIAcrossScreenPool_BM.h"
#include "Scripts_BM/SharedAssets/ProduceItemEffectPool_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Backend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/MenuItemEffectsScene.h"

namespace {

// Holds a bare scene with a camera and a pool manager. The engine is not stepped here: the tests
// call Update on an effect themselves, so each call is one frame and can be counted. The picture
// and the item are blank, since the tests compare them by address alone.
class FlyingItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
        // The camera is published before the pools are built, because the effects place their
        // pictures by what the game camera sees.
        Globals::GameCamera = camera;
        pools = scene.CreateObject("Pools")->AddComponent<PoolManager_BM>();
        // The effects are added before the manager initialises, and the tests then count on pools
        // that already hold copies.
        AddMenuItemEffects(scene, pools);
        pools->Initialize();
    }
    // The camera belongs to the scene, which dies with this fixture, so the global must not keep
    // pointing at it into the next test.
    void TearDown() override { Globals::GameCamera = nullptr; }

    // Steps the effect's frames until it switches itself off; the frames it took.
    template <class Effect> int FlyToTheEnd(Effect* effect, std::vector<engine::Vec3>* path = nullptr) {
        // The limit of 1000 keeps an effect that never switches off from hanging the run. Each
        // position is noted after its Update, so the first entry is the place after one frame.
        // Entries are appended: a path used for a second flight still holds the first.
        int frames = 0;
        while (effect->enabled() && frames < 1000) {
            effect->Update();
            if (path) path->push_back(effect->transform().position());
            ++frames;
        }
        return frames;
    }

    engine::Engine engine;
    engine::Scene scene{0, "flights"};
    engine::Camera* camera = nullptr;
    PoolManager_BM* pools = nullptr;
    engine::Sprite picture;
    IndexedItem item;
};

TEST_F(FlyingItemsTest, AProducedItemHopsOnTheSpotThenFliesToTheFactoryAndIsBackInItsPoolBeforeItCallsBack) {
    ProduceItemEffectPool_BM* pool = pools->ProduceItemEffectPool;
    ASSERT_NE(pool, nullptr);
    // Starts as true so that the check below proves GetInstance wrote to it.
    bool created = true;
    ProduceItemEffect_BM* effect = pool->GetInstance(created)->ObjectInPool;
    EXPECT_FALSE(created) << "the pool made its copies at start";
    EXPECT_EQ(effect->Canvas->worldCamera, nullptr) << "the menu's copies draw over its screens";
    EXPECT_FALSE(effect->Canvas->enabled()) << "a copy sleeps until it flies";

    // At 60 frames a second these are 6 frames of hop and 12 of flight, which is why the first six
    // path entries below are read as the hop.
    effect->DurationPhase1 = 0.1f;
    effect->DurationPhase2 = 0.2f;
    effect->TrajectoryAmplitude1 = 0.5f;
    // The curve peaks at 1 halfway, and the amplitude of 0.5 scales that to a hop of half a unit.
    // The second phase's curve stays at 0, so the flight is a straight line.
    effect->TrajectoryCurveY1 = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    effect->TrajectoryCurveY2 = engine::AnimationCurve::Constant(0);
    int calls = 0;
    bool backInPoolFirst = false;
    const ProcessedIndexedItem product(&item, 3);
    effect->Go(false, product, &picture, 60, {1, 2, 0}, {-4, 7, 0}, pool,
               [&](const ProcessedIndexedItem& landed) {
                   ++calls;
                   EXPECT_EQ(landed.IndexedItem, &item);
                   EXPECT_EQ(landed.Quantity, 3);
                   // Looks up the effect's own entry while the callback is running. If the item
                   // went back to its pool only after the call, the entry would still be taken
                   // here and the flag would stay false.
                   for (const auto& entry : pool->Pool)
                       if (entry->ObjectInPool == effect) backInPoolFirst = entry->Available;
               });
    EXPECT_TRUE(effect->Canvas->enabled());
    std::vector<engine::Vec3> path;
    FlyToTheEnd(effect, &path);

    // The hop: six frames on the spot, rising to half a unit and back.
    float highest = 0;
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_FLOAT_EQ(path[frame].x, 1) << frame;
        // The hop starts at y = 2, so that is taken off to get the height alone.
        highest = std::max(highest, path[frame].y - 2);
    }
    EXPECT_NEAR(highest, 0.5f, 0.05f);
    // Then the flight, straight and ending at the factory.
    EXPECT_LT(path[8].x, 1);
    // The last entry is the frame on which the effect switched itself off, so it must already
    // stand at the target.
    EXPECT_NEAR(path.back().x, -4, 0.01f);
    EXPECT_NEAR(path.back().y, 7, 0.01f);
    // Its picture stands where the game camera (at the origin) sees that point.
    const float ppu = camera->PixelsPerUnit(engine::Backend::Current().screenSize().y);
    // The picture is placed in canvas pixels, not world units. With the camera at the origin the
    // expected place is the world position times the pixels per unit, here -4 and 7 times that
    // scale, to within half a pixel.
    const engine::Vec2 drawn = effect->ItemImage->GetComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_NEAR(drawn.x, -4 * ppu, 0.5f);
    EXPECT_NEAR(drawn.y, 7 * ppu, 0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(backInPoolFirst);
    EXPECT_FALSE(effect->Canvas->enabled());
    EXPECT_FALSE(effect->enabled());
}

TEST_F(FlyingItemsTest, AProducedItemSentBackToItsOriginOrWithNoDurationsEndsWhereItShould) {
    ProduceItemEffectPool_BM* pool = pools->ProduceItemEffectPool;
    bool created = false;
    ProduceItemEffect_BM* effect = pool->GetInstance(created)->ObjectInPool;
    effect->TrajectoryCurveY2 = engine::AnimationCurve::Constant(0);
    // The first argument sends the item back to its origin: it must end at x = 3 and ignore the
    // factory at -9. No callback is given, and the flight must end without one.
    effect->Go(true, ProcessedIndexedItem(&item, 1), &picture, 60, {3, 1, 0}, {-9, -9, 0}, pool, nullptr);
    std::vector<engine::Vec3> path;
    FlyToTheEnd(effect, &path);
    EXPECT_NEAR(path.back().x, 3, 1e-4f) << "back to where it started";

    // A zero and a negative duration must not be divided by. Each phase is over in a single
    // Update, so the flight takes 2 frames, still calls back once and ends on a finite position.
    effect->DurationPhase1 = 0;
    effect->DurationPhase2 = -1;
    int calls = 0;
    effect->Go(false, ProcessedIndexedItem(&item, 1), &picture, 60, {0, 0, 0}, {5, 5, 0}, pool, [&](auto&) { ++calls; });
    // The path still holds the first flight, but its last entry is the end of this one.
    EXPECT_EQ(FlyToTheEnd(effect, &path), 2) << "one step for each phase";
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::isfinite(path.back().x));
}

TEST_F(FlyingItemsTest, AnIconAcrossTheScreenSpinsTheWayItGoesFadesByItsCurveAndCallsBackOnce) {
    MoveUIAcrossScreenPool_BM* pool = pools->MoveUIAcrossScreenPool;
    ASSERT_NE(pool, nullptr);
    bool created = false;
    MoveUIAcrossScreen_BM* icon = pool->GetInstance(created)->ObjectInPool;
    EXPECT_EQ(icon->Canvas->worldCamera, nullptr);
    // With both ends of the range equal, the turn can only be 4, and its sign alone shows the
    // direction.
    icon->RotationFrom = icon->RotationTo = 4;
    // The alpha is the starting value times the fade curve: 0.8 * 0.5 gives the 0.4 checked after
    // the first frame.
    icon->StartingAlpha = 0.8f;
    icon->FadeCurve = engine::AnimationCurve::Constant(0.5f);
    icon->TrajectoryCurveY = engine::AnimationCurve({{0, 0}, {0.5f, 2}, {1, 0}});

    // A picture given as an image keeps its sprite and its size.
    engine::GameObject* potion = scene.CreateObject("Potion");
    potion->AddComponent<engine::RectTransform>()->sizeDelta = {33, 44};
    auto* source = potion->AddComponent<engine::Image>();
    source->sprite = &picture;
    int calls = 0;
    // With a source image the sprite argument is null and the height 0; sprite and size both come
    // from the image, 33 by 44.
    icon->Go(source, nullptr, 0, {5, 0, 0}, {-5, 0, 0}, [&] { ++calls; });
    EXPECT_EQ(icon->ItemImage->sprite, &picture);
    EXPECT_FLOAT_EQ(icon->ItemImage->GetComponent<engine::RectTransform>()->sizeDelta.x, 33);
    EXPECT_FLOAT_EQ(icon->Rotation, 4) << "leftwards turns counter-clockwise";
    icon->Update();
    EXPECT_FLOAT_EQ(icon->ItemImage->color.a, 0.4f);
    std::vector<engine::Vec3> path;
    // One frame has already been run by hand, so this path starts at the second. That is harmless,
    // since just the peak and the end are read.
    FlyToTheEnd(icon, &path);
    float highest = 0;
    for (const engine::Vec3& p : path) highest = std::max(highest, p.y);
    EXPECT_NEAR(highest, 2, 0.1f) << "lifted by its height curve";
    EXPECT_NEAR(path.back().x, -5, 0.01f);
    const float ppu = camera->PixelsPerUnit(engine::Backend::Current().screenSize().y);
    EXPECT_NEAR(icon->ItemImage->GetComponent<engine::RectTransform>()->anchoredPosition.x, -5 * ppu, 0.5f)
        << "drawn where the game camera sees it";
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(icon->Canvas->enabled());

    // Rightwards, a sprite fitted at the height asked for.
    icon->Go(nullptr, &picture, 70, {-5, 0, 0}, {5, 0, 0}, nullptr);
    EXPECT_FLOAT_EQ(icon->Rotation, -4);
    EXPECT_FLOAT_EQ(icon->ItemImage->GetComponent<engine::RectTransform>()->sizeDelta.y, 70);
}

TEST_F(FlyingItemsTest, TheReturnToTheMenuTakesBackEveryFlyingItemAndPutsItToSleep) {
    bool created = false;
    std::vector<ProduceItemEffect_BM*> produced;
    std::vector<MoveUIAcrossScreen_BM*> icons;
    for (int i = 0; i < 3; ++i) {  // one more than each pool made at start
        // Both calls in the loop write to the same flag, so after the loop it holds the answer for
        // the last one, the third icon.
        produced.push_back(pools->ProduceItemEffectPool->GetInstance(created)->ObjectInPool);
        produced.back()->Go(false, ProcessedIndexedItem(&item, 1), &picture, 60, {}, {1, 1, 0},
                            pools->ProduceItemEffectPool, nullptr);
        icons.push_back(pools->MoveUIAcrossScreenPool->GetInstance(created)->ObjectInPool);
        icons.back()->Go(nullptr, &picture, 60, {}, {1, 1, 0}, nullptr);
    }
    EXPECT_TRUE(created) << "the third copy was made on demand";
    // No Update has run, so all six items are still at the start of their flights when they are
    // called back.
    pools->ReturnToMenu();
    for (const auto& entry : pools->ProduceItemEffectPool->Pool) EXPECT_TRUE(entry->Available);
    for (const auto& entry : pools->MoveUIAcrossScreenPool->Pool) EXPECT_TRUE(entry->Available);
    // A free pool entry is not enough: the object behind it must also have stopped updating and
    // drawing, or it would stay on the menu's screen.
    for (ProduceItemEffect_BM* effect : produced) {
        EXPECT_FALSE(effect->enabled());
        EXPECT_FALSE(effect->Canvas->enabled());
    }
    for (MoveUIAcrossScreen_BM* icon : icons) {
        EXPECT_FALSE(icon->enabled());
        EXPECT_FALSE(icon->Canvas->enabled());
    }
}

}  // namespace
