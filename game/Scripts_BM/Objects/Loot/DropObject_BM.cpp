/*
 * Simulates one drop with a direction vector it changes by hand instead of a physics body. Drop
 * draws the random angle, spin, speed and delay and enables the component. Update then goes
 * through waiting, flying, lying and reporting, one branch a frame. The side is shared by all
 * drops and flips on each call of Drop.
 */
#include "Scripts_BM/Objects/Loot/DropObject_BM.h"

#include <cmath>
#include <numbers>

#include "Scripts/SharedAssets/CustomTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

void DropObject_BM::Drop(const ProcessedIndexedItem*, engine::Vec3 startingPos, GeneralCallback callback) {
    Callback = std::move(callback);
    ActualPos = startingPos;
    engine::Random& random = engine::Random::Global();
    const float a = random.Range(AngleFrom, AngleTo) * dropDirection;
    const float s = random.Range(RotateSpeedMin, RotateSpeedMax);
    RotationVector = {0, 0, dropDirection < 0 ? -s : s};
    dropDirection = -dropDirection;
    ActualSpeed = Speed + random.Range(-SpeedRandomCoef, SpeedRandomCoef);
    // Straight up, longer the further the angle is below AngleTo, then turned by a degrees
    // (a positive angle leans it to the left).
    const float length = 1 + (AngleTo - a) * 0.01f;
    // With a at 20 and AngleTo at 30 the length is 1.1, which gives a direction of about (-0.38,
    // 1.03).
    const float radians = a * std::numbers::pi_v<float> / 180.0f;
    Direction = {-std::sin(radians) * length, std::cos(radians) * length, 0};
    Phase = 1;
    DropFinished = Finished = orderSwapped = false;
    t = spriteOrderDelay = 0;
    delay = random.Range(0.0f, DelayMax);

    transform().SetPosition(ActualPos);
    transform().SetRotation(0);
    if (SpriteRenderer) {
        SpriteRenderer->sortingOrder = SpriteOrderAtStart;
        SpriteRenderer->visible = false;
    }
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    SetEnabled(true);
}

void DropObject_BM::Finish() {
    // Disabled before the callback, so a callback that starts a new drop leaves it running.
    SetEnabled(false);
    if (Callback) Callback();
}

void DropObject_BM::Update() {
    const float dt = InGameDeltaTime();
    if (delay > 0) {
        delay -= dt;
        return;
    }
    if (SpriteRenderer) SpriteRenderer->visible = true;
    if (Finished) {
        Finish();
        return;
    }
    if (DropFinished) {
        t += dt;
        if (t > DelayAfterDrop) Finished = true;
        return;
    }
    ActualPos = ActualPos + Direction * (dt * ActualSpeed);
    if (ActualPos.y < GroundY) {
        // With Phases at 3 the first three contacts bounce, raising Phase to 4, and the fourth
        // ends the fall.
        if (Phase < Phases + 1) {
            ActualPos.y = GroundY;
            // Dividing by a negative number turns the fall upwards and weakens it: -0.9 over -1.5
            // gives 0.6.
            Direction.y /= -SlowDownCoef;
            ++Phase;
        } else {
            // It comes to rest on the ground line, not the step below it.
            ActualPos.y = GroundY;
            t = 0;
            DropFinished = true;
        }
    }
    transform().SetPosition(ActualPos);
    transform().SetRotation(transform().rotation() + RotationVector.z * dt);
    // Applied after the move, so this frame's step still used the old direction.
    Direction.y -= DeclineCoef * dt;
    if (!orderSwapped) {
        if (spriteOrderDelay > SwapOrderAtTime) {
            if (SpriteRenderer) SpriteRenderer->sortingOrder = SpriteOrderAtDrop;
            orderSwapped = true;
        } else {
            spriteOrderDelay += dt;
        }
    }
}

void DropObject_BM::OnCloned(const engine::CloneMap& map) { SpriteRenderer = map.Remap(SpriteRenderer); }
