#pragma once
// A buff as content: the kind of controller and its values, read from assets/units/buffs.json.
// A scene builder turns it into a template object (AddTo); units then receive copies of
// that template through their buff manager.

#include "Scripts/Buffs/BUFF_STAT_TYPES.h"
#include "engine/core/Asset.h"

class BuffController;
class ContentEntry;
namespace engine {
class GameObject;
}

// Which controller a buff template carries.
enum class BUFF_KIND { PLAIN = 0, ARMOR_POWERUP = 1, WEAPONS_POWERUP_FIRE = 2, HEAL_OVER_TIME = 3 };

class BuffDefinition_BM : public engine::Asset {
public:
    BUFF_KIND Kind = BUFF_KIND::PLAIN;
    int Index = 0;
    BUFF_STAT_TYPES ImpactedStat = BUFF_STAT_TYPES::NONE;
    BUFF_CALCULATION_TYPE CalculationType = BUFF_CALCULATION_TYPE::ADDON;
    bool StopBuffOnHit = false;
    float BasePercentValue = 30.0f;
    float PercentGainPerLevel = 0.0f;
    float DefaultDuration = 4.0f;
    float DurationGainPerLevel = 0.1f;
    bool IsDebuff = false;
    float HealInterval = 0.25f;  // heal over time only

    // Reads the keys of one entry; a bad kind, stat or calculation type is a fault.
    void LoadContent(ContentEntry& entry);
    // Adds the controller of this kind, set from the definition, to `holder`.
    BuffController* AddTo(engine::GameObject& holder) const;
};
