/*
 * Combines a unit's own stats, its equipment and its running buffs into the figures used for
 * health, damage and speed. Initialize binds the unit and derives the fixed speed factor from its
 * stats group. EvaluateBonuses rebuilds the bonus pairs and flags from the buff list, copies some
 * knockback values to the striker and target, and passes the speed part to AdjustSpeed.
 * MovingSpeed then joins the base speed, the group factor and the current coefficients.
 */
#include "Scripts/Characters/Stats/CharacterStats.h"

#include <algorithm>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Buffs/BuffsInfo_BM.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterPushBack_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterWalk_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/SharedAssets/CharactersStatsGroups.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"

namespace {

// Adds a buff's value to the member its calculation type names.
void AddToPair(CharacterStatValues& pair, BUFF_CALCULATION_TYPE type, float value) {
    // Percentages and additions are summed separately, so the order of the buffs does not change
    // the pair's meaning.
    if (type == BUFF_CALCULATION_TYPE::PERCENT)
        pair.Percent += value;
    else if (type == BUFF_CALCULATION_TYPE::ADDON)
        pair.AddOn += value;
}

}  // namespace

// The one-argument form binds nothing; the overload taking a stats group does the setup.
void CharacterStats::Initialize(CharacterControl*) {}

void CharacterStats::Initialize(CharacterControl* character, CharactersStatsGroups* statsGroup) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
    // A missing group falls back to the configured default. If that is missing too, the group
    // speed counts as 0 and the factor is 1.
    if (!statsGroup && Globals_BM::Config_characters_BM) statsGroup = Globals_BM::Config_characters_BM->DefaultStatsGroup;
    actualStatGroup = statsGroup;
    if (BuffsInfo) BuffsInfo->Initialize(Character_BM);
    const float groupSpeed = statsGroup ? statsGroup->SpeedBonus : 0.0f;
    // A group bonus of 20 gives 1.2, and one of -150 gives 0 instead of a negative speed.
    speedModifier = groupSpeed == 0.0f ? 1.0f : std::max(0.0f, (100.0f + groupSpeed) / 100.0f);
}

float CharacterStats::TotalHealthPoints() const { return CharacterHealthPoints() + EquipmentHealthPoints(); }

// The addition is applied before the percentage: 40 from the unit, 10 from equipment and 5 added
// make 55, and a 20 percent bonus raises that to 66. The result never drops below 0.
float CharacterStats::TotalDamage() const {
    return std::max(0.0f, (CharacterDamage() + EquipmentDamage() + DamageBonus.AddOn) * (100.0f + DamageBonus.Percent) /
                              100.0f);
}

float CharacterStats::DefaultMovingSpeed() const {
    const CharacterDefinition_BM* definition = Character_BM ? Character_BM->ActualDefinition() : nullptr;
    const CharacterConfig_BM* config = definition ? definition->CharacterConfig : nullptr;
    // A configuration is found only through a bound unit, so past this check Character_BM is not
    // null.
    if (!config) return 0.0f;
    float speed = 0.0f;
    if (Character_BM->ActualMotionType() == MOTION_TYPE_BM::FLY)
        speed = config->BaseFlySpeed;
    else
        speed = Globals::ActualGameState == GAME_STATE::MAIN_MENU ? config->BaseWalkSpeedMenu : config->BaseWalkSpeedGame;
    return speed * speedModifier;
}

// The sign carries the direction: a default speed of 2 with coefficient 0.5 gives 1 when walking
// and -1 when pushed back. Push-back is tested first, so it wins while both components are
// enabled. With neither enabled the unit stands still.
float CharacterStats::MovingSpeed() const {
    if (!Character_BM) return 0.0f;
    const engine::Component* pushBack = Character_BM->CharacterPushBack;
    if (pushBack && pushBack->enabled()) return -DefaultMovingSpeed() * actualSpeedCoef;
    const engine::Component* walk = Character_BM->CharacterWalk;
    if (!walk || !walk->enabled()) return 0.0f;
    return DefaultMovingSpeed() * actualSpeedCoef;
}

void CharacterStats::SetState(CHARACTER_STATE_BM) {}

void CharacterStats::RefreshStats() {
    // Bonuses are rebuilt first, so that BuffsInfo refreshes after the totals are up to date.
    EvaluateBonuses();
    if (BuffsInfo) BuffsInfo->Refresh();
}

// Points the copy at its own BuffsInfo instead of the template's.
void CharacterStats::OnCloned(const engine::CloneMap& map) { BuffsInfo = map.Remap(BuffsInfo); }

// Recomputes everything from the current list rather than adding and removing single buffs, so it
// has to run again after a buff starts, ends or changes level for the totals to follow.
void CharacterStats::EvaluateBonuses() {
    // Without this reset each evaluation would add the same buffs on top of the previous totals.
    for (CharacterStatValues* pair :
         {&SpeedBonus, &StrengthBonus, &DamageBonus, &IncreasedDamage, &HPBonus, &ShieldMeleeBonus, &ShieldPiercingBonus,
          &ShieldMagicBonus, &ShieldDebuffsBonus, &WeaponsDamageBonus, &HealingOnHit, &TargetKnockbackBonusPiercing,
          &TargetKnockbackBonusPhysical, &KnockbackStrikerBonus, &AlternativeProjectile})
        pair->Reset();
    SpiritLink = Silence = Invulnerability = false;

    Striker_BM* striker = Character_BM ? Character_BM->Striker : nullptr;
    Target_BM* target = Character_BM ? Character_BM->Target : nullptr;
    // The copies held by the striker and target are cleared too, or the value of an ended buff
    // would stay in them.
    if (striker) striker->knockbackBonus = 0.0f;
    if (target) target->knockbackBonusPiercing = target->knockbackBonusPhysical = 0.0f;

    const CharacterBuff_BM* buffs = Character_BM ? Character_BM->CharacterBuff : nullptr;
    if (buffs) {
        for (const BuffController* buff : buffs->ActualBuffs) {
            // A buff may be in the list without running; it then contributes nothing.
            if (!buff || !buff->Active()) continue;
            // The level is read at each evaluation, so a refreshed buff counts with its new level
            // from the next one.
            const float value = buff->ActualValueDefault(buff->Level());
            const BUFF_CALCULATION_TYPE type = buff->CalculationType;
            const bool percent = type == BUFF_CALCULATION_TYPE::PERCENT;
            switch (buff->ImpactedStat) {
                case BUFF_STAT_TYPES::STR: AddToPair(StrengthBonus, type, value); break;
                case BUFF_STAT_TYPES::HP: AddToPair(HPBonus, type, value); break;
                case BUFF_STAT_TYPES::SPEED: AddToPair(SpeedBonus, type, value); break;
                case BUFF_STAT_TYPES::SHIELD_MELEE: AddToPair(ShieldMeleeBonus, type, value); break;
                case BUFF_STAT_TYPES::SHIELD_PIERCING: AddToPair(ShieldPiercingBonus, type, value); break;
                case BUFF_STAT_TYPES::SHIELD_MAGIC: AddToPair(ShieldMagicBonus, type, value); break;
                case BUFF_STAT_TYPES::INVULNERABILITY:
                    Invulnerability = true;
                    // This shares one field with STRIKER_KNOCKBACK_BONUS, so whichever of the two
                    // comes later in the list sets the final value.
                    if (striker) striker->knockbackBonus = 50.0f;
                    break;
                case BUFF_STAT_TYPES::SHIELD_DEBUFFS: AddToPair(ShieldDebuffsBonus, type, value); break;
                case BUFF_STAT_TYPES::WEAPONS_POWERUP_FIRE: AddToPair(WeaponsDamageBonus, type, value); break;
                case BUFF_STAT_TYPES::ARMOR_POWERUP:
                    // One armour buff raises all three shields by the full value; it is not
                    // divided among them.
                    AddToPair(ShieldMeleeBonus, type, value);
                    AddToPair(ShieldPiercingBonus, type, value);
                    AddToPair(ShieldMagicBonus, type, value);
                    break;
                case BUFF_STAT_TYPES::SPIRIT_LINK: SpiritLink = true; break;
                case BUFF_STAT_TYPES::SILENCE: Silence = true; break;
                case BUFF_STAT_TYPES::DAMAGE_BONUS: AddToPair(DamageBonus, type, value); break;
                case BUFF_STAT_TYPES::HEAL_ON_HIT: AddToPair(HealingOnHit, type, value); break;
                case BUFF_STAT_TYPES::INCREASED_DAMAGE: AddToPair(IncreasedDamage, type, value); break;
                // The copies into the target and the striker are set, not summed: the last
                // qualifying buff in list order wins there.
                case BUFF_STAT_TYPES::TARGET_KNOCKBACK_PIERCING:
                    AddToPair(TargetKnockbackBonusPiercing, type, value);
                    // Only percentages reach the target. Two such buffs of 20 and then 30 leave 50
                    // in the pair but 30 in the target.
                    if (percent && target) target->knockbackBonusPiercing = value;
                    break;
                case BUFF_STAT_TYPES::TARGET_KNOCKBACK_PHYSICAL:
                    AddToPair(TargetKnockbackBonusPhysical, type, value);
                    if (percent && target) target->knockbackBonusPhysical = value;
                    break;
                case BUFF_STAT_TYPES::STRIKER_KNOCKBACK_BONUS:
                    AddToPair(KnockbackStrikerBonus, type, value);
                    if (percent && striker) striker->knockbackBonus = value;
                    break;
                // Used as a switch: the buff's own value is ignored, and several such buffs still
                // give 1.
                case BUFF_STAT_TYPES::ALTERNATIVE_PROJECTILE: AlternativeProjectile.AddOn = 1.0f; break;
                // These kinds change no bonus in this evaluation.
                case BUFF_STAT_TYPES::NONE:
                case BUFF_STAT_TYPES::DODGE:
                case BUFF_STAT_TYPES::CRITICAL:
                case BUFF_STAT_TYPES::TARGET_KNOCKBACK_MAGICAL: break;
            }
        }
    }

    // Only the percent of the speed pair moves the unit, and never backwards.
    const float buffCoef = std::max(0.0f, (100.0f + SpeedBonus.Percent) / 100.0f);
    // The two -1 arguments keep the encounter and move-adjust coefficients as they are. A speed
    // percentage of -30 gives 0.7, and -120 gives 0.
    AdjustSpeed(buffCoef, -1.0f, -1.0f, buffCoef);
}

// Each source of speed change has its own stored coefficient, so one can be replaced without
// losing the others; -1 means keep the stored one. While the unit is paused the call changes
// nothing, neither the coefficients nor the animation speed.
void CharacterStats::AdjustSpeed(float, float encounterCoef, float moveAdjustCoef, float buffCoef) {
    if (Character_BM && Character_BM->Paused()) return;
    if (encounterCoef != -1.0f) speedCoefEncounter = encounterCoef;
    if (moveAdjustCoef != -1.0f) speedCoefMoveAdjust = moveAdjustCoef;
    if (buffCoef != -1.0f) speedCoefBuffs = buffCoef;
    // The coefficients multiply: 0.5 from an encounter, 1 from move adjustment and 1.2 from buffs
    // give 0.6. A single 0 stops the unit.
    actualSpeedCoef = speedCoefEncounter * speedCoefMoveAdjust * speedCoefBuffs;
    // The animation gets the same coefficient as the movement, which keeps the two in step.
    if (Character_BM && Character_BM->CharacterAnimation) Character_BM->CharacterAnimation->SetSpeed(actualSpeedCoef);
}

// Labels and values go into two separate texts with matching lines, so a row added to one needs
// its partner at the same place in the other.
void CharacterStats::GetStatsDescription(std::string& statsLabels1, std::string& statValues1) const {
    statsLabels1 = LocalizationManager::Localize("Vitality_capital") + ":\n" + LocalizationManager::Localize("Attack_capital") +
                   ":\n" + LocalizationManager::Localize("Armor_capital") + ":\n" +
                   LocalizationManager::Localize("Defence_capital") + ":";
    // The attack row leaves out DamageBonus, so it can differ from TotalDamage while a damage buff
    // runs.
    statValues1 = Helpers::NumberToString(CharacterHealthPoints() + GetEquipmentMaxHPBonus(), 0) + "\n" +
                  Helpers::NumberToString(CharacterDamage() + EquipmentDamage(), 0) + "\n" +
                  Helpers::NumberToString(GetEquipmentCONBonus(), 0) + "\n" +
                  Helpers::NumberToString(GetEquipmentDefence(), 0);
}

// Only compares the holding with the cost and spends nothing. Without a configured requirement or
// its item the answer is false.
bool CharacterStats::CanHeroStatBeRaised(float stat) const {
    const Config_factories_BM* factories = Globals_BM::Config_factories_BM;
    const ResourceRequirements* requirement = factories ? factories->HeroStatRequiredResource : nullptr;
    if (!requirement || !requirement->IndexedItem) return false;
    // The cost is looked up for the stat as a whole number, and holding exactly the required
    // amount is enough.
    return requirement->IndexedItem->Holding() >= requirement->Required(Helpers::TruncateToInt(stat));
}
