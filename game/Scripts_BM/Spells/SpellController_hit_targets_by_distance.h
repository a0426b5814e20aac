#pragma once
// A blast (bombs, thrown weapons): points that weaken with the distance from its centre,
// then its buffs on every unit within reach.

#include <vector>

#include "Scripts/Spells/SpellController.h"

class BuffController;
class CharactersRuntimeSet_BM;

class SpellController_hit_targets_by_distance : public SpellController {
public:
    CharactersRuntimeSet_BM* HitCharacters = nullptr;
    std::vector<BuffController*> Buffs;
    float MaxHitDistance = 3.0f;
    // Of the last hit.
    float distanceCoef = 0.0f;
    float maxDamage = 0.0f;
    float damage = 0.0f;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
};
