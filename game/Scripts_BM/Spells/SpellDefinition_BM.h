#pragma once
// A spell as content (assets/units/spells.json): its kind, identity, duration and value by
// level, the kind's own numbers, the buffs and projectiles it uses by name and which units
// it acts on. Build makes the template object the spell pool copies.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Buffs/BUFF_STAT_TYPES.h"
#include "Scripts/Characters/DAMAGE_TYPE.h"
#include "engine/core/Asset.h"

class BuffController;
class BuffDefinition_BM;
class CharactersRuntimeSet_BM;
class ContentEntry;
class ProjectileControllersPool;
class ProjectileTemplate;
class SpellController;
namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// Which units a spell acts on.
enum class SPELL_SET { NONE, ACTIVE_HEROES, ALL_HEROES, ACTIVE_ENEMIES };

// What a spell template is wired to in a scene: the unit sets, and the buff template and
// projectile pool that stand for a buff or projectile definition.
struct SpellWorld {
    CharactersRuntimeSet_BM* ActiveHeroes = nullptr;
    CharactersRuntimeSet_BM* AllHeroes = nullptr;
    CharactersRuntimeSet_BM* ActiveEnemies = nullptr;
    std::function<BuffController*(const BuffDefinition_BM&)> Buff;
    std::function<ProjectileControllersPool*(const ProjectileTemplate&)> Pool;

    CharactersRuntimeSet_BM* SetOf(SPELL_SET set) const;
};

class SpellDefinition_BM : public engine::Asset {
public:
    std::string Kind;  // the controller's name without "SpellController_"
    int Index = 0;
    float Duration = 0.0f;
    BUFF_CALCULATION_TYPE CalculationType = BUFF_CALCULATION_TYPE::PERCENT;
    float BaseValue = 30.0f;
    float GainPerLevel = 0.0f;
    SPELL_SET Set = SPELL_SET::NONE;
    std::map<std::string, float, std::less<>> Values;  // the kind's own numbers (bools as 0 or 1)
    std::vector<BuffDefinition_BM*> Buffs;              // the kind's buff list, in order
    std::map<std::string, BuffDefinition_BM*, std::less<>> BuffSlots;  // the kind's named buffs
    ProjectileTemplate* Projectile = nullptr;
    DAMAGE_TYPE StrikerDamageType = DAMAGE_TYPE::MAGIC;  // lightning only

    // Reads the entry's keys; a kind it does not know, a value out of its range or a
    // required buff or projectile left out is a fault. Then the names it read are pointed at
    // the loaded buffs and projectiles; a name that resolves to nothing, or a heal over time
    // that is no such buff, is a fault too (after those of the keys).
    void LoadContent(ContentEntry& entry);

    float Value(std::string_view key) const;
    // The template object: a stopped spell of the kind, with one particle effect for each of
    // its effects and, for the lightning, its striker.
    SpellController* Build(engine::Scene& scene, engine::Transform* parent, const SpellWorld& world) const;

    // Every kind's name, in the order the content knows them.
    static std::vector<std::string> KindNames();

private:
    void ResolveNames(ContentEntry& entry, const std::vector<std::string>& buffNames,
                      const std::map<std::string, std::string, std::less<>>& slotNames,
                      const std::string& projectileName);
};
