/*
 * Steps a unit along x each frame until it passes its destination or leaves the screen through a
 * watched edge. Go stores the callback and sets the direction, the start-up ramp and the hop;
 * Update then combines ramp and formation boost into one speed coefficient, moves the unit and
 * tests for the end. The script works only while enabled, which the unit's state decides through
 * SetState, so a change of state can stop a walk without its callback.
 */
#include "Scripts_BM/Characters/Attached/CharacterWalk_BM.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"


void CharacterWalk_BM::Initialize(CharacterControl* character) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
    SetEnabled(false);
}

void CharacterWalk_BM::Go(float destinationX, bool defaultFacingOnFinish, bool jumpOnStart, std::function<void()> callback) {
    callback_ = std::move(callback);
    DefaultFacingOnFinish = defaultFacingOnFinish;
    UpdateDestination(destinationX);
    if (Globals::ActualGameState == GAME_STATE::GAME_ON) {
        MotionAdjustSpeedCoef = Character_BM::ConfigOf(Character_BM).StartSpeedCoef;
        // A configured start of 1 or more needs no ramp, so the correction stays off.
        SpeedCorrection = MotionAdjustSpeedCoef < 1.0f;
    } else {
        MotionAdjustSpeedCoef = 1.0f;
        SpeedCorrection = false;
    }
    StayNearEachOtherCoef = 0.0f;
    airshipWaitCoef = 0.0f;
    TargetSpeed = Speed();
    Jumping = jumpOnStart;
    if (jumpOnStart) {
        JumpingDuration = 0.5f;
        InitialPosY = Character_BM ? Character_BM->transform().position().y : 0.0f;
        JumpingAngle = 0.0f;
    }
    SetEnabled(true);
}

void CharacterWalk_BM::UpdateDestination(float destinationX) {
    Destination = destinationX;
    if (!Character_BM) return;
    ActualPos = Character_BM->transform().position();
    // A destination equal to the present x counts as Left; the first step of any length then
    // passes it and ends the walk.
    WalkingDirection = destinationX > ActualPos.x ? FACING_DIRECTION_BM::Right : FACING_DIRECTION_BM::Left;
    Character_BM->SetFacingDirection(WalkingDirection);
}

void CharacterWalk_BM::SetState(CHARACTER_STATE_BM state, ATTACK_TYPE attackType) {
    SetEnabled(state == CHARACTER_STATE_BM::Moving ||
               (state == CHARACTER_STATE_BM::Attack && attackType == ATTACK_TYPE::MELEE));
}

float CharacterWalk_BM::Speed() const {
    if (!Character_BM) return 0.0f;
    if (Character_BM->CharacterStats) return Character_BM->CharacterStats->MovingSpeed();
    return Character_BM::ConfigOf(Character_BM).BaseWalkSpeedGame;
}

// Gives a hero lagging behind the front-most one extra speed, re-measured only after more than
// half an in-game second. With an offset of -2 the wanted gap is 2: a lag of 2.5 adds 0.25, while
// a lag of 3 would add 0.5 and is capped at 0.4. A hero with a positive offset gets no boost.
void CharacterWalk_BM::CloseUp(float dt) {
    NearingCoefInterval += dt;
    const ::Character_BM* front = Globals_BM::FrontMostPlayer;
    if (!front || NearingCoefInterval <= 0.5f) return;
    // The old boost is cleared first, so a hero that has caught up or become the front-most drops
    // back to normal speed.
    StayNearEachOtherCoef = 0.0f;
    NearingCoefInterval = 0.0f;
    if (front == Character_BM) return;
    const float offset = Character_BM->PositionOffset().x;
    const float wanted = offset == 0.0f ? 0.001f : -offset;
    const float lag = front->transform().position().x - ActualPos.x;
    if (lag > wanted && wanted > 0.0f && lag > 0.0f) StayNearEachOtherCoef = std::min(0.4f, std::fabs(lag - wanted) * 0.5f);
}

void CharacterWalk_BM::Update() {
    if (!Character_BM || Character_BM->Paused()) return;
    const float dt = ActionClock().DeltaTime();
    ActualPos = Character_BM->transform().position();
    const CharacterConfig_BM& config = Character_BM::ConfigOf(Character_BM);

    // The start-up ramp counts frames, whatever the frame time.
    if (SpeedCorrection) {
        // A start of 0.5 with a step of 0.2 gives 0.7, 0.9 and 1.1 on successive frames; the next
        // frame settles on exactly 1 and ends the ramp.
        if (MotionAdjustSpeedCoef < 1.0f) {
            MotionAdjustSpeedCoef += config.SpeedUpCoef;
        } else {
            MotionAdjustSpeedCoef = 1.0f;
            SpeedCorrection = false;
        }
    }

    if (Jumping) {
        // The angle runs from 0 to pi over JumpingDuration, so the hop rises one unit at its
        // middle. Past pi the sine turns negative, hence the reset to the starting height below.
        ActualPos.y = InitialPosY + std::sin(JumpingAngle);
        JumpingAngle += dt * std::numbers::pi_v<float> / JumpingDuration;
        if (JumpingAngle > std::numbers::pi_v<float>) {
            Jumping = false;
            ActualPos.y = InitialPosY;
        }
    }

    const GAME_STATE game = Globals::ActualGameState;
    if ((game == GAME_STATE::GAME_ON || game == GAME_STATE::LEVEL_FINISHED) && config.KeepCompact) CloseUp(dt);

    if (Character_BM->CharacterStats)
        Character_BM->CharacterStats->AdjustSpeed(
            -1.0f, -1.0f, std::max(0.0f, MotionAdjustSpeedCoef + StayNearEachOtherCoef + airshipWaitCoef), -1.0f);

    const float step = dt * Speed();
    bool ended = false;
    if (WalkingDirection == FACING_DIRECTION_BM::Right) {
        ActualPos.x += step;
        // The test is strict: a unit landing exactly on the destination takes one more step before
        // it ends.
        ended = ActualPos.x > Destination;
    } else {
        ActualPos.x -= step;
        ended = ActualPos.x < Destination;
    }
    if (!ended) {
        // The one-unit margin lets the unit go past the edge before the walk ends.
        const bool leftGone = ActualPos.x < Globals_BM::ScreenEdgeLeftX() - 1.0f;
        const bool rightGone = ActualPos.x > Globals_BM::ScreenEdgeRightX() + 1.0f;
        switch (Character_BM->OutOfScreenCheck) {
            case OUT_OF_SCREEN_CHECK::LEFT: ended = leftGone; break;
            case OUT_OF_SCREEN_CHECK::RIGHT: ended = rightGone; break;
            case OUT_OF_SCREEN_CHECK::BOTH: ended = leftGone || rightGone; break;
            default: break;
        }
    }
    if (!ended) {
        Character_BM->transform().SetPosition(ActualPos);
        return;
    }

    // A melee unit walks on while it strikes; only a walk in Moving ends in its callback,
    // so an arrival never cuts a swing short.
    const bool walking = Character_BM->ActualState() == CHARACTER_STATE_BM::Moving;
    SetEnabled(false);
    // Both endings land exactly on the destination: an overshoot is taken back, and a walk ended
    // at a screen edge covers the rest in one jump.
    ActualPos.x = Destination;
    Character_BM->transform().SetPosition(ActualPos);
    if (DefaultFacingOnFinish) Character_BM->SetFacingDirection(Character_BM->DefaultFacingDirection);
    if (walking && callback_) {
        // Moved out before the call, because the callback may start another walk, whose new
        // callback must not be wiped.
        auto callback = std::move(callback_);
        callback_ = nullptr;
        callback();
    }
}
