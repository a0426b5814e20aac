#pragma once
// The hit-taking part of a unit, the airship or a scene object.
// Seam: only the full health, which the health-regeneration step reads; the damage
// pipeline comes with combat.

#include "engine/core/Component.h"

class Target : public engine::Component {
public:
    float fullHealth = 0.0f;

    float FullHealth() const { return fullHealth; }
};
