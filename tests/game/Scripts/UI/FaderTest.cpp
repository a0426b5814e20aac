/*
 * Steps a Fader frame by frame and checks the alpha, the frame of the callback, and whether image
 * and canvas are on. Go starts a timed fade that ends by disabling the component and, after an
 * uncover, the image and canvas as well. ShowBlocking and HideBlocking switch a still overlay on
 * and off without a fade. The scene starts with image and canvas off, so the fader has to switch
 * them on itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/UI/Fader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/StaticsReset.h"

using engine::Color;

namespace {

// Three different channels reveal a lost tint, and an alpha of 0.6 lies at neither end of a fade.
const Color kCover{0.2f, 0.3f, 0.4f, 0.6f};

class FaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine.scenes().Register(0, "fader", [this](engine::Scene& s) {
            engine::GameObject* root = s.CreateObject("screen fader");
            canvas = root->AddComponent<engine::Canvas>();
            fader = root->AddComponent<Fader>();
            image = s.CreateObject("cover", &root->transform())->AddComponent<engine::Image>();
            image->color = kCover;
            fader->Canvas = canvas;
            fader->FadedImage = image;
            canvas->SetEnabled(false);
            image->SetEnabled(false);
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        engine.Step();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
    engine::Image* image = nullptr;
    Fader* fader = nullptr;
};

TEST_F(FaderTest, FadesOverItsDurationAndCallsBackOnceTheFrameAfterTheEnd) {
    struct Case {
        const char* name;
        bool fadeIn;
        // With 0 the fader's own Duration applies; a positive value replaces it.
        float customDuration;
        float duration;
        int framesToEnd;  // frames until the end alpha is reached at 60 frames a second
    };
    const std::vector<Case> cases = {
        {"cover over the default second", true, 0, 1.0f, 61},  // 60 steps of 1/60 fall just short of 1
        {"uncover over half a second", false, 0.5f, 1.0f, 30},
        {"custom duration wins", true, 0.3f, 2.0f, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fader->Duration = c.duration;
        const float endAlpha = c.fadeIn ? 1.0f : 0.0f;
        // Every case starts from 0.6 again, since the one before left the alpha at 0 or 1.
        image->color = kCover.WithAlpha(0.6f);
        int calls = 0;
        fader->Go(c.fadeIn, c.customDuration, [&] { ++calls; });
        EXPECT_TRUE(image->enabled());
        EXPECT_TRUE(canvas->enabled());
        EXPECT_EQ(image->color.a, 0.6f) << "the alpha holds until the first frame";

        int frame = 0;
        int endFrame = 0;
        int callbackFrame = 0;
        // Starts from the end of the range where the fade begins, not from 0.6: the first frame of
        // a cover may drop the alpha close to 0.
        float previous = c.fadeIn ? 0.0f : 1.0f;
        while (calls == 0 && frame < 300) {
            engine.Step();
            ++frame;
            if (calls) {
                callbackFrame = frame;
                break;
            }
            const float a = image->color.a;
            EXPECT_EQ(c.fadeIn ? a >= previous : a <= previous, true) << "frame " << frame;
            previous = a;
            // Keeps the first frame that reaches the end alpha; 0.5 s gives 30 and 0.3 s gives 18.
            if (endFrame == 0 && a == endAlpha) endFrame = frame;
        }
        EXPECT_EQ(endFrame, c.framesToEnd);
        EXPECT_EQ(callbackFrame, endFrame + 1);
        EXPECT_EQ(image->color, Color(kCover.r, kCover.g, kCover.b, endAlpha)) << "the colour's own tint is kept";
        EXPECT_FALSE(fader->enabled());
        EXPECT_EQ(image->enabled(), c.fadeIn) << "a cover stays, an uncover goes";
        EXPECT_EQ(canvas->enabled(), c.fadeIn);
        engine.RunFrames(30);
        EXPECT_EQ(calls, 1);
    }
}

// Even at alpha 0 the image and canvas must be enabled, so visibility cannot be judged from the
// alpha.
TEST_F(FaderTest, BlockingOverlayHoldsStillAtAnyAlpha) {
    for (const float alpha : {0.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        fader->ShowBlocking(alpha);
        EXPECT_TRUE(image->enabled());
        EXPECT_TRUE(canvas->enabled());
        EXPECT_EQ(image->color, kCover.WithAlpha(alpha));
        engine.RunFrames(5);
        EXPECT_EQ(image->color, kCover.WithAlpha(alpha)) << "no fade runs";
        fader->HideBlocking();
        EXPECT_FALSE(image->enabled());
        EXPECT_FALSE(canvas->enabled());
    }
}

TEST_F(FaderTest, ANewGoReplacesTheStoredCallbackAndRestarts) {
    int first = 0, second = 0;
    fader->Go(true, 0.1f, [&] { ++first; });
    // Three of about six frames leave the cover half done when the second Go comes.
    engine.RunFrames(3);
    fader->Go(false, 0.1f, [&] { ++second; });
    EXPECT_EQ(fader->t, 0);
    engine.Step();
    // One step of 1/60 s out of 0.1 s takes off at most about 0.17, leaving 0.83; going on from
    // the half-done cover would give far less.
    EXPECT_GT(image->color.a, 0.8f) << "the uncover starts again from full cover";
    engine.RunFrames(30);
    // The replaced callback is dropped, not called early or late.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(image->enabled());
}

}  // namespace
