#pragma once
// The game's encounter configuration: default closing encounters, where encounters are
// built, and the story locations whose first finish unlocks each feature.

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

class Encounter;
class Location_BM;

class Config_encounters_BM : public engine::Asset {
public:
    Encounter* DefaultEncounterEndGame = nullptr;
    Encounter* SublocationEncounterEndGame = nullptr;
    Location_BM* LastLocationBeforeOutro = nullptr;
    engine::Vec3 SpawnOffsetBEG{10.5f, 0, 0};
    engine::Vec3 SpawnOffsetMID{10.5f, 0, 0};
    engine::Vec3 SpawnOffsetEND{10.5f, 0, 0};
    // The closing encounter's height for the developer's environment test; play uses
    // SpawnOffsetEND.
    float SpawnOffsetEND_y = 0.0f;
    engine::Vec3 ImageOffset{0.5f, 0, 0};
    engine::Vec3 ChestOffset{-2.5f, 0, 0};
    float PlayerOffsetX = -7.0f;
    float NPCOffsetX = -3.0f;
    float PlayerSpeedCoef = 1.9f;
    int Airship_index_1 = 5;
    int Airship_index_2 = 13;
    int Player_index_2 = 2;
    int Factory_1 = 3;
    int Factory_2 = 11;
    int Factory_3 = 10;
    int Shop = 13;
    int Map = 25;
    int Replenish = 25;
    int Side_quests = 30;
    int Inventory = 8;
    int BoostCards = 8;
};
