#pragma once
// A unit's decision script: asked for the next action whenever an action ends. The base step
// parks the unit in state AI; each kind of unit's AI decides from there.

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"

class Character_BM;

class CharacterAI : public AbstractCharacterScript {
public:
    ::Character_BM* Character_BM = nullptr;

    void Initialize(CharacterControl* character) override;
    // Writes state AI directly (remembering the state it replaces) and switches nothing.
    virtual void WhatToDo();

protected:
    // The unit was parked or dead when asked: no AI acts for it, it stays in AI.
    bool CameFromInactiveOrDeath() const;
};
