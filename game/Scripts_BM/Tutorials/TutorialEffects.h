#pragma once
// The tutorial's three shared effects: the tapping hand that presses over the target, the
// highlight that travels to the target, and the circle that closes in on it. All three count
// on the plain frame time, so they run while a battle is stopped.
//
// Positions are points on the screen in pixels from its lower-left corner: each effect's
// object is anchored at its canvas's lower-left corner and placed by its anchored position.

#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

// The anchored position of a screen element, as a point.
engine::Vec3 ScreenPositionOf(const engine::RectTransform* rt);
void PlaceOnScreen(engine::RectTransform* rt, engine::Vec3 position);

class TappingEffect_BM : public engine::Component {
public:
    engine::RectTransform* rt = nullptr;               // the effect's own place
    engine::Transform* ScaledTransform = nullptr;      // the part pressed down
    engine::Image* TapHandImage = nullptr;
    engine::Image* TapEffectImage = nullptr;           // the glow under the finger
    engine::Vec3 ScaleTo{0.8f, 0.8f, 1};
    float Duration = 0.2f;
    float t = 0;
    int phase = 1;

    TappingEffect_BM() { SetEnabled(false); }
    void Initialize();
    void Go(engine::Vec3 position);
    void Hide();
    void Update() override;
};

class TutorialMoveEffect_BM : public engine::Component {
public:
    engine::RectTransform* MovedTransform = nullptr;  // whose position is the start
    float Duration = 0.2f;
    engine::Vec3 Pos, StartPos, TargetPos;
    float t = 0;
    bool Immediately = false;
    GeneralCallback Callback;

    TutorialMoveEffect_BM() { SetEnabled(false); }
    void Go(engine::Vec3 targetPosition, bool immediately, GeneralCallback callback);
    void Update() override;
};

class TutorialScaleEffect_BM : public engine::Component {
public:
    engine::Transform* ScaledTransform = nullptr;
    engine::Image* ScaleEffectImage = nullptr;         // the circle
    std::vector<engine::Image*> OtherBlockers;         // catch the taps outside the circle
    engine::Vec3 ScaleFrom{6, 6, 1};                   // open
    engine::Vec3 ScaleTo{1, 1, 1};                     // closed on the target
    float Duration = 0.2f;
    engine::Vec3 StartScale, EndScale;
    GeneralCallback Callback;
    float t = 0;
    bool Show = false;

    TutorialScaleEffect_BM() { SetEnabled(false); }
    void Initialize();
    void Go(bool show, GeneralCallback callback);
    void Hide();
    void Update() override;
};

// The dimmed screen with a hole where the circle is: four dim bands around the hole and a dim
// square with a round window in it, following the highlight and the circle's scale each
// frame. While the circle is away the bands meet and dim the whole screen. The taps are caught
// by the fader itself; the bands and the window only draw.
class TutorialCutOut_BM : public engine::Component {
public:
    engine::RectTransform* Highlight = nullptr;  // its place is the hole's centre
    engine::Transform* Circle = nullptr;         // its scale is the hole's
    engine::Image* Ring = nullptr;               // the hole is open while the ring shows
    float HoleSize = 124;                        // the hole's width at the circle's scale 1, in pixels
    engine::RectTransform* Top = nullptr;
    engine::RectTransform* Bottom = nullptr;
    engine::RectTransform* Left = nullptr;
    engine::RectTransform* Right = nullptr;
    engine::RectTransform* Hole = nullptr;       // the round window
    engine::Image* HoleImage = nullptr;

    // The hole's width now: 0 while the circle is away.
    float HoleWidth() const;
    void LateUpdate() override;
};
