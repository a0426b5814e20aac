#pragma once
// Raised with a character and a whole number. No scene wires it, so it has no Initialize.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class Character_BM;

using CharacterIntResponseList = ResponseList<Character_BM*, int>;

class CharacterIntEvent : public EventChannel<Character_BM*, int> {
public:
    const std::vector<CharacterIntResponseList*>& ResponseListeners() const { return listeners(); }
};
