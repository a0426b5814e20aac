/*
 * Turns ability definitions into template objects and links the assets that refer to them. The
 * constructor bundles lookups for spells, buffs and projectile pools into a world, sorts the
 * definitions, and builds each one with that world. Each result is then written into artefacts,
 * upgrade blueprints and units, so those shared assets point at the templates of the latest build.
 */
#include "Scripts_BM/Abilities/AbilityTemplates_BM.h"

#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"

#include <algorithm>
#include <set>

#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/AbilityDefinition_BM.h"
#include "Scripts_BM/Buffs/BuffDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/Spells/SpellTemplates_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

AbilityTemplates_BM::AbilityTemplates_BM(engine::Scene& scene, engine::Transform* root,
                                         const SpellTemplates_BM* spells, CharactersRuntimeSet_BM* activePlayers) {
    auto& registry = engine::AssetRegistry::Instance();
    AbilityWorld world;
    world.ActivePlayers = activePlayers;
    // A missing spell collection makes each spell lookup answer null instead of being
    // dereferenced.
    world.Spell = [spells](std::string_view name) { return spells ? spells->Find(name) : nullptr; };
    world.Buff = [this, &scene, root](const BuffDefinition_BM& definition) {
        return SpellTemplates_BM::BuffTemplate(buffs_, scene, root, definition);
    };
    world.Pool = [this, &scene, root](const ProjectileTemplate& projectile) {
        return SpellTemplates_BM::ProjectilePool(pools_, scene, root, projectile, ".AbilityPool");
    };
    std::vector<AbilityDefinition_BM*> definitions = registry.All<AbilityDefinition_BM>();
    // Sorting fixes the order of All() and of each unit's automatic abilities. Equal indices keep
    // their registry order: A(2), B(1), C(2) becomes B, A, C.
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const AbilityDefinition_BM* a, const AbilityDefinition_BM* b) { return a->Index < b->Index; });
    // The ability file is where the units' automatic abilities come from: a rebuild starts afresh.
    std::set<CharacterDefinition_BM*> cleared;
    for (const AbilityDefinition_BM* definition : definitions) {
        AbilityController_BM* ability = definition->Build(scene, root, world);
        // With a duplicate name the later definition wins the lookup, while all_ keeps both
        // templates. An artefact listed by two definitions likewise ends up with the later one.
        byName_[definition->name()] = ability;
        all_.push_back(ability);
        for (Artefact* artefact : definition->Artefacts) artefact->Ability = ability;
        // The study costs what an upgrade costs, so the factory charges what the ability's check saw.
        if (Blueprint* study = definition->UpgradeBlueprint) {
            study->Ability = ability;
            study->ResourceRequirements = ability->UpgradeRequirements;
            ability->UpgradeBlueprint = study;
        }
        for (const AbilityDefinition_BM::AutomaticUse& use : definition->AutomaticUses) {
            if (!use.Unit) continue;
            // Insertion succeeds at a unit's first mention, so its old list is emptied once per
            // build. A unit named by two definitions is cleared at the first and keeps both new
            // entries.
            if (cleared.insert(use.Unit).second) use.Unit->AutomaticAbilities.clear();
            use.Unit->AutomaticAbilities.push_back({ability, use.AbilityFireDistance, use.AbilityCooldown});
        }
    }
}

AbilityController_BM* AbilityTemplates_BM::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}
