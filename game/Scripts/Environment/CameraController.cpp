/*
 * Reads the position from the transform at each call, storing nothing.
 */
#include "Scripts/Environment/CameraController.h"

#include "engine/core/Transform.h"

engine::Vec3 CameraController::Pos() const { return transform().position(); }
