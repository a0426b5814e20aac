#pragma once
// A location's enemies: the roster units are drawn from and, optionally, a fixed list of
// waves, which then sets both the number of waves and how many enemies each wave has.

#include <vector>

#include "engine/core/Asset.h"

class EnemiesForLocation;

struct EnemiesWaveDetails {
    int EnemiesCountInWave = 1;
};

class EnemyWavesDefinition : public engine::Asset {
public:
    EnemiesForLocation* EnemiesDefinition = nullptr;
    std::vector<EnemiesWaveDetails> WavesDeailsList;  // one entry per wave; empty: the formulas decide

    // The details of a 1-based wave: below 1 the first, beyond the list the last. None for an
    // empty list.
    const EnemiesWaveDetails* GetDetail(int waveIndex) const;
};
