// The frame order of the small tweens: which frame applies which value, and on which frame
// the end and the callback come. Also the back-key catcher and the sliding switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Scripts/Tweens/ColorTween.h"
#include "Scripts/Tweens/EfectPS.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/Tweens/ObjectShake.h"
#include "Scripts/Tweens/TransformMoveCurved.h"
#include "Scripts/UI/RectTransformScale.h"
#include "Scripts/Tweens/TransformMove.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts_BM/UI/TapManager_BM.h"
#include "engine/core/AppNotices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

namespace {

// Four frames long: the progress advances by exactly a quarter each frame.
const float kFourFrames = 4 * (1.0f / 60.0f);

// Loads one scene that holds every tween under test, with durations of four frames where exact
// frames are checked. The engine is a member, so it is still alive when TearDown resets the
// statics. The component pointers stay null until the scene builder has run.
class TweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine.scenes().Register(0, "tweens", [this](engine::Scene& s) {
            engine::GameObject* o = s.CreateObject("tweened");
            image = o->AddComponent<engine::Image>();
            text = o->AddComponent<engine::Text>();
            sprite = o->AddComponent<engine::SpriteRenderer>();
            rect = o->AddComponent<engine::RectTransform>();
            // One fader drives an image, a text and a sprite, so a test can read the fade from
            // whichever part it likes.
            fader = o->AddComponent<ObjectFader>();
            fader->FadedImages = {image};
            fader->FadedTexts = {text};
            fader->FadedSprites = {sprite};
            fader->Duration = kFourFrames;
            slide = o->AddComponent<RectTransformMove>();
            slide->rt = rect;
            slide->From = {0, 0};
            // The distance of 100 lets a test divide the position by 100 and read the progress
            // from 0 to 1.
            slide->To = {0, 100};
            slide->Duration = kFourFrames;
            move = s.CreateObject("moved")->AddComponent<TransformMove>();
            move->Duration = kFourFrames;
            engine::GameObject* knob = s.CreateObject("knob");
            // The knob's move keeps its default duration, so the switch test waits a generous 30
            // frames instead of counting them. Off is x = -30, on is x = 30.
            knobMove = knob->AddComponent<RectTransformMove>();
            knobMove->rt = knob->AddComponent<engine::RectTransform>();
            knobMove->From = {-30, 0};
            knobMove->To = {30, 0};
            engine::GameObject* switchObject = s.CreateObject("switch");
            toggle = switchObject->AddComponent<ToggleButton>();
            toggle->ToggleMove = knobMove;
            toggle->ToggleImage1 = switchObject->AddComponent<engine::Image>();
            toggle->OnText = switchObject->AddComponent<engine::Text>();
            tap = s.CreateObject("tap")->AddComponent<TapManager_BM>();
            colour = o->AddComponent<ColorTween>();
            // This is the same image the fader drives, so the two must not run at once: both write
            // its alpha.
            colour->ColoredImage = image;
            colour->Duration = kFourFrames;
            curved = s.CreateObject("curved")->AddComponent<TransformMoveCurved>();
            curved->Duration = kFourFrames;
            // A straight curve from (0, 0) to (1, 1) returns the progress itself, so the expected
            // values are plain quarters. The scale curves below do the same.
            curved->TrajectoryCurveX = curved->TrajectoryCurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
            engine::GameObject* scaled = s.CreateObject("scaled");
            scaler = scaled->AddComponent<RectTransformScale>();
            scaler->rt = scaled->AddComponent<engine::RectTransform>();
            scaler->CurveX = scaler->CurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
            scaler->Duration = kFourFrames;
            engine::GameObject* shaken = s.CreateObject("shaken");
            shake = shaken->AddComponent<ObjectShake>();
            shake->ShakedTransform = &shaken->transform();
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        // The builder has filled the pointers once ProcessPending returns. One frame then passes
        // before the test body, so its own frame count starts on components that have already been
        // through a frame.
        engine.RunFrames(1);
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    engine::Engine engine;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::RectTransform* rect = nullptr;
    ObjectFader* fader = nullptr;
    RectTransformMove* slide = nullptr;
    TransformMove* move = nullptr;
    RectTransformMove* knobMove = nullptr;
    ToggleButton* toggle = nullptr;
    TapManager_BM* tap = nullptr;
    ColorTween* colour = nullptr;
    TransformMoveCurved* curved = nullptr;
    RectTransformScale* scaler = nullptr;
    ObjectShake* shake = nullptr;
};

// Runs every tween through the same six frames, one after another in the same scene. Each case
// reads its value scaled to 0 to 1, so one loop can compare tweens of alpha, position and scale.
TEST_F(TweensTest, EachTweenAppliesAndEndsOnItsOwnFrames) {
    struct Case {
        const char* name;
        std::function<void(GeneralCallback)> start;
        std::function<float()> value;
        std::vector<float> perFrame;  // the value after frames 1 to 6
        // The frame during whose step the callback runs, counted from 1; 0 would mean that it ran
        // inside the start call or not at all.
        int callbackFrame;
    };
    const Case cases[] = {
        // Applies, then advances: the end value and the callback come one frame late.
        {"fader in", [this](GeneralCallback cb) { fader->Go(true, false, cb); }, [this] { return image->color.a; },
         {0, 0.25f, 0.5f, 0.75f, 1, 1}, 5},
        {"fader out", [this](GeneralCallback cb) { fader->Go(false, false, cb); }, [this] { return sprite->color.a; },
         {1, 0.75f, 0.5f, 0.25f, 0, 0}, 5},
        // Advances, then applies: the end value on frame 4, the callback on frame 5.
        {"slide", [this](GeneralCallback cb) { slide->Go(true, false, cb); },
         [this] { return rect->anchoredPosition.y / 100; }, {0.25f, 0.5f, 0.75f, 1, 1, 1}, 5},
        {"move", [this](GeneralCallback cb) { move->GoCustom({0, 0, 0}, {0, 100, 0}, false, cb); },
         [this] { return move->transform().position().y / 100; }, {0.25f, 0.5f, 0.75f, 1, 1, 1}, 5},
        {"curved move", [this](GeneralCallback cb) { curved->GoCustom({0, 0, 0}, {0, 100, 0}, false, cb); },
         [this] { return curved->transform().position().y / 100; }, {0.25f, 0.5f, 0.75f, 1, 1, 1}, 5},
        {"scale", [this](GeneralCallback cb) { scaler->Go(true, cb); },
         [this] { return scaler->transform().localScale().x; }, {0.25f, 0.5f, 0.75f, 1, 1, 1}, 5},
        // Ends only past 1: one frame later still.
        {"colour", [this](GeneralCallback cb) { image->color = {1, 1, 1, 0}; colour->Go({1, 1, 1, 1}, cb); },
         [this] { return image->color.a; }, {0.25f, 0.5f, 0.75f, 1, 1, 1}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calledOn = 0, frame = 0;
        // The callback notes the frame counter by reference. After the loop the counter stands at
        // 7, so a second call during the five extra frames would overwrite the noted frame and
        // fail the last check.
        c.start([&] { calledOn = frame; });
        for (frame = 1; frame <= 6; ++frame) {
            engine.Step();
            EXPECT_FLOAT_EQ(c.value(), c.perFrame[frame - 1]) << "frame " << frame;
        }
        EXPECT_EQ(calledOn, c.callbackFrame);
        engine.RunFrames(5);
        EXPECT_EQ(calledOn, c.callbackFrame) << "once";
    }
}

// Measures a shake that ends by itself, then a colour tween without a target. The limit of 120
// frames keeps a shake that never ends from hanging the test.
TEST_F(TweensTest, ATimedShakeTurnsEveryFrameThenStopsStraight) {
    shake->Go();
    float largest = 0;
    int turns = 0, frames = 0;
    float last = 0;
    while (shake->enabled() && frames < 120) {
        engine.Step();
        ++frames;
        const float angle = shake->transform().localRotation();
        largest = std::max(largest, std::abs(angle));
        // Adds 1 whenever the angle differs from the one before. The count may stay below the
        // number of frames, since two neighbouring angles can be equal.
        turns += angle != last;
        last = angle;
    }
    EXPECT_GE(frames, 54);
    // 0.9 s is 54 frames at 60 a second; the two spare frames allow for rounding in the summed
    // time and for the frame that notices the end.
    EXPECT_LE(frames, 56) << "stops after 0.9 s";
    EXPECT_GT(turns, 40) << "a new angle about every frame";
    EXPECT_LE(largest, 0.9f);
    EXPECT_EQ(shake->transform().localRotation(), 0) << "left straight";
    // With a target this tween calls back on frame 6, so ten frames are enough to show that the
    // call does not come.
    colour->ColoredImage = nullptr;
    int calls = 0;
    colour->Go({0, 0, 0, 1}, [&] { ++calls; });
    engine.RunFrames(10);
    EXPECT_EQ(calls, 0) << "a colour tween with no target never calls back";
}

// Covers a fade replaced while it runs, the immediate form of Go, and what a finished fade-out
// leaves behind.
TEST_F(TweensTest, FaderImmediateEndsAndFadeOutSwitchesThePartsOff) {
    int calls = 0;
    fader->Go(false, false, nullptr);
    engine.Step();
    fader->Go(true, true, [&] { ++calls; });  // snapped in, over the running fade-out
    // No frame has run since Go, so the immediate form must call back before it returns.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(text->color.a, 1);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(text->color.a, 1) << "the replaced fade-out does not carry on";
    EXPECT_EQ(calls, 1);

    fader->Go(false, false, [&] { ++calls; });
    // The end alpha and the callback come on frame 5; the sixth frame leaves room for the parts to
    // be switched off.
    engine.RunFrames(6);
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_EQ(calls, 2);
}

// Arming is good for one press: the callback uses it up, and StopESC takes it back before any
// press.
TEST_F(TweensTest, TheBackKeyCatcherCallsOncePerArming) {
    int calls = 0;
    engine::AppNotices::BackKey().Notify();
    tap->StartESC([&] { ++calls; });
    // The step gives a remembered press the chance to reach the new callback, which would make the
    // count 1.
    engine.Step();
    EXPECT_EQ(calls, 0) << "a press before the arming is not kept";
    // Five presses over five frames stand for a key held down; only the first may count.
    for (int held = 0; held < 5; ++held) {
        engine::AppNotices::BackKey().Notify();
        engine.Step();
    }
    EXPECT_EQ(calls, 1);
    // Adding 10 instead of 1 would show which of the two callbacks had run.
    tap->StartESC([&] { calls += 10; });
    tap->StopESC();
    engine::AppNotices::BackKey().Notify();
    engine.Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensTest, AHiddenSwitchTakesItsLookAtOnceAndKeepsItsKnob) {
    // The second argument places the knob at once: its position is checked before any frame runs.
    toggle->SetToggle(false, true);
    ASSERT_EQ(knobMove->rt->anchoredPosition.x, -30);
    toggle->Hide();
    toggle->SetToggle(true, false);
    // The same call without the immediate flag still changes the look before any frame, because
    // the switch is hidden.
    EXPECT_EQ(toggle->ToggleImage1->color, toggle->OnColor);
    EXPECT_TRUE(toggle->OnText->enabled());
    toggle->Show();
    engine.RunFrames(30);
    EXPECT_EQ(knobMove->rt->anchoredPosition.x, -30) << "showing it again moves nothing";

    // A visible switch changes its look when the knob arrives; a tap tells its listeners.
    std::vector<bool> told;
    toggle->OnValueChanged.AddListener([&](bool on) { told.push_back(on); });
    toggle->ChangeValue();
    // The value flips inside ChangeValue, while the colour waits for the knob's move to end. Code
    // that reads the switch in between sees the new value with the old look.
    EXPECT_FALSE(toggle->OnOffValue());
    EXPECT_EQ(toggle->ToggleImage1->color, toggle->OnColor) << "not yet arrived";
    engine.RunFrames(30);
    EXPECT_EQ(toggle->ToggleImage1->color, toggle->OffColor);
    EXPECT_EQ(knobMove->rt->anchoredPosition.x, -30);
    toggle->SetWithoutNotify(true);
    // One entry for the tap and none for SetWithoutNotify, nor for the SetToggle calls made before
    // the listener was added.
    EXPECT_EQ(told, (std::vector<bool>{false}));
}

}  // namespace

namespace {

// Has no fixture, so it resets the statics itself at both ends; the last reset comes while the
// local engine is still alive.
TEST(SparklesTest, ASparkleWaitsItsPauseThenGrowsAlongItsCurveUntilStopped) {
    testsupport::ResetAllStatics();
    engine::Engine engine;
    EffectPS_sparkles* effect = nullptr;
    EffectPS_single_sparkle* sparkle = nullptr;
    engine.scenes().Register(0, "sparkles", [&](engine::Scene& s) {
        effect = s.CreateObject("effect")->AddComponent<EffectPS_sparkles>();
        engine::GameObject* o = s.CreateObject("sparkle");
        sparkle = o->AddComponent<EffectPS_single_sparkle>();
        sparkle->SparkleRT = o->AddComponent<engine::RectTransform>();
        sparkle->SparkleImage = o->AddComponent<engine::Image>();
        sparkle->SizeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        effect->Sparkles = {sparkle};
        effect->MaxDelay = 0.5f;
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    effect->StartEffect();
    EXPECT_TRUE(sparkle->SparkleImage->enabled());
    EXPECT_GE(sparkle->actualMaxSize, 15.0f);
    EXPECT_LE(sparkle->actualMaxSize, 30.0f);
    // StartEffect has already picked the pause and the largest size, so the test reads the pause
    // and derives its frame count from it.
    const float pause = sparkle->delay;
    EXPECT_LE(pause, 0.5f);
    // Rounds down and adds one frame to cover the pause: 0.33 s is 19.8 frames, so 20 are run.
    engine.RunFrames(static_cast<int>(pause * 60) + 1);
    EXPECT_FLOAT_EQ(sparkle->SparkleRT->sizeDelta.x, 0) << "nothing grows during the pause";
    engine.RunFrames(30);
    EXPECT_GT(sparkle->SparkleRT->sizeDelta.x, 0);
    // Half a second later the sparkle must be partway, above 0 and still below its own largest
    // size.
    EXPECT_LT(sparkle->SparkleRT->sizeDelta.x, sparkle->actualMaxSize);
    effect->StopEffect();
    EXPECT_FALSE(sparkle->SparkleImage->enabled());
    EXPECT_FALSE(sparkle->enabled());
    testsupport::ResetAllStatics();
}

}  // namespace
