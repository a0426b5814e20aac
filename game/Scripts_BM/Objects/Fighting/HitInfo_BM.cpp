/*
 * Runs the life of one pooled hit number. Initialize stores its resting place and outline colour,
 * Show fills and enables it, Update moves and fades it along the curves, and Hide puts it back to
 * rest and returns it to the pool. After each change of text, colour or enabled state, FollowText
 * carries the result to the outline's copy.
 */
#include "Scripts_BM/Objects/Fighting/HitInfo_BM.h"

#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

void TextOutline::Follow(const engine::Text& text) {
    if (!copy) return;
    copy->text = text.text;
    copy->color = effectColor;
    // The copy shows only while both outline and text are enabled, so hiding either one hides it.
    copy->SetEnabled(enabled() && text.enabled());
}

// A clone must point at its own text copy, not at the one of the object it was cloned from.
void TextOutline::OnCloned(const engine::CloneMap& map) { copy = map.Remap(copy); }

void HitInfo_BM::Initialize() {
    if (HitInfoCanvas && !HitInfoCanvas->worldCamera) HitInfoCanvas->worldCamera = Globals::GameCamera;
    if (hitInfoOutline) colOutline = hitInfoOutline->effectColor;
    OrigPos = transform().position();
    // Show is what sets Pool, so this first Hide only puts the copy to rest without returning it.
    Hide();
}

void HitInfo_BM::Show(engine::Vec3 startPos, float number, const std::string& text, engine::Color _colorText,
                      HitInfoPool_BM* pool) {
    Pool = pool;
    StartPos = startPos;
    colorText = _colorText;
    const std::string shown = text.empty() ? Helpers::NumberToString(Helpers::RoundToInt(number)) : text;
    if (hitInfoText) hitInfoText->text = shown;
    Reset(startPos);
    pos = transform().position();
    SetState(true);
    // A random factor varies the rise from number to number: the default Height of 1.5 gives
    // between 1.05 and 1.95.
    modifiedHeight = Height * engine::Random::Global().Range(0.7f, 1.3f);
    SetEnabled(true);
}

void HitInfo_BM::Reset(engine::Vec3 _pos) {
    t = 0.0f;
    transform().SetPosition(_pos);
    colOutline.a = 1.0f;
    if (hitInfoText) hitInfoText->color = colorText;
    // Restores the full stored colour, because Update lowers the alpha of effectColor during the
    // fade.
    if (hitInfoOutline) hitInfoOutline->effectColor = colOutline;
    FollowText();
}

void HitInfo_BM::SetState(bool state) {
    if (HitInfoCanvas) HitInfoCanvas->SetEnabled(state);
    if (hitInfoText) hitInfoText->SetEnabled(state);
    if (hitInfoOutline) hitInfoOutline->SetEnabled(state);
    FollowText();
}

void HitInfo_BM::Hide() {
    SetEnabled(false);
    transform().SetPosition(OrigPos);
    SetState(false);
    if (Pool) Pool->ReturnToPool(this);
}

void HitInfo_BM::Update() {
    // The plain frame time: the numbers go on moving while the battle is paused.
    t += engine::FrameClock::Instance().DeltaTime() / duration;
    if (t > 1.0f) {
        Hide();
        return;
    }
    const engine::Vec3 current = transform().position();
    // Offsets are taken from StartPos, not from the current position, so they do not add up over
    // the frames; z stays as Show set it.
    transform().SetPosition(
        {StartPos.x + MotionCurveX.Evaluate(t) * Width, StartPos.y + MotionCurveY.Evaluate(t) * modifiedHeight, current.z});
    const float alpha = ColorCurve.Evaluate(t);
    if (hitInfoText) hitInfoText->color.a = alpha;
    if (hitInfoOutline) hitInfoOutline->effectColor.a = alpha;
    FollowText();
}

void HitInfo_BM::FollowText() {
    if (hitInfoOutline && hitInfoText) hitInfoOutline->Follow(*hitInfoText);
}

void HitInfo_BM::OnCloned(const engine::CloneMap& map) {
    HitInfoCanvas = map.Remap(HitInfoCanvas);
    hitInfoText = map.Remap(hitInfoText);
    hitInfoOutline = map.Remap(hitInfoOutline);
}
