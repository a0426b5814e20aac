// The straight slide of a panel or button between its hidden and shown places.

#include <gtest/gtest.h>

#include "Scripts/UI/RectTransformMove.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/StaticsReset.h"

namespace {

class RectTransformMoveTest : public ::testing::Test {
protected:
    // The two load calls run this builder, so move stays null until they have finished. The
    // rectangle begins at {7, 7}, which is neither From nor To, so a later reading of -300 can
    // only come from the component parking the panel itself.
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine.scenes().Register(0, "move", [this](engine::Scene& s) {
            engine::GameObject* object = s.CreateObject("panel");
            move = object->AddComponent<RectTransformMove>();
            move->rt = object->AddComponent<engine::RectTransform>();
            move->rt->anchoredPosition = {7, 7};
            move->Button = object->AddComponent<engine::Button>();
            move->From = {0, -300};
            move->To = {0, 60};
            move->Duration = 0.5f;
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    engine::Engine engine;
    RectTransformMove* move = nullptr;
    int calls = 0;
};

TEST_F(RectTransformMoveTest, ASlideInUnlocksItsButtonOnArrivalAndASlideOutLocksItAtOnce) {
    EXPECT_EQ(move->rt->anchoredPosition.y, -300.0f) << "parked at its hidden place";
    EXPECT_FALSE(move->Button->interactable);

    move->Go(true, false, [this] { ++calls; });
    // At 60 frames a second, 15 frames are 0.25 s, half of Duration, so the panel must be strictly
    // between -300 and 60. The next 20 bring the total to 35 frames, about 0.58 s, past the end of
    // the slide.
    engine.RunFrames(15);  // a quarter of a second of 0.5
    EXPECT_GT(move->rt->anchoredPosition.y, -300.0f);
    EXPECT_LT(move->rt->anchoredPosition.y, 60.0f);
    EXPECT_FALSE(move->Button->interactable);
    EXPECT_EQ(calls, 0);
    engine.RunFrames(20);
    EXPECT_EQ(move->rt->anchoredPosition.y, 60.0f);
    EXPECT_TRUE(move->Button->interactable);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(move->enabled()) << "idle once arrived";
    engine.RunFrames(30);
    EXPECT_EQ(calls, 1);

    // Each callback adds a weight of its own, so the total tells which ones ran and how often: 1,
    // then 1 + 10 = 11, then 111 after the immediate move.
    move->Go(false, false, [this] { calls += 10; });
    EXPECT_FALSE(move->Button->interactable) << "locked as soon as it leaves";
    engine.RunFrames(40);
    EXPECT_EQ(move->rt->anchoredPosition.y, -300.0f);
    EXPECT_FALSE(move->Button->interactable);
    EXPECT_EQ(calls, 11);

    move->Go(true, true, [this] { calls += 100; });
    EXPECT_EQ(move->rt->anchoredPosition.y, 60.0f) << "an immediate move finishes within the call";
    EXPECT_EQ(calls, 111);
    // GoCustom takes its two ends from the call instead of From and To, and accepts a null
    // callback.
    move->GoCustom({5, 5}, {9, 9}, true, nullptr);
    EXPECT_EQ(move->rt->anchoredPosition.x, 9.0f);
}

}  // namespace
