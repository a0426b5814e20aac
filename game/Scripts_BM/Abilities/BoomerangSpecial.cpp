/*
 * Raises a striker's damage for the outgoing throw and restores it after the first hit. Bind
 * connects the two triggers: the projectile's before-firing list saves and multiplies the values,
 * and the striker's hit channel starts the delayed restore. The firstHit flag, set again before
 * firing, lets one hit per throw start that restore.
 */
#include "Scripts_BM/Abilities/BoomerangSpecial.h"

#include "Scripts/Characters/Striker.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "engine/core/GameObject.h"

namespace {
void SetDamage(Striker& striker, float points, float percent) {
    auto* own = dynamic_cast<Striker_BM*>(&striker);
    striker.Refresh(own ? own->Character_BM : nullptr, points, percent);
}
}  // namespace

void BoomerangSpecial::Bind(ProjectileController* projectile) {
    Projectile = projectile;
    // Fresh lists: a copy must not call back into the component it was copied from.
    beforeFiring_ = {};
    onHit_ = {};
    if (!Projectile) return;
    beforeFiring_.AddListener([this] { BeforeFiringProjectile(); });
    Projectile->BeforeFiringProjectile = &beforeFiring_;
    if (!Projectile->Striker) return;
    onHit_.AddListener([this](Striker*, Target*, float) { OnTargetHit(); });
    // An existing channel is reused, so its other listeners stay connected. A new one is made, and
    // owned here, when the striker has none.
    if (!Projectile->Striker->OnHitEventTarget) {
        ownHitChannel_ = std::make_shared<StrikerTargetEvent>();
        Projectile->Striker->OnHitEventTarget = ownHitChannel_.get();
    }
    Projectile->Striker->OnHitEventTarget->RegisterListener(&onHit_);
}

void BoomerangSpecial::BeforeFiringProjectile() {
    firstHit = true;
    if (!Projectile || !Projectile->Striker) return;
    Striker& striker = *Projectile->Striker;
    origDamagePercent = striker.DamagePercent();
    origDamagePoints = striker.DamagePoints();
    // Points and percent are both scaled: with a DamageCoef of 1.9, 100 points and 50 percent
    // become 190 and 95.
    SetDamage(striker, origDamagePoints * DamageCoef, origDamagePercent * DamageCoef);
}

void BoomerangSpecial::OnTargetHit() {
    if (!firstHit) return;
    firstHit = false;
    StartRoutine(GiveDamageBack());
}

engine::Routine BoomerangSpecial::GiveDamageBack() {
    co_await engine::NextFrame();
    if (Projectile && Projectile->Striker) SetDamage(*Projectile->Striker, origDamagePoints, origDamagePercent);
}

// Rebinds a copy to its own projectile. The copied shared pointer still names the original's
// channel, so the comparison must come before the reset; otherwise the copy would register its
// listener on the original's channel.
void BoomerangSpecial::OnCloned(const engine::CloneMap& map) {
    ProjectileController* copy = map.Remap(Projectile);
    // The copied striker still points at the original's channel when that one was ours.
    if (ownHitChannel_ && copy && copy->Striker && copy->Striker->OnHitEventTarget == ownHitChannel_.get())
        copy->Striker->OnHitEventTarget = nullptr;
    ownHitChannel_.reset();
    Bind(copy);
}
