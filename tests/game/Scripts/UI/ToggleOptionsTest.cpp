// The radio group: one current option, and every tap told, the current one's too.

#include <gtest/gtest.h>

#include <vector>

#include "Scripts/SharedAssets/Configs/Config_audio.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/UI/ToggleOptions.h"
#include "Scripts/Variables/Globals.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "support/StaticsReset.h"

namespace {

TEST(ToggleOptionsTest, OneOptionIsCurrentAndEveryTapIsTold) {
    testsupport::ResetAllStatics();
    engine::Engine engine;
    ToggleOptions* group = nullptr;
    std::vector<ToggleOption*> options;
    engine.scenes().Register(0, "options", [&](engine::Scene& s) {
        group = s.CreateObject("group")->AddComponent<ToggleOptions>();
        // Index counts from 1 while the vector counts from 0, so the option with Index 2 is
        // options[1].
        for (int index : {1, 2, 3}) {
            engine::GameObject* o = s.CreateObject("option");
            auto* option = o->AddComponent<ToggleOption>();
            option->Index = index;
            option->ToggleImage = o->AddComponent<engine::Image>();
            options.push_back(option);
        }
        group->ToggleOptionArray = options;
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    // The tap sound is looked up through Globals, so both configs, the event and its listener have
    // to be in place before the first tap.
    Config_events events;
    Config_audio audio;
    AudioEvent playSound;
    engine::AudioClip tapClip;
    audio.TapClip = &tapClip;
    events.PlaySoundEvent = &playSound;
    int sounds = 0;
    AudioResponseList soundListener;
    soundListener.AddListener([&](engine::AudioClip*) { ++sounds; });
    playSound.RegisterListener(&soundListener);
    Globals::Config_events = &events;
    Globals::Config_audio = &audio;
    std::vector<int> told;
    // The listener is added before Initialize, so a call made by the initial choice would show up
    // in told.
    group->OptionSelectedEvent.AddListener([&](ToggleOption* option) { told.push_back(option->Index); });

    group->Initialize(2);
    // Reads the group's state from what is drawn: an option counts as on when its image is
    // enabled.
    auto shown = [&] {
        std::vector<bool> on;
        for (ToggleOption* option : options) on.push_back(option->ToggleImage->enabled());
        return on;
    };
    EXPECT_EQ(group->actualOption, options[1]);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));

    options[1]->OptionSelected();  // the current one again
    options[2]->OptionSelected();
    EXPECT_EQ(group->actualOption, options[2]);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // Only the two taps are told: Index 2, though it was current already, then Index 3.
    // Initialize(2) adds nothing, and each tap plays one sound.
    EXPECT_EQ(told, (std::vector<int>{2, 3}));
    EXPECT_EQ(sounds, 2);
    // Globals point at objects local to this test, so the statics are reset while those objects
    // still exist.
    testsupport::ResetAllStatics();
}

}  // namespace
