#pragma once
// Raised with two positions. No scene wires it, so it has no Initialize.

#include "Scripts/SharedAssets/Events/EventChannel.h"
#include "engine/core/Math.h"

using Vector3Vector3ResponseList = ResponseList<engine::Vec3, engine::Vec3>;

class Vector3Vector3Event : public EventChannel<engine::Vec3, engine::Vec3> {
public:
    const std::vector<Vector3Vector3ResponseList*>& Listeners() const { return listeners(); }
};
