#pragma once
// A unit's walk: moves it along x toward a destination at its moving speed on the in-game
// clock and calls back on arrival. In play it starts at half speed and speeds up frame by
// frame, may open with a small hop, lets heroes close up on the front-most one, and ends at
// once when the unit leaves the screen through an edge it watches.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "Scripts_BM/Variables/ATTACK_TYPE.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"
#include "Scripts_BM/Variables/FACING_DIRECTION_BM.h"
#include "engine/core/Math.h"

class Character_BM;

class CharacterWalk_BM : public AbstractCharacterScript {
public:
    engine::Vec3 ActualPos{};
    float TargetSpeed = 0.0f;  // kept at the start; nothing reads it
    float Destination = 0.0f;
    float InitialPosY = 0.0f;
    float JumpingDuration = 0.5f;
    float JumpingAngle = 0.0f;
    FACING_DIRECTION_BM WalkingDirection = FACING_DIRECTION_BM::Right;
    ::Character_BM* Character_BM = nullptr;
    bool DefaultFacingOnFinish = true;
    bool SpeedCorrection = false;  // the start-up ramp is under way
    bool Jumping = false;
    float NearingCoefInterval = 0.0f;
    float MotionAdjustSpeedCoef = 1.0f;
    float StayNearEachOtherCoef = 0.0f;
    float airshipWaitCoef = 0.0f;  // always 0

    void Initialize(CharacterControl* character) override;
    // Starts walking toward x; `callback` runs once, on arrival.
    void Go(float destinationX, bool defaultFacingOnFinish, bool jumpOnStart, std::function<void()> callback);
    // A new destination for the walk under way (the facing follows); no new callback.
    void UpdateDestination(float destinationX);
    void SetDestination(float destinationX) { UpdateDestination(destinationX); }
    // On only while Moving, or in Attack when the unit fights with a melee weapon.
    void SetState(CHARACTER_STATE_BM state, ATTACK_TYPE attackType);
    // The speed the walk moves at this frame (units per in-game second).
    float Speed() const;

    void Update() override;

private:
    void CloseUp(float dt);
    std::function<void()> callback_;
};
