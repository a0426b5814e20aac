#pragma once
// Seam: the scene instance of an airship, as far as its abilities need it: where a thrown
// ability leaves it. The airship task builds the vessel itself (flight, health, buttons).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AirshipVessel : public engine::Component {
public:
    engine::Vec3 AbilityOriginOffset{0.0f, -0.5f, 0.0f};  // below the hull

    engine::Vec3 AbilityOrigin() const;
};
