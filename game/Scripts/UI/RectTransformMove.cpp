/*
 * Moves an element between two points by per-frame progress. Both ways of starting set the end
 * points and share Begin, which either finishes on the spot or enables the updates; every move
 * ends in Finish, which places the element, unlocks the button if showing and calls back.
 */
#include "Scripts/UI/RectTransformMove.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void RectTransformMove::Awake() {
    if (rt) rt->anchoredPosition = From;
    if (Button) Button->interactable = false;
}

void RectTransformMove::Go(bool _showing, bool _immediately, GeneralCallback _callback) {
    showing = _showing;
    startPos = showing ? From : To;
    endPos = showing ? To : From;
    // Locked from the start of the hide, so the button takes no taps while it slides away.
    if (!showing && Button) Button->interactable = false;
    Begin(_immediately, std::move(_callback));
}

void RectTransformMove::GoCustom(engine::Vec2 _startPos, engine::Vec2 _endPos, bool _immediately,
                                 GeneralCallback _callback) {
    // Counts as showing whatever the direction, so Finish unlocks the button at the end.
    showing = true;
    startPos = _startPos;
    endPos = _endPos;
    Begin(_immediately, std::move(_callback));
}

void RectTransformMove::Begin(bool _immediately, GeneralCallback _callback) {
    callback = std::move(_callback);
    if (_immediately) {
        Finish();
        return;
    }
    t = 0;
    SetEnabled(true);
}

void RectTransformMove::GoAction() {
    t = 0;
    SetEnabled(true);
}

void RectTransformMove::Finish() {
    SetEnabled(false);
    // An immediate move never passes through Update, so the end position has to be set here.
    if (rt) rt->anchoredPosition = endPos;
    if (showing && Button) Button->interactable = true;
    // A copy: the callback may start another move, which replaces the stored one.
    const GeneralCallback done = callback;
    if (done) done();
}

void RectTransformMove::Update() {
    if (t >= 1) {
        Finish();
        return;
    }
    // A zero duration jumps to the end.
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 1.0f;
    // The last step may overshoot, such as 0.9 + 0.2 = 1.1; the clamp stops the element at its
    // end.
    if (rt) rt->anchoredPosition = startPos + (endPos - startPos) * std::clamp(t, 0.0f, 1.0f);
}
