#pragma once
// The level statistics: what the party gathered and its per-hero tallies of one level.
// Seam: only the three tallies the experience formula reads; the class itself comes with
// the economy.

#include "engine/core/Asset.h"

class InGameStatistics_BM : public engine::Asset {
public:
    // Enemies the party defeated in the level.
    virtual int GetTotalEnemiesDefeated() const = 0;
    // Hits the hero with that `Index` (1-based) dealt to enemies, and hits it took from them.
    virtual int GetTotalHitEnemy(int playerIndex) const = 0;
    virtual int GetTotalHitPlayer(int playerIndex) const = 0;
};
