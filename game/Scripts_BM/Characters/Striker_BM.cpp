/*
 * Handles the striker's side of a contact: a sound, an event and a pooled particle effect.
 * OnTriggerEnter filters the physics notices by shape and passes the rest to OnTriggerEnter2D,
 * which acts only on objects with a Target. RefreshDefinition reads the owner stored by Initialize
 * or Refresh, so the striker must be bound before it can be sized.
 */
#include "Scripts_BM/Characters/Striker_BM.h"

#include "Scripts/Characters/Target.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Events/StrikerTargetEvent.h"
#include "Scripts/SharedAssets/ParticlesPool.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySet_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Shape.h"
#include "engine/render/ParticleEffect.h"

void Striker_BM::Initialize(::Character_BM* character) {
    Striker::Initialize();
    Character_BM = character;
    SetState(STRIKER_STATE::INACTIVE);
}

void Striker_BM::Refresh(::Character_BM* character, float damage, float _damagePercent) {
    Striker::Refresh(character, damage, _damagePercent);
    Character_BM = character;
}

void Striker_BM::RefreshDefinition() {
    const CharacterDefinition_BM* def = Character_BM ? Character_BM->ActualDefinition() : nullptr;
    const auto* body = def ? dynamic_cast<const BodySet_BM*>(def->BodySet) : nullptr;
    if (!body) return;
    // A hit box of another shape keeps its size.
    if (auto* circle = dynamic_cast<engine::CircleShape*>(StrikerCollider2D)) circle->radius = body->ColliderStrikerSize1;
}

float Striker_BM::ActualKnockbackStrength() const {
    if (!CanPushback) return 0.0f;
    const float defaultStrength =
        Globals_BM::Config_characters_BM ? Globals_BM::Config_characters_BM->KnockbackDefaultStrength : 0.0f;
    // A default of 4 with a coefficient of 1.5 and a bonus of 50 gives 9. Without the character
    // config the default is 0, and CanKnockBack is false.
    return Helpers::GetTotalStatValue(defaultStrength * KnockbackStrengthCoef, 0.0f, knockbackBonus, 0.0f);
}

void Striker_BM::OnTriggerEnter2D(engine::GameObject& other) {
    Target* target = other.GetComponent<Target>();
    if (!target) return;
    Globals::PlaySound(HitSound);
    // The event carries the striker's own damage figure, before the target's armour and shields
    // change it.
    if (OnHitEventTarget) OnHitEventTarget->Raise(this, target, GetActualDamage(*target));
    if (OnHitParticlePool) {
        bool created = false;
        if (auto* entry = OnHitParticlePool->GetInstance(created)) {
            const engine::Vec3 at = transform().position();
            // The effect appears at the striker's position, not the target's; only z is replaced,
            // by the configured particle offset.
            const float z = Globals::Config_basic ? Globals::Config_basic->PaticlesZoffset : 0.0f;
            entry->SceneObject->transform().SetPosition({at.x, at.y, z});
            entry->ObjectInPool->Play();
        }
    }
}

void Striker_BM::OnCloned(const engine::CloneMap& map) {
    Striker::OnCloned(map);
    Character_BM = map.Remap(Character_BM);
}

engine::Routine Striker_BM::WaitAndDisableCollider() {
    co_await engine::NextFrame();
    SetState(STRIKER_STATE::INACTIVE);
}

void Striker_BM::OnTriggerEnter(engine::Shape& mine, engine::Shape& other) {
    // An object may carry several shapes; without this test, a contact on another of them would
    // count as a hit too.
    if (StrikerCollider2D && &mine != StrikerCollider2D) return;
    OnTriggerEnter2D(other.gameObject());
}
