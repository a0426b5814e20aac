/*
 * Builds a pool's template on demand, under a root object whose survival decides whether to build
 * again.
 */
#include "Scripts_BM/SharedAssets/Equipment/WeaponProjectilesPool_BM.h"

#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

void WeaponProjectilesPool_BM::EnsureReady(engine::Scene& scene) {
    // Without a Source nothing is built and Template keeps its earlier value.
    if (root_ || !Source) return;
    engine::GameObject* root = scene.CreateObject(name());
    root_.Set(root);
    engine::GameObject* built = Source->Build(scene, &root->transform());
    built->transform().SetPosition(InitPosition);
    Template = built;
    Initialize(&root->transform());
}
