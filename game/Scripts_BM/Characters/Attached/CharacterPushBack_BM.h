#pragma once
// A unit's knock-back: slides it backwards for the configured knock-back duration, slowing
// down, then calls back.
// Seam: a linear slow-down; the knock-back curve of the configuration comes with the full
// action later.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"

class CharacterPushBack_BM : public AbstractCharacterScript {
public:
    void Initialize(CharacterControl* character) override;
    // A new knock-back replaces the one under way and its callback.
    void Go(float strength, std::function<void()> callback);
    // Drops the knock-back under way and its callback.
    void Cancel();
    bool Running() const { return RunningRoutines() > 0; }

private:
    std::function<void()> callback_;
};
