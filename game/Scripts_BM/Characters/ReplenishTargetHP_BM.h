#pragma once
// A hero's health regeneration on the wall clock.
// Seam: only the tick length, which the regeneration step reads; the regeneration itself
// comes with the hero stats.

#include "engine/core/Component.h"

class ReplenishTargetHP_BM : public engine::Component {
public:
    float updateInterval = 1.0f;  // seconds per tick

    float UpdateInterval() const { return updateInterval; }
};
