#pragma once
// A unit of the game: for now what the world's rosters need of an enemy or a plastic
// monster, its attack kind and whether it is a plastic monster. Stats, equipment and looks
// join with the units themselves.

#include "Scripts/Characters/SharedAssets/CharacterDefinition.h"
#include "Scripts_BM/Variables/ATTACK_TYPE.h"

class CharacterDefinition_BM : public CharacterDefinition {
public:
    ATTACK_TYPE AttackType = ATTACK_TYPE::MELEE;
    bool Plastic = false;  // a plastic monster rather than an enemy

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;
};
