/*
 * Start reads the stored volumes, sets the two audio sources and the icon by them, and runs the
 * bound story. IntroFinish then records the intro as shown and loads the next scene, behind the
 * fader when there is one.
 */
#include "Scripts/SceneTools/Intro.h"

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace {
// Stop also silences a source that is already playing.
void PlayWhenAudible(engine::AudioSource* source, int volume) {
    if (!source) return;
    if (volume > 0)
        source->Play();
    else
        source->Stop();
}
}  // namespace

void Intro::Start() {
    if (Config_basic) engine::Engine::Current().SetTargetFrameRate(Config_basic->TargetFrameRate);
    Globals::GameStatsOrCreate();
    musicVolume = LoadSaveTools::LoadInt("MusicVolume", 50);
    soundsVolume = LoadSaveTools::LoadInt("SoundsVolume", 50);
    PlayWhenAudible(MusicAudioSource, musicVolume);
    PlayWhenAudible(SoundsAudioSource, soundsVolume);
    if (MusicBlockedIcon) MusicBlockedIcon->SetEnabled(musicVolume == 0);
    StartIntro();
}

void Intro::StartIntro() {
    // With no story bound nobody would call IntroFinish, so it is called here.
    if (OnShowIntroPlayback.empty()) {
        IntroFinish();
        return;
    }
    for (auto& playback : OnShowIntroPlayback)
        if (playback) playback();
}

void Intro::IntroFinish() {
    // The flag is never reset, so a skip pressed during the fade neither saves nor loads again.
    if (finishing_) return;
    finishing_ = true;
    GameStats& stats = Globals::GameStatsOrCreate();
    stats.IntroShown = true;
    stats.SaveIntroShown(true);
    // Copied by value, so the load does not depend on this component when the fade ends.
    const int next = LoadingSceneIndex;
    auto load = [next] { engine::Engine::Current().scenes().LoadScene(next); };
    if (AllScreenFader)
        AllScreenFader->Go(true, FaderDuration, load);
    else
        load();
}
