#pragma once
// Raised with two characters and an amount of damage: a hit or a death and who caused it.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class Character_BM;

using CharacterCharacterResponseList = ResponseList<Character_BM*, Character_BM*, float>;

class CharacterCharacterEvent : public EventChannel<Character_BM*, Character_BM*, float> {
public:
    const std::vector<CharacterCharacterResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using CharacterCharacterEventsEntry = EventsEntry<CharacterCharacterEvent>;
