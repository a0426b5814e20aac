#pragma once
// The camera's driver as the game manager sees it: set up, start and stop following,
// and back to its resting place. The game's own controller decides how it follows.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BackgroundController;

class CameraController : public engine::Component {
public:
    ::BackgroundController* BackgroundController = nullptr;  // the background it drives

    virtual void Initialize() = 0;
    virtual void StartSync() = 0;
    virtual void StopSync() = 0;
    virtual void ResetCamera() = 0;

    // The world position of the camera's node.
    engine::Vec3 Pos() const;
};
