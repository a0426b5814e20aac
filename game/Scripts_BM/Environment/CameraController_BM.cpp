/*
 * Follows the players' centre along x and scrolls the background by the same steps. StartSync
 * takes the present position into ActualPos and enables LateUpdate, which builds each step on
 * ActualPos; ResetCamera and Initialize stop the sync, so StartSync has to come after them.
 */
#include "Scripts_BM/Environment/CameraController_BM.h"

#include "Scripts/Environment/BackgroundController.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

CameraController_BM::~CameraController_BM() {
    // The check keeps an older controller from clearing the pointer once another one has taken it.
    if (instance == this) instance = nullptr;
}

void CameraController_BM::Initialize() {
    ResetCamera();
    ScreenRatioOffsetX = 0.0f;
}

void CameraController_BM::StartSync() {
    ActualPos = transform().position();
    SetEnabled(true);
}

void CameraController_BM::StopSync() { SetEnabled(false); }

void CameraController_BM::ResetCamera() {
    StopSync();
    // The camera moves first because the background layers read a camera position when they reset.
    if (Config_basic) transform().SetPosition(Config_basic->DefaultCamPosition);
    if (BackgroundController) BackgroundController->ResetPosition();
}

void CameraController_BM::SetPosition(engine::Vec3 pos) { transform().SetPosition(pos); }

void CameraController_BM::LateUpdate() {
    const float cameraX = transform().position().x;
    float d = 0.0f;
    switch (Globals::ActualGameState) {
    case GAME_STATE::GAME_ON:
        d = Globals_BM::PlayersCenter - (cameraX - ScreenRatioOffsetX);
        break;
    case GAME_STATE::ENCOUNTER:
    case GAME_STATE::LEVEL_FINISHED:
        d = Globals_BM::PlayersCenter + EncounterOffset - (cameraX - ScreenRatioOffsetX);
        break;
    default:
        d = Globals_BM::PlayersCenter - cameraX;
        break;
    }
    playersDistance = d;

    // Inside the dead zone, its edges included, the camera rests.
    float excess = 0.0f;
    if (d < 0.0f && d < -DistanceFromCameraLeft)
        excess = d + DistanceFromCameraLeft;
    else if (d > 0.0f && d > DistanceFromCameraRight)
        excess = d - DistanceFromCameraRight;
    else
        return;

    const engine::Clock& clock = InGameTime ? *InGameTime : engine::FrameClock::Instance();
    // Only the part beyond the dead zone drives the step, so the camera slows as it nears the
    // edge: an excess of 2 at 0.02 seconds and a SpeedCoef of 3 moves it 0.12.
    const float step = excess * clock.DeltaTime() * SpeedCoef;
    ActualPos.x += step;
    transform().SetPosition(ActualPos);
    if (BackgroundController) BackgroundController->CameraMoved(step);
}
