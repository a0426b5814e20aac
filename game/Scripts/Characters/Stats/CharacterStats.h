#pragma once
// A unit's stats.
// Seam: only whether the hero is unlocked, which the resources list reads; the stats
// themselves come with heroes and combat.

#include "engine/core/Component.h"

class CharacterStats : public engine::Component {
public:
    bool unlocked = false;

    virtual bool Unlocked() const { return unlocked; }
};
