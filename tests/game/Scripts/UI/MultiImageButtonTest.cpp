// The button that tints several graphics: each state's colour fades onto all of them over the
// colour block's duration, and its tap sound is its own clip or else the shared one.

#include <gtest/gtest.h>

#include <vector>

#include "Scripts/SharedAssets/Configs/Config_audio.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/UI/MultiImageButton.h"
#include "Scripts/Variables/Globals.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "support/SceneTest.h"

namespace {

class MultiImageButtonTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::GameObject* o = scene->CreateObject("button");
        button = o->AddComponent<MultiImageButton>();
        for (int i = 0; i < 2; ++i) button->GraphicTargets.push_back(scene->CreateObject("graphic")->AddComponent<engine::Image>());
        button->colors.fadeDuration = 0.1f;  // six frames at 60 a second
        button->colors.disabledColor = engine::Color(0.2f, 0.4f, 0.6f, 0.5f);
    }
    MultiImageButton* button = nullptr;
};

TEST_F(MultiImageButtonTest, EveryGraphicFadesToTheStatesColourAlphaIncluded) {
    engine.RunFrames(1);  // the first state is shown at once
    for (const engine::Image* g : button->GraphicTargets) EXPECT_EQ(g->stateTint, button->colors.normalColor);

    button->interactable = false;
    engine.RunFrames(3);  // three of the six steps, the first in the frame that sees the change
    for (const engine::Image* g : button->GraphicTargets) {
        EXPECT_NEAR(g->stateTint.r, 0.6f, 0.01f) << "half way from white to 0.2";
        EXPECT_NEAR(g->stateTint.a, 0.75f, 0.01f);
    }
    engine.RunFrames(4);
    for (const engine::Image* g : button->GraphicTargets) EXPECT_EQ(g->stateTint, button->colors.disabledColor);

    button->DoStateTransition(engine::Button::SelectionState::Pressed, true);
    for (const engine::Image* g : button->GraphicTargets) EXPECT_EQ(g->stateTint, button->colors.pressedColor) << "instant";
}

TEST_F(MultiImageButtonTest, ItsTapSoundIsItsOwnClipElseTheSharedOneAndNothingWithoutTheConfiguration) {
    Config_events events;
    Config_audio audio;
    AudioEvent playSound;
    engine::AudioClip shared, own;
    audio.TapClip = &shared;
    events.PlaySoundEvent = &playSound;
    std::vector<engine::AudioClip*> played;
    AudioResponseList listener;
    listener.AddListener([&](engine::AudioClip* clip) { played.push_back(clip); });
    playSound.RegisterListener(&listener);

    button->PlayTapSound();  // no configuration yet
    Globals::Config_events = &events;
    Globals::Config_audio = &audio;
    button->PlayTapSound();
    button->TapClip = &own;
    button->PlayTapSound();
    EXPECT_EQ(played, (std::vector<engine::AudioClip*>{&shared, &own}));
}

}  // namespace
