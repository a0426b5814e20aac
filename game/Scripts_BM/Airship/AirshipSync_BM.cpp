/*
 * Eases the airship towards the party while enabled, setting the goal anew each frame so that it
 * follows a moving hero.
 */
#include "Scripts_BM/Airship/AirshipSync_BM.h"

#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

void AirshipSync_BM::StartSyncing(float speed) {
    // A call while already following is ignored, so its speed is not taken over either.
    if (enabled()) return;
    Speed = speed;
    SetEnabled(true);
}

float AirshipSync_BM::GoalX() {
    float x = Globals_BM::PlayersCenter;
    if (Globals_BM::SyncAirshipWithFrontCharacter && Globals_BM::FrontMostPlayer)
        x = Globals_BM::FrontMostPlayer->transform().position().x;
    const float offset = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->AirshipPosOffsetX : -1.0f;
    return x + offset;
}

void AirshipSync_BM::Update() {
    const float dt = (InGameTime ? *InGameTime : static_cast<const engine::Clock&>(engine::FrameClock::Instance())).DeltaTime();
    targetAirshipPos = GoalX();
    engine::Vec3 p = transform().position();
    coef = targetAirshipPos - p.x;
    // With Speed 0.5, a frame of 0.02 s and a gap of 10, the step is 0.1. Steps shrink with the
    // gap, so the airship slows as it nears the goal.
    p.x += dt * coef * Speed;
    transform().SetPosition(p);
}
