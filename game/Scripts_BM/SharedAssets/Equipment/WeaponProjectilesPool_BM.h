#pragma once
// The shared pool of one projectile template that weapons shoot from. Its template object is
// built in the shooter's scene the first time a shot needs it (and again when that scene has
// gone); the copies are reused for the rest of the scene's life, never destroyed.

#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "engine/core/GameObject.h"

class ProjectileTemplate;
namespace engine { class Scene; }

class WeaponProjectilesPool_BM : public ProjectileControllersPool {
public:
    ProjectileTemplate* Source = nullptr;

    // Builds the template object and the first copies in `scene` when there are none alive.
    void EnsureReady(engine::Scene& scene);

private:
    engine::ObjectRef<engine::GameObject> root_;
};
