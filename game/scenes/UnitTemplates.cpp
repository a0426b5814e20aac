#include "scenes/UnitTemplates.h"

#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"

#include <cstdint>
#include <string>

#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterFloatEvent.h"
#include "Scripts/SharedAssets/Events/StrikerTargetEvent.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/Attached/BossAI_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterAttack_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterCast_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterCharge_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterPushBack_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterThrow_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterWait.h"
#include "Scripts_BM/Characters/Attached/CharacterWalk_BM.h"
#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "Scripts_BM/Characters/Attached/HeroVicinityObserver.h"
#include "Scripts_BM/Characters/Attached/NPCAI_BM.h"
#include "Scripts_BM/Characters/Attached/PlayerAI_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"
#include "Scripts_BM/Characters/Stats/BossStats_BM.h"
#include "Scripts_BM/Characters/Stats/EnemyStats_BM.h"
#include "Scripts_BM/Characters/Stats/NPCStats_BM.h"
#include "Scripts_BM/Characters/Stats/PlayerStats_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts/UI/FilledImageFiller.h"
#include "Scripts/UI/HealthBar.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "Scripts_BM/Objects/Fighting/TargetSeeker_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleShape.h"

namespace UnitTemplates {

namespace {

constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

engine::CircleShape* Trigger(engine::GameObject& object, float radius, int layer, int meets) {
    auto* shape = object.AddComponent<engine::CircleShape>();
    shape->isTrigger = true;
    shape->radius = radius;
    shape->layer = layer;
    shape->layerMask = Bit(meets);
    return shape;
}

// Holds the listeners of one unit's hit-box notices for as long as the unit lives.
class TargetNotices : public engine::Component {
public:
    StrikerTargetResponseList hit;
    StrikerTargetResponseList destroyed;
};

}  // namespace

engine::GameObject* Build(engine::Scene& scene, Kind kind, engine::Transform* parent) {
    const bool hero = kind == Kind::Hero;
    const bool npc = kind == Kind::NPC;
    const char* name = hero ? "Hero" : kind == Kind::Boss ? "Boss" : npc ? "NPC" : "Enemy";
    engine::GameObject* object = scene.CreateObject(name, parent);
    auto* u = object->AddComponent<Character_BM>();
    u->DefaultFacingDirection = hero ? FACING_DIRECTION_BM::Right : FACING_DIRECTION_BM::Left;
    // An enemy that gets past the party and off the screen has finished its walk.
    u->OutOfScreenCheck = hero || npc ? OUT_OF_SCREEN_CHECK::NONE : OUT_OF_SCREEN_CHECK::LEFT;
    u->CharacterWalk = object->AddComponent<CharacterWalk_BM>();
    u->CharacterAttack = object->AddComponent<CharacterAttack_BM>();
    u->CharacterPushBack = object->AddComponent<CharacterPushBack_BM>();
    u->CharacterCharge = object->AddComponent<CharacterCharge_BM>();
    u->CharacterCast = object->AddComponent<CharacterCast_BM>();
    u->CharacterThrow = object->AddComponent<CharacterThrow_BM>();
    u->CharacterWait = object->AddComponent<CharacterWait>();
    u->CharacterBuilder = object->AddComponent<CharacterBuilder_BM>();
    u->CharacterAnimation = object->AddComponent<CharacterAnimation_BM>();
    u->CharacterEquip = object->AddComponent<CharacterEquip_BM>();
    u->CharacterBuff = object->AddComponent<CharacterBuff_BM>();
    u->CharacterAbilities = object->AddComponent<CharacterAbilities_BM>();
    switch (kind) {
        case Kind::Hero:
            u->CharacterStats = object->AddComponent<PlayerStats_BM>();
            u->CharacterAI = object->AddComponent<PlayerAI_BM>();
            u->HeroVicinityObserver = object->AddComponent<HeroVicinityObserver>();
            break;
        case Kind::Enemy:
            u->CharacterStats = object->AddComponent<EnemyStats_BM>();
            u->CharacterAI = object->AddComponent<EnemyAI_BM>();
            break;
        case Kind::Boss:
            u->CharacterStats = object->AddComponent<BossStats_BM>();
            u->CharacterAI = object->AddComponent<BossAI_BM>();
            break;
        case Kind::NPC:
            u->CharacterStats = object->AddComponent<NPCStats_BM>();
            u->CharacterAI = object->AddComponent<NPCAI_BM>();
            break;
    }
    u->TargetSeeker = object->AddComponent<TargetSeeker_BM>();

    // The hit box sits on the unit's centre; its size follows the body set.
    engine::GameObject* body = scene.CreateObject("Target", &object->transform());
    u->Target = body->AddComponent<Target_BM>();
    u->Target->TargetCollider2D =
        Trigger(*body, 0.45f, hero ? HeroBodyLayer : EnemyBodyLayer, hero ? EnemyWeaponLayer : HeroWeaponLayer);
    if (hero) {
        auto* replenish = body->AddComponent<ReplenishTargetHP_BM>();
        replenish->Initialize(u->Target);
        u->Target->ReplenishTarget = replenish;
    }
    // The health bar floats over the unit: a dark back and the fill, full to the share left.
    {
        engine::GameObject* barObject = scene.CreateObject("HealthBar", &object->transform());
        barObject->transform().SetLocalPosition({0.0f, 1.1f, 0.0f});
        auto* bar = barObject->AddComponent<HealthBar>();
        bar->HealthBarCanvas = barObject->AddComponent<engine::Canvas>();
        bar->HealthBarCanvas->sortingOrder = 50;
        bar->healthBarBgr = barObject->AddComponent<engine::Image>();
        bar->healthBarBgr->color = engine::Color(0, 0, 0, 0.6f);
        engine::GameObject* fill = scene.CreateObject("HealthBarFill", &barObject->transform());
        bar->healthBarImage = fill->AddComponent<engine::Image>();
        bar->ImageFiller = fill->AddComponent<FilledImageFiller>();
        bar->ImageFiller->filledImage = bar->healthBarImage;
        u->Target->HealthBar = bar;
    }
    // The weapon reaches ahead of the unit, the way its side advances.
    engine::GameObject* weapon = scene.CreateObject("Striker", &object->transform());
    weapon->transform().SetLocalPosition({hero ? 0.6f : -0.6f, 0.0f, 0.0f});
    u->Striker = weapon->AddComponent<Striker_BM>();
    u->Striker->StrikerCollider2D =
        Trigger(*weapon, 0.45f, hero ? HeroWeaponLayer : EnemyWeaponLayer, hero ? EnemyBodyLayer : HeroBodyLayer);
    if (npc) {
        u->Target->TargetCollider2D->layerMask = 0;
        u->Striker->StrikerCollider2D->layerMask = 0;
    }
    return object;
}

void Wire(Character_BM& unit, const Channels& channels) {
    Character_BM* u = &unit;
    u->OnCharacterFinishedMoving = channels.finishedMoving;
    u->OnCharacterHit = channels.hit;
    u->OnCharacterDeath = channels.death;
    u->OnCharacterDeathFinished = channels.deathFinished;
    u->OnSpiritLinkEvent = channels.spiritLink;
    if (u->TargetSeeker) u->TargetSeeker->OnTargetFound.Listeners.push_back([u](Target_BM* t) { u->Attack(t); });
    if (u->Target) {
        // Each unit's hit box reports to that unit alone, through channels of its own.
        auto* notices = u->gameObject().AddComponent<TargetNotices>();
        auto& registry = engine::AssetRegistry::Instance();
        const std::string id = std::to_string(reinterpret_cast<std::uintptr_t>(u));
        auto* hit = registry.Create<StrikerTargetEvent>("TargetHit_" + id);
        auto* destroyed = registry.Create<StrikerTargetEvent>("TargetDestroyed_" + id);
        notices->hit.AddListener([u](Striker* s, Target* t, float d) { u->Hit(s, t, d); });
        notices->destroyed.AddListener([u](Striker* s, Target* t, float d) { u->Die(s, t, d); });
        hit->RegisterListener(&notices->hit);
        destroyed->RegisterListener(&notices->destroyed);
        u->Target->OnTargetHit = hit;
        u->Target->OnTargetDestroy = destroyed;
    }
    if (u->CharacterBuilder) {
        u->CharacterBuilder->CreateRig();
        u->CharacterBuilder->Initialize(u);
    }
}

}  // namespace UnitTemplates
