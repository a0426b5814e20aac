#pragma once
// Slides a window's panel between its hidden and shown positions along two curves, one per
// axis, giving the share of the way covered. A hide plays the same curves backwards.
// Idle (disabled) until Go; it disables itself again when the move is over.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class RectTransform; }
class MenuWindow;

class MenuMove : public engine::Component {
public:
    MenuMove() { SetEnabled(false); }

    engine::RectTransform* rt = nullptr;
    float Duration = 0.3f;             // seconds of frame time
    engine::AnimationCurve PosCurveX;  // share of the way covered on x, by progress
    engine::AnimationCurve PosCurveY;
    bool showing = false;
    GeneralCallback callback;          // replaced by every Go; the replaced one is never called
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    engine::Vec2 posCoef{1, 1};        // endPos - startPos, set by every Go
    float t = 0;                       // progress, 0 to 1

    // Starts moving the panel towards the window's shown (or hidden) position.
    void Go(MenuWindow* _menuWindow, bool _showing, GeneralCallback _callback);

    // The frame on which t reaches 1 still places by the curves; the next one snaps to
    // endPos and calls back.
    void Update() override;
};
