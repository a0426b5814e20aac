/*
 * Animates the tutorial's hand, highlight and circle, and lays out the hole in the dimmed screen.
 * Go sets an effect up, zeroes t and enables the component; Update then adds the frame time as a
 * fraction of Duration until t passes 1. The move and the scale switch themselves off there and
 * run their callback, while the tapping hand goes round its phases again. The cut-out keeps no
 * time of its own: each LateUpdate places its bands anew from the highlight's position and the
 * circle's scale.
 */
#include "Scripts_BM/Tutorials/TutorialEffects.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
engine::Vec3 Blend(engine::Vec3 a, engine::Vec3 b, float t) {
    return {engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t), engine::Lerp(a.z, b.z, t)};
}
void SetImage(engine::Image* image, bool on) {
    if (image) image->SetEnabled(on);
}
}  // namespace

engine::Vec3 ScreenPositionOf(const engine::RectTransform* rt) {
    return rt ? engine::Vec3{rt->anchoredPosition.x, rt->anchoredPosition.y, 0} : engine::Vec3{};
}

void PlaceOnScreen(engine::RectTransform* rt, engine::Vec3 position) {
    if (rt) rt->anchoredPosition = position.xy();
}

void TappingEffect_BM::Initialize() {
    if (ScaledTransform) ScaledTransform->SetLocalScale({1, 1, 1});
    Hide();
}

void TappingEffect_BM::Hide() {
    SetImage(TapHandImage, false);
    SetImage(TapEffectImage, false);
}

void TappingEffect_BM::Go(engine::Vec3 position) {
    PlaceOnScreen(rt, position);
    if (ScaledTransform) ScaledTransform->SetLocalScale({1, 1, 1});
    SetImage(TapHandImage, true);
    t = 0;
    // Phases 1 and 2 leave the hand at rest, 3 presses it down, 4 holds, 5 lets go and 6 to 8 rest
    // again. At the default Duration of 0.2 the first press starts about 0.4 s after Go and a
    // cycle takes 1.6 s.
    phase = 1;
    SetEnabled(true);
}

void TappingEffect_BM::Update() {
    // The floor keeps a Duration of 0 from dividing by zero.
    t += engine::Time::deltaTime() / std::max(Duration, 1e-4f);
    if (t <= 1) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        if (ScaledTransform && phase == 3) ScaledTransform->SetLocalScale(Blend({1, 1, 1}, ScaleTo, k));
        if (ScaledTransform && phase == 5) ScaledTransform->SetLocalScale(Blend(ScaleTo, {1, 1, 1}, k));
        return;
    }
    // The glow comes on once the press is complete and goes off once the release is, so it shows
    // through phases 4 and 5.
    if (phase == 3) SetImage(TapEffectImage, true);
    if (phase == 5) SetImage(TapEffectImage, false);
    // The time past the end of a step counts towards the next, so a press cycle lasts its
    // eight steps exactly instead of a frame more for each of them.
    t = std::min(t - 1, 1.0f);
    phase = phase == 8 ? 1 : phase + 1;
}

void TutorialMoveEffect_BM::Go(engine::Vec3 targetPosition, bool immediately, GeneralCallback callback) {
    Immediately = immediately;
    Callback = std::move(callback);
    // The start is read from the element itself, so a move begun during another goes on from where
    // the highlight stands.
    StartPos = Pos = ScreenPositionOf(MovedTransform);
    TargetPos = targetPosition;
    if (Immediately) {
        PlaceOnScreen(MovedTransform, TargetPos);
        SetEnabled(false);
        if (GeneralCallback done = Callback) done();
        return;
    }
    t = 0;
    SetEnabled(true);
}

void TutorialMoveEffect_BM::Update() {
    t += engine::Time::deltaTime() / std::max(Duration, 1e-4f);
    if (t <= 1) {
        Pos = Blend(StartPos, TargetPos, std::clamp(t, 0.0f, 1.0f));
        PlaceOnScreen(MovedTransform, Pos);
        return;
    }
    // Switched off before the callback runs: a callback that calls Go again re-enables the effect,
    // and switching it off afterwards would cancel that new move.
    SetEnabled(false);
    PlaceOnScreen(MovedTransform, TargetPos);
    if (GeneralCallback done = Callback) done();
}

void TutorialScaleEffect_BM::Initialize() {
    if (ScaledTransform) ScaledTransform->SetLocalScale(ScaleFrom);
    Hide();
}

void TutorialScaleEffect_BM::Hide() {
    SetImage(ScaleEffectImage, false);
    for (engine::Image* blocker : OtherBlockers) SetImage(blocker, false);
}

void TutorialScaleEffect_BM::Go(bool show, GeneralCallback callback) {
    Show = show;
    Callback = std::move(callback);
    if (Show) {
        StartScale = ScaleFrom;
        EndScale = ScaleTo;
        if (ScaledTransform) ScaledTransform->SetLocalScale(ScaleFrom);
        SetImage(ScaleEffectImage, true);
        for (engine::Image* blocker : OtherBlockers) SetImage(blocker, true);
    } else {
        // Opening runs the scale backwards. The circle and its blockers stay on until Update
        // reaches the end and calls Hide, but the skip button goes at once.
        StartScale = ScaleTo;
        EndScale = ScaleFrom;
        if (TutorialManager_BM::instance) TutorialManager_BM::instance->SetSkipButtonVisibility(false);
    }
    t = 0;
    SetEnabled(true);
}

void TutorialScaleEffect_BM::Update() {
    t += engine::Time::deltaTime() / std::max(Duration, 1e-4f);
    if (t <= 1) {
        // Halfway through closing, the default scales give 3.5, between 6 and 1.
        if (ScaledTransform) ScaledTransform->SetLocalScale(Blend(StartScale, EndScale, std::max(t, 0.0f)));
        return;
    }
    SetEnabled(false);
    if (ScaledTransform) ScaledTransform->SetLocalScale(EndScale);
    if (!Show)
        Hide();
    else if (Globals::GameStatsOrCreate().TutorialEnabled && TutorialManager_BM::instance)
        TutorialManager_BM::instance->SetSkipButtonVisibility(true);
    // The callback may start the next move of this very effect: it runs on a copy.
    if (GeneralCallback callback = Callback) callback();
}

float TutorialCutOut_BM::HoleWidth() const {
    const bool open = Ring && Ring->enabled() && Ring->gameObject().activeInHierarchy();
    if (!open) return 0;
    // With the default sizes the hole shrinks from 744 pixels at scale 6 to 124 at scale 1; abs
    // keeps the width positive for a mirrored circle.
    const float scale = Circle ? std::abs(Circle->localScale().x) : 1.0f;
    return HoleSize * scale;
}

void TutorialCutOut_BM::LateUpdate() {
    // Far beyond any screen: the bands reach past the edges whatever the screen's size.
    constexpr float Far = 10000;
    // Whole pixels, so the bands and the window meet edge to edge without a seam.
    const float d = std::round(HoleWidth());
    const engine::Vec2 c = Highlight ? Highlight->anchoredPosition : engine::Vec2{};
    // A hole of 124 centred on (400, 300) gives x0 = 338, x1 = 462, y0 = 238 and y1 = 362. The far
    // edges are derived from the rounded near ones, so the window is exactly d wide.
    const float x0 = std::round(c.x - d / 2), x1 = x0 + d, y0 = std::round(c.y - d / 2), y1 = y0 + d;
    auto place = [](engine::RectTransform* rt, float x, float y, float w, float h) {
        if (!rt) return;
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {std::max(w, 0.0f), std::max(h, 0.0f)};
    };
    if (d <= 0) {  // one band over the whole screen: two meeting bands would draw their seam
        place(Bottom, -Far, -Far, 3 * Far, 3 * Far);
        for (engine::RectTransform* rt : {Top, Left, Right, Hole}) place(rt, 0, 0, 0, 0);
    } else {
        // Bottom and Top span the full width while Left and Right are only as tall as the hole, so
        // no two bands overlap and dim a strip twice.
        place(Bottom, -Far, -Far, 3 * Far, y0 + Far);
        place(Top, -Far, y1, 3 * Far, Far);
        place(Left, -Far, y0, x0 + Far, d);
        place(Right, x1, y0, Far, d);
        place(Hole, x0, y0, d, d);
    }
    if (HoleImage) HoleImage->SetEnabled(d > 0);
}
