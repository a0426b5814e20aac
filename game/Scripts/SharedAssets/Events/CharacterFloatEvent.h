#pragma once
// Raised with a character and a number (health shared or drained).

#include "Scripts/SharedAssets/Events/EventChannel.h"

class Character_BM;

using CharacterFloatResponseList = ResponseList<Character_BM*, float>;

class CharacterFloatEvent : public EventChannel<Character_BM*, float> {
public:
    const std::vector<CharacterFloatResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using CharacterFloatEventsEntry = EventsEntry<CharacterFloatEvent>;
