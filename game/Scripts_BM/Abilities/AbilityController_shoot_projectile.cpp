/*
 * Fires a volley of pooled projectiles along x as a unit's special attack. FireAbility runs the
 * base firing, works out the level and gives AttackSpecial a callback holding the shooter and that
 * level. The callback runs ShootMultiArrows, which sends the shots to evenly spaced targets. An
 * airship firing without a character gets no volley.
 */
#include "Scripts_BM/Abilities/AbilityController_shoot_projectile.h"

#include <cmath>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Abilities/AbilityDescriptionParts.h"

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
    // With the shooter at x = 0, a distance of 8 and a spacing of 2, three shots aim at x = 8, 10
    // and 12.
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
        // This advances even when the pool gave nothing, so the remaining shots keep their places.
        targetX += ShotsSpacingX;
    }
}

std::string AbilityController_shoot_projectile::GetDescription() const {
    const int level = FiringLevel(Level());
    const BuffController* buff = AbilityDescriptionParts::SpellBuff(AbilityDescriptionParts::ReleasedSpell(*this), 0);
    if (DescriptionType != DescriptionTypes::POISON_ARROW || !buff) return AbilityController_BM::GetDescription();
    // The buff's sign is dropped, so a value of -15 reads as 15 in the text.
    return FormatDescription({ActualValueDesc(level), Helpers::NumberToString(std::fabs(buff->ActualValueDefault(level)), 0)});
}
