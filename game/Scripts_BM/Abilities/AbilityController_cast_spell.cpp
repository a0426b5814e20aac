/*
 * Fires a unit's spell on the unit itself and builds the ability's text from the numbers of that
 * same spell. Both paths start from the inherited AbilitySpell and put a level through
 * FiringLevel: firing takes the level it is handed, the text takes the ability's own Level().
 * DescriptionType decides which kind of spell the text expects and which of its values go in, so
 * it has to be set to match the bound spell. It has no influence on the firing.
 */
#include "Scripts_BM/Abilities/AbilityController_cast_spell.h"

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Spells/SpellController.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Spells/SpellController_Armor_Powerup.h"
#include "Scripts_BM/Spells/SpellController_Purge_Wave.h"
#include "Scripts_BM/Spells/SpellController_Spirit_link.h"
#include "Scripts_BM/Spells/SpellController_Vampiric_touch_heal.h"
#include "Scripts_BM/Spells/SpellController_Weapons_Powerup.h"
#include "Scripts_BM/Spells/SpellController_firestorm.h"
#include "Scripts_BM/Spells/SpellController_heal_over_time.h"
#include "Scripts_BM/Spells/SpellController_shield.h"
#include "Scripts_BM/Spells/SpellController_shield_and_healing.h"
#include "Scripts_BM/Spells/SpellController_spectral_arrows.h"
#include "Scripts_BM/Spells/SpellController_throw_projectile.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The base firing runs first and also when there is no unit or no spell; only the cast is skipped
// then, and startPos keeps its previous value.
void AbilityController_cast_spell::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                               int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter || !AbilitySpell) return;
    startPos = firedByCharacter->transform().position();
    // Start and target are the same point, so the spell begins and lands where the unit stands at
    // this moment.
    firedByCharacter->CastSpell(AbilitySpell, FiringLevel(level), Instant, startPos, startPos);
}

// Each case casts the bound spell to the kind it expects and returns from inside the check. A
// failed cast, which includes an unset spell, leaves the switch and reaches the base text at the
// end, so a wrong pairing never reads fields the spell does not have.
std::string AbilityController_cast_spell::GetDescription() const {
    using T = DescriptionTypes;
    const int level = FiringLevel(Level());
    const SpellController* spell = AbilitySpell;
    // A buff's value at the ability's level: signed, or as its size.
    auto value = [level](const BuffController* buff) {
        // An unset buff counts as 0, so the text still gets its full number of values and the
        // later ones keep their places.
        return Helpers::NumberToString(buff ? buff->ActualValueDefault(level) : 0.0f, 1);
    };
    auto size = [level](const BuffController* buff) { return OneDecimal(buff ? buff->ActualValueDefault(level) : 0.0f); };
    switch (DescriptionType) {
        case T::FROST_ARMOR:
            if (const auto* s = dynamic_cast<const SpellController_Armor_Powerup*>(spell))
                return FormatDescription({value(s->BuffShield), value(s->BuffShieldDebuffs), s->ActualValueDesc(level)});
            break;
        case T::RUNIC_REJUVENATION:
            if (const auto* s = dynamic_cast<const SpellController_heal_over_time*>(spell)) {
                // The heal buff is optional: without it both its value and its duration read 0,
                // while the spell's own value is still shown.
                const BuffController* heal = s->BuffHealOverTime;
                return FormatDescription({s->ActualValueDesc(level), value(heal),
                                          Helpers::NumberToString(heal ? heal->ActualDuration(level) : 0.0f, 1)});
            }
            break;
        case T::METEORITE_RAIN:
            if (const auto* s = dynamic_cast<const SpellController_firestorm*>(spell))
                return FormatDescription({std::to_string(s->GetNumberOfShots(level)), s->ActualValueDesc(level)});
            break;
        case T::VAMPIRIC_TOUCH:
            // The numbers sit several steps away from the bound spell: the thrown flask's pool,
            // the pool's template object, the projectile on it, and the spell that projectile
            // holds in SpellOnFinish. The template is read, so no instance is taken from the pool.
            // A gap at any step ends as a null pointer, and the base text is used.
            if (const auto* s = dynamic_cast<const SpellController_throw_projectile*>(spell)) {
                const ProjectileController* flask = s->ThrowFlaskPool && s->ThrowFlaskPool->Template
                                                        ? s->ThrowFlaskPool->Template->GetComponent<ProjectileController>()
                                                        : nullptr;
                if (const auto* touch =
                        dynamic_cast<const SpellController_Vampiric_touch_heal*>(flask ? flask->SpellOnFinish : nullptr))
                    return FormatDescription({value(touch->HealOnHitBuff), value(touch->VampiricTouchBuff)});
            }
            break;
        case T::ARCANE_ENCHANTMENT:
            if (const auto* s = dynamic_cast<const SpellController_Weapons_Powerup*>(spell)) {
                // Written each time this description is built, not when the ability fires.
                engine::Log::Debug("Arcane enchantment describes spell '" + s->gameObject().name() + "'");
                return FormatDescription({value(s->BuffWeaponsPowerup), value(s->BuffShieldMelee)});
            }
            break;
        // The cast to the plain shield also succeeds for both derived kinds, so they are ruled out
        // explicitly. A spectral arrows spell under this type therefore gets the base text and not
        // the two shield values; it needs its own type to show numbers.
        case T::LANCEGUARD_MASTERY:
            // The shield kinds below derive from the plain shield: they are tried first.
            if (const auto* s = dynamic_cast<const SpellController_shield*>(spell);
                s && !dynamic_cast<const SpellController_shield_and_healing*>(spell) &&
                !dynamic_cast<const SpellController_spectral_arrows*>(spell))
                return FormatDescription({size(s->BuffShieldPiercing), size(s->BuffShieldMelee)});
            break;
        case T::SPIRIT_LINK:
            if (const auto* s = dynamic_cast<const SpellController_Spirit_link*>(spell))
                return FormatDescription({size(s->BuffShieldPiercing)});
            break;
        case T::PURGE_WAVE:
            if (const auto* s = dynamic_cast<const SpellController_Purge_Wave*>(spell))
                return FormatDescription({s->ActualValueDesc(level)});
            break;
        case T::SPELLGUARD_VEIL:
            // Four sizes in a fixed order: magic, piercing, melee, then the heal. Any of these
            // buffs may be unset and then reads as 0.
            if (const auto* s = dynamic_cast<const SpellController_shield_and_healing*>(spell))
                return FormatDescription({size(s->BuffShieldMagic), size(s->BuffShieldPiercing), size(s->BuffShieldMelee),
                                          size(s->BuffHealOverTime)});
            break;
        case T::SPECTRAL_ARROWS:
            if (const auto* s = dynamic_cast<const SpellController_spectral_arrows*>(spell))
                return FormatDescription({size(s->BuffShieldPiercing), size(s->BuffShieldMelee), size(s->BuffDMGMalus)});
            break;
    }
    // A type without numbers, or a spell of another kind than its type expects: the text alone.
    return AbilityController_BM::GetDescription();
}
