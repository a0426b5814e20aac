#pragma once
// Raised with a character: unlocked, finished moving, a property increased.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class CharacterControl;

using CharacterResponseList = ResponseList<CharacterControl*>;

class CharacterEvent : public EventChannel<CharacterControl*> {
public:
    const std::vector<CharacterResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using CharacterEventsEntry = EventsEntry<CharacterEvent>;
