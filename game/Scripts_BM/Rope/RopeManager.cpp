/*
 * A throw is possible only while ropeAvailable is true: ShowButton sets it from the current
 * vessel, and NewGameInit, HideButton and AirshipDestroyed clear it. The aim button and the aiming
 * controller each get a callback that ends in AimingFinished, so a throw takes the same path from
 * either. The rope script, the button and the aiming controller may each be null and are checked
 * before use.
 */
#include "Scripts_BM/Rope/RopeManager.h"

#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Rope/Rope.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"

namespace {
AirshipVessel* CurrentLevel() {
    Airship_BM* airship = Globals_BM::actualAirship;
    return airship ? airship->ActualInstance() : nullptr;
}
}  // namespace

void RopeManager::Initialize() {
    instance = this;
    if (RopeScript) RopeScript->Initialize();
    if (TargetAimButton) TargetAimButton->Initialize();
}

void RopeManager::MainMenuInit(GAME_STATE) {
    if (RopeScript) RopeScript->MainMenuInit();
}

void RopeManager::NewGameInit(GAME_STATE) {
    actualRopeDefinition = nullptr;
    actualRopeOrigin = nullptr;
    ropeAvailable = false;
}

// With no current level the definition and the origin are null, and the rope script is still
// refreshed with them, so it learns that there is no rope.
void RopeManager::ShowButton() {
    AirshipVessel* level = CurrentLevel();
    actualRopeDefinition = level ? level->RopeDefinition : nullptr;
    ropeAvailable = actualRopeDefinition != nullptr;
    actualRopeOrigin = level ? &level->transform() : nullptr;
    const bool plasticsOnly = level && level->CatchedPlasticsOnly;
    if (ropeAvailable && TargetAimButton)
        TargetAimButton->Show(actualRopeDefinition->Icon, plasticsOnly, [this](engine::Vec3 p) { AimingFinished(p); });
    if (RopeScript)
        RopeScript->RefreshForNewGame(actualRopeDefinition, actualRopeOrigin,
                                      level ? level->AbilityOriginOffset : engine::Vec3{}, plasticsOnly);
}

void RopeManager::HideButton() {
    ropeAvailable = false;
    if (TargetAimButton) TargetAimButton->Hide();
}

void RopeManager::AimingFinished(engine::Vec3 targetPos) { ThrowHook(targetPos); }

void RopeManager::ThrowHook(engine::Vec3 targetPos) {
    if (!ropeAvailable || !RopeScript) return;
    RopeScript->Throw(RopeScript->transform().position(), targetPos);
}

void RopeManager::HookHit(Character_BM* enemy) {
    if (RopeScript) RopeScript->HookHit(enemy);
}

void RopeManager::RopeResetFinished() {
    // The button may have been hidden while the rope was coming back; aiming must then stay off.
    if (!ropeAvailable) return;
    if (TargetAimButton) TargetAimButton->SetButtonState(true, true);
    if (AimingController::instance)
        AimingController::instance->ActivateAiming(false, [this](engine::Vec3 p) { AimingFinished(p); });
}

void RopeManager::AirshipDestroyed() {
    // Cleared before the reset, so that a RopeResetFinished that follows cannot arm aiming again.
    ropeAvailable = false;
    if (TargetAimButton) TargetAimButton->Hide();
    if (RopeScript) RopeScript->ResetRopeImmeditely();
}
