/*
 * Builds the airship's tools: the rope with its hook, the aiming pointer, the carrier for caught
 * units, the aim buttons, and the pools for airship projectiles. Rope definitions are read from
 * JSON into the asset registry and later found there by name, so loading has to come before
 * lookup. Scene objects are assembled hidden or frozen and handed to the rope manager, which then
 * receives the game's state events. The projectile button is not handed over but found again by
 * its object name, so the tools must be built before it is asked for.
 */
#include "scenes/RopeScene.h"

#include <algorithm>

#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "Scripts/Characters/ContactLayers.h"
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Airship/Net/AirshipNet.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Managers/PoolManager_BM.h"
#include "Scripts_BM/Rope/Rope.h"
#include "Scripts_BM/Rope/RopeDefinition.h"
#include "Scripts_BM/Rope/RopeManager.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameAssets.h"
#include "scenes/UiScreen.h"

namespace {

// The layers above follow from this one: the hook at 30, caught pictures at 31 and the carrier's
// net at 32, so the net is drawn over its catch.
constexpr int RopeSortingOrder = 29;  // just under the airship
constexpr int PointerSortingOrder = 60;

// Makes each picture once and keeps it for the whole run, so the returned pointer stays valid
// across scenes. The name alone is the key: size counts on the first request for a name and is
// ignored on later ones.
const engine::Sprite* RopePicture(const std::string& name, engine::Vec2 size) {
    static std::map<std::string, std::unique_ptr<engine::Sprite>> pictures;
    auto& picture = pictures[name];
    if (!picture) {
        picture = std::make_unique<engine::Sprite>();
        picture->path = "sprites/rope/" + name + ".svg";
        picture->size = size;
    }
    return picture.get();
}

// A missing key, a value that isn't an array or an array without exactly two entries gives the
// fallback. Two entries that aren't numbers are not caught here: the JSON library throws on the
// conversion.
engine::Vec2 ReadPoint(const nlohmann::json& entry, const char* key, engine::Vec2 fallback) {
    if (!entry.contains(key) || !entry[key].is_array() || entry[key].size() != 2) return fallback;
    return {entry[key][0].get<float>(), entry[key][1].get<float>()};
}

// Static and frozen in position and rotation, so gravity and contacts do not move the object while
// these settings stand.
engine::Body* StaticBody(engine::GameObject* object) {
    auto* body = object->AddComponent<engine::Body>();
    body->type = engine::BodyType::Static;
    body->freezePositionX = body->freezePositionY = body->freezeRotation = true;
    return body;
}

// The pattern for rope segments, also copied for the rope's base. The holder is expected to be
// inactive, which keeps the pattern itself out of the scene.
engine::GameObject* BuildSegmentTemplate(engine::Scene& scene, engine::Transform* holder) {
    engine::GameObject* object = scene.CreateObject("RopeSegment", holder);
    auto* segment = object->AddComponent<RopeSegment>();
    segment->SpriteRenderer = object->AddComponent<engine::SpriteRenderer>();
    segment->SpriteRenderer->visible = false;
    segment->SpriteRenderer->sortingOrder = RopeSortingOrder;
    segment->Rigidbody = StaticBody(object);
    segment->HingeJoint = object->AddComponent<engine::HingeJoint>();
    // No other body is joined to the hinge yet, so it stays off.
    segment->HingeJoint->SetEnabled(false);
    segment->ResetScript = object->AddComponent<RopeSegmentReset>();
    return object;
}

// The prefix picks the widgets: "Rope" binds RopeAimButton and RopeAimIcon. Returns null when the
// layout has no such button; a missing icon is tolerated.
TargetAimButton* BindAimButton(const UiScreen& screen, const std::string& prefix) {
    auto* press = screen.Get<engine::Button>(prefix + "AimButton");
    if (!press) return nullptr;
    engine::GameObject& object = press->gameObject();
    auto* button = object.AddComponent<TargetAimButton>();
    button->ButtonEventTrigger = press;
    press->interactable = false;  // until the button is shown
    button->ButtonImage = screen.Get<engine::Image>(prefix + "AimIcon");
    // The icon lies on the button and would otherwise take the press meant for it.
    if (button->ButtonImage) button->ButtonImage->raycastTarget = false;
    auto* rt = press->GetComponent<engine::RectTransform>();
    button->ButtonTransformMove = object.AddComponent<RectTransformMove>();
    button->ButtonTransformMove->rt = rt;
    button->ButtonTransformMove->To = rt->anchoredPosition;
    // The start is the button's own width to the right at its resting height: a button 120 wide
    // resting at x -20 starts at x 120.
    button->ButtonTransformMove->From = {rt->sizeDelta.x, rt->anchoredPosition.y};  // beyond the right edge
    button->ButtonTransformMove->Duration = 0.25f;
    // Reacts to the press and not to the click, which would come only on release; aiming can so
    // begin while the finger is down.
    press->onPointerDown.push_back([button] { button->OnPointerDown(); });
    return button;
}

}  // namespace

// The segment template is made first, because the base at the end is copied from it. The templates
// parent should be inactive; the rope, hook and base go under parent instead.
RopeScript* BuildRope(engine::Scene& scene, engine::Transform* parent, engine::Transform* templates) {
    engine::GameObject* ropeObject = scene.CreateObject("Rope", parent);
    auto* rope = ropeObject->AddComponent<RopeScript>();
    rope->RopeSegmentTemplate = BuildSegmentTemplate(scene, templates);

    engine::GameObject* hookObject = scene.CreateObject("Hook", &ropeObject->transform());
    auto* hook = hookObject->AddComponent<RopeHook>();
    hook->SpriteRenderer = hookObject->AddComponent<engine::SpriteRenderer>();
    hook->SpriteRenderer->sortingOrder = RopeSortingOrder + 1;
    hook->SpriteRenderer->visible = false;
    hook->Rigidbody = StaticBody(hookObject);
    // The hook's catch box: on the heroes' weapon side, it meets the enemies' hit boxes.
    auto* box = hookObject->AddComponent<engine::CircleShape>();
    // A trigger reports overlaps without pushing, so the hook passes through what it touches.
    box->isTrigger = true;
    box->radius = 0.35f;
    box->layer = ContactLayers::HeroWeapon;
    // The mask holds the one bit of the enemies' body layer, so other layers are ignored.
    box->layerMask = ContactLayers::Bit(ContactLayers::EnemyBody);
    hook->HookCollider = hookObject->AddComponent<RopeHookCollider>();
    hook->HookCollider->HookCollider = box;
    engine::GameObject* caught = scene.CreateObject("Caught", &hookObject->transform());
    // A child of the hook, so the caught picture follows it, a little aside and below.
    caught->transform().SetLocalPosition({0.3f, -0.45f, 0.0f});
    hook->CaughtSpriteRenderer = caught->AddComponent<engine::SpriteRenderer>();
    hook->CaughtSpriteRenderer->sortingOrder = RopeSortingOrder + 2;
    hook->CaughtSpriteRenderer->visible = false;
    hook->CaughtSpriteFader = caught->AddComponent<ObjectFader>();
    hook->CaughtSpriteFader->FadedSprites = {hook->CaughtSpriteRenderer};
    hook->CaughtSpriteFader->Duration = 1.0f;
    rope->Hook = hook;

    // Copied under the rope and not under the inactive holder, so activating it takes effect.
    engine::GameObject* base = engine::GameObject::Instantiate(*rope->RopeSegmentTemplate, &ropeObject->transform());
    base->SetActive(true);
    base->SetName("RopeBase");
    // The component is taken from the copy, so the base has its own segment and not the
    // template's.
    rope->Base = base->GetComponent<RopeSegment>();
    return rope;
}

// Registers one RopeDefinition for each entry under "Ropes"; with no such key nothing is made. A
// number missing from an entry keeps the default of the definition itself, which is why each field
// is passed as its own fallback.
void LoadRopeDefinitions(const nlohmann::json& airships) {
    auto& registry = engine::AssetRegistry::Instance();
    const nlohmann::json ropes = airships.value("Ropes", nlohmann::json::object());
    for (const auto& [name, entry] : ropes.items()) {
        auto* rope = registry.Create<RopeDefinition>(name);
        for (const nlohmann::json& look : entry.value("Segments", nlohmann::json::array())) {
            RopeSegmentDefinition segment;
            segment.StartPointOffset = ReadPoint(look, "Start", segment.StartPointOffset);
            segment.EndPointOffset = ReadPoint(look, "End", segment.EndPointOffset);
            // The picture is as long as the distance between the two points: from (0, 0) to (0.3,
            // 0.4) gives a length of 0.5 at a thickness of 0.14.
            const engine::Vec2 d = segment.EndPointOffset - segment.StartPointOffset;
            segment.RopeSegmentSprite =
                RopePicture(look.value("Sprite", std::string("rope_segment")), {std::sqrt(d.x * d.x + d.y * d.y), 0.14f});
            segment.SpriteSortingOrder = look.value("SortingOrder", RopeSortingOrder);
            rope->SegmentDefinitions.push_back(segment);
        }
        // A rope without listed segments gets one with default values, so the list is not empty
        // for its users.
        if (rope->SegmentDefinitions.empty()) rope->SegmentDefinitions.emplace_back();
        rope->MaxRopeSegments = entry.value("MaxRopeSegments", rope->MaxRopeSegments);
        rope->Icon = RopePicture(entry.value("Icon", std::string("rope_icon")), {0.76f, 0.76f});
        rope->HookSpeed = entry.value("HookSpeed", rope->HookSpeed);
        rope->HookSpriteThrowing = RopePicture(entry.value("HookSprite", std::string("hook")), {0.4f, 0.4f});
        rope->HookSpriteResetting =
            RopePicture(entry.value("HookCaughtSprite", std::string("hook_caught")), {0.4f, 0.4f});
        rope->SegmentMassDefault = entry.value("SegmentMassDefault", rope->SegmentMassDefault);
        rope->SegmentMassThrowing = entry.value("SegmentMassThrowing", rope->SegmentMassThrowing);
        rope->SegmentMassReset = entry.value("SegmentMassReset", rope->SegmentMassReset);
        rope->HookMassDefault = entry.value("HookMassDefault", rope->HookMassDefault);
        rope->HookMassThrowing = entry.value("HookMassThrowing", rope->HookMassThrowing);
        rope->HookMassReset = entry.value("HookMassReset", rope->HookMassReset);
    }
}

// An empty name means no rope is wanted and gives null quietly; an unknown name gives null too,
// but with an error in the log.
const RopeDefinition* FindRopeDefinition(const std::string& name) {
    if (name.empty()) return nullptr;
    const RopeDefinition* rope = engine::AssetRegistry::Instance().Find<RopeDefinition>(name);
    if (!rope) engine::Log::Error("airships.json: no rope named '" + name + "'");
    return rope;
}

// Gives the pool for a projectile's airship use, kept apart from others by its name: "bolt"
// becomes "boltAirshipPool". Null means an empty name, or an unknown one, which is also logged. A
// pool already listed with this scene's manager is returned as it is.
ProjectileControllersPool* AirshipProjectilePool(engine::Scene& scene, const std::string& name,
                                                 PoolManager_BM* pools) {
    if (name.empty()) return nullptr;
    auto& registry = engine::AssetRegistry::Instance();
    const std::string poolName = name + "AirshipPool";
    auto* pool = registry.Find<ProjectileControllersPool>(poolName);
    // Two levels naming one projectile share this scene's pool.
    if (pool && pools && std::find(pools->ProjectilePools.begin(), pools->ProjectilePools.end(), pool) != pools->ProjectilePools.end())
        return pool;
    // Looked up before anything is created, so an unknown name leaves no empty pool or holder
    // behind.
    const ProjectileTemplate* shape = registry.Find<ProjectileTemplate>(name);
    if (!shape) {
        engine::Log::Error("airships.json: no projectile named '" + name + "'");
        return nullptr;
    }
    // The registry keeps the pool from an earlier scene of this run: its template and copies
    // went with that scene, so both are made again here.
    if (!pool) pool = registry.Create<ProjectileControllersPool>(poolName);
    // The old entries point to copies from the earlier scene and must go before new ones are
    // added.
    pool->Pool.clear();
    engine::GameObject* holder = scene.CreateObject(poolName + "Template");
    // The inactive holder keeps the template itself from flying about in the scene.
    holder->SetActive(false);
    pool->Template = shape->Build(scene, &holder->transform());
    pool->HowManyInit = 2;
    if (pools) {
        // The root is made for the first pool and shared by those that follow.
        if (!pools->ProjectilesRoot) pools->ProjectilesRoot = &scene.CreateObject("AirshipProjectiles")->transform();
        // This listing is also what the check above looks for when the same name is asked for
        // again.
        pools->ProjectilePools.push_back(pool);
    }
    return pool;
}

// Finds the button by its name in the layout. The component is added by BindAimButton, so the
// result is null before the tools are built, as it is when the layout lacks the button.
TargetAimButton* ProjectileAimButtonOf(const engine::Scene& scene) {
    engine::GameObject* object = scene.Find("ProjectileAimButton");
    return object ? object->GetComponent<TargetAimButton>() : nullptr;
}

// The event manager must not be null, since the state channels are bound without a test; the game
// manager may be, and then nothing is published to it. The airships config and its destroyed
// channel are optional as well.
void BuildAirshipTools(engine::Scene& scene, GameAssets& assets, EventManager* events,
                       engine::Transform* buttonsCanvas, GameManager* gameManager) {
    engine::GameObject* root = scene.CreateObject("AirshipTools");
    engine::GameObject* templates = scene.CreateObject("AirshipToolTemplates", &root->transform());
    templates->SetActive(false);

    auto* aiming = root->AddComponent<AimingController>();
    engine::GameObject* pointer = scene.CreateObject("AimingPointer", &root->transform());
    aiming->AimingScript = pointer->AddComponent<TargetAiming>();
    aiming->AimingScript->PointerTransform = &pointer->transform();
    aiming->AimingScript->AimingSpriteRenderer = pointer->AddComponent<engine::SpriteRenderer>();
    // At 60 the pointer is drawn over the rope, the hook and the net, which end at 32.
    aiming->AimingScript->AimingSpriteRenderer->sortingOrder = PointerSortingOrder;
    aiming->AimingScript->AimingSprite = RopePicture("aim_pointer", {0.6f, 0.6f});
    aiming->AimingScript->IdleSprite = RopePicture("aim_pointer_idle", {0.6f, 0.6f});

    // The carrier of what the airship's net catches (published as its instance).
    engine::GameObject* carrier = scene.CreateObject("CaughtUnitTransporter", &root->transform());
    auto* transporter = carrier->AddComponent<CaughtUnitTransporter>();
    transporter->NetImage = carrier->AddComponent<engine::SpriteRenderer>();
    transporter->NetImage->sortingOrder = RopeSortingOrder + 3;
    transporter->NetImage->visible = false;
    engine::GameObject* caughtPicture = scene.CreateObject("Catch", &carrier->transform());
    transporter->CatchImage = caughtPicture->AddComponent<engine::SpriteRenderer>();
    transporter->CatchImage->sortingOrder = RopeSortingOrder + 2;
    transporter->CatchImage->visible = false;

    auto* ropeManager = root->AddComponent<RopeManager>();
    ropeManager->RopeScript = BuildRope(scene, &root->transform(), &templates->transform());

    const UiScreen screen = UiScreen::Build(scene, buttonsCanvas, "aim_buttons");
    // Either button may come back null when the layout lacks it, so the manager's field can be
    // null.
    ropeManager->TargetAimButton = BindAimButton(screen, "Rope");
    TargetAimButton* projectileButton = BindAimButton(screen, "Projectile");

    if (gameManager) {
        gameManager->RopeManager = ropeManager;
        gameManager->AimingController = aiming;
    }
    (void)projectileButton;  // the airships manager takes it by name (ProjectileAimButtonOf)

    // Adds a new listener entry to a state channel and hangs the callback on it. The event
    // manager's pointer is captured by value.
    auto onState = [events](GameStateEvent* channel, auto listener) {
        EventManager::EntryFor(events->GameStateEventsEntries, channel).AddListener().AddListener(listener);
    };
    // The callbacks keep the rope manager's plain pointer, so it has to live as long as these
    // channels can call it.
    onState(assets.mainMenuInit, [ropeManager](GAME_STATE s) { ropeManager->MainMenuInit(s); });
    onState(assets.newGameInit, [ropeManager](GAME_STATE s) { ropeManager->NewGameInit(s); });
    if (assets.airships && assets.airships->ActualAirshipDestroyed)
        EventManager::EntryFor(events->GameEventsEntries, assets.airships->ActualAirshipDestroyed)
            .AddListener()
            .AddListener([ropeManager] { ropeManager->AirshipDestroyed(); });
}

// Opens the picture cache to other scene builders, so a name asked for there and here gives the
// same sprite.
const engine::Sprite* RopeScenePicture(const std::string& name, engine::Vec2 size) { return RopePicture(name, size); }

// Lets another screen bind its aim button by the same rules: hidden beyond the edge, not pressable
// until shown, null if absent.
TargetAimButton* BindRopeAimButton(const UiScreen& screen, const std::string& prefix) {
    return BindAimButton(screen, prefix);
}
