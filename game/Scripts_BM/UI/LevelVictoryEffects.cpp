#include "Scripts_BM/UI/LevelVictoryEffects.h"

#include <algorithm>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void LevelFinishItemEffect::SetVisible(bool visible) {
    if (ItemImage) ItemImage->SetEnabled(visible);
    if (ItemText) ItemText->SetEnabled(visible);
}

void LevelFinishItemEffect::Initialize() { SetVisible(false); }

void LevelFinishItemEffect::Show() { SetVisible(true); }

void LevelFinishItemEffect::FinishHide() { SetVisible(false); }

void LevelFinishItemEffectBanner::Initialize() {
    LevelFinishItemEffect::Initialize();
    if (rt) origPos = rt->anchoredPosition;
}

void LevelFinishItemEffectBanner::Go(bool _showing) {
    showing = _showing;
    startPos = showing ? StartPos : origPos;
    targetPos = showing ? origPos : StartPos;
    if (rt) rt->anchoredPosition = startPos;
    t = 0;
    delayLeft_ = showing ? DelayShowing : DelayHiding;
    started_ = false;
    SetEnabled(true);
}

void LevelFinishItemEffectBanner::Update() {
    const float dt = engine::FrameClock::Instance().DeltaTime();
    if (!started_) {
        // The delay runs first; then a show puts the image up and the slide begins.
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        started_ = true;
        if (showing) LevelFinishItemEffect::Show();
        if (DurationShowing <= 0) {
            Finish();
            return;
        }
    }
    if (rt) rt->anchoredPosition = startPos + (targetPos - startPos) * std::clamp(t, 0.0f, 1.0f);
    t += dt / DurationShowing;
    if (t > 1) Finish();
}

void LevelFinishItemEffectBanner::Finish() {
    SetEnabled(false);
    if (showing) {
        if (rt) rt->anchoredPosition = targetPos;
    } else {
        if (rt) rt->anchoredPosition = origPos;
        FinishHide();
    }
}

std::vector<LevelFinishItemEffect*> LevelFinishEffectEntry::Pieces() const {
    std::vector<LevelFinishItemEffect*> pieces(TitleStars);
    pieces.push_back(TitleTextImage);
    pieces.push_back(TitleBannerImage);
    for (const auto* list : {&TitleShield, &TitleWingsLeft, &TitleWingsRight, &Swords})
        pieces.insert(pieces.end(), list->begin(), list->end());
    pieces.erase(std::remove(pieces.begin(), pieces.end(), nullptr), pieces.end());
    return pieces;
}

void LevelFinishEffectEntry::Initialize() {
    if (Root) Root->anchoredPosition = {0, 0};
    for (LevelFinishItemEffect* piece : Pieces()) piece->Initialize();
}

void LevelFinishEffectEntry::PrepareForShowing() {
    for (LevelFinishItemEffect* piece : Pieces()) piece->PrepareForShowing();
}

void LevelFinishEffectEntry::Show() {
    Globals::PlaySound(ShowSound);
    for (LevelFinishItemEffect* piece : Pieces()) piece->Show();
    StartRoutine(Fireworks());
}

engine::Routine LevelFinishEffectEntry::Fireworks() {
    // The fireworks draw from a generator of their own, so a title never shifts the fights'
    // random numbers that follow it.
    static engine::Random sparks;
    const engine::Clock& frames = engine::FrameClock::Instance();
    co_await engine::WaitSeconds(frames, 0.45);
    for (engine::ParticleEffect* firework : Particles) {
        co_await engine::WaitSeconds(frames, sparks.Range(0.15f, 0.3f));
        if (firework) firework->Play();
        Globals::PlaySound(ParticlesSound);
    }
}

void LevelFinishEffectEntry::Hide(GeneralCallback _callback) {
    callback = std::move(_callback);
    for (LevelFinishItemEffect* piece : Pieces()) piece->Hide();
    StartRoutine(HideAfterDelay());
}

engine::Routine LevelFinishEffectEntry::HideAfterDelay() {
    co_await engine::WaitRealSeconds(HideDelay);
    if (callback) callback();
}

void LevelVictoryEffects::Initialize() {
    if (Canvas) Canvas->SetEnabled(false);
    if (RootRT) rtOrigPos = RootRT->anchoredPosition;
    for (LevelFinishEffectEntry* entry : {VictoryEffect, QuestEffect, FailEffect})
        if (entry) entry->Initialize();
}

void LevelVictoryEffects::Show(bool victory) {
    LevelFinishEffectEntry* title = !victory ? FailEffect
                                    : Globals_BM::actualGameMode != GAME_MODE::MAIN_STORY ? QuestEffect
                                                                                          : VictoryEffect;
    if (!title) return;
    actualEffect = title;
    if (RootRT) RootRT->anchoredPosition = {0, ShownPosY};
    title->PrepareForShowing();
    if (Canvas) Canvas->SetEnabled(true);
    title->Show();
    if (victory)
        for (engine::ParticleEffect* effect : Particles)
            if (effect) effect->Play();
    t = ShowDuration;
    SetEnabled(true);
}

void LevelVictoryEffects::Update() {
    t -= InGameDeltaTime();
    if (t > 0) return;
    SetEnabled(false);
    if (actualEffect) actualEffect->Hide([this] { HideFinished(); });
}

void LevelVictoryEffects::HideFinished() {
    if (RootRT) RootRT->anchoredPosition = rtOrigPos;
    if (Canvas) Canvas->SetEnabled(false);
}
