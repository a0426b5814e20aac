#pragma once
// A class of enemy strength: how many units spawn together with one of its units, and the
// percent bonuses to their speed, damage and health.

#include "engine/core/Asset.h"

class CharactersStatsGroups : public engine::Asset {
public:
    int Index = 1;
    int NumberOfGeneratedMin = 1;  // the unit included
    int NumberOfGeneratedMax = 1;  // inclusive
    float SpeedBonus = 0.0f;       // percent
    float DamageBonus = 0.0f;      // percent
    float HealthPointsBonus = 0.0f;  // percent
};
