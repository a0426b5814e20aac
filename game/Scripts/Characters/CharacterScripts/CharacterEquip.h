#pragma once
// The framework's base of a unit's equipment component: it only knows its unit.

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"

class CharacterEquip : public AbstractCharacterScript {
public:
    void Initialize(CharacterControl* character) override { Character = character; }
};
