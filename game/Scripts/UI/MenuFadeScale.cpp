/*
 * Scales and fades a panel by one progress value, which Update runs from 0 to 1 on a show and from
 * 1 to 0 on a hide.
 */
#include "Scripts/UI/MenuFadeScale.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void MenuFadeScale::SetFadeScale(float _t) {
    if (rt) rt->transform().SetLocalScale({scaleCurveX.Evaluate(_t), scaleCurveY.Evaluate(_t), 1});
    col.a = engine::Clamp01(_t);
    for (engine::Image* image : fadedImages) {
        if (!image) continue;
        image->color = col;
        image->SetEnabled(col.a != 0);
    }
}

void MenuFadeScale::Init() {
    if (enabled()) SetEnabled(false);
    SetFadeScale(0);
}

void MenuFadeScale::Go(bool _show, bool _immediately, GeneralCallback _callback) {
    showing = _show;
    callback = std::move(_callback);
    // Each Go starts from a full end state, so a call in the middle of a fade jumps there first.
    SetFadeScale(showing ? 0 : 1);
    t = 0;
    if (duration > 0 && !_immediately)
        SetEnabled(true);
    else
        Finish();
}

void MenuFadeScale::Update() {
    // With a duration of 0.5 and a frame of 0.1, t gains 0.2; the first step of a hide then draws
    // progress 0.8.
    t += duration > 0 ? engine::Time::deltaTime() / duration : 2.0f;
    if (t > 1)
        Finish();
    else
        SetFadeScale(showing ? t : 1 - t);
}

void MenuFadeScale::Finish() {
    SetEnabled(false);
    SetFadeScale(showing ? 1 : 0);
    // A copy: the callback may start another fade, which replaces the stored one.
    const GeneralCallback done = callback;
    if (done) done();
}
