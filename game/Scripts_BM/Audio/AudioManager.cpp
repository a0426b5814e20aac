/*
 * Applies the stored volumes to the audio sources and keeps menu music going. The component's
 * enabled state is the music watcher's switch: PlayMusic turns it on, StopMusic turns it off, and
 * Update starts a new clip when the source has fallen silent. Sound effects bypass the watcher and
 * take the sources in turn.
 */
#include "Scripts_BM/Audio/AudioManager.h"

#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace {
// Rounds to the nearest percent, so 0.456 is stored as 46 and the sources then play at 0.46.
int StoredPercent(float value) { return Helpers::RoundToInt(static_cast<double>(value * 100.0f)); }
}  // namespace

bool AudioManager::SoundsEnabled() { return Globals::GameStatsOrCreate().SoundsVolume > 0; }
bool AudioManager::MusicEnabled() { return Globals::GameStatsOrCreate().MusicVolume > 0; }
float AudioManager::ActualMusicVolume() { return static_cast<float>(Globals::GameStatsOrCreate().MusicVolume) / 100.0f; }
float AudioManager::ActualSoundsVolume() {
    return static_cast<float>(Globals::GameStatsOrCreate().SoundsVolume) / 100.0f;
}

void AudioManager::Initialize() {
    ChangeSoundsVolume(ActualSoundsVolume());
    ChangeMusicVolume(ActualMusicVolume());
    if (MusicEnabled()) PlayMusic(nullptr);
}

void AudioManager::ChangeSoundsVolume(float value) {
    Globals::GameStatsOrCreate().SoundsVolume = StoredPercent(value);
    for (engine::AudioSource* source : SoundsAudioSources)
        if (source) source->SetVolume(ActualSoundsVolume());
}

void AudioManager::ChangeMusicVolume(float value) {
    Globals::GameStatsOrCreate().MusicVolume = StoredPercent(value);
    if (MusicAudioSource) MusicAudioSource->SetVolume(ActualMusicVolume());
    // Music that is already playing is left alone, so moving the volume does not restart the clip;
    // raising it from zero starts a new one.
    if (value == 0.0f)
        StopMusic();
    else if (!MusicAudioSource || !MusicAudioSource->isPlaying())
        PlayMusic(nullptr);
}

void AudioManager::PlayMusic(engine::AudioClip* clip) {
    if (!clip) clip = GetClip(MusicClipsMenu);
    // Without a source or a clip there is nothing to play or to watch.
    if (!MusicAudioSource || !clip) return;
    MusicAudioSource->clip = clip;
    MusicAudioSource->Play();
    SetEnabled(true);
}

void AudioManager::StopMusic() {
    // With the watcher left on, Update would take the silence for an ended clip and start another.
    SetEnabled(false);
    if (MusicAudioSource && MusicAudioSource->isPlaying()) MusicAudioSource->Stop();
}

void AudioManager::Update() {
    t += Globals::UIDeltaTime();
    if (t > 3.0f && MusicAudioSource && !MusicAudioSource->isPlaying()) {
        // Switched off first: if PlayMusic finds no clip it returns early and the watcher stays
        // off instead of retrying every frame.
        SetEnabled(false);
        PlayMusic(nullptr);
    }
}

void AudioManager::PlaySound(engine::AudioClip* clip) {
    if (!SoundsEnabled() || !clip) return;
    if (engine::AudioSource* source = GetSoundsAudioSource()) source->PlayOneShot(clip);
}

engine::AudioClip* AudioManager::GetClip(const std::vector<engine::AudioClip*>& clips) const {
    if (clips.empty()) return nullptr;
    return clips[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(clips.size())))];
}

engine::AudioSource* AudioManager::GetSoundsAudioSource() {
    if (SoundsAudioSources.empty()) return nullptr;
    // The index advances before use, so four sources are taken in the order 1, 2, 3, 0 and round
    // again. The result may be a null entry, which PlaySound checks for.
    ++soundSourceIndex;
    if (soundSourceIndex >= static_cast<int>(SoundsAudioSources.size())) soundSourceIndex = 0;
    return SoundsAudioSources[static_cast<std::size_t>(soundSourceIndex)];
}
