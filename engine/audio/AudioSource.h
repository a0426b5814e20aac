#pragma once
// A sound player on an object. Headless runs keep the state and play nothing; the window
// backend hands what plays to the mixer, and a clip that runs out stops the source.

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0 to 1; read again by the output on every play and every SetVolume
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);
    // Plays a clip once over whatever plays now.
    void PlayOneShot(AudioClip* oneShot);
    AudioClip* lastOneShot() const { return lastOneShot_; }

private:
    mutable bool playing_ = false;
    AudioClip* lastOneShot_ = nullptr;
};

}  // namespace engine
