/*
 * Turns a content entry into a buff definition, then builds live buffs from it. LoadContent reads
 * and checks the fields, reporting problems through entry.Fault and reading on, so one pass can
 * report several. AddTo picks the controller class from Kind and copies the stored values onto it,
 * so it relies on LoadContent having run.
 */
#include "Scripts_BM/Buffs/BuffDefinition_BM.h"

#include <string>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts_BM/Buffs/BuffController_armor_powerup.h"
#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/BuffController_weapons_powerup_FIRE.h"
#include "engine/core/GameObject.h"

void BuffDefinition_BM::LoadContent(ContentEntry& entry) {
    // A missing Kind means a plain buff, while an unknown one is a fault and leaves Kind as it
    // was.
    const std::string kind = entry.String("Kind", "PLAIN");
    if (kind == "PLAIN")
        Kind = BUFF_KIND::PLAIN;
    else if (kind == "ARMOR_POWERUP")
        Kind = BUFF_KIND::ARMOR_POWERUP;
    else if (kind == "WEAPONS_POWERUP_FIRE")
        Kind = BUFF_KIND::WEAPONS_POWERUP_FIRE;
    else if (kind == "HEAL_OVER_TIME")
        Kind = BUFF_KIND::HEAL_OVER_TIME;
    else
        entry.Fault("Kind \"" + kind + "\" is not a kind of buff");
    // The lower bound is left wide open so that a missing, zero or negative Index reaches the
    // check below, which reports it and falls back to 0.
    Index = entry.Int("Index", 0, INT_MIN, ContentEntry::MaxIndex);
    if (Index < 1) {
        entry.Fault("Index must be present and at least 1");
        Index = 0;
    }
    const std::string stat = entry.RequiredString("ImpactedStat");
    if (auto value = BuffStatTypeFromString(stat))
        ImpactedStat = *value;
    else if (!stat.empty())
        entry.Fault("ImpactedStat \"" + stat + "\" is not a buff stat");
    const std::string calculation = entry.String("CalculationType", "ADDON");
    if (auto value = BuffCalculationTypeFromString(calculation))
        CalculationType = *value;
    else
        entry.Fault("CalculationType \"" + calculation + "\" is neither PERCENT nor ADDON");
    // The field's current value is passed as the default, so an omitted setting keeps it.
    StopBuffOnHit = entry.Bool("StopBuffOnHit", StopBuffOnHit);
    BasePercentValue = entry.Float("BasePercentValue", BasePercentValue);
    PercentGainPerLevel = entry.Float("PercentGainPerLevel", PercentGainPerLevel);
    DefaultDuration = entry.Float("DefaultDuration", DefaultDuration);
    DurationGainPerLevel = entry.Float("DurationGainPerLevel", DurationGainPerLevel);
    IsDebuff = entry.Bool("IsDebuff", IsDebuff);
    if (Kind == BUFF_KIND::HEAL_OVER_TIME) {
        HealInterval = entry.Float("HealInterval", HealInterval);
        // Written as a negated comparison so that NaN fails too; DefaultDuration below is tested
        // the same way but may be 0.
        if (!(HealInterval > 0.0f)) entry.Fault("HealInterval must be above 0");
    }
    if (!(DefaultDuration >= 0.0f)) entry.Fault("DefaultDuration must not be negative");
}

BuffController* BuffDefinition_BM::AddTo(engine::GameObject& holder) const {
    BuffController* buff = nullptr;
    // Each case sets buff, which is used unchecked below, so a new kind needs a case here as well
    // as a name in LoadContent.
    switch (Kind) {
        case BUFF_KIND::ARMOR_POWERUP: buff = holder.AddComponent<BuffController_armor_powerup>(); break;
        case BUFF_KIND::WEAPONS_POWERUP_FIRE: buff = holder.AddComponent<BuffController_weapons_powerup_FIRE>(); break;
        case BUFF_KIND::HEAL_OVER_TIME: {
            auto* heal = holder.AddComponent<BuffController_heal_over_time>();
            heal->healInterval = HealInterval;
            buff = heal;
            break;
        }
        case BUFF_KIND::PLAIN: buff = holder.AddComponent<BuffController>(); break;
    }
    buff->Index = Index;
    buff->ImpactedStat = ImpactedStat;
    buff->CalculationType = CalculationType;
    buff->StopBuffOnHit = StopBuffOnHit;
    buff->BasePercentValue = BasePercentValue;
    buff->PercentGainPerLevel = PercentGainPerLevel;
    buff->DefaultDuration = DefaultDuration;
    buff->DurationGainPerLevel = DurationGainPerLevel;
    buff->IsDebuff = IsDebuff;
    return buff;
}
