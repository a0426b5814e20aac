#pragma once
// The game's unit configuration: parking place, menu heights, spreading and knock-back.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/Math.h"

class CharactersStatsGroups;
class ArmorType;

class Config_characters_BM : public engine::Asset {
public:
    engine::Vec3 InactivePosition{100, 100, 0};  // where a deactivated unit is parked
    float MenuPlayersPosY = 0.1f;
    float MenuNPCPosY = 0.1f;
    float VerticalPositionsSpan = 1.0f;
    CharactersStatsGroups* DefaultStatsGroup = nullptr;
    float KnockbackDefaultStrength = 6.0f;
    float KnockbackDuration = 1.0f;
    engine::AnimationCurve PushBackCurve;
    ArmorType* DefaultArmorType = nullptr;
};
