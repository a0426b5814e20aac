/*
 * Drives a window's slide and fade from one progress value. Go picks the two ends and resets t,
 * Update advances t by the frame's share of Duration, and SetFadeMove applies it; Finish sets the
 * final alpha and calls back.
 */
#include "Scripts/UI/MenuFadeMove.h"

#include "Scripts/UI/MenuWindow.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void MenuFadeMove::SetFadeMove(float _t) {
    const float alpha = engine::Clamp01(_t);
    for (engine::Image* image : fadedImages)
        if (image) image->color = col.WithAlpha(alpha);
    for (std::size_t i = 0; i < fadedTexts.size(); ++i) {
        engine::Text* text = fadedTexts[i];
        if (!text) continue;
        // A text beyond the recorded list falls back on its present colour; only the alpha is
        // replaced, so its hue survives repeated fades.
        const engine::Color recorded = i < textColors.size() ? textColors[i] : text->color;
        col = recorded.WithAlpha(alpha);
        text->color = col;
    }
    // Go has already swapped the ends for a hide, so the position runs forward with t while the
    // fade runs backward. A quarter into a hide, alpha is 0.75 and the panel is a quarter of the
    // way to hidden.
    pos = startPos + (endPos - startPos) * engine::Clamp01(t);
    if (rt) rt->anchoredPosition = pos.xy();
}

void MenuFadeMove::Init(MenuWindow* _menuWindow) {
    menuWindow = _menuWindow;
    textColors.clear();
    for (engine::Text* text : fadedTexts) textColors.push_back(text ? text->color : engine::Color{});
    if (enabled()) SetEnabled(false);
    SetFadeMove(0);
}

void MenuFadeMove::Go(bool _show, bool _immediately, GeneralCallback _callback) {
    callback = std::move(_callback);
    showing = _show;
    if (menuWindow) {
        const engine::Vec2 from = showing ? menuWindow->PositionHidden : menuWindow->PositionShown;
        const engine::Vec2 to = showing ? menuWindow->PositionShown : menuWindow->PositionHidden;
        startPos = {from.x, from.y, 0};
        endPos = {to.x, to.y, 0};
    }
    // Transparent at once; the position still follows the previous progress until t is reset.
    if (showing) SetFadeMove(0);
    t = 0;
    if (Duration > 0 && !_immediately)
        SetEnabled(true);
    else
        Finish();
}

void MenuFadeMove::Update() {
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 2.0f;
    if (t > 1)
        Finish();
    else
        SetFadeMove(showing ? t : 1 - t);
}

void MenuFadeMove::Finish() {
    // Disabled before the callback, so an effect started from the callback stays enabled.
    SetEnabled(false);
    SetFadeMove(showing ? 1 : 0);
    // A copy: the callback may start another effect, which replaces the stored one.
    const GeneralCallback done = callback;
    if (done) done();
}
