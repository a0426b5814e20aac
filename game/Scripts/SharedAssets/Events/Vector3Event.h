#pragma once
// Raised with a position, for example where the camera should go.

#include "Scripts/SharedAssets/Events/EventChannel.h"
#include "engine/core/Math.h"

using Vector3ResponseList = ResponseList<engine::Vec3>;

class Vector3Event : public EventChannel<engine::Vec3> {
public:
    const std::vector<Vector3ResponseList*>& Listeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using Vector3EventsEntry = EventsEntry<Vector3Event>;
