#pragma once
// Builds the loaded spells into template objects of a scene and hands them to the shared
// spell pool as its InitPool. The buffs and projectiles the spells use get one template (and
// one projectile pool) each, made the first time a spell names them.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "Scripts_BM/Spells/SpellDefinition_BM.h"

class SpellsPool_BM;

class SpellTemplates_BM {
public:
    // Templates of every loaded spell under `root` (an inactive object: templates never run),
    // in Index order, appended to the pool's InitPool.
    SpellTemplates_BM(engine::Scene& scene, engine::Transform* root, CharactersRuntimeSet_BM* activeHeroes,
                      CharactersRuntimeSet_BM* allHeroes, CharactersRuntimeSet_BM* activeEnemies, SpellsPool_BM* pool);

    // The template of the spell of that name; none when no such spell was loaded.
    SpellController* Find(std::string_view name) const;
    const std::vector<SpellController*>& All() const { return all_; }

    // The buff template made for `definition`, made under `root` the first time it is asked for.
    static BuffController* BuffTemplate(std::map<const BuffDefinition_BM*, BuffController*>& made, engine::Scene& scene,
                                        engine::Transform* root, const BuffDefinition_BM& definition);
    // The pool made for `projectile`, made the first time it is asked for with a new template
    // under `root`. The pool asset "<projectile name><suffix>" a rebuilt scene (a restart)
    // made before is taken again, else one is created.
    static ProjectileControllersPool* ProjectilePool(std::map<const ProjectileTemplate*, ProjectileControllersPool*>& made,
                                                     engine::Scene& scene, engine::Transform* root,
                                                     const ProjectileTemplate& projectile, std::string_view suffix);

private:
    engine::Scene& scene_;
    engine::Transform* root_;
    std::map<const BuffDefinition_BM*, BuffController*> buffs_;
    std::map<const ProjectileTemplate*, ProjectileControllersPool*> pools_;
    std::map<std::string, SpellController*, std::less<>> byName_;
    std::vector<SpellController*> all_;
};
