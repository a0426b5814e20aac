/*
 * Moves the parts of a factory machine picture by changing their transforms. Each Go checks that
 * there is something to move, sets the starting values and enables the component, after which
 * Update advances the motion every frame. Fan, wheel, gauge and belt move a fixed step per frame,
 * while the overheat bar scales its step by the frame time. Gauge and bar call RefreshParameters
 * to turn back with new random values.
 */
#include "Scripts_BM/Factories/FactoryMachineEffects_BM.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {
engine::Random& Rng() { return engine::Random::Global(); }
}  // namespace

bool FactoryMachineEffect_BM::HasSomethingToMove() const { return Sprite != nullptr; }

void FanWorking_BM::Go() {
    if (!HasSomethingToMove()) return;
    Rotation.z = Speed;
    SetEnabled(true);
}

void FanWorking_BM::Update() { transform().SetLocalRotation(transform().localRotation() + Rotation.z); }

void WheelRotate_BM::Go() {
    if (!HasSomethingToMove()) return;
    Rotation.z = Speed;
    SetEnabled(true);
}

// Go copies Speed into Rotation, so a later change of Speed has no effect until this is called.
void WheelRotate_BM::RefreshParameters(bool) { Rotation.z = Speed; }

void WheelRotate_BM::Update() { transform().SetLocalRotation(transform().localRotation() + Rotation.z); }

void GaugeWorking_BM::Go() {
    if (!HasSomethingToMove()) return;
    RefreshParameters(true);
    SetEnabled(true);
}

// The first call draws a random direction, so gauges need not swing in step; later calls reverse
// it. Span and speed are drawn anew each time.
void GaugeWorking_BM::RefreshParameters(bool initialization) {
    if (initialization)
        Sign = Rng().Value() > 0.5f ? 1.0f : -1.0f;
    else
        Sign = -Sign;
    Duration = Rng().Range(DurationMin, DurationMax);
    t = 0;
    Rotation.z = Rng().Range(SpeedMin, SpeedMax) * Sign;
}

void GaugeWorking_BM::Update() {
    engine::Transform& tr = transform();
    tr.SetLocalRotation(tr.localRotation() + Rotation.z);
    t += engine::Time::deltaTime();
    // A span of zero or less turns back every frame rather than never.
    if (t > Duration) RefreshParameters(false);
    if (OnlyUpperHalf) {
        float angle = std::fmod(tr.localRotation(), 360.0f);
        // fmod keeps the sign, so -100 becomes 260 and turns the needle back, while -30 becomes
        // 330 and lets it go on.
        if (angle < 0) angle += 360.0f;
        if (angle >= 89.0f && angle <= 269.0f) RefreshParameters(false);
    }
}

void OverheatBar_BM::Go() {
    if (!HasSomethingToMove()) return;
    // A zero scale means none has been taken yet; a later Go carries on from the height the bar
    // had reached.
    if (scale.x == 0 && scale.y == 0 && scale.z == 0) scale = transform().localScale();
    RefreshParameters(true);
    SetEnabled(true);
}

void OverheatBar_BM::RefreshParameters(bool initialization) {
    if (initialization)
        Sign = Rng().Value() > 0.5f ? 1.0f : -1.0f;
    else
        Sign = -Sign;
    // Upward targets lie between 0.5 and ScaleMax, downward ones between ScaleMin and 0.5. Speed
    // takes the same sign, so the bar heads for its target.
    TargetScaleY = Sign > 0 ? Rng().Range(0.5f, ScaleMax) : Rng().Range(ScaleMin, 0.5f);
    Speed = Rng().Range(SpeedMin, SpeedMax) * Sign;
}

void OverheatBar_BM::Update() {
    scale.y += Speed * engine::Time::deltaTime();
    transform().SetLocalScale(scale);
    if ((Sign > 0 && scale.y > TargetScaleY) || (Sign < 0 && scale.y < TargetScaleY)) RefreshParameters(false);
}

void ScrollSprite_BM::Go() {
    // A belt of no width has nothing to show moving.
    if (!HasSomethingToMove() || !Belt || !(Width > 0)) return;
    offset = {};
    Belt->SetLocalPosition({0, Belt->localPosition().y, Belt->localPosition().z});
    SetEnabled(true);
}

void ScrollSprite_BM::Update() {
    offset.x += Speed;
    // Subtracting 1 keeps the remainder: 0.98 plus a step of 0.05 gives 1.03 and wraps to 0.03,
    // whereas a reset to 0 would lose part of the step.
    if (offset.x > 1) offset.x -= 1;
    if (offset.x < -1) offset.x += 1;
    if (Belt) Belt->SetLocalPosition({offset.x * Width, Belt->localPosition().y, Belt->localPosition().z});
}
