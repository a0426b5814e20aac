#pragma once
// Builds the loaded abilities into template objects of a scene, and points the artefacts
// that carry them and the units that fire them on their own at those templates.

#include <map>
#include <string>
#include <string_view>
#include <vector>

class AbilityController_BM;
class BuffController;
class BuffDefinition_BM;
class CharactersRuntimeSet_BM;
class ProjectileControllersPool;
class ProjectileTemplate;
class SpellTemplates_BM;
namespace engine {
class Scene;
class Transform;
}  // namespace engine

class AbilityTemplates_BM {
public:
    // Templates of every loaded ability under `root` (an inactive object: templates never run).
    AbilityTemplates_BM(engine::Scene& scene, engine::Transform* root, const SpellTemplates_BM* spells,
                        CharactersRuntimeSet_BM* activePlayers);

    AbilityController_BM* Find(std::string_view name) const;
    const std::vector<AbilityController_BM*>& All() const { return all_; }

private:
    std::map<const BuffDefinition_BM*, BuffController*> buffs_;
    std::map<const ProjectileTemplate*, ProjectileControllersPool*> pools_;
    std::map<std::string, AbilityController_BM*, std::less<>> byName_;
    std::vector<AbilityController_BM*> all_;
};
