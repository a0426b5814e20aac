#pragma once
// The background behind a level as the camera drives it: set up once, told of every camera
// step, and put back under the camera after a reset.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BackgroundController : public engine::Component {
public:
    virtual void Initialize() = 0;
    virtual void CameraMoved(engine::Vec3 /*distance*/) {}
    virtual void CameraMoved(float /*distance*/) {}
    virtual void ResetPosition() {}
};
