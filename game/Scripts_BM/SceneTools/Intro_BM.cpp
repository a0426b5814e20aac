/*
 * Plays the intro from a fixed timetable. IntroPlayback prepares the units and starts two routines
 * side by side: Story moves the units, fires the fireballs and strikes the lightning, while
 * StoryText shows the captions. Nothing but their waits keeps the two in step, so a wait changed
 * in one shifts it against the other. Story only fires and waits; what a hit does, such as
 * removing enemies, dropping bones and swapping the plastics, is in the hit handlers. Most scene
 * references may be null, and the step that needs one is then skipped while the timetable runs on.
 */
#include "Scripts_BM/SceneTools/Intro_BM.h"

#include "Scripts/Localization/LocalisationInit.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts/Characters/TARGET_STATE.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Tweens/ObjectShake.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Environment/BackgroundLayer_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "Scripts_BM/SceneTools/LightningFlash_BM.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "engine/anim/Animator.h"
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

// The globals are filled before localisation and the units are set up, and the routines start
// last, because they move units that need their definitions by then. A null config or clock leaves
// the value already in Globals.
void Intro_BM::IntroPlayback() {
    if (Config_events) Globals::Config_events = Config_events;
    if (Config_collections) Globals::Config_collections = Config_collections;
    if (InGameTime) Globals::InGameTime = InGameTime;
    if (LocalisationInit) LocalisationInit->Initialize();
    if (MainText) MainText->SetEnabled(false);
    if (SkipButton) SkipButton->SetActive(false);

    if (DroppedTreasuresPool) DroppedTreasuresPool->Initialize(DroppedTreasuresRoot);
    if (BackgroundLayerClouds) {
        BackgroundLayerClouds->Initialize(IntroLocation);
        BackgroundLayerClouds->Refresh(IntroLocation);
    }

    if (Character && CharacterDef) {
        Character->Initialize();
        // The hero wears its body only: its equipment would be written to a record not yet loaded.
        Character->RefreshDefinition(CharacterDef, CharacterStatGroup, true, false);
        Character->SetSpritesSortingOrder(1);
        Character->NewGameInit(1);
    }
    for (engine::GameObject* root : {PlayerRoot, PlasticsGO, PlasticsAnimatedGO, EnemiesGO})
        if (root) root->SetActive(true);

    // Units and definitions are paired by index. The loop ends with the shorter list, and a pair
    // with a null half is skipped, so that unit is never initialised here.
    for (std::size_t k = 0; k < Enemies.size() && k < EnemiesDef.size(); ++k) {
        Character_BM* enemy = Enemies[k];
        if (!enemy || !EnemiesDef[k]) continue;
        enemy->Initialize();
        enemy->RefreshDefinition(EnemiesDef[k], CharacterStatGroup, true, true);
        enemy->SetSpritesSortingOrder(static_cast<int>(k));
        enemy->NewGameInit(1);
        if (enemy->CharacterStats) enemy->CharacterStats->AdjustSpeed(-1, -1, 0.8f, -1);
        if (enemy->CharacterAnimation) enemy->CharacterAnimation->SetSpeed(1);
    }
    for (std::size_t k = 0; k < PlasticsAlive.size() && k < PlasticsAliveDef.size(); ++k) {
        Character_BM* plastic = PlasticsAlive[k];
        if (!plastic || !PlasticsAliveDef[k]) continue;
        plastic->Initialize();
        plastic->RefreshDefinition(PlasticsAliveDef[k], CharacterStatGroup, true, true);
        // The living plastics are fully set up now but with the body off; until AnimatedPlasticHit
        // turns it on, the animated figures are seen in their place.
        ShowBody(plastic, false);
        if (k < std::size(PlasticSortingBases)) plastic->SetSpritesSortingOrder(PlasticSortingBases[k]);
    }

    if (DialogText) DialogText->SetEnabled(false);
    for (MenuFadeScale* part : {DialogPart1, DialogPart2, DialogPart3})
        if (part) part->Init();
    StartRoutine(Story());
    StartRoutine(StoryText());
}

// Does nothing for a null unit, for one whose builder is not a CharacterBuilder_BM, or for a
// builder without a ScaleTransform.
void Intro_BM::ShowBody(Character_BM* unit, bool show) {
    auto* builder = unit ? dynamic_cast<CharacterBuilder_BM*>(unit->CharacterBuilder) : nullptr;
    if (builder && builder->ScaleTransform) builder->ScaleTransform->gameObject().SetActive(show);
}

// The position is read at the moment of the call, so a ball aimed at a walking enemy goes to where
// it is then. A missing enemy gives the zero vector, and Story fires at that all the same.
engine::Vec3 Intro_BM::EnemyTarget(std::size_t k) const {
    Character_BM* enemy = k < Enemies.size() ? Enemies[k] : nullptr;
    if (!enemy) return {};
    return enemy->Target ? enemy->Target->transform().position() : enemy->transform().position();
}

void Intro_BM::Fire(ProjectileController* fireball, engine::Vec3 target, float damagePoints) {
    if (!fireball || !Character) return;
    ++fireballsFired_;
    // The ball starts from the striker if the hero has one, otherwise from the hero's own
    // position.
    const engine::Vec3 from =
        Character->Striker ? Character->Striker->transform().position() : Character->transform().position();
    fireball->Fire(Character, from, target, damagePoints, 100, 1, nullptr, nullptr);
}

void Intro_BM::Swing() {
    if (Character && Character->CharacterAnimation) Character->CharacterAnimation->Attack1();
}

void Intro_BM::WhiteFlash() {
    ++whiteFlashes_;
    if (!WhiteFader) return;
    // The fader is put up first and then faded out over FaderDuration; it is this order that makes
    // a flash.
    WhiteFader->ShowBlocking(1);
    WhiteFader->Go(false, FaderDuration, nullptr);
}

void Intro_BM::Enemy1Hit(Striker*, Target*, float) { EnemyHit(0); }
void Intro_BM::Enemy2Hit(Striker*, Target*, float) { EnemyHit(1); }

void Intro_BM::Enemy3Hit(Striker*, Target*, float) {
    WhiteFlash();
    // The third ball is aimed at Enemies[3] but fells everyone from index 2 on: with five enemies,
    // those at 2, 3 and 4.
    for (std::size_t k = 2; k < Enemies.size(); ++k) EnemyHit(k);
}

void Intro_BM::EnemyHit(std::size_t k) {
    if (CameraShake) CameraShake->Go();
    Character_BM* enemy = k < Enemies.size() ? Enemies[k] : nullptr;
    // An enemy already felled is inactive, so a second hit on it shakes the camera but is not
    // counted and drops no bones.
    if (!enemy || !enemy->gameObject().activeSelf()) return;
    ++enemiesHit_;
    enemy->Stop();
    enemy->gameObject().SetActive(false);
    const auto* definition = k < EnemiesDef.size() ? dynamic_cast<CharacterDefinition_BM*>(EnemiesDef[k]) : nullptr;
    if (!definition || !DroppedTreasuresPool) return;
    const engine::Vec3 at = enemy->transform().position();
    // Each bone takes its own object from the pool. If the pool has none to give, that bone is
    // left out and the next one is still tried.
    for (const engine::Sprite* bone : definition->DroppedObjects.DroppedBones) {
        bool created = false;
        PooledObject<DroppedObject_BM>* entry = DroppedTreasuresPool->GetInstance(created);
        if (!entry || !entry->ObjectInPool) continue;
        entry->ObjectInPool->GoDrop(bone, nullptr, at, definition->DroppedObjects.ScaleFactorBones, DroppedTreasuresPool);
        ++bonesDropped_;
    }
}

void Intro_BM::AnimatedPlasticHit(Striker*, Target*, float) {
    if (CameraShake) CameraShake->Go();
    WhiteFlash();
    // The animated figures and the living plastics share their index. A figure is switched off
    // even if no living plastic matches it, and a living plastic beyond the last figure stays
    // hidden.
    for (std::size_t k = 0; k < PlasticsAnimators.size(); ++k) {
        if (PlasticsAnimators[k]) PlasticsAnimators[k]->gameObject().SetActive(false);
        Character_BM* plastic = k < PlasticsAlive.size() ? PlasticsAlive[k] : nullptr;
        if (!plastic) continue;
        ++plasticsAlivened_;
        ShowBody(plastic, true);
        if (plastic->CharacterAnimation) plastic->CharacterAnimation->Idle();
    }
}

// The figure's rotation is cleared before the clip starts. If the clip is missing the plastic
// still counts as woken, and the lightning sound is played even when there is no plastic at the
// index.
void Intro_BM::WakePlastic(std::size_t index, const std::string& animationName) {
    engine::Animator* plastic = index < PlasticsAnimators.size() ? PlasticsAnimators[index] : nullptr;
    if (plastic) {
        plastic->transform().SetLocalRotation(0);
        plastic->SetSpeed(1.5f);
        if (plastic->HasClip(animationName)) plastic->Play(animationName);
        ++plasticsWoken_;
    }
    PlaySound(LightningAudioClip);
}

// Changes the words and colours only: it does not make the text visible and leaves shownText_ as
// it was.
void Intro_BM::SetMainText(const std::string& textKey, engine::Color outlineColour, engine::Color textColour) {
    if (!MainText) return;
    MainText->color = textColour;
    MainTextOutline = outlineColour;
    MainText->text = LocalizationManager::Localize(textKey);
}

void Intro_BM::ShowText(const std::string& key) {
    // Keeps the key, not the translated words, and is set even when there is no text object to
    // show it.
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
    ++lightningsStruck_;
    engine::ParticleEffect* effect = lightning < Lightnings.size() ? Lightnings[lightning] : nullptr;
    // The flash object is given the effect even when that is null; without a flash object the
    // effect is played directly.
    if (LightningFlash)
        LightningFlash->Go(effect, 0.1f);
    else if (effect)
        effect->Play();
}

engine::Routine Intro_BM::BubbleShow() {
    if (DialogRoot && Character) {
        const engine::Vec2 screen = engine::Backend::Current().screenSize();
        const engine::Vec3 head = Character->transform().position() + engine::Vec3{0, 1.6f, 0};
        // The root is anchored at the lower-left corner, y upwards.
        const engine::Vec2 at = Camera ? Camera->WorldToScreenPoint(head, screen) : screen * 0.5f;
        // The y axis is turned over here: on a screen 1080 high, a point with y 300 is placed at
        // 780. The place is worked out once, so the bubble does not follow the hero, whom Story
        // has stopped by then.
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
    // The words come 0.5 seconds after the start (0.1 + 0.1 + 0.3), once all three parts have
    // begun to fade in.
    if (DialogText) DialogText->SetEnabled(true);
}

// Takes the bubble apart in the reverse order, words first. It must not start before BubbleShow
// has ended, or the last step there would turn the words on again; Story leaves 1.75 seconds
// between them, and showing takes 0.5.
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
    co_await Wait(0.1);
    for (Character_BM* enemy : Enemies) {
        if (!enemy) continue;
        enemy->MoveTo(-10, 0, 0, false, false, false);
        if (enemy->Target) enemy->Target->SetState(TARGET_STATE::ACTIVE);
    }
    // With the 0.1 seconds above, the hero has 4.5 seconds to walk; then he is stopped wherever he
    // is and turned to the right. The enemies are not stopped and walk on until they are hit.
    co_await Wait(4.4);
    if (Character) {
        Character->Stop();
        Character->SetFacingDirection(FACING_DIRECTION_BM::Right);
    }
    co_await Wait(0.35);

    // Three fireballs: the first two enemies, then the rest of the band at once.
    Swing();
    // Each ball leaves 0.1 seconds after its swing begins, so the two are seen as one movement.
    // These waits are in real time, unlike the waits on the frame clock around them.
    co_await engine::WaitRealSeconds(0.1);
    Fire(Fireball1, EnemyTarget(0), 0);
    co_await engine::WaitRealSeconds(0.8);
    Swing();
    co_await engine::WaitRealSeconds(0.1);
    Fire(Fireball2, EnemyTarget(1), 0);
    co_await engine::WaitRealSeconds(1.3);
    Swing();
    co_await engine::WaitRealSeconds(0.1);
    Fire(Fireball3, EnemyTarget(3), 10000);
    co_await Wait(3.85);

    StartRoutine(BubbleShow());
    co_await Wait(1.75);
    StartRoutine(BubbleHide());
    co_await Wait(1);

    // Lightning strikes the five sleeping plastics, the first alone, the rest in a quick run.
    Flash(0);
    co_await Wait(0.25);
    WakePlastic(0, "Bag_01_wakeup");
    co_await Wait(2.5);
    static const char* const wakeups[] = {"Bag_04_wakeup", "Cup_03_wakeup", "Bag_01_wakeup", "Cup_07_wakeup"};
    // The names start with the second plastic, hence i - 1. Each strike takes 0.3 seconds, half
    // before the waking and half after, with no pause after the last: the four flashes come at 0,
    // 0.3, 0.6 and 0.9 seconds. A longer run needs both a new name and a higher bound.
    for (std::size_t i = 1; i < 5; ++i) {
        Flash(i);
        co_await Wait(0.15);
        WakePlastic(i, wakeups[i - 1]);
        if (i < 4) co_await Wait(0.15);
    }
    co_await Wait(2.5);
    co_await engine::WaitRealSeconds(0.3);

    // The target is initialised, given its stats and made ACTIVE just before the ball meant for
    // it. It belongs to the third living plastic, or to none if the list is shorter.
    if (AnimatedPlasticTarget) {
        AnimatedPlasticTarget->gameObject().SetActive(true);
        AnimatedPlasticTarget->Initialize(PlasticsAlive.size() > 2 ? PlasticsAlive[2] : nullptr, nullptr);
        AnimatedPlasticTarget->RefreshBasicStats(1, 1);
        AnimatedPlasticTarget->SetState(TARGET_STATE::ACTIVE);
    }
    Swing();
    co_await engine::WaitRealSeconds(0.1);
    if (Character) {
        const engine::Vec3 from =
            Character->Striker ? Character->Striker->transform().position() : Character->transform().position();
        // Fireball3 is used a second time, so its first flight has to be over; more than ten
        // seconds lie between the two shots. The aim is ten units to the right at the height of
        // the start, which makes the line level.
        Fire(Fireball3, from + engine::Vec3{10, 0, 0}, 0);
    }
    co_await engine::WaitRealSeconds(1);
    co_await Wait(0.1);
    co_await Wait(2.5);

    if (Character) Character->MoveTo(-10, 0, 0, false, false, false);
    co_await Wait(0.15);
    for (Character_BM* plastic : PlasticsAlive)
        if (plastic) plastic->MoveTo(-10, 0, 0, false, false, false);
    // Everyone gets one second to walk before the intro is finished; the plastics set off 0.15
    // seconds after the hero.
    co_await Wait(1);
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
    // The saved setting is read at each call, with 50 if none was saved, so a toggle counts from
    // the next sound on. It decides only whether the sound is played, not how loud.
    if (!clip || LoadSaveTools::LoadInt("SoundsVolume", 50) <= 0) return;
    ++soundsPlayed_;
    if (SoundsAudioSource) SoundsAudioSource->PlayOneShot(clip);
}

void Intro_BM::ToggleSounds() {
    // The music volume alone decides the direction, and both volumes then get the same value:
    // music 0 with sounds 30 becomes 50 and 50, music 70 with sounds 0 becomes 0 and 0.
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
    // The running stats are updated along with the saved values if they exist, so the two agree
    // after a toggle.
    if (GameStats* stats = Globals::GameStats) {
        stats->MusicVolume = musicVolume;
        stats->SoundsVolume = soundsVolume;
    }
    LoadSaveTools::SaveInt("MusicVolume", musicVolume);
    LoadSaveTools::SaveInt("SoundsVolume", soundsVolume);
    LoadSaveTools::SavePrefs();
}
