#pragma once
// The game's hero configuration: spacing in a level and positions in the main menu.

#include "engine/core/Asset.h"

class CharacterDefinition_BM;

class Config_players_BM : public engine::Asset {
public:
    float InGameGapX = 1.0f;
    float MenuPosHeroLeft = -1.5f;
    float MenuPosHeroRight = 1.5f;
    CharacterDefinition_BM* HeroOperatingAirshipDef = nullptr;
    int JumpOnStartProbab = 30;  // percent
};
