/*
 * Keeps a play flag for each source and forwards its requests to whichever output is current at
 * the time of the call.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), loop(other.loop) {}

AudioSource::~AudioSource() { AudioOutput::Current().Forget(*this); }

void AudioSource::Play() {
    playing_ = clip != nullptr;
    if (playing_) AudioOutput::Current().Play(*this);
}

void AudioSource::Stop() {
    if (playing_) AudioOutput::Current().Stop(*this);
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    // The flag is corrected only when asked: once the output reports the sound has run out, this
    // const query clears it, and a later Stop then sends nothing.
    if (playing_ && !AudioOutput::Current().StillPlaying(*this)) playing_ = false;
    return playing_;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    AudioOutput::Current().SetVolume(*this, v);
}

void AudioSource::PlayOneShot(AudioClip* oneShot) {
    lastOneShot_ = oneShot;
    if (oneShot) AudioOutput::Current().PlayOneShot(*this, *oneShot);
}

}  // namespace engine
