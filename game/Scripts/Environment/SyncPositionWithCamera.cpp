/*
 * Adds PositionOffset to the camera's current position and sets only the object's position, not
 * its rotation.
 */
#include "Scripts/Environment/SyncPositionWithCamera.h"

#include "Scripts/Variables/Globals.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void SyncPositionWithCamera::Place() {
    if (!Globals::GameCamera) return;
    transform().SetPosition(Globals::GameCamera->transform().position() + PositionOffset);
}
