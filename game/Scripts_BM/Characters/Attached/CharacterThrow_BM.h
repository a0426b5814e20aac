#pragma once
// A unit's throw.
// Seam: only a timed throw that calls back, so that the unit's state changes can switch it;
// projectiles come with the full action later.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"

class CharacterThrow_BM : public AbstractCharacterScript {
public:
    void Initialize(CharacterControl* character) override;
    void Go(float length, std::function<void()> callback);
};
