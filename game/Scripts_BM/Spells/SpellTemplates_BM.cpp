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
    world.Buff = [this](const BuffDefinition_BM& definition) {
        BuffController*& buff = buffs_[&definition];
        if (!buff) buff = definition.AddTo(*scene_.CreateObject(definition.name(), root_));
        return buff;
    };
    world.Pool = [this](const ProjectileTemplate& projectile) {
        ProjectileControllersPool*& projectiles = pools_[&projectile];
        if (!projectiles) {
            projectiles = engine::AssetRegistry::Instance().Create<ProjectileControllersPool>(projectile.name() + ".SpellPool");
            projectiles->Template = projectile.Build(scene_, root_);
            projectiles->Initialize(nullptr);
        }
        return projectiles;
    };
    std::vector<SpellDefinition_BM*> definitions = engine::AssetRegistry::Instance().All<SpellDefinition_BM>();
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const SpellDefinition_BM* a, const SpellDefinition_BM* b) { return a->Index < b->Index; });
    for (const SpellDefinition_BM* definition : definitions) {
        SpellController* spell = definition->Build(scene_, root_, world);
        byName_[definition->name()] = spell;
        all_.push_back(spell);
        if (pool) pool->InitPool.push_back(spell);
    }
}

SpellController* SpellTemplates_BM::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}
