#pragma once
// A unit's walk: moves it along x toward a destination at its moving speed on the in-game
// clock and calls back on arrival.
// Seam: the smallest walk the unit needs to move in play; the speed ramp, the jump, the
// screen-edge check and keeping compact come with the full action later.

#include <functional>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "Scripts_BM/Variables/ATTACK_TYPE.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"

class CharacterWalk_BM : public AbstractCharacterScript {
public:
    float Destination = 0.0f;
    bool DefaultFacingOnFinish = true;

    void Initialize(CharacterControl* character) override;
    // Starts walking toward x; `callback` runs once, on arrival.
    void Go(float destinationX, bool defaultFacingOnFinish, bool jumpOnStart, std::function<void()> callback);
    // A new destination for the walk under way (the facing follows); no new callback.
    void SetDestination(float destinationX);
    // On only while Moving, or in Attack when the unit fights with a melee weapon.
    void SetState(CHARACTER_STATE_BM state, ATTACK_TYPE attackType);
    // The speed the walk moves at this frame (units per in-game second).
    float Speed() const;

    void Update() override;

private:
    std::function<void()> callback_;
};
