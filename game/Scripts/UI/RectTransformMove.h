#pragma once
// Slides a screen element in a straight line between its hidden place (`From`) and its shown
// place (`To`), then calls back. Panels and buttons everywhere move in and out with it; a
// button it carries can be tapped only once it has arrived in its shown place.
// Idle (disabled) until Go; it disables itself again when the move is over.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class RectTransformMove : public engine::Component {
public:
    RectTransformMove() { SetEnabled(false); }

    engine::RectTransform* rt = nullptr;
    engine::Button* Button = nullptr;  // optional; locked while the element is away
    engine::Vec2 From;                 // anchored position when hidden
    engine::Vec2 To;                   // anchored position when shown
    float Duration = 0.3f;             // seconds of frame time
    bool showing = false;
    GeneralCallback callback;          // replaced by every move; the replaced one is never called
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    float t = 0;                       // progress, 0 to 1

    // Places the element at From and locks its button.
    void Awake() override;

    // Towards To (showing) or From; a hide locks the button at once. With `_immediately`
    // the move finishes within the call.
    void Go(bool _showing, bool _immediately, GeneralCallback _callback);
    // From `_startPos` to `_endPos`, counted as showing.
    void GoCustom(engine::Vec2 _startPos, engine::Vec2 _endPos, bool _immediately, GeneralCallback _callback);
    // The last move again, from its start.
    void GoAction();
    // Stops at endPos, unlocks the button after a showing move and calls back.
    void Finish();

    // The frame on which t reaches 1 places the element at the end; the next one finishes.
    void Update() override;

private:
    void Begin(bool _immediately, GeneralCallback _callback);
};
