// The frame-by-frame sprite player: its swaps, its end and its halt in a pause.

#include <gtest/gtest.h>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Effects/SpritesAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// Runs one animator in a loaded scene and lets the engine's frames drive it, so both the in-game
// time and the pause act on it as they do in play. The tests share the counter, which their
// callbacks raise.
class SpritesAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics and assets are cleared before new ones are made, so nothing left by an earlier
        // test leaks in; TearDown clears them again.
        testsupport::ResetAllStatics();
        GameAssets::Reset();
        a = &GameAssets::Create();
        Globals::Initialize(nullptr, nullptr, a->basic, a->collections, a->events, a->audio, a->inGameTime, a->uiTime,
                            nullptr);
        engine.scenes().Register(0, "t", [this](engine::Scene& s) {
            engine::GameObject* object = s.CreateObject("frames");
            animator = object->AddComponent<SpritesAnimator>();
            animator->SpriteRenderer = object->AddComponent<engine::SpriteRenderer>();
        });
        engine.scenes().LoadScene(0);
        // The animator is set by the scene's builder, which has to have run before the next line
        // uses it.
        engine.scenes().ProcessPending();
        // The sprites are told apart by address, so blank ones will do.
        animator->AnimatedSprites = {&pictures[0], &pictures[1], &pictures[2]};
    }
    void TearDown() override {
        GameAssets::Reset();
        testsupport::ResetAllStatics();
    }
    const engine::Sprite* Shown() const { return animator->SpriteRenderer->sprite; }

    engine::Engine engine;
    GameAssets* a = nullptr;
    SpritesAnimator* animator = nullptr;
    engine::Sprite pictures[3];
    int calls = 0;
};

TEST_F(SpritesAnimatorTest, EachSpriteShowsForItsShareOfTheTimeThenItCallsBackOnce) {
    // Hidden and disabled first, so the checks after Go show that it turns both back on.
    animator->SpriteRenderer->visible = false;
    animator->SpriteRenderer->SetEnabled(false);
    // Three sprites over 0.5 s: each about 10 frames at 60 frames a second.
    animator->Go(0.5f, [this] { ++calls; });
    EXPECT_TRUE(animator->SpriteRenderer->enabled());
    EXPECT_TRUE(animator->SpriteRenderer->visible);
    EXPECT_EQ(Shown(), &pictures[0]);
    // The counts add up over the run: 10 frames still show the first sprite, 13 the second, 25 the
    // third. The whole time is 30 frames, so nothing has ended at 29 and the callback has come by
    // 32.
    engine.RunFrames(10);
    EXPECT_EQ(Shown(), &pictures[0]) << "not before its period has passed";
    engine.RunFrames(3);
    EXPECT_EQ(Shown(), &pictures[1]);
    engine.RunFrames(12);
    EXPECT_EQ(Shown(), &pictures[2]);
    EXPECT_EQ(calls, 0);
    engine.RunFrames(4);
    EXPECT_EQ(calls, 0) << "the last sprite holds until the whole time has passed";
    EXPECT_EQ(Shown(), &pictures[2]);
    engine.RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(animator->enabled());
    engine.RunFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Shown(), &pictures[2]);

    // A second run starts again at the first sprite.
    animator->Go(0.5f, nullptr);
    EXPECT_EQ(Shown(), &pictures[0]);
    engine.RunFrames(40);
    EXPECT_FALSE(animator->enabled()) << "no callback is needed to end";
}

TEST_F(SpritesAnimatorTest, APauseHoldsTheFramesAndTheEnd) {
    animator->Go(0.5f, [this] { ++calls; });
    engine.RunFrames(5);
    a->inGameTime->Hold(CustomTime::HoldPause, 0.0f);
    // Two seconds of held time, four times the length of the run. If the pause did not hold, the
    // callback would have come long before.
    engine.RunFrames(120);
    EXPECT_EQ(Shown(), &pictures[0]);
    EXPECT_EQ(calls, 0);
    a->inGameTime->Release(CustomTime::HoldPause);
    // 5 frames before the pause and 8 after it make 13, the count at which the second sprite shows
    // in an unbroken run.
    engine.RunFrames(8);
    EXPECT_EQ(Shown(), &pictures[1]) << "it goes on where it stood";
    engine.RunFrames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(SpritesAnimatorTest, AnIndexOutsideTheRowKeepsTheShownSprite) {
    animator->Go(1.0f, nullptr);
    // 3 is the first index past the row, 7 lies further out and -1 before it. No frame runs
    // between, so a changed sprite could only come from ShowSprite.
    for (int index : {3, 7, -1}) {
        animator->spriteIndex = index;
        animator->ShowSprite();
        EXPECT_EQ(Shown(), &pictures[0]) << index;
    }
    animator->AnimatedSprites.clear();
    // With no sprites there is no share per sprite to work out, yet the time must still run: 0.2 s
    // is 12 frames, within the 15 given.
    animator->Go(0.2f, [this] { ++calls; });
    engine.RunFrames(15);
    EXPECT_EQ(calls, 1) << "an empty row still ends on time";
}

}  // namespace
