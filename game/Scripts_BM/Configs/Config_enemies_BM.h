#pragma once
// The game's enemy configuration: where and when waves spawn, and their spacing.

#include "engine/core/Asset.h"

class Config_enemies_BM : public engine::Asset {
public:
    float SpawnPositionOffsetX = 6.0f;
    float FirstSpawnEnemiesDelay = 0.15f;  // in-game seconds
    float SpawnEnemiesDelay = 1.9f;
    float GapBetweenEnemiesMin = 0.6f;
    float GapBetweenEnemiesMax = 1.0f;
    float GroupGapMin = 4.5f;
    float GroupGapMax = 7.3f;
    float MaxLocationsDifference = 14.0f;  // unread
    float MinDropProbavility = 0.3f;       // unread
};
