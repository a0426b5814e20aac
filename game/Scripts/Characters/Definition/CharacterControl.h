#pragma once
// The framework's base of a fighting unit: its catalogue index and the two operations every
// game's unit overrides.

#include "engine/core/Component.h"

class BuffController;

class CharacterControl : public engine::Component {
public:
    int index = 0;  // the unit's catalogue index: heroes count from 1, 0 when not set up

    int Index() const { return index; }
    void SetIndex(int value) { index = value; }

    // Binds the unit's attached scripts to it; the base only forgets the index.
    virtual void Initialize() { index = 0; }
    // Places a buff on the unit; the base ignores it.
    virtual void PlaceBuffOnCharacter(BuffController* buffController, int level) {
        (void)buffController;
        (void)level;
    }
};
