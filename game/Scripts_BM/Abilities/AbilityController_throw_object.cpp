/*
 * Throws one pooled object along x, either through the unit's own throw or straight from the
 * airship. FireAbility picks the start point, derives a target from it and splits the ability's
 * value into points or percent before launching. GetDescription fills the localised text with
 * numbers taken from the ability, from the spell its projectile releases and from their buffs, and
 * falls back to the base description when the source it needs is absent.
 */
#include "Scripts_BM/Abilities/AbilityController_throw_object.h"

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Spells/SpellController.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Abilities/AbilityDescriptionParts.h"
#include "Scripts_BM/Spells/SpellController_Vapors_of_vitality.h"

#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void AbilityController_throw_object::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                 int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    // The character takes precedence over the airship. A unit with a Striker throws from the
    // Striker's position, otherwise from its own.
    if (firedByCharacter)
        startPos = firedByCharacter->Striker ? firedByCharacter->Striker->transform().position()
                                             : firedByCharacter->transform().position();
    else if (firedByAirship)
        startPos = firedByAirship->AbilityOrigin();
    // The target mainly gives a direction: it lies TargetDirection units along x from the start,
    // so 1 aims one unit towards +x and -1 one unit the other way.
    const engine::Vec3 target = startPos + engine::Vec3{TargetDirection, 0.0f, 0.0f};
    const int at = FiringLevel(level);
    // The value goes into exactly one of the two damage inputs. A value of 30 gives 30 points and
    // 0 percent under ADDON, and 0 points and 30 percent otherwise.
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

std::string AbilityController_throw_object::GetDescription() const {
    namespace parts = AbilityDescriptionParts;
    using T = DescriptionTypes;
    const int level = FiringLevel(Level());
    const SpellController* spell = parts::ReleasedSpell(*this);
    // A missing buff is shown as 0, so the text still gets the number of arguments it expects.
    auto buffValue = [level](const BuffController* buff) { return OneDecimal(buff ? buff->ActualValueDefault(level) : 0.0f); };
    const std::string own = ActualValueDesc(level);
    switch (DescriptionType) {
        case T::KYLIE:
        case T::RESIN_REPRISAL:
        case T::POISON_FLASK:
            if (!spell) break;
            return FormatDescription({spell->ActualValueDesc(level), buffValue(parts::SpellBuff(spell, 0))});
        case T::BOOMERANG: {
            const BuffController* buff = GetBuffOnProjectile(0);
            // Without a buff on the projectile the text gets one argument instead of two.
            return buff ? FormatDescription({own, buffValue(buff)}) : FormatDescription({own});
        }
        case T::FROSTFIRE_VOLCANO:
            if (!spell) break;
            return FormatDescription({own, buffValue(parts::SpellBuff(spell, 0)), spell->ActualValueDesc(level)});
        case T::FREEZE_WAVE: return FormatDescription({own, buffValue(GetBuffOnProjectile(1))});
        case T::HEAL_FLASK:
            // The cast also yields null for a null spell, so both a missing spell and one of
            // another kind reach the base description. A DegradeCoef of 0.8 is shown as 20
            // percent, from (1 - 0.8) * 100.
            if (const auto* vapors = dynamic_cast<const SpellController_Vapors_of_vitality*>(spell))
                return FormatDescription({vapors->ActualValueDesc(level),
                                          Helpers::NumberToString((1.0f - vapors->DegradeCoef) * 100.0f, 1)});
            break;
        case T::BOMB:
            if (!spell) break;
            return FormatDescription({spell->ActualValueDesc(level)});
        case T::BOMB_WITH_BUFF: {
            if (!spell) break;
            const BuffController* buff = parts::SpellBuff(spell, 0);
            // The two forms take their first number from different places: the ability's own value
            // when the spell has a buff, the spell's value when it has none.
            return buff ? FormatDescription({own, buffValue(buff)}) : FormatDescription({spell->ActualValueDesc(level)});
        }
        case T::CRADLE_OF_EMBERFLAME:
            if (!spell) break;
            return FormatDescription({own, spell->ActualValueDesc(level)});
        case T::COLLECT_PLASTICS: break;
    }
    return AbilityController_BM::GetDescription();
}
