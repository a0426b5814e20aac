/*
 * Builds the loot side of a level: the two templates, the pools that use them, a collector with
 * its controller, and the listeners that join these to the game's channels. The template builders
 * assemble objects whose components point at one another, and AddLevelLoot places both under one
 * inactive holder. After that control arrives through events: game states reach the controller,
 * while requests to collect or cancel go straight to the collector. The listeners hold plain
 * pointers, so the collector and the controller have to live as long as those channels can be
 * raised.
 */
#include "scenes/LootScene.h"

#include "Scripts/Environment/SyncPositionWithCamera.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/Objects/Collector.h"
#include "Scripts/SharedAssets/CollectiblesRuntimeSet.h"
#include "Scripts/SharedAssets/Events/CollectibleEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts_BM/Objects/Loot/ChestOpen_BM.h"
#include "Scripts_BM/Objects/Loot/CollectCaughtCharacter.h"
#include "Scripts_BM/SharedAssets/CaughtCharactersPool.h"
#include "Scripts_BM/Objects/Loot/CollectObject_BM.h"
#include "Scripts_BM/Objects/Loot/Collectible_BM.h"
#include "Scripts_BM/Objects/Loot/CollectorsController_BM.h"
#include "Scripts_BM/Objects/Loot/DisableObject_BM.h"
#include "Scripts_BM/Objects/Loot/DropObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/GameAssets.h"

namespace {

}  // namespace

// A loot object: its picture, the fall, the lying time, the flight and the fade.
engine::GameObject* BuildLootTemplate(engine::Scene& scene, engine::Transform* holder) {
    engine::GameObject* object = scene.CreateObject("DroppedObject", holder);
    auto* loot = object->AddComponent<DroppedObject_BM>();
    loot->SpriteRenderer = object->AddComponent<engine::SpriteRenderer>();
    loot->DropObjectScript = object->AddComponent<DropObject_BM>();
    // The drop script works on the same renderer as the loot object itself, so the falling picture
    // and the lying one are a single sprite.
    loot->DropObjectScript->SpriteRenderer = loot->SpriteRenderer;
    // A pop about a unit high that settles within three seconds.
    loot->DropObjectScript->Speed = 3.0f;
    loot->DropObjectScript->DeclineCoef = 3.0f;
    // The units stand with their feet half a unit below their place: loot lies where they walk.
    loot->DropObjectScript->GroundY = kLootGroundY;
    loot->DisableObject = object->AddComponent<DisableObject_BM>();
    loot->CollectObject = object->AddComponent<CollectObject_BM>();
    // The net template uses the same two flight numbers; change both places if loose loot and nets
    // are to go on flying alike.
    loot->CollectObject->StartSpeed = 4.0f;
    loot->CollectObject->AccelerationCoef = 1.04f;
    loot->Collectible = object->AddComponent<Collectible_BM>();
    loot->Collectible->CollectObject = loot->CollectObject;
    loot->FadeOutObject = object->AddComponent<ObjectFader>();
    // The fade covers just the sprites in this list: a second sprite added to the template has to
    // be listed here too, or it stays opaque.
    loot->FadeOutObject->FadedSprites = {loot->SpriteRenderer};
    loot->FadeOutObject->Duration = 0.3f;
    return object;
}

namespace {

// A net carrying an item: the net and the item's picture, its collecting side and flight.
engine::GameObject* BuildNetTemplate(engine::Scene& scene, engine::Transform* holder) {
    engine::GameObject* object = scene.CreateObject("CaughtCharacter", holder);
    auto* net = object->AddComponent<CollectCaughtCharacter>();
    net->NetSpriteRenderer = object->AddComponent<engine::SpriteRenderer>();
    net->NetSpriteRenderer->sortingOrder = 5014;
    engine::GameObject* picture = scene.CreateObject("CaughtPicture", &object->transform());
    // The item's picture is a child of the net, so it travels with it, at 70% of its size. Its
    // order of 5015 against the net's 5014 draws it in front.
    picture->transform().SetLocalScale({0.7f, 0.7f, 1});
    net->CharacterSpriteRenderer = picture->AddComponent<engine::SpriteRenderer>();
    net->CharacterSpriteRenderer->sortingOrder = 5015;
    net->CollectScript = object->AddComponent<CollectObject_BM>();
    net->CollectScript->StartSpeed = 4.0f;
    net->CollectScript->AccelerationCoef = 1.04f;
    net->CollectibleScript = object->AddComponent<Collectible_BM>();
    net->CollectibleScript->CollectObject = net->CollectScript;
    return object;
}

}  // namespace

LevelLootPools AddLevelLoot(engine::Scene& scene, GameAssets& assets, EventManager* events,
                                 GameInitializer* initializer, ChestOpen_BM* chest) {
    auto& registry = engine::AssetRegistry::Instance();
    engine::GameObject* templates = scene.CreateObject("LootTemplates");
    // The holder is switched off before the templates are built under it, so they don't become
    // active in the scene.
    templates->SetActive(false);
    auto* pool = registry.Create<DroppedObjectsPool>("DroppedObjectsPool");
    pool->Template = BuildLootTemplate(scene, &templates->transform());
    pool->HowManyInit = 24;
    // Without a chest the pool is still built and returned.
    if (chest) chest->DroppedObjectsPool = pool;
    auto* nets = registry.Create<CaughtCharactersPool>("CaughtCharactersPool");
    nets->Template = BuildNetTemplate(scene, &templates->transform());
    nets->HowManyInit = 2;

    // One collector that floats at the top left of the view while a level runs; the airship's
    // own collectors join it.
    auto* queue = registry.Create<CollectiblesRuntimeSet>("CollectiblesRuntimeSet");
    engine::GameObject* collectorObject = scene.CreateObject("LootCollector");
    auto* collector = collectorObject->AddComponent<Collector>();
    collector->CollectiblesRuntimeSet = queue;
    collector->SyncPositionWithCamera = collectorObject->AddComponent<SyncPositionWithCamera>();
    collector->SyncPositionWithCamera->PositionOffset = {-6.0f, 3.2f, 0};
    collector->SyncPositionWithCamera->SetEnabled(false);
    auto* controller = scene.CreateObject("CollectorsController")->AddComponent<CollectorsController_BM>();
    controller->Collectors = {collector};
    controller->AttachToInMenu = scene.CreateObject("CollectorsInMenu");
    // The spot for the menu uses the same numbers as the camera offset above, so a change to one
    // usually means a change to both.
    controller->AttachToInMenu->transform().SetPosition({-6.0f, 3.2f, 0});
    // Initialization is queued for the initializer, not run here; with no initializer the
    // controller is left uninitialized by this function.
    if (initializer) initializer->Initializers.push_back([controller] { controller->Initialize(); });

    // Unlike the chest and the initializer, the event manager is used without a check and must not
    // be null.
    auto onState = [events](GameStateEvent* channel, auto listener) {
        EventManager::EntryFor(events->GameStateEventsEntries, channel).AddListener().AddListener(listener);
    };
    onState(assets.mainMenuInit, [controller](GAME_STATE s) { controller->MainMenuInit(s); });
    onState(assets.mainMenuShow, [controller](GAME_STATE s) { controller->MainMenuShow(s); });
    onState(assets.newGameStart, [controller](GAME_STATE s) { controller->NewGameStart(s); });
    auto onCollectible = [events](CollectibleEvent* channel, auto listener) {
        EventManager::EntryFor(events->CollectibleEventsEntries, channel).AddListener().AddListener(listener);
    };
    onCollectible(assets.collectMe, [collector](Collectible* c) { collector->CollectValuable(c); });
    onCollectible(assets.cancelCollect, [collector](Collectible* c) { collector->CancelCollectValuable(c); });
    return {pool, nets};
}
