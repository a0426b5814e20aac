/*
 * Moves the unit by adding up speed over time: Go takes the start position and base speed once,
 * and Update advances its own ActualPosition and copies it to the transform. The transform is not
 * read again during the charge, so other moves of the unit are overwritten.
 */
#include "Scripts_BM/Characters/Attached/CharacterCharge_BM.h"

#include <cmath>

#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "engine/core/Transform.h"

void CharacterCharge_BM::Initialize(CharacterControl* character) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
    SetEnabled(false);
}

void CharacterCharge_BM::Go(float duration, std::function<void()> callback) {
    const CharacterAnimation_BM* animation = Character_BM ? Character_BM->CharacterAnimation : nullptr;
    const float animationSpeed = animation ? animation->actualAnimationSpeed : 1.0f;
    // A 1.2 s clip at animation speed 2 gives a 0.6 s charge.
    Duration = duration / animationSpeed;
    // A frozen player (speed 0) would give an endless or undefined charge.
    if (Duration == 0.0f || !std::isfinite(Duration)) Duration = 0.5f;
    BaseSpeed = ::Character_BM::ConfigOf(Character_BM).ChargeStrenth;
    if (Character_BM) ActualPosition = Character_BM->transform().position();
    t = 0.0f;
    callback_ = std::move(callback);
    SetEnabled(true);
}

void CharacterCharge_BM::Update() {
    const float dt = ActionClock().DeltaTime();
    ActualPosition.x += BaseSpeed * dt * ChargeCurve.Evaluate(t);
    // t is the share of the charge already run: with Duration 0.5 and dt 0.1, each step adds 0.2.
    t += dt / Duration;
    // The step that passes 1 ends the charge without writing its position, so the unit stays where
    // the step before put it.
    if (t > 1.0f) {
        SetEnabled(false);
        CallOnce(callback_);
        return;
    }
    if (Character_BM) Character_BM->transform().SetPosition(ActualPosition);
}
