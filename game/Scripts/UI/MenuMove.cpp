/*
 * Slides a panel by curves between a window's two positions, swapping the ends for a hide and
 * calling back on arrival.
 */
#include "Scripts/UI/MenuMove.h"

#include "Scripts/UI/MenuWindow.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

void MenuMove::Go(MenuWindow* _menuWindow, bool _showing, GeneralCallback _callback) {
    callback = std::move(_callback);
    showing = _showing;
    // Without a window the ends of the previous move are used again.
    if (_menuWindow) {
        startPos = showing ? _menuWindow->PositionHidden : _menuWindow->PositionShown;
        endPos = showing ? _menuWindow->PositionShown : _menuWindow->PositionHidden;
    }
    t = 0;
    posCoef = endPos - startPos;
    SetEnabled(true);
}

void MenuMove::Update() {
    if (t >= 1) {
        if (rt) rt->anchoredPosition = endPos;
        SetEnabled(false);
        // A copy: the callback may start another move, which replaces the stored one.
        const GeneralCallback done = callback;
        if (done) done();
        return;
    }
    // A zero duration jumps to the end.
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 1.0f;
    if (!rt) return;
    // A hide measures back from its end so that the curves replay in reverse. Going from 100 to 0,
    // posCoef is -100; at t = 0.25 a straight curve gives 0.75, so x is 0 + 75 = 75.
    if (showing)
        rt->anchoredPosition = {startPos.x + PosCurveX.Evaluate(t) * posCoef.x,
                                startPos.y + PosCurveY.Evaluate(t) * posCoef.y};
    else
        rt->anchoredPosition = {endPos.x - PosCurveX.Evaluate(1 - t) * posCoef.x,
                                endPos.y - PosCurveY.Evaluate(1 - t) * posCoef.y};
}
