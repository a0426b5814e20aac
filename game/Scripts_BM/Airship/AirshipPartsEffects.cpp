/*
 * Animates propellers and wheels from the distance the vessel has moved since the last update.
 * StartRotation sets the starting point for that measure, and Update moves it along each frame.
 */
#include "Scripts_BM/Airship/AirshipPartsEffects.h"

#include <cmath>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"

void AirshipPartsEffects::Initialize(AirshipVessel* vessel) { ownerVessel = vessel; }

void AirshipPartsEffects::StartRotation() {
    previousPos = transform().position();
    // Starts from the present place, a hair to the left, so the first update does not see a large
    // jump from a stale position.
    previousPos.x -= 0.01f;
    t = 0.0f;
    SetEnabled(true);
}

void AirshipPartsEffects::StopRotation() { SetEnabled(false); }

void AirshipPartsEffects::Update() {
    const float dt = InGameDeltaTime();
    if (!ownerVessel) return;
    const float x = transform().position().x;
    const float d = x - previousPos.x;
    // A move of 0.02 in a frame gives 1.2; one of 0.005 gives 0.3, which is under 0.5 and becomes
    // 0.75. Hovering or flying left therefore still beats at 0.75.
    propellerSpeedCoef = d * 60.0f < 0.5f ? 0.75f : d * 60.0f;
    t += dt * propellerSpeedCoef;
    if (t > 1.0f) t = 0.0f;
    if (std::fabs(d) > 0.01f && !ownerVessel->WheelTransforms.empty()) {
        const float speed = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->WheelsRotationSpeed : 100.0f;
        for (engine::Transform* wheel : ownerVessel->WheelTransforms)
            if (wheel) wheel->SetLocalRotation(wheel->localRotation() + d * speed);
    }
    const float height = PropellerAnimation ? PropellerAnimation(t) : scale.y;
    // Only the height beats; x and z come from scale.
    for (engine::Transform* propeller : ownerVessel->PropellerTransforms)
        if (propeller) propeller->SetLocalScale({scale.x, height, scale.z});
    previousPos.x = x;
}

void AirshipPartsEffects::OnCloned(const engine::CloneMap& map) {
    ownerVessel = map.Remap(ownerVessel);
}
