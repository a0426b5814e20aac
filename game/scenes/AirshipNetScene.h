#pragma once
// The airship's net: a projectile whose frames open in flight and which casts the catching
// net where it lands (assets/sprites/rope/net_*.svg).

namespace engine {
class Scene;
}
struct GameAssets;
class AIRSHIP_drop_explosive;
class CaughtCharactersPool;
class IndexedItem;
class ProjectileControllersPool;

// Makes the template of `pool` a net projectile: a frame animator over its picture for the
// flight, and the catching net, hurting the enemies around a miss, as the spell it casts on
// landing. A template already made a net is left as it is.
void DressNetProjectile(engine::Scene& scene, GameAssets& assets, ProjectileControllersPool& pool);

// Makes the airship's bomb loosen one `item` where it lands, for the airship's collectors
// (the plastic-collecting spell on the bomb's template). A bomb that already casts a spell is
// left as it is.
void DressPlasticBomb(engine::Scene& scene, AIRSHIP_drop_explosive& ability, IndexedItem* item,
                      CaughtCharactersPool* carriers);
