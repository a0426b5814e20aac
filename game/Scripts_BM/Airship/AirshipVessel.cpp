#include "Scripts_BM/Airship/AirshipVessel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

engine::Vec3 AirshipVessel::AbilityOrigin() const {
    const engine::Vec3 p = transform().position();
    return {p.x + AbilityOriginOffset.x, p.y + AbilityOriginOffset.y, p.z + AbilityOriginOffset.z};
}
