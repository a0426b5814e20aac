/*
 * Takes a net cast from its landing to the moment the player may aim again. StartSpell hands over
 * to CatchPlastic; a catch starts the transporter, whose callback pays the reward and re-arms the
 * aiming button, while a miss re-arms it at once. NetAnimator works earlier, during the
 * projectile's flight, driven by the lists it hooks into the projectile. The item release and the
 * bomb drop at the end are separate abilities that draw their objects from pools.
 */
#include "Scripts_BM/Airship/Net/AirshipNet.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySet_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Effects/SpritesAnimator.h"
#include "Scripts_BM/Managers/EnemyManager_BM.h"
#include "Scripts_BM/Objects/Loot/CollectCaughtCharacter.h"
#include "Scripts_BM/SharedAssets/CaughtCharactersPool.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The picture carried for a caught unit. Null when there is no unit or definition, when the body
// set is of another kind, or when its list is empty; the net then flies without a catch picture.
const engine::Sprite* FirstBodySprite(const Character_BM* unit) {
    if (!unit || !unit->ActualDefinition()) return nullptr;
    const auto* set = dynamic_cast<const BodySet_BM*>(unit->ActualDefinition()->BodySet);
    return set && !set->body.empty() ? set->body.front() : nullptr;
}

AirshipVessel* CurrentLevel() {
    Airship_BM* airship = Globals_BM::actualAirship;
    return airship ? airship->ActualInstance() : nullptr;
}

// The net's effects are the scene's, shared by every cast: each plays where the net came down.
void PlayAt(engine::ParticleEffect* effect, engine::Vec3 at) {
    if (!effect) return;
    effect->transform().SetPosition(at);
    effect->Play();
}

}  // namespace

// --- carrying a caught unit ------------------------------------------------------------

void CaughtUnitTransporter::Go(const engine::Sprite* netSprite, const engine::Sprite* catchSprite,
                               engine::Vec3 startPos, engine::Transform* target, engine::Vec3 offset,
                               GeneralCallback _callback) {
    originalPos = pos = startPos;
    targeTransform = target;
    targetOffset = offset;
    callback = std::move(_callback);
    // The sprites are set before SetVisibility, which shows a renderer only if it has one.
    if (NetImage) NetImage->sprite = netSprite;
    if (CatchImage) CatchImage->sprite = catchSprite;
    Setposition();
    SetVisibility(true);
    // The previous flight left the renderers faded, so full opacity is restored before this one is
    // seen.
    alpha = 1.0f;
    SetAlpha();
    t = delayT = 0.0f;
    // Enabling comes last: it lets Update run, which needs the positions and both timers already
    // reset.
    SetEnabled(true);
}

void CaughtUnitTransporter::SetVisibility(bool state) {
    for (engine::SpriteRenderer* r : {NetImage, CatchImage})
        if (r) r->visible = state && r->sprite;
}

void CaughtUnitTransporter::Setposition() { transform().SetPosition(pos); }

void CaughtUnitTransporter::SetAlpha() {
    for (engine::SpriteRenderer* r : {NetImage, CatchImage})
        if (r) r->color.a = alpha;
}

void CaughtUnitTransporter::Finish() {
    SetVisibility(false);
    SetEnabled(false);
    // The callback is moved out and cleared before it runs, so it may start another Go without
    // having its new callback wiped here.
    GeneralCallback done = std::move(callback);
    callback = nullptr;
    if (done) done();
}

void CaughtUnitTransporter::Update() {
    // First phase, the rise. The time is counted in in-game seconds, but the height is added once
    // per call.
    if (delayT < Delay) {
        delayT += InGameDeltaTime();
        pos.y += InitialRaiseSpeed;
        // The flight's origin rises along with the picture; otherwise the flight would begin with
        // a jump back down to the catch point.
        originalPos.y += InitialRaiseSpeed;
        Setposition();
        return;
    }
    // Tested before t advances, so the picture spends one update at the end of its path before
    // Finish hides it.
    if (t >= 1.0f) {
        Finish();
        return;
    }
    // Duration 2 and a 0.02 s frame advance t by 0.01. A duration of zero or less becomes a tiny
    // one, which avoids dividing by zero and ends the flight on the next update.
    t += Globals::UIDeltaTime() / (Duration > 0.0f ? Duration : 1e-6f);
    accelerationCoef = Acceleration.Evaluate(t);
    // The curve scales t rather than replacing it: with the default ease, t = 0.5 gives 0.5 * 0.5
    // = 0.25, a quarter of the way. The clamp keeps the picture from overshooting its goal.
    const float c = std::clamp(t * accelerationCoef, 0.0f, 1.0f);
    // The goal is read again on every update, so the picture follows an airship that moves.
    // Without a target node it is the origin plus the offset.
    const engine::Vec3 goal = (targeTransform ? targeTransform->position() : originalPos) + targetOffset;
    pos = originalPos + (goal - originalPos) * c;
    Setposition();
    // Fading covers the last fifth only; with the default curve t = 0.9 gives an alpha of 0.5.
    if (t > 0.8f) {
        alpha = Fading.Evaluate(t);
        SetAlpha();
    }
}

// --- the net's frames ------------------------------------------------------------------

void NetAnimator::AnimateNet() {
    if (!NetProjectile || !NetProjectile->MotionScript || !SpritesAnimator) return;
    const engine::Vec3 d = NetProjectile->TargetPos() - NetProjectile->StartPos();
    const float speed = NetProjectile->MotionScript->ActualSpeed();
    // The frames are spread over distance divided by speed: an offset of (3, 4, 0) at speed 10
    // gives 5 / 10 = 0.5 s. A speed of zero or less passes 0 instead of dividing by it.
    const float flight = speed > 0.0f ? std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / speed : 0.0f;
    SpritesAnimator->Go(flight, nullptr);
}

void NetAnimator::OnprojectileFinish(engine::Vec3, engine::Vec3) {
    if (!SpritesAnimator) return;
    SpritesAnimator->SetEnabled(false);
    if (SpritesAnimator->SpriteRenderer) SpritesAnimator->SpriteRenderer->visible = false;
}

void NetAnimator::Bind(ProjectileController* projectile) {
    NetProjectile = projectile;
    // Fresh lists: a copy must not call back into the component it was copied from.
    beforeFiring_ = {};
    onFinish_ = {};
    if (!NetProjectile) return;
    beforeFiring_.AddListener([this] { AnimateNet(); });
    // The projectile gets the address of a member list, not a copy, so this component must live as
    // long as the projectile may raise its events.
    NetProjectile->BeforeFiringProjectile = &beforeFiring_;
    onFinish_.AddListener([this](engine::Vec3 from, engine::Vec3 to) { OnprojectileFinish(from, to); });
    NetProjectile->OnProjectileFinish = &onFinish_;
}

void NetAnimator::OnCloned(const engine::CloneMap& map) {
    // The copied pointers still name the original's objects. They are mapped to the copy's own
    // first, because Bind hooks whatever projectile it is given.
    SpritesAnimator = map.Remap(SpritesAnimator);
    Bind(map.Remap(NetProjectile));
}

// --- the net ---------------------------------------------------------------------------

void SpellController_CastNet::StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                                         engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, firedByCharacter, _startPos, targetPos);
    transform().SetPosition(_startPos);
    // The payment is cleared for each cast, so an item left by an earlier catch cannot be raised
    // again.
    caughtProcessedItem = ProcessedIndexedItem(nullptr, 0);
    // The cast names no unit it hit, so the search has only the landing point to go by.
    CatchPlastic(nullptr, _startPos);
}

void SpellController_CastNet::CatchPlastic(Character_BM* hitEnemy, engine::Vec3 catcherPosition) {
    Character_BM* caught = nullptr;
    AirshipVessel* level = CurrentLevel();
    // A catch needs a living airship with a level object to carry the unit to, and an enemy
    // manager to search. If one is lacking, the cast counts as a miss. The search also receives
    // caughtProcessedItem, which TransportFinished later pays out.
    if (Globals_BM::IsAirshipAvailableAndAlive() && level && EnemyManager_BM::instance)
        caught = EnemyManager_BM::instance->FindCatchableEnemy(hitEnemy, catcherPosition, level->CatchedPlasticsOnly,
                                                               caughtProcessedItem);
    if (caught) {
        PlayAt(TransportingPS, StartPos());
        PlayAt(TargetCaughtPS, StartPos());
        if (CaughtUnitTransporter)
            CaughtUnitTransporter->Go(NetSprite, FirstBodySprite(caught), StartPos(), &level->transform(),
                                      level->AbilityOriginOffset, [this] { TransportFinished(); });
        else
            TransportFinished();
        return;
    }
    // A miss has no flight to wait for, so the button is re-armed in this same call, after the
    // optional damage.
    PlayAt(TargetMissedPS, StartPos());
    if (HitOnMiss) HitEnemiesByDistance();
    if (AirshipsManager_BM::instance) AirshipsManager_BM::instance->ReactivateAimingButton();
}

void SpellController_CastNet::HitEnemiesByDistance() {
    if (!HitCharacters || MaxHitDistance <= 0.0f) return;
    const float value = ActualValue(Level());
    // Walks a copy of the collection, so that a unit leaving the set because of a hit does not
    // upset the loop.
    for (Character_BM* unit : std::vector<Character_BM*>(HitCharacters->Collection)) {
        if (!unit || !unit->Target) continue;
        const float d = std::fabs(unit->transform().position().x - StartPos().x);
        if (d >= MaxHitDistance) continue;
        // The damage falls off linearly with the distance in x and is a percentage of the unit's
        // full health. With a value of 30, a reach of 3 and a distance of 1.5, v is 15, so a unit
        // with 200 health takes 30.
        const float v = value * (1.0f - std::clamp(d / MaxHitDistance, 0.0f, 1.0f));
        if (v > 0.0f) unit->Target->HitTarget(v * unit->Target->FullHealth() * 0.01f, nullptr);
    }
}

void SpellController_CastNet::TransportFinished() {
    SpellController::Stop();
    if (TransportingPS) TransportingPS->Stop();
    // A caught unit without an item, or with a quantity of zero, is carried up all the same but
    // raises no reward.
    if (caughtProcessedItem.IndexedItem && caughtProcessedItem.Quantity > 0) {
        ProcessedIndexedItemEvent* reward = Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
        if (reward) reward->Raise(&caughtProcessedItem, 1, false);
    }
    if (AirshipsManager_BM::instance) AirshipsManager_BM::instance->ReactivateAimingButton();
}

// --- collecting plastic ----------------------------------------------------------------

void SpellController_collect_plastic::Initialize() {
    SpellController::Initialize();
    if (NetSpriteRenderer) NetSpriteRenderer->visible = false;
}

void SpellController_collect_plastic::StartSpell(int _level, CharacterControl* firedByCharacter,
                                                 engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, firedByCharacter, _startPos, targetPos);
    transform().SetPosition(_startPos);
    droppedItem = ProcessedIndexedItem(TESTITEM, 1);
    // Without a pool, or without a free entry from it, the spell has started but no item is
    // released.
    if (!CaughtCharactersPool) return;
    bool made = false;
    PooledObject<CollectCaughtCharacter>* entry = CaughtCharactersPool->GetInstance(made);
    if (entry && entry->ObjectInPool) entry->ObjectInPool->Go(droppedItem, _startPos, 0.7f, CaughtCharactersPool);
}

void SpellController_collect_plastic::Stop() { SpellController::Stop(); }

// --- dropping explosives ---------------------------------------------------------------

void AIRSHIP_drop_explosive::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) {
    if (!firedByAirship) return;
    // The base ability runs even when no pool is set; only a missing airship skips it.
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!ExplosivesPool01) return;
    bool made = false;
    PooledObject<ProjectileController>* entry = ExplosivesPool01->GetInstance(made);
    if (!entry || !entry->ObjectInPool) return;
    const engine::Vec3 origin = firedByAirship->AbilityOrigin();
    // The aim point lies one unit along x at the same height: from an origin of (2, 5, 0) it is
    // (3, 5, 0).
    entry->ObjectInPool->Fire(nullptr, origin, {origin.x + 1.0f, origin.y, origin.z}, 0.0f, DamagePercent, 1,
                              ExplosivesPool01, nullptr);
}
