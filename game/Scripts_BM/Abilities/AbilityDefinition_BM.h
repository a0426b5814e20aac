#pragma once
// An ability as content (assets/units/abilities.json): its kind, identity, cooldown, charges,
// value by level, upgrade cost, the spell, projectile and buffs it uses by name, the
// artefacts that carry it and the units that fire it on their own. Build makes the template
// object that AbilitiesManager copies.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Buffs/BUFF_STAT_TYPES.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "engine/core/Asset.h"

class AbilityController_BM;
class Artefact;
class Blueprint;
class BuffController;
class BuffDefinition_BM;
class CharacterDefinition_BM;
class CharactersRuntimeSet_BM;
class ContentEntry;
class ProjectileControllersPool;
class ProjectileTemplate;
class SpellController;
class SpellDefinition_BM;
namespace engine {
class Scene;
class Transform;
}  // namespace engine

// What an ability template is wired to in a scene: the spell templates by name, one buff
// template and one projectile pool per definition, and the set of active heroes.
struct AbilityWorld {
    std::function<SpellController*(std::string_view)> Spell;
    std::function<BuffController*(const BuffDefinition_BM&)> Buff;
    std::function<ProjectileControllersPool*(const ProjectileTemplate&)> Pool;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
};

class AbilityDefinition_BM : public engine::Asset {
public:
    // A unit that fires this ability on its own, and when.
    struct AutomaticUse {
        CharacterDefinition_BM* Unit = nullptr;
        float AbilityFireDistance = 4.0f;
        float AbilityCooldown = 0.0f;
    };

    std::string Kind;  // the controller's name without "AbilityController_"
    int Index = 0;
    std::string LocalisedName, LocalisedDescription;
    float Cooldown = 8.0f;
    int DefaultCharges = 2;
    bool Instant = false;
    bool Resurrection = false;
    bool Upgradable = true;
    int MaxLevel = 10;
    BUFF_CALCULATION_TYPE CalculationType = BUFF_CALCULATION_TYPE::PERCENT;
    float BaseValue = 30.0f;
    float GainPerLevel = 0.0f;
    int DescriptionType = 0;
    std::vector<ResourceRequirements> UpgradeRequirements;
    std::map<std::string, float, std::less<>> Values;  // the kind's own numbers
    SpellDefinition_BM* Spell = nullptr;
    ProjectileTemplate* Projectile = nullptr;
    std::map<std::string, BuffDefinition_BM*, std::less<>> Buffs;  // by the kind's slot name
    std::vector<Artefact*> Artefacts;                              // that carry this ability
    Blueprint* UpgradeBlueprint = nullptr;  // decoded in a factory, it raises this ability one level
    std::vector<AutomaticUse> AutomaticUses;

    // Reads the entry; an unknown kind, a value out of range, a slot the kind does not have
    // or a spell or projectile the kind needs left out is a fault of the entry.
    void LoadContent(ContentEntry& entry);
    // The template object under `parent`, wired to what `world` gives for its names.
    AbilityController_BM* Build(engine::Scene& scene, engine::Transform* parent, const AbilityWorld& world) const;

    static std::vector<std::string> KindNames();
};
