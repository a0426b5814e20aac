#pragma once
// A unit's charge: rushes along +x for the charge clip's length, its speed shaped by the
// charge curve over the charge's course, then calls back once.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"

class Character_BM;

class CharacterCharge_BM : public AbstractCharacterScript {
public:
    // The speed over the charge's course (t in [0, 1]); full speed throughout unless the
    // unit's template gives it a shape.
    engine::AnimationCurve ChargeCurve = engine::AnimationCurve::Constant(1.0f);
    ::Character_BM* Character_BM = nullptr;
    float t = 0.0f;
    float BaseSpeed = 1.0f;
    float Duration = 0.0f;
    engine::Vec3 ActualPosition{};

    void Initialize(CharacterControl* character) override;
    // `duration` in clip seconds, shortened by the animation's speed; 0 becomes half a second.
    void Go(float duration, std::function<void()> callback);
    // No change of state stops a charge by itself (the unit switches it off when it must).
    void SetState(CHARACTER_STATE_BM) {}
    bool Running() const { return enabled(); }

    void Update() override;

private:
    std::function<void()> callback_;
};
