#pragma once
// A sound player on an object. Headless runs keep the state and play nothing; the window
// backend hands what plays to the mixer.

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;

    void Play() { playing_ = clip != nullptr; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Plays a clip once over whatever plays now.
    void PlayOneShot(AudioClip* oneShot) { lastOneShot_ = oneShot; }
    AudioClip* lastOneShot() const { return lastOneShot_; }

private:
    bool playing_ = false;
    AudioClip* lastOneShot_ = nullptr;
};

}  // namespace engine
