#pragma once
// A unit's charge: rushes forward at the configured charge speed for `length` in-game
// seconds, then calls back.
// Seam: straight rush; its effects come with the full action later.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"

class CharacterCharge_BM : public AbstractCharacterScript {
public:
    void Initialize(CharacterControl* character) override;
    void Go(float length, std::function<void()> callback);
    bool Running() const { return RunningRoutines() > 0; }
};
