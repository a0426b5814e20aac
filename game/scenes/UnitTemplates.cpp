/*
 * Assembles the game objects of the main scene's units and the shared pools that show their blows,
 * then ties each unit's parts to its event channels. BuildEffects comes first, because Build
 * stores the pools it returns on the unit's hit box, weapon and buff component; InitializeEffects
 * later fills those pools with copies. Build makes one object with its scripts, plus children for
 * the hit box, the weapon, the health bar and the buff row. Wire then runs once on the unit: a
 * found target leads to Attack, and the hit box's notices lead to Hit and Die through listeners
 * kept on the unit itself.
 */
#include "scenes/UnitTemplates.h"

#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/CharacterFloatEvent.h"
#include "Scripts/SharedAssets/Events/StrikerTargetEvent.h"
#include "Scripts_BM/Buffs/BuffStatInfo_BM.h"
#include "Scripts_BM/Buffs/BuffsInfo_BM.h"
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
#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"
#include "Scripts_BM/Characters/Attached/HeroVicinityObserver.h"
#include "Scripts_BM/Characters/Attached/NPCAI_BM.h"
#include "Scripts_BM/Characters/Attached/PlayerAI_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"
#include "Scripts_BM/Characters/Stats/BossStats_BM.h"
#include "Scripts_BM/Characters/Stats/EnemyStats_BM.h"
#include "Scripts_BM/Characters/Stats/NPCStats_BM.h"
#include "Scripts_BM/Characters/Stats/PlayerStats_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts/SharedAssets/ParticlesPool.h"
#include "Scripts/UI/FilledImageFiller.h"
#include "Scripts/UI/HealthBar.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetSeeker_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UnitTemplates {

namespace {

// Turns a layer number into its one-bit mask, so layer 3 gives 8. The number must lie between 0
// and 31, since shifting a 32-bit value further is undefined.
constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

// Adds a trigger circle that sits on one layer and looks for exactly one other. Note the different
// forms: `layer` is stored as a plain number, while `meets` is turned into a bit mask.
engine::CircleShape* Trigger(engine::GameObject& object, float radius, int layer, int meets) {
    auto* shape = object.AddComponent<engine::CircleShape>();
    shape->isTrigger = true;
    shape->radius = radius;
    shape->layer = layer;
    shape->layerMask = Bit(meets);
    return shape;
}

engine::RectTransform* Rect(engine::GameObject& object, engine::Vec2 size) {
    auto* rt = object.AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    return rt;
}

// A world canvas on `object`: `size` canvas units, `unit` world units each; off until shown.
engine::Canvas* WorldCanvas(engine::GameObject& object, engine::Vec2 size, float unit, int order) {
    // The rect is added here, so callers must not add another to the same object. Scaling the
    // object turns canvas units into world units: the health bar's 110 by 14 at 0.01 comes to 1.1
    // by 0.14 world units.
    Rect(object, size);
    object.transform().SetLocalScale({unit, unit, 1.0f});
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    canvas->SetEnabled(false);
    return canvas;
}

// The buff icons' pictures; the sizes are their design pixels.
const engine::Sprite* BuffPicture(const char* name) {
    // The name is kept as a bare pointer, so it must outlive the table; the string literals used
    // below do.
    struct Picture {
        const char* name;
        engine::Sprite sprite;
    };
    auto make = [](const char* n) { return Picture{n, engine::Sprite{{64, 64}, std::string("sprites/buffs/") + n + ".svg"}}; };
    // The table is static because callers keep pointers to its sprites: it is filled on the first
    // call and its entries never move afterwards. Each name doubles as the file name, so "silence"
    // gives sprites/buffs/silence.svg.
    static const Picture pictures[] = {
        make("strength_positive"),      make("strength_negative"),      make("speed_positive"),
        make("speed_negative"),         make("shield_positive"),        make("shield_negative"),
        make("fire_arrow"),             make("debuff_shield_positive"), make("debuff_shield_negative"),
        make("silence"),                make("damage_taken_positive"),  make("damage_taken_negative"),
    };
    // Comparing through string_view matches the characters; comparing the two pointers directly
    // could miss equal names held at different addresses.
    for (const Picture& p : pictures)
        if (std::string_view(p.name) == name) return &p.sprite;
    // An unknown name gives no picture rather than an error, so a misspelt name in BuildBuffRow
    // leaves that icon's sprite null.
    return nullptr;
}

// Icons are this many canvas units across, 90 apart; a canvas unit is this many world units.
constexpr float BuffIconSize = 80.0f;
// At this scale an 80-unit icon is 0.32 world units across, and the 630-unit row is 2.52 wide.
constexpr float BuffRowUnit = 0.004f;

// Makes one icon as a child of the row, with its image switched off. `negative` may be null for an
// effect that has a single picture, such as silence; `positive` is needed, as it is looked up
// without a test and is also the picture the image starts with.
BuffStatInfo_BM* BuffIcon(engine::Scene& scene, engine::Transform* row, const char* name, const char* positive,
                          const char* negative) {
    engine::GameObject* object = scene.CreateObject(name, row);
    auto* icon = object->AddComponent<BuffStatInfo_BM>();
    icon->rt = Rect(*object, {BuffIconSize, BuffIconSize});
    icon->StatInfoImage = object->AddComponent<engine::Image>();
    // Keeps the icon from catching pointer hits meant for something else; the health bar's images
    // are set the same way.
    icon->StatInfoImage->raycastTarget = false;
    icon->StatInfoImage->SetEnabled(false);
    icon->StatSpritePositive = BuffPicture(positive);
    icon->StatSpriteNegative = negative ? BuffPicture(negative) : nullptr;
    icon->StatInfoImage->sprite = icon->StatSpritePositive;
    return icon;
}

// The row of buff icons just over the health bar, empty and off until a bonus shows.
BuffsInfo_BM* BuildBuffRow(engine::Scene& scene, engine::Transform* unit, float height) {
    engine::GameObject* object = scene.CreateObject("BuffsInfo", unit);
    object->transform().SetLocalPosition({0.0f, height, 0.0f});
    auto* row = object->AddComponent<BuffsInfo_BM>();
    // The width leaves one 90-unit slot for each of the seven icons made below, so an eighth icon
    // needs a wider canvas. The icons get no position here. Sorting order 51 puts the row just
    // above the health bar's 50, and the hit numbers use 60 to come over both.
    row->Canvas = WorldCanvas(*object, {7 * 90.0f, BuffIconSize}, BuffRowUnit, 51);
    engine::Transform* at = &object->transform();
    row->StatInfoStrentgth = BuffIcon(scene, at, "BuffStrength", "strength_positive", "strength_negative");
    row->StatInfoSpeed = BuffIcon(scene, at, "BuffSpeed", "speed_positive", "speed_negative");
    row->StatInfoShield = BuffIcon(scene, at, "BuffShield", "shield_positive", "shield_negative");
    row->StatInfoFireArrow = BuffIcon(scene, at, "BuffFireArrow", "fire_arrow", nullptr);
    row->StatInfoShieldDebuffs =
        BuffIcon(scene, at, "BuffDebuffShield", "debuff_shield_positive", "debuff_shield_negative");
    row->SilenceDebuff = BuffIcon(scene, at, "BuffSilence", "silence", nullptr);
    // The field's name and its pictures differ: this icon shows the damage-taken pair.
    row->VampiricTouchDebuff =
        BuffIcon(scene, at, "BuffDamageTaken", "damage_taken_positive", "damage_taken_negative");
    return row;
}

// The health bar: a dark back and the fill inset in it, full to the share left.
HealthBar* BuildHealthBar(engine::Scene& scene, engine::Transform* unit, float height) {
    engine::GameObject* object = scene.CreateObject("HealthBar", unit);
    object->transform().SetLocalPosition({0.0f, height, 0.0f});
    auto* bar = object->AddComponent<HealthBar>();
    bar->HealthBarCanvas = WorldCanvas(*object, {110.0f, 14.0f}, 0.01f, 50);
    bar->healthBarBgr = object->AddComponent<engine::Image>();
    bar->healthBarBgr->color = engine::Color(0.08f, 0.08f, 0.1f, 0.85f);
    bar->healthBarBgr->raycastTarget = false;
    engine::GameObject* fill = scene.CreateObject("HealthBarFill", &object->transform());
    // With the anchors stretched to the parent's corners, the size is an offset from the parent's
    // size rather than a size of its own: 110 by 14 less 4 each way leaves a fill of 106 by 10.
    auto* rt = Rect(*fill, {-4.0f, -4.0f});
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    bar->healthBarImage = fill->AddComponent<engine::Image>();
    bar->healthBarImage->raycastTarget = false;
    bar->ImageFiller = fill->AddComponent<FilledImageFiller>();
    bar->ImageFiller->filledImage = bar->healthBarImage;
    return bar;
}

// Sets only the colour and the length in seconds; everything else stays at the effect's defaults.
// It serves both the burst each unit carries on its hit box and the templates of the two pools.
engine::ParticleEffect* Burst(engine::GameObject& object, engine::Color color, float seconds) {
    auto* effect = object.AddComponent<engine::ParticleEffect>();
    effect->color = color;
    effect->duration = seconds;
    return effect;
}

// The colours of the bursts: a pale flash where a blow lands, orange sparks on the one hit,
// a grey puff where a unit is destroyed.
constexpr engine::Color FlashColour{1.0f, 0.95f, 0.7f, 0.9f};
constexpr engine::Color HitSparksColour{1.0f, 0.55f, 0.1f, 0.9f};
constexpr engine::Color DestroyPuffColour{0.55f, 0.55f, 0.58f, 0.85f};

// Holds the listeners of one unit's hit-box notices for as long as the unit lives.
class TargetNotices : public engine::Component {
public:
    // Wire registers the addresses of these two lists with the unit's channels, so they must stay
    // in place while those channels can still raise. Being members of a component, they are not
    // temporaries that end with Wire.
    StrikerTargetResponseList hit;
    StrikerTargetResponseList destroyed;
};

}  // namespace

// Build adds 0.3 to this for the buff row, giving 1.5 for most units and 1.95 for a boss. That
// step is more than half the bar's height plus half an icon's (0.07 + 0.16 world units), so
// changing either size means checking it again.
float HealthBarHeight(Kind kind) { return kind == Kind::Boss ? 1.65f : 1.2f; }

Effects BuildEffects(engine::Scene& scene, engine::Transform* templates) {
    auto& registry = engine::AssetRegistry::Instance();
    Effects effects;

    // A number rises from the hit in yellow over a dark copy of itself a little below and
    // to the right, drifting aside and fading in its second half.
    engine::GameObject* number = scene.CreateObject("HitInfo", templates);
    auto* info = number->AddComponent<HitInfo_BM>();
    info->HitInfoCanvas = WorldCanvas(*number, {240.0f, 60.0f}, 0.01f, 60);
    engine::GameObject* outline = scene.CreateObject("HitInfoOutline", &number->transform());
    auto* outlineRect = Rect(*outline, {0.0f, 0.0f});
    outlineRect->anchorMin = {0.0f, 0.0f};
    outlineRect->anchorMax = {1.0f, 1.0f};
    // The offset is in canvas units, so at the canvas scale of 0.01 the dark copy lies 0.03 world
    // units to the right and below.
    outlineRect->anchoredPosition = {3.0f, -3.0f};
    info->hitInfoOutline = outline->AddComponent<TextOutline>();
    info->hitInfoOutline->effectColor = engine::Color(0.1f, 0.07f, 0.05f, 1.0f);
    info->hitInfoOutline->copy = outline->AddComponent<engine::Text>();
    engine::GameObject* words = scene.CreateObject("HitInfoText", &number->transform());
    info->hitInfoText = words->AddComponent<engine::Text>();
    // Both texts need the same font size, or the dark copy would no longer line up with the number
    // in front of it.
    for (engine::Text* text : {info->hitInfoText, info->hitInfoOutline->copy}) text->fontSize = 40;
    info->MotionCurveX = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.4f);
    // Starts with slope 2 and ends with slope 0, so the number shoots up and then settles: halfway
    // through its time it has already made three quarters of the rise.
    info->MotionCurveY = engine::AnimationCurve({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    info->ColorCurve = engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.0f, -2.0f}});
    info->SetEnabled(false);  // runs only while a copy shows
    // The pools outlive the scene: a main scene built again (after the outro) takes the same
    // pools and gives them its own templates, so nothing finds a pool of a scene that is gone.
    effects.hitInfo = registry.Find<HitInfoPool_BM>("HitInfoPool");
    // A pool found in the registry is reused, and its template and starting count are overwritten
    // below in either case, so both paths end in the same state.
    if (!effects.hitInfo) effects.hitInfo = registry.Create<HitInfoPool_BM>("HitInfoPool");
    effects.hitInfo->Template = number;
    effects.hitInfo->HowManyInit = 12;

    // Makes an effect template under the inactive holder and points a registry pool at it. The
    // pool's name comes from the template's, so "HitFlash" is found again as "HitFlashPool";
    // renaming one renames the other.
    auto burstPool = [&](const char* name, engine::Color color, float seconds, int howMany) {
        engine::GameObject* object = scene.CreateObject(name, templates);
        Burst(*object, color, seconds);
        const std::string poolName = std::string(name) + "Pool";
        auto* pool = registry.Find<ParticlesPool>(poolName);
        if (!pool) pool = registry.Create<ParticlesPool>(poolName);
        pool->Template = object;
        pool->HowManyInit = howMany;
        return pool;
    };
    effects.hitFlashes = burstPool("HitFlash", FlashColour, 0.2f, 8);
    effects.destroyPuffs = burstPool("DestroyPuff", DestroyPuffColour, 0.6f, 4);
    return effects;
}

// Each pool is tested by itself, so an Effects with some or all of its pointers empty is accepted.
void InitializeEffects(const Effects& effects, engine::Transform* root) {
    if (effects.hitInfo) effects.hitInfo->Initialize(root);
    if (effects.hitFlashes) effects.hitFlashes->Initialize(root);
    if (effects.destroyPuffs) effects.destroyPuffs->Initialize(root);
}

engine::GameObject* Build(engine::Scene& scene, Kind kind, engine::Transform* parent, const Effects& effects) {
    const bool hero = kind == Kind::Hero;
    const bool npc = kind == Kind::NPC;
    // A kind not named here falls through to "Enemy", so a new kind needs its own entry here as
    // well as a case in the switch below.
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
    // Every case must set CharacterStats: the buff row is stored through it further down without a
    // null test, so a kind without a case would crash there.
    switch (kind) {
        case Kind::Hero: {
            auto* stats = object->AddComponent<PlayerStats_BM>();
            // Boost cards raise the heroes' constitution and strength through these.
            stats->BoostPropertyCON = BoostPropertyDefinition::Find(BOOST_CARD_PROPERTY::BOOST_CON);
            stats->BoostPropertySTR = BoostPropertyDefinition::Find(BOOST_CARD_PROPERTY::BOOST_STR);
            u->CharacterStats = stats;
            u->CharacterAI = object->AddComponent<PlayerAI_BM>();
            u->HeroVicinityObserver = object->AddComponent<HeroVicinityObserver>();
            u->CharacterTools = object->AddComponent<CharacterTools_BM>();  // the hero window's item lists and badge
            break;
        }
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
    // Anything that is not a hero takes the enemy side's layers here, NPCs included. The weapon
    // below uses the mirrored pair, so a hero's body looks for enemy weapons and a hero's weapon
    // for enemy bodies.
    u->Target->TargetCollider2D =
        Trigger(*body, 0.45f, hero ? HeroBodyLayer : EnemyBodyLayer, hero ? EnemyWeaponLayer : HeroWeaponLayer);
    if (hero) {
        auto* replenish = body->AddComponent<ReplenishTargetHP_BM>();
        // Runs after the hit box component exists, since the regeneration is given that component
        // to work on.
        replenish->Initialize(u->Target);
        u->Target->ReplenishTarget = replenish;
    }
    // This burst belongs to the unit and sits on its hit box, whereas the puff of a destroyed unit
    // comes from the pool shared by all units.
    u->Target->HitEffectPS = Burst(*body, HitSparksColour, 0.3f);
    u->Target->DestroyEffectPool = effects.destroyPuffs;
    u->Target->HitInfoPool = effects.hitInfo;
    u->CharacterBuff->HitInfoPool = effects.hitInfo;
    // Over the head: the health bar, and the buff row over that. Both hang from the unit
    // itself, never from its rig, so a unit facing left does not mirror them.
    const float barHeight = HealthBarHeight(kind);
    u->Target->HealthBar = BuildHealthBar(scene, &object->transform(), barHeight);
    u->CharacterStats->BuffsInfo = BuildBuffRow(scene, &object->transform(), barHeight + 0.3f);
    // The weapon reaches ahead of the unit, the way its side advances.
    engine::GameObject* weapon = scene.CreateObject("Striker", &object->transform());
    // With a radius of 0.45, a hero's weapon covers 0.15 to 1.05 ahead of the unit's centre. The
    // sign is the only difference for the other side, which advances to the left.
    weapon->transform().SetLocalPosition({hero ? 0.6f : -0.6f, 0.0f, 0.0f});
    u->Striker = weapon->AddComponent<Striker_BM>();
    u->Striker->StrikerCollider2D =
        Trigger(*weapon, 0.45f, hero ? HeroWeaponLayer : EnemyWeaponLayer, hero ? EnemyBodyLayer : HeroBodyLayer);
    u->Striker->OnHitParticlePool = effects.hitFlashes;
    if (npc) {
        // An NPC was given the enemy side's masks above, so they are cleared once both colliders
        // exist; a mask of 0 names no layer at all.
        u->Target->TargetCollider2D->layerMask = 0;
        u->Striker->StrikerCollider2D->layerMask = 0;
    }
    return object;
}

// Must not run twice on one unit: the listener below is appended, not replaced, so a second call
// would make each found target start Attack twice. Empty channels are stored as they are.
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
        // The unit's address makes the channel names differ between units that exist at the same
        // time, which keeps one unit's hits from reaching another.
        const std::string id = std::to_string(reinterpret_cast<std::uintptr_t>(u));
        auto* hit = registry.Create<StrikerTargetEvent>("TargetHit_" + id);
        auto* destroyed = registry.Create<StrikerTargetEvent>("TargetDestroyed_" + id);
        // The listeners capture the bare unit pointer, which holds because the lists they go into
        // are on a component of that same unit.
        notices->hit.AddListener([u](Striker* s, Target* t, float d) { u->Hit(s, t, d); });
        notices->destroyed.AddListener([u](Striker* s, Target* t, float d) { u->Die(s, t, d); });
        hit->RegisterListener(&notices->hit);
        destroyed->RegisterListener(&notices->destroyed);
        u->Target->OnTargetHit = hit;
        u->Target->OnTargetDestroy = destroyed;
    }
    if (u->CharacterBuilder) {
        // The rig is made before the builder is initialised with its unit; keep this order.
        u->CharacterBuilder->CreateRig();
        u->CharacterBuilder->Initialize(u);
    }
}

}  // namespace UnitTemplates
