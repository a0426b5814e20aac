#pragma once
// The airship's net: a projectile whose frames open in flight and which casts the catching
// net where it lands (assets/sprites/rope/net_*.svg).

namespace engine {
class Scene;
}
struct GameAssets;
class ProjectileControllersPool;

// Makes the template of `pool` a net projectile: a frame animator over its picture for the
// flight, and the catching net, hurting the enemies around a miss, as the spell it casts on
// landing. A template already made a net is left as it is.
void DressNetProjectile(engine::Scene& scene, GameAssets& assets, ProjectileControllersPool& pool);
