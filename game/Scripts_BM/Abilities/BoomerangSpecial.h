#pragma once
// On a boomerang projectile: the first target it strikes takes DamageCoef times the damage.
// Before each throw the striker's damage is raised; at the first hit it is given back one
// frame later, so targets struck in that same frame take the raised damage too and those on
// the way back the normal one. It binds itself to the projectile's before-firing list and
// to its striker's hit channel (`Bind`, again on every copy a pool makes).

#include <memory>

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "Scripts/SharedAssets/Events/StrikerTargetEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ProjectileController;

class BoomerangSpecial : public engine::Component {
public:
    ProjectileController* Projectile = nullptr;
    float DamageCoef = 1.9f;
    bool firstHit = true;
    float origDamagePercent = 0.0f;
    float origDamagePoints = 0.0f;

    // Hooks this component to `projectile` and its striker.
    void Bind(ProjectileController* projectile);
    void BeforeFiringProjectile();
    void OnTargetHit();

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine GiveDamageBack();
    ResponseList<> beforeFiring_;
    // The striker's hit channel when it had none of its own.
    std::shared_ptr<StrikerTargetEvent> ownHitChannel_;
    StrikerTargetResponseList onHit_;
};
