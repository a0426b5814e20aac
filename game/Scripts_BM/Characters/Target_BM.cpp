/*
 * Turns trigger contacts into lost health and reports the outcome through event channels. A
 * contact passes from OnTriggerEnter to OnTriggerEnter2D, which asks the striker for its raw
 * damage, lets FinalDamage adjust it and hands the result to HitTarget, where health falls. Code
 * that calls HitTarget directly bypasses armour, shields and the invulnerability test. The owner
 * has to be set by Initialize before RefreshDefinition can size the hit box or a spirit link can
 * find its comrades.
 */
#include "Scripts_BM/Characters/Target_BM.h"

#include "Scripts/Characters/SharedAssets/ArmorType.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/Characters/Striker.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Events/StrikerTargetEvent.h"
#include "Scripts/SharedAssets/ParticlesPool.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/HealthBar.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySet_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/CircleShape.h"
#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Random.h"
#include "engine/physics/Shape.h"
#include "engine/render/ParticleEffect.h"

namespace {

float ParticlesZ() { return Globals::Config_basic ? Globals::Config_basic->PaticlesZoffset : 0.0f; }

}  // namespace

float Target_BM::MovingSpeed() const {
    if (!attachedtoCharacter || !attachedtoCharacter->CharacterStats) return 0.0f;
    return attachedtoCharacter->CharacterStats->MovingSpeed();
}

int Target_BM::SpiritLinkShares() const {
    if (!attachedtoCharacter) return 0;
    const CharacterDefinition_BM* definition = attachedtoCharacter->actualDefinition;
    if (!definition || !definition->CharacterConfig || !definition->CharacterConfig->ActiveComrades) return 0;
    // Counted anew for each hit, so the shares change as comrades join or leave the set.
    return static_cast<int>(definition->CharacterConfig->ActiveComrades->Collection.size());
}

void Target_BM::Initialize(Character_BM* character, AirshipVessel* airship) {
    Target::Initialize();
    // This runs before the owner fields below are set, so the regeneration component cannot rely
    // on them during its own Initialize.
    if (ReplenishTarget) ReplenishTarget->Initialize(this);
    if (HealthBar) HealthBar->Initialize();
    attachedtoCharacter = character;
    attachedToAirship = airship;
    SetState(TARGET_STATE::INACTIVE);
}

void Target_BM::RefreshDefinition() {
    // Reset first, so that a unit without a body set does not keep the radius of an earlier
    // definition. The shape itself keeps its last size in that case.
    targetRadius = 0.5f;
    const CharacterDefinition_BM* def = attachedtoCharacter ? attachedtoCharacter->ActualDefinition() : nullptr;
    const auto* body = def ? dynamic_cast<const BodySet_BM*>(def->BodySet) : nullptr;
    if (!body) return;
    if (auto* capsule = dynamic_cast<engine::CapsuleShape*>(TargetCollider2D)) {
        capsule->size = body->ColliderTargetSize;
        capsule->offset = body->ColliderTargetOffset;
        targetRadius = capsule->size.x;
    } else if (auto* circle = dynamic_cast<engine::CircleShape*>(TargetCollider2D)) {
        circle->radius = body->ColliderTargetSize.x;
        targetRadius = circle->radius;
    }
}

void Target_BM::NewGameInit(float fullHP, float actualHP, bool _resurrectable) {
    Target::NewGameInit(fullHP, actualHP, _resurrectable);
    StopReplenish();
}

void Target_BM::OnTriggerEnter2D(engine::GameObject& other) {
    // Written as a negated comparison, which also turns away a health value that is not a number.
    if (!(actualHealth > 0.0f) || Invulnerable) return;
    Striker* striker = other.GetComponent<Striker>();
    if (!striker) return;
    const float damage = striker->GetActualDamage(*this);
    // Negative damage is dropped, but 0 goes on: such a hit still raises OnTargetHit, without a
    // number, a hit effect or a health bar update.
    if (damage < 0.0f) return;
    HitTarget(FinalDamage(damage, striker->DamageType), striker);
}

// The steps run in a fixed order: armour, shield, spirit link, increased damage. A raw 50 against
// armour of 80 becomes 40; with no shield and four linked comrades it is 10, and an increase of 50
// percent makes it 15.
float Target_BM::FinalDamage(float rawDamage, DAMAGE_TYPE damageType) {
    // The default is stored in the target, so later hits use it too, even if the configured
    // default changes.
    if (!armorType && Globals_BM::Config_characters_BM) armorType = Globals_BM::Config_characters_BM->DefaultArmorType;

    // Without any armour type at all the whole hit gets through.
    float armourPercent = 100.0f;
    // The melee shield is preset and serves physical and unknown damage; magic and piercing switch
    // to their own.
    const CharacterStatValues* shield = &ShieldMeleeBonus;
    switch (damageType) {
        case DAMAGE_TYPE::MAGIC:
            if (armorType) armourPercent = armorType->DamageMagic;
            shield = &ShieldMagicBonus;
            break;
        case DAMAGE_TYPE::PIERCING:
            if (armorType) armourPercent = armorType->DamagePiercing;
            shield = &ShieldPiercingBonus;
            break;
        case DAMAGE_TYPE::UNKNOWN:
        case DAMAGE_TYPE::PHYSICAL:
            if (armorType) armourPercent = armorType->DamagePhysical;
            break;
    }

    // The armour value is the percentage let through, not the part blocked: 80 turns 50 into 40,
    // and 0 stops the hit.
    float damage = rawDamage * armourPercent * 0.01f;
    // A shield never takes a hit below 1; without one a hit may stay below 1.
    if (shield->AddOn > 0.0f || shield->Percent > 0.0f)
        damage = Helpers::GetTotalStatValue(damage, -shield->AddOn, -shield->Percent, 1.0f);
    // Sharing comes after the shield's floor, so a share may fall below 1: a hit held at 1 and
    // split among four is 0.25.
    if (SpiritLink) {
        const int shares = SpiritLinkShares();
        if (shares > 0) damage /= static_cast<float>(shares);
    }
    // The floor of 1 applies again here, so with any increase active that share of 0.25 becomes at
    // least 1.
    if (IncreasedDamage.AddOn > 0.0f || IncreasedDamage.Percent > 0.0f)
        damage = Helpers::GetTotalStatValue(damage, IncreasedDamage.AddOn, IncreasedDamage.Percent, 1.0f);
    return damage;
}

void Target_BM::HitTarget(float damage, Striker* striker) {
    // Spells and spirit-link shares call this directly, also on a target that has just been
    // destroyed: a destroyed target takes nothing more, so it is destroyed exactly once.
    if (!(actualHealth > 0.0f)) return;

    // Played before the health changes, so the killing blow can be heard as well.
    PlaySound(dynamic_cast<Striker_BM*>(striker));

    // Damage that rounds to 0, such as 0.3, shows no number and no hit effect, yet it still lowers
    // the health.
    const bool visible = Helpers::RoundToInt(damage) >= 1;
    if (visible && HitInfoPool) {
        bool created = false;
        if (auto* entry = HitInfoPool->GetInstance(created))
            entry->ObjectInPool->Show(transform().position(), -damage, std::string(), HitInfoColor, HitInfoPool);
    }

    actualHealth -= damage;
    // Health stops at 0, but the events below still carry the full damage, including the part
    // beyond the remaining health.
    if (actualHealth < 0.0f) actualHealth = 0.0f;

    // This must precede the destruction test: the refilled health sends the hit to the else
    // branch, so OnTargetHit is raised instead of OnTargetDestroy. The count limits it to one
    // resurrection; the next fatal hit destroys the target.
    if (actualHealth <= 0.0f && resurrectable && ResurrectionCount == 0) {
        ResurrectionCount = 1;
        actualHealth = fullHealth;
        if (HealthBar) HealthBar->Refresh(actualHealth, true);
        if (ResurrectionEffect) ResurrectionEffect->Play();
    }

    if (actualHealth <= 0.0f) {
        if (DestroyEffectPool) {
            bool created = false;
            if (auto* entry = DestroyEffectPool->GetInstance(created)) {
                const engine::Vec3 at = transform().position();
                entry->SceneObject->transform().SetPosition({at.x, at.y, ParticlesZ()});
                entry->ObjectInPool->Play();
            }
        }
        if (HealthBar) HealthBar->Refresh(actualHealth, false);
        // Raised last, so listeners find the health at 0 and the effect and health bar already
        // updated.
        if (OnTargetDestroy) OnTargetDestroy->Raise(striker, this, damage);
    } else {
        if (visible && HitEffectPS) HitEffectPS->Play();
        if (damage > 0.0f && HealthBar) HealthBar->Refresh(actualHealth, false);
        if (OnTargetHit) OnTargetHit->Raise(striker, this, damage);
    }
}

void Target_BM::PlaySound(Striker_BM*) {
    if (!HitSound) return;
    // A higher HitSoundProbab makes the sound rarer: at 0.8 it plays for about one hit in five,
    // and at 1 not at all.
    if (!(engine::Random::Global().Value() > HitSoundProbab)) return;
    Globals::PlaySound(HitSound);
}

void Target_BM::StopReplenish() {
    if (ReplenishTarget) ReplenishTarget->Stop();
}

bool Target_BM::CanBeKnockedBack(const Striker_BM& striker) const {
    if (!CanBePushedBack) return false;
    switch (striker.DamageType) {
        // Only the exact value 100 protects; 99 and 120 both leave the target open to being
        // pushed.
        case DAMAGE_TYPE::PHYSICAL: return knockbackBonusPhysical != 100.0f;
        case DAMAGE_TYPE::PIERCING: return knockbackBonusPiercing != 100.0f;
        case DAMAGE_TYPE::MAGIC:
        case DAMAGE_TYPE::UNKNOWN: return true;
    }
    return true;
}

void Target_BM::OnCloned(const engine::CloneMap& map) {
    Target::OnCloned(map);
    ReplenishTarget = map.Remap(ReplenishTarget);
    attachedtoCharacter = map.Remap(attachedtoCharacter);
}

void Target_BM::OnTriggerEnter(engine::Shape& mine, engine::Shape& other) {
    // Keeps contacts on the object's other shapes from dealing damage as well.
    if (TargetCollider2D && &mine != TargetCollider2D) return;
    OnTriggerEnter2D(other.gameObject());
}
