#pragma once
// Where audio sources send their sound. Headless it is silent and a source keeps playing
// until it is stopped; the window's mixer output also reports when a clip has run out.

namespace engine {

class AudioClip;
class AudioSource;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the source's clip on the source's own channel, replacing what played there.
    virtual void Play(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    // Plays a clip once alongside whatever the source plays, at the source's volume.
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip) = 0;
    // Whether the sound started by Play is still heard.
    virtual bool StillPlaying(const AudioSource& source) const = 0;
    virtual void SetVolume(const AudioSource& source, float volume) = 0;
    // The source is going away: it must not be referred to any more.
    virtual void Forget(const AudioSource& source) = 0;

    // The output of this process: silent until one is installed.
    static AudioOutput& Current();
    // Installs an output (nullptr goes back to silence). The caller keeps it alive.
    static void SetCurrent(AudioOutput* output);
};

class SilentAudioOutput : public AudioOutput {
public:
    void Play(const AudioSource&) override {}
    void Stop(const AudioSource&) override {}
    void PlayOneShot(const AudioSource&, const AudioClip&) override {}
    bool StillPlaying(const AudioSource&) const override { return true; }
    void SetVolume(const AudioSource&, float) override {}
    void Forget(const AudioSource&) override {}
};

}  // namespace engine
