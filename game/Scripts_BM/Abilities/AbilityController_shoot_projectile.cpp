#include "Scripts_BM/Abilities/AbilityController_shoot_projectile.h"

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void AbilityController_shoot_projectile::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                     int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    const int at = FiringLevel(level);
    firedByCharacter->AttackSpecial(nullptr, [this, firedByCharacter, at] { ShootMultiArrows(firedByCharacter, at); });
}

void AbilityController_shoot_projectile::ShootMultiArrows(Character_BM* shooter, int level) {
    if (!shooter || !AbilityProjectilePool || NumberOfShots <= 0) return;
    const engine::Vec3 p = shooter->transform().position();
    float targetX = p.x + ShootDistance;
    for (int shot = 0; shot < NumberOfShots; ++shot) {
        const float points = DamagePoints == DamagePointsTypes::FROM_EQUIPMENT && shooter->CharacterStats
                                 ? shooter->CharacterStats->EquipmentDamage()
                                 : 0.0f;
        bool created = false;
        auto* entry = AbilityProjectilePool->GetInstance(created);
        if (entry && entry->ObjectInPool)
            entry->ObjectInPool->Fire(nullptr, {p.x, p.y + 1.0f, p.z}, {targetX, p.y, p.z}, points,
                                      ActualValue(level), level, AbilityProjectilePool, nullptr);
        targetX += ShotsSpacingX;
    }
}
