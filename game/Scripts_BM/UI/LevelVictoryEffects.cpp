/*
 * Plays the result title as a set of small animated pieces under one canvas. LevelVictoryEffects
 * picks a title, has it prepare and show its pieces, counts down the display time and then hides
 * it; a callback from the title switches the canvas off. A moving piece runs on its own timer: Go
 * sets the start, the target and t and enables the component, and Update carries t from 0 past 1,
 * where the piece stops, or in a wing's case swings on until hidden. Initialize has to run before
 * the first show, while everything still stands at its own place, because positions, scales and
 * colours are remembered there.
 */
#include "Scripts_BM/UI/LevelVictoryEffects.h"

#include <algorithm>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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
    // Later slides are measured from this stored place, not from wherever the piece happens to be.
    if (rt) origPos = rt->anchoredPosition;
}

void LevelFinishItemEffectBanner::Go(bool _showing) {
    showing = _showing;
    startPos = showing ? StartPos : origPos;
    targetPos = showing ? origPos : StartPos;
    // A show places the piece at its start while it is still hidden, so it does not flash at its
    // final place during the delay.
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
        // The base version is named on purpose: the piece's own Show calls Go and would start the
        // delay again.
        if (showing) LevelFinishItemEffect::Show();
        // A zero duration ends the move here, before it can be used as a divisor below.
        if (DurationShowing <= 0) {
            Finish();
            return;
        }
    }
    // The position is drawn before t advances, and the end test is strict: with frames of 0.125 s
    // and a duration of 0.5 s it is drawn at 0, 0.25, 0.5, 0.75 and 1, and then Finish runs.
    if (rt) rt->anchoredPosition = startPos + (targetPos - startPos) * std::clamp(t, 0.0f, 1.0f);
    t += dt / DurationShowing;
    if (t > 1) Finish();
}

void LevelFinishItemEffectBanner::Finish() {
    SetEnabled(false);
    // Virtual, so a text or a sword ends the slide in its own way.
    Finished();
}

void LevelFinishItemEffectBanner::Finished() {
    if (showing) {
        if (rt) rt->anchoredPosition = targetPos;
    } else {
        // The piece returns home in the same call that hides it, so the jump back is not seen.
        if (rt) rt->anchoredPosition = origPos;
        FinishHide();
    }
}

void LevelFinishItemEffectText::Initialize() {
    LevelFinishItemEffectBanner::Initialize();
    if (ReflectEffect) ReflectEffect->SetActive(false);
}

void LevelFinishItemEffectText::Finished() {
    LevelFinishItemEffectBanner::Finished();
    // The banner part leaves showing untouched, so the shine goes on after a show and off after a
    // hide.
    if (ReflectEffect) ReflectEffect->SetActive(showing);
}

void LevelFinishItemEffectSword::PrepareForShowing() {
    if (rt) rt->anchoredPosition = StartPos;
}

void LevelFinishItemEffectSword::Go(bool _showing) {
    // As the banner, but it does not jump to its start: it waits hidden where it is.
    const engine::Vec2 here = rt ? rt->anchoredPosition : engine::Vec2{};
    LevelFinishItemEffectBanner::Go(_showing);
    // The banner's Go has just moved the piece to startPos; this undoes the jump. Update takes it
    // to startPos once the delay is over.
    if (rt) rt->anchoredPosition = here;
}

void LevelFinishItemEffectSword::Finished() {
    // The banner's ending is not used, since after a hide it would put the sword back at origPos
    // instead of leaving it at StartPos.
    if (rt) rt->anchoredPosition = targetPos;
    if (showing) {
        Globals::PlaySound(SoundOnFinish);
    } else {
        FinishHide();
    }
}

namespace {

void SetAlpha(engine::Image* image, engine::Color colour, float alpha) {
    if (!image) return;
    // Only the alpha is replaced; the colour comes from the value stored at Initialize, so
    // repeated fades do not add up.
    colour.a = alpha;
    image->color = colour;
}

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float c) { return a + (b - a) * c; }

}  // namespace

void LevelFinishItemEffectShield::Initialize() {
    LevelFinishItemEffect::Initialize();
    if (ShieldFgr) ShieldFgr->SetEnabled(false);
    origScale = transform().localScale();
    if (ItemImage) ColorBgr = ItemImage->color;
    if (ShieldFgr) ColorFgr = ShieldFgr->color;
}

void LevelFinishItemEffectShield::SetParameters(engine::Vec3 scale, float alpha) {
    transform().SetLocalScale(scale);
    SetAlpha(ItemImage, ColorBgr, alpha);
    SetAlpha(ShieldFgr, ColorFgr, alpha);
}

void LevelFinishItemEffectShield::Show() {
    // The start look is set before the images are enabled, so the first frame does not show the
    // shield at full size.
    SetParameters(StartScale, StartAlpha);
    if (ShieldFgr) ShieldFgr->SetEnabled(true);
    Go(true);
}

void LevelFinishItemEffectShield::Go(bool _showing) {
    showing = _showing;
    startScale = showing ? StartScale : origScale;
    targetScale = showing ? origScale : StartScale;
    startAlpha = showing ? StartAlpha : 1.0f;
    targetAlpha = showing ? 1.0f : StartAlpha;
    if (showing) SetVisible(true);
    t = 0;
    // Update divides by the duration, so with none the end state is set at once.
    if (DurationShowing > 0)
        SetEnabled(true);
    else
        Finish();
}

void LevelFinishItemEffectShield::Update() {
    t += engine::FrameClock::Instance().DeltaTime() / DurationShowing;
    // Here t advances before drawing, so the last step can pass 1 and the clamp prevents an
    // overshoot: with frames of 0.2 s and a duration of 0.3 s, t is 0.67 and then 1.33, drawn as
    // 1.
    const float c = std::clamp(t, 0.0f, 1.0f);
    SetParameters(Lerp(startScale, targetScale, c), startAlpha + (targetAlpha - startAlpha) * c);
    if (t > 1) Finish();
}

void LevelFinishItemEffectShield::Finish() {
    SetEnabled(false);
    // A hide fades only down to StartAlpha; the remaining step to 0 is made here, just before the
    // images go off.
    SetParameters(targetScale, showing ? 1.0f : 0.0f);
    if (!showing) {
        if (ShieldFgr) ShieldFgr->SetEnabled(false);
        SetVisible(false);
    }
}

void LevelFinishItemEffectWings::Initialize() {
    LevelFinishItemEffect::Initialize();
    if (rt) origPos = rt->anchoredPosition;
    origScale = transform().localScale();
    if (ItemImage) color = ItemImage->color;
}

void LevelFinishItemEffectWings::SetParametersPhase1(engine::Vec2 pos, engine::Vec3 scale, float alpha) {
    if (rt) rt->anchoredPosition = pos;
    transform().SetLocalScale(scale);
    SetAlpha(ItemImage, color, alpha);
}

void LevelFinishItemEffectWings::SetParametersPhase2(float rotation) { transform().SetLocalRotation(RotationCoef * rotation); }

void LevelFinishItemEffectWings::Show() {
    phase = 1;
    Go(true);
}

void LevelFinishItemEffectWings::Hide() {
    // A standing wing is in phase 2; without the return to phase 1 it would go on swinging instead
    // of sliding out.
    phase = 1;
    Go(false);
}

void LevelFinishItemEffectWings::Go(bool _showing) {
    showing = _showing;
    // With origPos (100, 50) and the default offset (-20, 5), the wing comes from (80, 55) and
    // leaves to it.
    const engine::Vec2 away = origPos + StartPosOffset;
    startPos = showing ? away : origPos;
    targetPos = showing ? origPos : away;
    startScale = showing ? StartScale : origScale;
    targetScale = showing ? origScale : StartScale;
    startAlpha = showing ? 0.0f : 1.0f;
    targetAlpha = showing ? 1.0f : 0.0f;
    if (showing) {
        SetParametersPhase1(startPos, startScale, 0.0f);
        // A former show may have left the wing turned, so the rotation goes back to the start of
        // the curve.
        SetParametersPhase2(RotationCurve.Evaluate(0));
    }
    t = 0;
    delayLeft_ = showing ? DelayShowing : DelayHiding;
    started_ = false;
    SetEnabled(true);
}

void LevelFinishItemEffectWings::Update() {
    const float dt = engine::FrameClock::Instance().DeltaTime();
    if (!started_) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        started_ = true;
        if (showing) SetVisible(true);
        if ((showing ? DurationShowing : DurationHiding) <= 0) {
            Finish();
            return;
        }
    }
    if (phase == 1) {
        const float c = std::clamp(t, 0.0f, 1.0f);
        SetParametersPhase1(startPos + (targetPos - startPos) * c, Lerp(startScale, targetScale, c),
                            startAlpha + (targetAlpha - startAlpha) * c);
        t += dt / (showing ? DurationShowing : DurationHiding);
    } else {
        // In this phase t is the place along the swing curve, and position, scale and alpha stay
        // as the slide left them.
        SetParametersPhase2(RotationCurve.Evaluate(t));
        t += dt / DurationRotation;
    }
    if (t <= 1) return;
    if (!showing) {
        Finish();
        return;
    }
    // A show stands at its place and swings on, one swing after another, until hidden.
    SetParametersPhase1(targetPos, targetScale, targetAlpha);
    t = 0;
    phase = 2;
}

void LevelFinishItemEffectWings::Finish() {
    SetEnabled(false);
    SetParametersPhase1(targetPos, targetScale, targetAlpha);
    SetParametersPhase2(RotationCurve.Evaluate(1));
    SetVisible(false);
}

std::vector<LevelFinishItemEffect*> LevelFinishEffectEntry::Pieces() const {
    std::vector<LevelFinishItemEffect*> pieces(TitleStars);
    pieces.push_back(TitleTextImage);
    pieces.push_back(TitleBannerImage);
    for (const auto* list : {&TitleShield, &TitleWingsLeft, &TitleWingsRight, &Swords})
        pieces.insert(pieces.end(), list->begin(), list->end());
    // Callers use the pieces without a check, so unset ones are dropped here.
    pieces.erase(std::remove(pieces.begin(), pieces.end(), nullptr), pieces.end());
    return pieces;
}

void LevelFinishEffectEntry::Initialize() {
    if (Root) Root->anchoredPosition = {0, 0};
    particleOffsets_.clear();
    for (const engine::ParticleEffect* firework : Particles)
        particleOffsets_.push_back(firework ? firework->transform().localPosition() : engine::Vec3{});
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
    // This wait and the first random one put the first firework 0.6 to 0.75 s after the title
    // starts.
    co_await engine::WaitSeconds(frames, 0.45);
    for (std::size_t i = 0; i < Particles.size(); ++i) {
        co_await engine::WaitSeconds(frames, sparks.Range(0.15f, 0.3f));
        engine::ParticleEffect* firework = Particles[i];
        if (firework && ParticlesAnchor && i < particleOffsets_.size()) {
            const engine::Vec3 anchor = ParticlesAnchor->position();
            const engine::Vec3 offset = particleOffsets_[i];
            // Depth comes from the offset alone: an anchor at (12, 3, -10) and an offset of (2, 1,
            // 5) give (14, 4, 5).
            firework->transform().SetPosition({anchor.x + offset.x, anchor.y + offset.y, offset.z});
        }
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
    // Nothing here checks that the pieces have finished, so HideDelay must cover their way out;
    // the callback takes the canvas away from whatever still shows. The default 0.3 s equals the
    // banner's default slide.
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
    // A defeat takes the failure title in every mode; the mode matters only for a victory.
    LevelFinishEffectEntry* title = !victory ? FailEffect
                                    : Globals_BM::actualGameMode != GAME_MODE::MAIN_STORY ? QuestEffect
                                                                                          : VictoryEffect;
    if (!title) return;
    actualEffect = title;
    if (RootRT) RootRT->anchoredPosition = {0, ShownPosY};
    // Preparation comes before the canvas is enabled, so the swords are at StartPos when it first
    // appears.
    title->PrepareForShowing();
    if (Canvas) Canvas->SetEnabled(true);
    title->Show();
    if (victory)
        for (engine::ParticleEffect* effect : Particles)
            if (effect) effect->Play();
    // The countdown includes the way in: of the default 2 s, a banner with its 0.3 s delay and 0.3
    // s slide stands for about 1.4 s.
    t = ShowDuration;
    SetEnabled(true);
}

void LevelVictoryEffects::Update() {
    t -= InGameDeltaTime();
    if (t > 0) return;
    // Disabled before the hide starts, so one show leads to one hide. The callback holds this
    // object, which has to outlive the title's HideDelay.
    SetEnabled(false);
    if (actualEffect) actualEffect->Hide([this] { HideFinished(); });
}

void LevelVictoryEffects::HideFinished() {
    if (RootRT) RootRT->anchoredPosition = rtOrigPos;
    // The stars have no hide of their own, so this is what takes them off the screen.
    if (Canvas) Canvas->SetEnabled(false);
}
