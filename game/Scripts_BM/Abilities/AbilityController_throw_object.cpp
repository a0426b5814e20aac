#include "Scripts_BM/Abilities/AbilityController_throw_object.h"

#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void AbilityController_throw_object::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                 int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (firedByCharacter)
        startPos = firedByCharacter->Striker ? firedByCharacter->Striker->transform().position()
                                             : firedByCharacter->transform().position();
    else if (firedByAirship)
        startPos = firedByAirship->AbilityOrigin();
    const engine::Vec3 target = startPos + engine::Vec3{TargetDirection, 0.0f, 0.0f};
    const int at = FiringLevel(level);
    const bool addon = CalculationType == BUFF_CALCULATION_TYPE::ADDON;
    const float points = addon ? ActualValue(at) : 0.0f;
    const float percent = addon ? 0.0f : ActualValue(at);
    if (firedByCharacter) {
        firedByCharacter->ThrowProjectile(startPos, target, points, percent, at, AbilityProjectilePool);
    } else if (firedByAirship && AbilityProjectilePool) {
        bool created = false;
        auto* entry = AbilityProjectilePool->GetInstance(created);
        if (entry && entry->ObjectInPool)
            entry->ObjectInPool->Fire(nullptr, startPos, target, points, percent, at, AbilityProjectilePool, nullptr);
    }
}
