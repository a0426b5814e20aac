#pragma once
// An ability that clears every active hero of its debuffs and throws a healing projectile.

#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "engine/core/Math.h"

class CharactersRuntimeSet_BM;
namespace engine {
class ParticleEffect;
}

class AbilityController_purge_wave : public AbilityController_BM {
public:
    float TargetDirection = 1.0f;
    engine::ParticleEffect* PurgeWavePS = nullptr;  // optional
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    engine::Vec3 startPos{};

    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
    void RemoveBuffs(engine::Vec3 position);
    // The released spell's value and duration.
    std::string GetDescription() const override;
};
