#pragma once
// The intro scene's start-up: sets the frame rate, starts the intro's music and sounds by
// the stored volumes, plays the intro story when one is bound, then remembers that the intro
// has been shown and covers the screen on the way to the loading scene.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine
class Fader;
class Config_basic;

class Intro : public engine::Component {
public:
    Fader* AllScreenFader = nullptr;
    int LoadingSceneIndex = 3;
    // The intro story; it calls IntroFinish when it has ended.
    std::vector<std::function<void()>> OnShowIntroPlayback;
    float FaderDuration = 0.5f;
    ::Config_basic* Config_basic = nullptr;
    engine::AudioSource* MusicAudioSource = nullptr;
    engine::AudioSource* SoundsAudioSource = nullptr;
    engine::Image* MusicBlockedIcon = nullptr;
    int musicVolume = 50;
    int soundsVolume = 50;

    void Start() override;
    virtual void StartIntro();
    // The story's end and the skip button both come here; only the first call loads the next scene.
    void IntroFinish();
    bool Finishing() const { return finishing_; }

private:
    bool finishing_ = false;
};
