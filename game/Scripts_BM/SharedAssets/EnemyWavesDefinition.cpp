/*
 * Shifts the wave number to an index and clamps it: with three entries, wave 5 gives index 2.
 */
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"

#include <algorithm>

const EnemiesWaveDetails* EnemyWavesDefinition::GetDetail(int waveIndex) const {
    if (WavesDeailsList.empty()) return nullptr;
    const int last = static_cast<int>(WavesDeailsList.size()) - 1;
    const int at = std::clamp(waveIndex - 1, 0, last);
    return &WavesDeailsList[static_cast<std::size_t>(at)];
}
