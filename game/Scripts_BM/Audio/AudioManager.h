#pragma once
// Plays the music and the sound effects. Music is a random clip of the menu set, followed by
// another whenever one ends; sounds arrive on the play-sound channel and play as one-shots
// round the pool of sound sources. The two volumes are the player's options, kept in the
// progress record as whole percentages. Published as `instance`.

#include <vector>

#include "Scripts/Variables/GAME_STATE.h"
#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class AudioSourceVolumer;

class AudioManager : public engine::Component {
public:
    static inline AudioManager* instance = nullptr;

    engine::AudioSource* MusicAudioSource = nullptr;
    std::vector<engine::AudioSource*> SoundsAudioSources;
    std::vector<engine::AudioClip*> MusicClipsMenu;
    AudioSourceVolumer* MusicVolumer = nullptr;
    std::vector<engine::AudioClip*> MusicClipsFight;

    int soundSourceIndex = 0;
    float t = 0;  // the music watcher's running total of interface time

    static bool SoundsEnabled();
    static bool MusicEnabled();
    static float ActualMusicVolume();
    static float ActualSoundsVolume();

    AudioManager() { SetEnabled(false); }  // the watcher runs only while music plays
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    // The music watcher: after the first 3 s, a clip that has ended is followed by another.
    void Update() override;

    void Initialize();
    // Value 0..1; stored as a whole percentage (not saved: the callers save).
    void ChangeSoundsVolume(float value);
    void ChangeMusicVolume(float value);
    // Plays `clip`, or a random menu clip when none is given.
    void PlayMusic(engine::AudioClip* clip);
    void StopMusic();
    // The play-sound channel's listener.
    void PlaySound(engine::AudioClip* clip);
    // A random clip of the set; none when the set is empty.
    engine::AudioClip* GetClip(const std::vector<engine::AudioClip*>& clips) const;
    // The next source of the pool; none when the pool is empty.
    engine::AudioSource* GetSoundsAudioSource();
    void LevelFinishedInit(GAME_STATE) {}
    void NewGameInit(GAME_STATE) {}
};
