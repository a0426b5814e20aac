/*
 * Animates slots with a progress t that runs from 0 to 1 over Duration. Go sets the start and end
 * and enables the component, Update writes the value for the current t, and Finish disables the
 * component and writes the exact final value.
 */
#include "Scripts/UI/SlotEffect.h"

#include <algorithm>

#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace {
// The progress step of one frame; a zero duration ends at once.
float Step(float duration) { return duration > 0 ? Globals::UIDeltaTime() / duration : 2.0f; }
}  // namespace

// Both directions start from the present position, so a lowering that interrupts a raise doesn't
// jump. Raised from (0, 0) by 10 and 10 the target is (10, 10); lowered at (6, 6) it slides back
// to (0, 0).
void SlotEffectRaiseRT::Go(bool _show, bool _immediately) {
    if (_show == shown) return;
    shown = _show;
    const engine::Vec2 current = rt ? rt->anchoredPosition : engine::Vec2{};
    if (_show) {
        origPos = startPos = current;
        endPos = current + engine::Vec2{RaiseX, RaiseY};
    } else {
        startPos = current;
        endPos = origPos;
    }
    if (_immediately) {
        Finish();
        return;
    }
    t = 0;
    SetEnabled(true);
}

void SlotEffectRaiseRT::Update() {
    pos = startPos + (endPos - startPos) * std::clamp(t, 0.0f, 1.0f);
    if (rt) rt->anchoredPosition = pos;
    t += Step(Duration);
    // The test is strict, so a frame at t = 1 is still drawn. A zero duration steps by 2 and
    // finishes in the first Update.
    if (t > 1) Finish();
}

void SlotEffectRaiseRT::Finish() {
    SetEnabled(false);
    if (rt) rt->anchoredPosition = endPos;
}

void SlotEffectRaiseRT::OnCloned(const engine::CloneMap& map) { rt = map.Remap(rt); }

// A show during a running pulse starts it over.
void SlotEffectScale::Go(bool _show, bool) {
    if (!_show) return;
    t = 0;
    scale = {1, 1, 1};
    SetEnabled(true);
}

void SlotEffectScale::Update() {
    const float s = AnimationCurve.Evaluate(t);
    transform().SetLocalScale({s, s, 1});
    t += Step(Duration);
    if (t > 1) Finish();
}

void SlotEffectScale::Finish() {
    SetEnabled(false);
    transform().SetLocalScale({1, 1, 1});
}

engine::Transform& SlotEffectScaleAndStay::Target() const { return rt ? rt->transform() : transform(); }

// The resting scale is taken once, while nothing is enlarged, and is what a deselection returns
// to.
void SlotEffectScaleAndStay::Initialize() {
    const engine::Vec3 s = Target().localScale();
    startScale = scale = origScale = {s.x, s.y};
}

void SlotEffectScaleAndStay::Go(bool _show, bool _immediately) {
    if (_show == shown) return;
    shown = _show;
    const engine::Vec3 s = Target().localScale();
    startScale = scale = {s.x, s.y};
    endScale = _show ? engine::Vec2{ScaleX, ScaleY} : origScale;
    if (_immediately) {
        Finish();
        return;
    }
    t = 0;
    SetEnabled(true);
}

void SlotEffectScaleAndStay::Update() {
    scale = startScale + (endScale - startScale) * std::clamp(t, 0.0f, 1.0f);
    Target().SetLocalScale({scale.x, scale.y, 0});
    t += Step(Duration);
    if (t > 1) Finish();
}

void SlotEffectScaleAndStay::Finish() {
    SetEnabled(false);
    Target().SetLocalScale({endScale.x, endScale.y, 0});
}

void SlotEffectScaleAndStay::OnCloned(const engine::CloneMap& map) { rt = map.Remap(rt); }
