#pragma once
// A 2D physics body on a game object.
// Seam: only how it is simulated and which of its motions are frozen, which the game's
// physics switch sets; the simulation comes with the physics layer (Box2D).

#include "engine/core/Component.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };

class Body : public Component {
public:
    BodyType type = BodyType::Dynamic;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezeRotation = false;
};

}  // namespace engine
