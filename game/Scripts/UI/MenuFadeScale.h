#pragma once
// Grows a window's panel out of nothing while fading its images in, and the reverse on a
// hide. The bubble dialog drives it directly too, snapping it with `_immediately`.
// Idle (disabled) until Go; it disables itself again when the fade is over.

#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class MenuFadeScale : public engine::Component {
public:
    MenuFadeScale() { SetEnabled(false); }

    engine::RectTransform* rt = nullptr;
    std::vector<engine::Image*> fadedImages;
    engine::AnimationCurve scaleCurveX;  // the panel's scale, by progress
    engine::AnimationCurve scaleCurveY;
    float duration = 0;                  // seconds of frame time; 0 snaps
    float t = 0;                         // progress, 0 to 1
    bool showing = false;
    engine::Color col{1, 1, 1, 1};       // working colour of the images; only its alpha changes
    GeneralCallback callback;            // replaced by every Go; the replaced one is never called

    // Puts the panel and images at progress `_t`; an image is on exactly when it is not
    // fully transparent.
    void SetFadeScale(float _t);
    // The hidden state, before the window's first frame.
    void Init();
    void Go(bool _show, bool _immediately, GeneralCallback _callback);
    void Finish();

    void Update() override;
};
