#pragma once
// Raised with a striker, the target it touched and an amount of damage: a contact, a hit
// or a destruction. The striker may be none (spirit-link shares and spells).

#include "Scripts/SharedAssets/Events/EventChannel.h"

class Striker;
class Target;

using StrikerTargetResponseList = ResponseList<Striker*, Target*, float>;

class StrikerTargetEvent : public EventChannel<Striker*, Target*, float> {
public:
    const std::vector<StrikerTargetResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using StrikerTargetEventsEntry = EventsEntry<StrikerTargetEvent>;
