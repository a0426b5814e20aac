#pragma once
// Aiming the airship's tools. One pointer (`TargetAiming`) stands on the aiming line near the
// right edge of the view; each tool has its own `TargetAimButton`. Pressing the button and
// dragging moves the pointer sideways with the finger; letting go fires the tool's callback at
// the pointer. `AimingController` (published as `instance` at creation) shares the pointer.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Sprite;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine
class RectTransformMove;
class TutorialSequence;

using OnTargetAimFinished = std::function<void(engine::Vec3 targetPosition)>;

class TargetAiming : public engine::Component {
public:
    TargetAiming() { SetEnabled(false); }

    engine::SpriteRenderer* AimingSpriteRenderer = nullptr;
    engine::Transform* PointerTransform = nullptr;
    const engine::Sprite* AimingSprite = nullptr;  // while the player drags
    const engine::Sprite* IdleSprite = nullptr;    // while waiting for the player
    float PointerPosY = 0.5f;                      // the aiming line
    bool aimingControlled = false;
    bool aimingAvailable = false;
    float minDistFromOriginX = 0.0f, maxDistFromOriginX = 0.0f;
    float posOffsetX = 0.0f;
    engine::Vec3 pointerPos{};
    engine::Vec3 lastAimingPos{};  // stays at the origin; nothing reads it
    OnTargetAimFinished onFinishCallback;

    bool AimingControlled() const { return aimingControlled; }
    bool AimingAvailable() const { return aimingAvailable; }
    engine::Vec3 PointerPosition() const { return pointerPos; }

    void Initialize();
    void SetVisibility(const engine::Sprite* sprite);
    void RefreshForNewGame() {}
    void ActivateAiming(bool resetPositionOffset, OnTargetAimFinished callback);
    void SetPosition(float positionBaseX);
    void StartControlledAiming(float minDistFromOriginX, float maxDistFromOriginX);
    void PauseAiming();
    void StopAiming(bool disableAiming);
    void Update() override;

    // The world x under the player's pointer, through the game camera.
    static float PointerWorldX();
};

class TargetAimButton : public engine::Component {
public:
    RectTransformMove* ButtonTransformMove = nullptr;
    // Offered after the button has slid in; the tutorial binds it.
    TutorialSequence* TutorialSequenceAiming01 = nullptr;
    // The tutorial's hook: called with the aiming sequence once the button is in; when unset
    // nothing is offered.
    std::function<void(TutorialSequence* sequence)> ShowTutorialSequence;
    engine::Image* ButtonImage = nullptr;
    engine::Text* ButtonText = nullptr;   // optional
    engine::Button* ButtonEventTrigger = nullptr;  // takes the press while interactable
    engine::Color buttonTextColorNormal{1, 1, 1, 1};
    engine::Color buttonTextColorDisabled{1, 1, 1, 0.5f};
    engine::Color disabledTint{0.45f, 0.45f, 0.45f, 1.0f};  // the picture while greyed out
    // Left from an aim that measured from the shooter; the button does not use them.
    engine::Transform* projectileOrigin = nullptr;
    float minDistFromOriginX = 0.0f, maxDistFromOriginX = 0.0f;
    OnTargetAimFinished onFinishCallback;
    bool isShown = false;

    bool Shown() const { return isShown; }
    bool Interactable() const;

    void Initialize();
    void SetButtonState(bool visible, bool interactable);
    void Show(const engine::Sprite* buttonImage, bool catchPlasticsOnly, OnTargetAimFinished callback);
    void ShowFinished();
    void Hide();
    void OnPointerDown();
};

class AimingController : public engine::Component {
public:
    static inline AimingController* instance = nullptr;

    TargetAiming* AimingScript = nullptr;
    OnTargetAimFinished onFinishCallback;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    void RefreshForNewGame();
    void ActivateAiming(bool resetPositionOffset, OnTargetAimFinished callback);
    void StartControlledAiming();
    void AimingFinished(engine::Vec3 targetPos);
    void StopAiming(bool disableAiming);

    static void ResetStatics() { instance = nullptr; }
};
