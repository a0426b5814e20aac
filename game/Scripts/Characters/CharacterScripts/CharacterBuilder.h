#pragma once
// The base of a unit's body builder: dresses the unit's rig from a body set.

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"

class BodySet;

class CharacterBuilder : public AbstractCharacterScript {
public:
    // `scaleByDefinition`: the rig takes the set's scale (units); the hero picture of the
    // hero-select menu keeps its own.
    virtual void BuildBodySet(BodySet* bodySet, bool scaleByDefinition) {
        (void)bodySet;
        (void)scaleByDefinition;
    }
};
