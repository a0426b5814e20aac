#pragma once
// The game's encounter: who visits, where the visitor stands and leaves to, and the scenery
// picture and effect shown at the encounter.

#include "Scripts/SharedAssets/Encounter.h"
#include "Scripts_BM/Variables/DIRECTION_1D.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class CharacterDefinition;
class EncounterEffect;

class Encounter_BM : public Encounter {
public:
    CharacterDefinition* CharacterDef = nullptr;  // the visitor, or none
    engine::Vec3 NPCPosOffset{0, 0, 0};           // from the encounter position
    DIRECTION_1D NPCLeaveDir = DIRECTION_1D::NONE;
    const engine::Sprite* ImageInScene = nullptr;  // scenery picture, or none
    engine::Vec3 ImagePosOffset{3.5f, 0, 0};
    engine::Vec3 ImageScale{1, 1, 1};
    ::EncounterEffect* EncounterEffect = nullptr;  // effect played at the encounter, or none
    engine::Vec3 EffectPosOffset{0, 0, 0};

    engine::Sprite ImagePicture;  // what ImageInScene points at, read from the world
};
