#pragma once
// A live list of units (the party's active heroes), in the order they were added.

#include "Scripts/SharedAssets/RuntimeSet.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"

class CharactersRuntimeSet_BM : public RuntimeSet<Character_BM*> {
public:
    // The first member whose hero number is `index`; none when no member has it.
    Character_BM* GetCharacterByIndex(int index) const {
        for (Character_BM* character : Collection)
            if (character && character->index == index) return character;
        return nullptr;
    }
};
