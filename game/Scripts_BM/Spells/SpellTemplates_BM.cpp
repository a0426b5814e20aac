/*
 * Builds one template object for every spell definition in the asset registry and offers them by
 * name, in Index order and to a spell pool. All the work happens in the constructor, which lends
 * each Build two functions that supply buff templates and projectile pools. Both make a thing on
 * first request and return it afterwards, so spells naming the same buff or projectile share it.
 */
#include "Scripts_BM/Spells/SpellTemplates_BM.h"

#include <algorithm>

#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Spells/SpellController.h"
#include "Scripts_BM/Buffs/BuffDefinition_BM.h"
#include "Scripts_BM/Spells/SpellsPool_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

SpellTemplates_BM::SpellTemplates_BM(engine::Scene& scene, engine::Transform* root,
                                     CharactersRuntimeSet_BM* activeHeroes, CharactersRuntimeSet_BM* allHeroes,
                                     CharactersRuntimeSet_BM* activeEnemies, SpellsPool_BM* pool)
    : scene_(scene), root_(root) {
    SpellWorld world;
    world.ActiveHeroes = activeHeroes;
    world.AllHeroes = allHeroes;
    world.ActiveEnemies = activeEnemies;
    // Capturing this is enough here: world is local and Build only calls these functions.
    world.Buff = [this](const BuffDefinition_BM& definition) {
        return BuffTemplate(buffs_, scene_, root_, definition);
    };
    world.Pool = [this](const ProjectileTemplate& projectile) {
        return ProjectilePool(pools_, scene_, root_, projectile, ".SpellPool");
    };
    std::vector<SpellDefinition_BM*> definitions = engine::AssetRegistry::Instance().All<SpellDefinition_BM>();
    // Definitions with equal Index keep the registry's order.
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const SpellDefinition_BM* a, const SpellDefinition_BM* b) { return a->Index < b->Index; });
    for (const SpellDefinition_BM* definition : definitions) {
        SpellController* spell = definition->Build(scene_, root_, world);
        // With two definitions of one name, Find gives the later, while all_ and the pool hold
        // both.
        byName_[definition->name()] = spell;
        all_.push_back(spell);
        if (pool) pool->InitPool.push_back(spell);
    }
}

BuffController* SpellTemplates_BM::BuffTemplate(std::map<const BuffDefinition_BM*, BuffController*>& made,
                                                engine::Scene& scene, engine::Transform* root,
                                                const BuffDefinition_BM& definition) {
    // A reference into the map: a new entry starts null and is filled in place.
    BuffController*& buff = made[&definition];
    if (!buff) buff = definition.AddTo(*scene.CreateObject(definition.name(), root));
    return buff;
}

ProjectileControllersPool* SpellTemplates_BM::ProjectilePool(
    std::map<const ProjectileTemplate*, ProjectileControllersPool*>& made, engine::Scene& scene,
    engine::Transform* root, const ProjectileTemplate& projectile, std::string_view suffix) {
    ProjectileControllersPool*& pool = made[&projectile];
    if (!pool) {
        auto& registry = engine::AssetRegistry::Instance();
        const std::string name = projectile.name() + std::string(suffix);
        // The registry may already hold this pool from an earlier set of templates. It is reused,
        // but given a Template built in the present scene before Initialize runs.
        pool = registry.Find<ProjectileControllersPool>(name);
        if (!pool) pool = registry.Create<ProjectileControllersPool>(name);
        pool->Template = projectile.Build(scene, root);
        pool->Initialize(nullptr);
    }
    return pool;
}

SpellController* SpellTemplates_BM::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}
