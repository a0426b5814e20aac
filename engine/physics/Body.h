#pragma once
// A 2D physics body on a game object; the shapes on its object and on its descendants (down
// to the next body) move with it.
//
// How each type moves:
//   Dynamic   - simulated: gravity (times gravityScale), velocity and collisions move it, and
//               after each step its object's world position (x, y) and rotation are written
//               from the simulation. Moving the transform yourself teleports it.
//   Kinematic - moved by its transform: before each step it is put where its transform is;
//               the simulation never writes to it. Box2D makes no contacts between two
//               bodies that are not dynamic, so it is simulated as a dynamic body with no
//               gravity and no velocity that is put back on its transform every step; that
//               way its triggers meet other transform-moved triggers. Its solid shapes are
//               as light as its mass says to the bodies that hit them.
//   Static    - does not move by itself; a moved transform moves it.
//
// Two bodies that are both static never meet (Box2D tests no such pairs); a trigger that is
// to notice static things should be on a dynamic or transform-moved body.
//
// A disabled Body (or one on an inactive object) takes its shapes and hinges out of the
// physics until it is switched on again. A body that stops being dynamic loses its velocity.
//
// The freezes hold the position on an axis (and the rotation) where it was before the step;
// a frozen axis keeps no velocity. Changing any field takes effect at the next step.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

class Body : public Component {
public:
    BodyType type = BodyType::Dynamic;
    // Kilograms, for dynamic bodies; values of 0 or less count as 1.
    float mass = 1.0f;
    // Metres per second. Read it after a step for the simulated value; set it to launch.
    Vec2 velocity{};
    float gravityScale = 1.0f;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezeRotation = false;

    Body() { ++made_; }
    // A clone keeps the settings and is simulated once it wakes.
    Body(const Body& other);
    ~Body() override;

    // Changes whenever a body is made or goes: which body a shape belongs to can change only
    // then, or when parents change.
    static std::uint64_t madeOrGone() { return made_; }

    // True while it has a Box2D body (from the first step after it became active).
    bool simulated() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    inline static std::uint64_t made_ = 0;
};

}  // namespace engine
