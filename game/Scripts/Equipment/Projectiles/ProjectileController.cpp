#include "Scripts/Equipment/Projectiles/ProjectileController.h"

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Characters/ContactLayers.h"
#include "Scripts/Characters/Striker.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Spells/SpellController.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Spells/SpellsPool_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Shape.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

void ProjectileController::Fire(CharacterControl* firedByCharacter, engine::Vec3 _startPos, engine::Vec3 _targetPos,
                                float damagePoints, float damagePercent, int buffsSpellLevel,
                                ProjectileControllersPool* projectilesPool, GeneralCallback callback) {
    // A shot fired again before it came back forgets the old one: its end steps never return it.
    if (engine::Engine::HasCurrent()) StopAllRoutines();
    endStepsRunning = 0;
    endStepRunning = false;

    startPos = _startPos;
    targetPos = _targetPos;
    FiredByCharacter = firedByCharacter;
    ProjectilesPool = projectilesPool;
    Callback = std::move(callback);
    BuffsSpellLevel = buffsSpellLevel;
    shotLive = true;

    if (SpriteRenderer) SpriteRenderer->SetEnabled(SpriteRenderer->sprite != nullptr);

    if (Striker) {
        TakeFirersSide(firedByCharacter);
        Striker->Refresh(dynamic_cast<Character_BM*>(firedByCharacter), damagePoints, damagePercent);
        Striker->SetState(StrikeOnFinish ? STRIKER_STATE::INACTIVE : STRIKER_STATE::ACTIVE);
        for (BuffController* buff : Striker->Buffs)
            if (buff) buff->Refresh(BuffsSpellLevel);
    }

    if (BeforeFiringProjectile) BeforeFiringProjectile->Invoke();

    if (!MotionScript) {
        engine::Log::Error("Projectile '" + gameObject().name() + "' has no motion; the shot ends where it began");
        transform().SetPosition({startPos.x, startPos.y, 0.0f});
        Activate();
        Finish();
        return;
    }
    MotionScript->Fire(firedByCharacter, startPos, targetPos, [this] { Activate(); }, [this] { Finish(); });
}

void ProjectileController::TakeFirersSide(CharacterControl* firedByCharacter) {
    engine::Shape* shape = Striker ? Striker->StrikerCollider2D : nullptr;
    if (!shape) return;
    if (!ownSideKept) {
        ownLayer = shape->layer;
        ownLayerMask = shape->layerMask;
        ownSideKept = true;
    }
    const auto* firer = dynamic_cast<Character_BM*>(firedByCharacter);
    if (!firedByCharacter) {
        // Fired by no unit: the airship's shots and bombs, which fight on the heroes' side.
        shape->layer = ContactLayers::HeroWeapon;
        shape->layerMask = ContactLayers::Bit(ContactLayers::EnemyBody);
        return;
    }
    const engine::Shape* firersWeapon = firer && firer->Striker ? firer->Striker->StrikerCollider2D : nullptr;
    shape->layer = firersWeapon ? firersWeapon->layer : ownLayer;
    shape->layerMask = firersWeapon ? firersWeapon->layerMask : ownLayerMask;
}

void ProjectileController::Activate() {
    if (SpriteRenderer && SpriteRenderer->sprite) SpriteRenderer->SetEnabled(true);
    if (EffectMotion) EffectMotion->Play();
}

void ProjectileController::Deactivate() {
    if (MotionScript) MotionScript->Stop();
    if (SpriteRenderer) SpriteRenderer->SetEnabled(false);
    if (Striker) Striker->SetState(STRIKER_STATE::OFF);
    if (EffectMotion) EffectMotion->Stop();
    if (EffectOnFinish) EffectOnFinish->Stop();
    // The end steps belong to the shot: once the projectile is switched off (a pool cleared
    // mid-flight or mid-ending) they never return it again or call back.
    if (engine::Engine::HasCurrent()) StopAllRoutines();
    endStepsRunning = 0;
    endStepRunning = false;
    shotLive = false;
    Callback = nullptr;
}

void ProjectileController::Finish() {
    if (!shotLive) return;  // switched off in between: nothing is owed
    endStepRunning = false;
    endStepsRunning = 0;

    if (ResetRotationOnFinish) transform().SetRotation(0.0f);
    if (SpriteRenderer && HideOnMoveFinish) SpriteRenderer->SetEnabled(false);

    // A flask or a bomb releases its spell where it came down.
    if (SpellOnFinish && Globals::Config_basic && Globals::Config_basic->SpellsPool)
        if (SpellController* spell = Globals::Config_basic->SpellsPool->GetSpellInstance(SpellOnFinish)) {
            const engine::Vec3 here = transform().position();
            spell->StartSpell(BuffsSpellLevel, FiredByCharacter, here, here);
        }

    // A step that cannot run (the projectile is switched off) is skipped, so the shot still
    // comes back.
    const bool canStep = IsActiveAndEnabled() && engine::Engine::HasCurrent();
    if (Striker) {
        if (StrikeOnFinish && canStep) {
            ++endStepsRunning;
            endStepRunning = true;
            StartRoutine(StrikeFinishStep());
        } else {
            Striker->SetState(STRIKER_STATE::INACTIVE);
        }
    }

    if (EffectMotion) EffectMotion->Stop();

    Globals::PlaySound(SoundOnFinish);

    if (EffectOnFinish) {
        EffectOnFinish->Play();
        if (canStep) {
            ++endStepsRunning;
            endStepRunning = true;
            StartRoutine(PlayEffectAndFinish(EffectOnFinish));
        }
    }

    if (endStepsRunning == 0) FinishFinish();
}

engine::Routine ProjectileController::StrikeFinishStep() {
    if (Striker) Striker->SetState(STRIKER_STATE::ACTIVE);
    co_await engine::WaitRealSeconds(StrikeWindowSeconds);
    // The last strike is a window: the striker is not left live while a finish effect plays on.
    if (Striker) Striker->SetState(STRIKER_STATE::INACTIVE);
    EndStepEnded();
}

engine::Routine ProjectileController::PlayEffectAndFinish(engine::ParticleEffect* effect) {
    co_await engine::WaitUntil([effect] { return !effect->IsPlaying(); });
    EndStepEnded();
}

void ProjectileController::EndStepEnded() {
    if (endStepsRunning > 0) --endStepsRunning;
    endStepRunning = endStepsRunning > 0;
    if (endStepsRunning == 0) FinishFinish();
}

void ProjectileController::FinishFinish() {
    if (!shotLive) return;  // this shot already came back
    shotLive = false;
    // Copies: the pool's return clears the shot, and a listener may fire this projectile again.
    const GeneralCallback callback = std::move(Callback);
    Callback = nullptr;
    const engine::Vec3 from = startPos;
    const engine::Vec3 to = targetPos;
    if (ProjectilesPool) ProjectilesPool->ReturnToPool(this);
    if (OnProjectileFinish) OnProjectileFinish->Invoke(from, to);
    if (callback) callback();
}

void ProjectileController::OnCloned(const engine::CloneMap& map) {
    SpriteRenderer = map.Remap(SpriteRenderer);
    MotionScript = map.Remap(MotionScript);
    Striker = map.Remap(Striker);
    EffectMotion = map.Remap(EffectMotion);
    EffectOnFinish = map.Remap(EffectOnFinish);
}
