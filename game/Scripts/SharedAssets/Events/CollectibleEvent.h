#pragma once
// Raised with a collectible that asks to be collected, or whose collection is cancelled.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class Collectible;

using CollectibleResponseList = ResponseList<Collectible*>;

class CollectibleEvent : public EventChannel<Collectible*> {
public:
    const std::vector<CollectibleResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using CollectibleEventsEntry = EventsEntry<CollectibleEvent>;
