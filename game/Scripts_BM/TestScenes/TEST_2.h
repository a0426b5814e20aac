#pragma once
// A developer scene for the shine effect: before its first frame both clocks become the
// scene's own clock, both cameras its main camera, and the shine starts.

#include "engine/core/Component.h"

namespace engine {
class Camera;
}
class CustomTime;
class ShineEffect;

class TEST_2 : public engine::Component {
public:
    CustomTime* gameTime = nullptr;
    engine::Camera* MainCamera = nullptr;
    ShineEffect* shineEffect = nullptr;

    void Start() override;
};
