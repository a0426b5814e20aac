/*
 * Combines scaling, fading and travel between two objects under one progress value. Init records
 * the text colours and puts the panel in its hidden state; each Go then refreshes the ends and
 * restarts t, and Update and Finish apply the steps through SetFadeScaleMove.
 */
#include "Scripts/UI/MenuFadeScaleMove.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void MenuFadeScaleMove::SetFadeScaleMove(float _t) {
    if (rt) rt->transform().SetLocalScale({scaleCurveX.Evaluate(_t), scaleCurveY.Evaluate(_t), 1});
    const float alpha = engine::Clamp01(_t);
    col.a = alpha;
    for (engine::Image* image : fadedImages)
        if (image) image->color = col;
    for (std::size_t i = 0; i < fadedTexts.size(); ++i) {
        engine::Text* text = fadedTexts[i];
        if (!text) continue;
        const engine::Color original = i < originalTextColors.size() ? originalTextColors[i] : text->color;
        text->color = original.WithAlpha(alpha);
    }
    // The ends are already swapped for a hide, so travel uses t while scale and alpha use _t,
    // which then runs from 1 down to 0.
    pos = startPos + (endPos - startPos) * engine::Clamp01(t);
    if (rt) rt->transform().SetPosition(pos);
}

void MenuFadeScaleMove::Init(MenuWindow* _menuWindow) {
    menuWindow = _menuWindow;
    // The ends are read before SetFadeScaleMove(0) below, which places the panel at startPos while
    // t is still 0.
    if (StartAtObject) startPos = StartAtObject->position();
    if (FinishAtObject) endPos = FinishAtObject->position();
    originalTextColors.clear();
    for (engine::Text* text : fadedTexts) originalTextColors.push_back(text ? text->color : engine::Color{});
    if (enabled()) SetEnabled(false);
    SetFadeScaleMove(0);
}

void MenuFadeScaleMove::Go(bool _show, bool _immediately, GeneralCallback _callback) {
    callback = std::move(_callback);
    showing = _show;
    // The ends are read on every Go: StartAtObject may have been pointed elsewhere since.
    engine::Transform* from = showing ? StartAtObject : FinishAtObject;
    engine::Transform* to = showing ? FinishAtObject : StartAtObject;
    // An end without an object keeps its former position.
    if (from) startPos = from->position();
    if (to) endPos = to->position();
    // A show must be transparent before its first Update; a hide simply carries on from what is on
    // the screen.
    if (showing) SetFadeScaleMove(0);
    t = 0;
    if (duration > 0 && !_immediately)
        SetEnabled(true);
    else
        Finish();
}

void MenuFadeScaleMove::Update() {
    t += duration > 0 ? engine::Time::deltaTime() / duration : 2.0f;
    if (t > 1)
        Finish();
    else
        SetFadeScaleMove(showing ? t : 1 - t);
}

void MenuFadeScaleMove::Finish() {
    // Must come before the callback: disabling afterwards would stop an effect the callback had
    // just started.
    SetEnabled(false);
    SetFadeScaleMove(showing ? 1 : 0);
    // A copy: the callback may start another effect, which replaces the stored one.
    const GeneralCallback done = callback;
    if (done) done();
}
