#pragma once
// The game's target.
// Seam: only the link to the object's health regeneration, which the regeneration step
// reads; the rest comes with combat.

#include "Scripts/Characters/Target.h"

class ReplenishTargetHP_BM;

class Target_BM : public Target {
public:
    ReplenishTargetHP_BM* ReplenishTarget = nullptr;  // the regeneration component of the same object
};
