#include "Scripts_BM/SceneTools/Intro_BM.h"

#include "Scripts/Localization/LocalisationInit.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"
#include "Scripts_BM/Variables/FACING_DIRECTION_BM.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
engine::detail::WaitAwaiter Wait(double seconds) { return engine::WaitSeconds(engine::FrameClock::Instance(), seconds); }
void Fade(MenuFadeScale* part, bool show) {
    if (part) part->Go(show, false, nullptr);
}
}  // namespace

void Intro_BM::IntroPlayback() {
    if (InGameTime) Globals::InGameTime = InGameTime;
    if (LocalisationInit) LocalisationInit->Initialize();
    if (MainText) MainText->SetEnabled(false);
    if (SkipButton) SkipButton->SetActive(false);
    if (DialogText) DialogText->SetEnabled(false);
    for (MenuFadeScale* part : {DialogPart1, DialogPart2, DialogPart3})
        if (part) part->Init();
    if (Character && CharacterDef) {
        Character->Initialize();
        Character->RefreshDefinition(CharacterDef, CharacterStatGroup, true, false);
        Character->SetSpritesSortingOrder(1);
        Character->NewGameInit(1);
    }
    StartRoutine(Story());
    StartRoutine(StoryText());
}

void Intro_BM::ShowText(const std::string& key) {
    shownText_ = key;
    if (!MainText) return;
    MainText->text = LocalizationManager::Localize(key);
    if (MainTextFader)
        MainTextFader->Go(true, false, nullptr);
    else
        MainText->SetEnabled(true);
}

void Intro_BM::HideText() {
    shownText_.clear();
    if (MainTextFader)
        MainTextFader->Go(false, false, nullptr);
    else if (MainText)
        MainText->SetEnabled(false);
}

void Intro_BM::Flash(std::size_t lightning) {
    if (lightning < Lightnings.size() && Lightnings[lightning]) Lightnings[lightning]->Play();
    ++lightningsStruck_;
    PlaySound(LightningAudioClip);
    if (WhiteFader) {
        WhiteFader->ShowBlocking(1);
        WhiteFader->Go(false, 0.1f, nullptr);
    }
}

engine::Routine Intro_BM::BubbleShow() {
    if (DialogRoot && Character) {
        const engine::Vec2 screen = engine::Backend::Current().screenSize();
        const engine::Vec3 head = Character->transform().position() + engine::Vec3{0, 1.6f, 0};
        // The root is anchored at the lower-left corner, y upwards.
        const engine::Vec2 at = Camera ? Camera->WorldToScreenPoint(head, screen) : screen * 0.5f;
        DialogRoot->anchoredPosition = {at.x, screen.y - at.y};
    }
    dialogShown_ = true;
    if (DialogText) DialogText->text = LocalizationManager::Localize("Intro_Dialog_01");
    Fade(DialogPart1, true);
    co_await Wait(0.1);
    Fade(DialogPart2, true);
    co_await Wait(0.1);
    Fade(DialogPart3, true);
    co_await Wait(0.3);
    if (DialogText) DialogText->SetEnabled(true);
}

engine::Routine Intro_BM::BubbleHide() {
    dialogShown_ = false;
    if (DialogText) DialogText->SetEnabled(false);
    Fade(DialogPart3, false);
    co_await Wait(0.1);
    Fade(DialogPart2, false);
    co_await Wait(0.1);
    Fade(DialogPart1, false);
}

engine::Routine Intro_BM::Story() {
    co_await Wait(0.5);
    if (AllScreenFader) AllScreenFader->Go(false, FaderDuration, nullptr);
    co_await Wait(StartingDelay);
    if (Character) Character->MoveTo(TalvikDestPos, 0, 0, false, true, false);
    if (SkipButton) SkipButton->SetActive(true);
    co_await Wait(4.5);
    if (Character) {
        Character->Stop();
        Character->SetFacingDirection(FACING_DIRECTION_BM::Right);
    }
    co_await Wait(2.0);
    StartRoutine(BubbleShow());
    co_await Wait(2.5);
    StartRoutine(BubbleHide());
    co_await Wait(1);
    // Lightning strikes five times, the first alone, the rest in a quick run.
    Flash(0);
    co_await Wait(2.75);
    for (std::size_t i = 1; i < 5; ++i) {
        Flash(i);
        co_await Wait(0.3);
    }
    co_await Wait(2.5);
    if (Character) Character->MoveTo(-10, 0, 0, false, false, false);
    co_await Wait(3);
    IntroFinish();
}

engine::Routine Intro_BM::StoryText() {
    co_await Wait(StartingDelay);
    ShowText("Intro_Text_01");
    co_await Wait(2);
    HideText();
    co_await Wait(4);
    ShowText("Intro_Text_02");
    co_await Wait(2);
    HideText();
    co_await Wait(5);
    ShowText("Intro_Text_03");
    co_await Wait(3.5);
    HideText();
}

void Intro_BM::PlaySound(engine::AudioClip* clip) {
    if (!clip || LoadSaveTools::LoadInt("SoundsVolume", 50) <= 0) return;
    ++soundsPlayed_;
    if (SoundsAudioSource) SoundsAudioSource->PlayOneShot(clip);
}

void Intro_BM::ToggleSounds() {
    const bool turnOn = musicVolume <= 0;
    musicVolume = soundsVolume = turnOn ? 50 : 0;
    for (engine::AudioSource* source : {MusicAudioSource, SoundsAudioSource}) {
        if (!source) continue;
        if (turnOn)
            source->Play();
        else
            source->Stop();
    }
    if (MusicBlockedIcon) MusicBlockedIcon->SetEnabled(musicVolume <= 0);
    if (GameStats* stats = Globals::GameStats) {
        stats->MusicVolume = musicVolume;
        stats->SoundsVolume = soundsVolume;
    }
    LoadSaveTools::SaveInt("MusicVolume", musicVolume);
    LoadSaveTools::SaveInt("SoundsVolume", soundsVolume);
    LoadSaveTools::SavePrefs();
}
