#pragma once
// The base of every script attached to a unit (decisions, actions, body, equipment, buffs):
// it knows the unit it serves.

#include "engine/core/Component.h"

class CharacterControl;

class AbstractCharacterScript : public engine::Component {
public:
    CharacterControl* Character = nullptr;

    virtual void Initialize(CharacterControl* character) = 0;
};
