/*
 * Runs target aiming from a button press to the release that picks a position. The button's Show
 * ends in ShowFinished, which arms the pointer through the controller; pressing the button then
 * makes the pointer follow the input. Update notices the release and calls back into the
 * controller, which pauses the pointer before telling the caller. Positions are kept as an offset
 * from a moving base: the right screen edge while idle, the input position while dragging.
 */
#include "Scripts_BM/Aiming/Aiming.h"

#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"

namespace {
// In world units: with the right edge at x = 10 the idle pointer stands at 7.5.
constexpr float IdleOffsetFromRightEdge = 2.5f;
}

// --- pointer ---------------------------------------------------------------------------

float TargetAiming::PointerWorldX() {
    // Converts the horizontal screen position to world space, measured from the screen centre.
    // With a width of 1920, 100 pixels per unit, the camera at x = 5 and input at 1160, the result
    // is 5 + 200 / 100 = 7. Without a camera or a positive scale it returns 0, which also avoids
    // dividing by zero.
    const engine::Camera* camera = Globals::GameCamera;
    const engine::Vec2 screen = engine::Backend::Current().screenSize();
    const float ppu = camera ? camera->PixelsPerUnit(screen.y) : 0.0f;
    if (ppu <= 0.0f) return 0.0f;
    return camera->transform().position().x + (engine::PointerDispatch::Position().x - screen.x * 0.5f) / ppu;
}

void TargetAiming::Initialize() {
    SetVisibility(nullptr);
    pointerPos.y = PointerPosY;
    pointerPos.z = 0.0f;
}

void TargetAiming::SetVisibility(const engine::Sprite* sprite) {
    if (!AimingSpriteRenderer) return;
    AimingSpriteRenderer->sprite = sprite;
    AimingSpriteRenderer->visible = sprite != nullptr;
}

void TargetAiming::SetPosition(float positionBaseX) {
    pointerPos.x = positionBaseX - posOffsetX;
    pointerPos.y = PointerPosY;
    if (PointerTransform) PointerTransform->SetPosition(pointerPos);
}

void TargetAiming::ActivateAiming(bool, OnTargetAimFinished callback) {
    onFinishCallback = std::move(callback);
    aimingControlled = false;
    // The offset must be set before SetPosition, which subtracts it from the edge.
    posOffsetX = IdleOffsetFromRightEdge;
    SetPosition(Globals_BM::ScreenEdgeRightX());
    SetVisibility(IdleSprite);
    SetEnabled(true);
}

void TargetAiming::StartControlledAiming(float minDist, float maxDist) {
    aimingControlled = true;
    minDistFromOriginX = minDist;
    maxDistFromOriginX = maxDist;
    // Remembers the gap between input and pointer so the pointer does not jump when grabbed.
    // Pointer 7.5 and input 8 give 0.5; moving the input to 6 then puts the pointer at 5.5.
    posOffsetX = PointerWorldX() - pointerPos.x;
    SetVisibility(AimingSprite);
}

void TargetAiming::Update() {
    if (!aimingControlled) {
        // Recomputed each update, so an idle pointer keeps its distance from the edge when the
        // view moves.
        SetPosition(Globals_BM::ScreenEdgeRightX());
        return;
    }
    SetPosition(PointerWorldX());
    // This holds on every update while controlled and released, so the callback has to end
    // controlled mode to be called once. AimingController does that through PauseAiming.
    if (!engine::PointerDispatch::Held() && onFinishCallback) {
        // A copy: the callback may re-arm aiming with a new one.
        OnTargetAimFinished done = onFinishCallback;
        done(pointerPos);
    }
}

void TargetAiming::PauseAiming() {
    aimingControlled = false;
    // Re-expresses the release point relative to the edge, because Update now uses that base. Edge
    // 10 and pointer 5.5 give 4.5, which puts the pointer back at 5.5.
    posOffsetX = Globals_BM::ScreenEdgeRightX() - pointerPos.x;
    SetVisibility(nullptr);
}

void TargetAiming::StopAiming(bool disableAiming) {
    aimingControlled = false;
    if (disableAiming) {
        SetEnabled(false);
        aimingAvailable = false;
        SetVisibility(nullptr);
    } else {
        SetVisibility(IdleSprite);
    }
    // Takes the transform's actual position when there is one, so later idle updates continue from
    // where the pointer stands.
    const float x = PointerTransform ? PointerTransform->position().x : pointerPos.x;
    posOffsetX = Globals_BM::ScreenEdgeRightX() - x;
}

// --- button ----------------------------------------------------------------------------

bool TargetAimButton::Interactable() const { return ButtonEventTrigger && ButtonEventTrigger->interactable; }

void TargetAimButton::Initialize() {
    SetButtonState(false, false);
    if (ButtonText) {
        buttonTextColorNormal = ButtonText->color;
        buttonTextColorDisabled = ButtonText->color;
        buttonTextColorDisabled.a = 0.5f;
    }
}

// Visibility and interactability are separate: a pressed button stays on screen in its disabled
// colours.
void TargetAimButton::SetButtonState(bool visible, bool interactable) {
    if (ButtonEventTrigger) ButtonEventTrigger->interactable = interactable;
    if (ButtonImage) {
        ButtonImage->color = interactable ? engine::Color{1, 1, 1, 1} : disabledTint;
        ButtonImage->SetEnabled(visible);
    }
    if (ButtonText) {
        ButtonText->color = interactable ? buttonTextColorNormal : buttonTextColorDisabled;
        ButtonText->SetEnabled(visible);
    }
}

void TargetAimButton::Show(const engine::Sprite* buttonImage, bool, OnTargetAimFinished callback) {
    onFinishCallback = std::move(callback);
    SetButtonState(false, false);
    if (ButtonImage) ButtonImage->sprite = buttonImage;
    // The refresh comes before the slide-in, and so before ShowFinished arms aiming.
    if (AimingController::instance) AimingController::instance->RefreshForNewGame();
    if (ButtonTransformMove)
        ButtonTransformMove->Go(true, false, [this] { ShowFinished(); });
    else
        ShowFinished();
}

void TargetAimButton::ShowFinished() {
    isShown = true;
    SetButtonState(true, true);
    if (AimingController::instance) AimingController::instance->ActivateAiming(true, onFinishCallback);
    if (TutorialSequenceAiming01 && ShowTutorialSequence) ShowTutorialSequence(TutorialSequenceAiming01);
}

void TargetAimButton::Hide() {
    // Makes a repeated Hide harmless: aiming is not stopped again and the slide-out does not
    // restart.
    if (!isShown) return;
    isShown = false;
    SetButtonState(false, false);
    if (AimingController::instance) AimingController::instance->StopAiming(true);
    if (ButtonTransformMove) ButtonTransformMove->Go(false, false, nullptr);
}

void TargetAimButton::OnPointerDown() {
    // Blocks a second press during the drag; the next ShowFinished makes the button interactable
    // again.
    SetButtonState(true, false);
    if (AimingController::instance) AimingController::instance->StartControlledAiming();
}

// --- controller ------------------------------------------------------------------------

void AimingController::Initialize() {
    if (AimingScript) AimingScript->Initialize();
}

void AimingController::RefreshForNewGame() {
    if (AimingScript) AimingScript->RefreshForNewGame();
}

void AimingController::ActivateAiming(bool resetPositionOffset, OnTargetAimFinished callback) {
    onFinishCallback = std::move(callback);
    // The pointer gets the controller's own callback while the caller's is stored here, so
    // AimingFinished can pause before passing the position on.
    if (AimingScript)
        AimingScript->ActivateAiming(resetPositionOffset, [this](engine::Vec3 p) { AimingFinished(p); });
}

void AimingController::StartControlledAiming() {
    if (AimingScript) AimingScript->StartControlledAiming(1.0f, 5.0f);
}

void AimingController::AimingFinished(engine::Vec3 targetPos) {
    // Pausing must come first: a callback that arms aiming again would otherwise have its fresh
    // state undone. The callback is copied because re-arming replaces the stored one while it is
    // still running.
    if (AimingScript) AimingScript->PauseAiming();
    OnTargetAimFinished done = onFinishCallback;
    if (done) done(targetPos);
}

void AimingController::StopAiming(bool disableAiming) {
    if (AimingScript) AimingScript->StopAiming(disableAiming);
}
