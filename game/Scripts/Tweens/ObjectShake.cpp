/*
 * Go resets both clocks and the amplitude, then Update uses ts to space the turns and t to end a
 * timed shake.
 */
#include "Scripts/Tweens/ObjectShake.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void ObjectShake::Go() {
    t = 0;
    ts = 0;
    ActualAmount = Amount;
    SetEnabled(true);
}

void ObjectShake::Turn() {
    const float angle = engine::Random::Global().Range(-ActualAmount, ActualAmount);
    // The angle is already drawn, so this amount serves the next turn: Amount 0.9 at t 0.5 leaves
    // 0.45.
    if (!Continuos) ActualAmount = Amount * (1 - std::clamp(t, 0.0f, 1.0f));
    if (ShakedTransform) ShakedTransform->SetLocalRotation(angle);
}

void ObjectShake::Update() {
    const float d = engine::Time::deltaTime();
    ts += d;
    if (!Continuos) {
        if (t > Duration) {
            Stop();
            return;
        }
        if (ts > SpeedInterval) Turn();
        t += d;
    } else if (ts > SpeedInterval) {
        Turn();
    }
    // Cleared last because both branches test it.
    if (ts > SpeedInterval) ts = 0;
}

void ObjectShake::Stop() {
    SetEnabled(false);
    transform().SetLocalRotation(0);
}

void ObjectShake::Reset() { transform().SetLocalRotation(0); }

void ObjectShake::OnCloned(const engine::CloneMap& map) { ShakedTransform = map.Remap(ShakedTransform); }
