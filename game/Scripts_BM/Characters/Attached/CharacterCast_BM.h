#pragma once
// A unit's spell cast.
// Seam: only a timed cast that calls back, so that the unit's state changes can switch it;
// spells come with the full action later.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"

class CharacterCast_BM : public AbstractCharacterScript {
public:
    void Initialize(CharacterControl* character) override;
    void Go(float length, std::function<void()> callback);
};
