#pragma once
// Grows a window's panel out of one object's place and carries it to another's while fading
// its images and texts in; the reverse on a hide. Callers that want a window to grow out of a
// tapped slot point StartAtObject at the slot just before showing it.
// Idle (disabled) until Go; it disables itself again when the effect is over.

#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class MenuWindow;

class MenuFadeScaleMove : public engine::Component {
public:
    MenuFadeScaleMove() { SetEnabled(false); }

    engine::RectTransform* rt = nullptr;
    engine::Transform* StartAtObject = nullptr;   // the panel's world position when hidden
    engine::Transform* FinishAtObject = nullptr;  // and when shown
    std::vector<engine::Image*> fadedImages;
    std::vector<engine::Text*> fadedTexts;
    engine::AnimationCurve scaleCurveX;           // the panel's scale, by progress
    engine::AnimationCurve scaleCurveY;
    float duration = 0;                           // seconds of frame time; 0 snaps
    std::vector<engine::Color> originalTextColors;  // one per faded text, recorded by Init
    float t = 0;                                  // progress, 0 to 1
    bool showing = false;
    engine::Color col{1, 1, 1, 1};                // working colour of the images
    GeneralCallback callback;                     // replaced by every Go; the replaced one is never called
    engine::Vec3 startPos;                        // world positions
    engine::Vec3 pos;
    engine::Vec3 endPos;
    MenuWindow* menuWindow = nullptr;

    // Scale and fade at `_t`; the position follows the stored progress t, not `_t`.
    void SetFadeScaleMove(float _t);
    // The hidden state, before the window's first frame.
    void Init(MenuWindow* _menuWindow);
    void Go(bool _show, bool _immediately, GeneralCallback _callback);
    void Finish();

    void Update() override;
};
