/*
 * Builds the airships of a scene from a JSON file and joins them to the game's event channels.
 * Each level in the file becomes a template object with its flight, picture, hull hit box and
 * collector, and the templates are gathered by airship type into one collection. The order
 * matters: ropes are loaded before the levels that name them, and the bomb, the areas and the
 * operator are handled once the airships exist. The listeners come last and hold the manager by
 * pointer, while the collectible ones look up the flying airship each time they are called.
 */
#include "scenes/AirshipScene.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Scripts/Characters/ContactLayers.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/Objects/Collector.h"
#include "Scripts/SharedAssets/CollectiblesRuntimeSet.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Airship/AirshipFly_BM.h"
#include "Scripts_BM/Airship/AirshipSync_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsCollection_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Airship/EncounterAirships.h"
#include "Scripts_BM/Airship/Net/AirshipNet.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Managers/EncountersManager_BM.h"
#include "Scripts_BM/Managers/PoolManager_BM.h"
#include "Scripts_BM/Objects/Loot/CollectorsController_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/AirshipMenuScene.h"
#include "scenes/AirshipNetScene.h"
#include "scenes/GameAssets.h"
#include "scenes/RopeScene.h"

namespace {

constexpr int AirshipSortingOrder = 30;
// The flight height is the rigging's top; the hull hangs below it, inside the view.
constexpr float PictureDropY = -1.3f;

// Parses with exceptions turned off, so a missing or broken file shows up as a discarded value and
// not as a throw. The result is an object even on failure, because value() throws on any other
// kind of JSON; with an empty object each later lookup falls back to its default.
nlohmann::json ReadAirships() {
    std::ifstream in(BM_SOURCE_DIR "/assets/world/airships.json");
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        engine::Log::Error("airships.json: not a readable object; the game has no airship");
        return nlohmann::json::object();
    }
    return data;
}

// Renderers keep a plain pointer to their sprite, so the sprites are owned by a static list that
// is never emptied. Each one sits behind a unique_ptr, so its address survives the list growing.
// Nothing is looked up first: asking twice for one name makes two sprites.
const engine::Sprite* Picture(const std::string& name) {
    static std::vector<std::unique_ptr<engine::Sprite>> pictures;
    auto& picture = pictures.emplace_back(std::make_unique<engine::Sprite>());
    picture->path = "sprites/airships/" + name + ".svg";
    picture->size = {2.4f, 1.5f};
    return picture.get();
}

// The ability template named by a level (built with the game's abilities), or none.
AbilityController_BM* AirshipAbility(const engine::Scene& scene, const std::string& name) {
    // An empty name means the level has no ability and is no error; a name that leads to no
    // object, or to one without the component, is logged.
    if (name.empty()) return nullptr;
    engine::GameObject* object = scene.Find(name);
    AbilityController_BM* ability = object ? object->GetComponent<AbilityController_BM>() : nullptr;
    if (!ability) engine::Log::Error("airships.json: no ability named '" + name + "'");
    return ability;
}

// Builds one level's template under the holder and returns its vessel, whose fields are filled
// from the entry. The object is named after the type and level, so level 2 of a type "Scout" is
// "Scout_2". A key missing from the entry takes the default written beside it; a key with a value
// of the wrong type makes value() throw.
AirshipVessel* BuildLevel(engine::Scene& scene, engine::Transform* holder, const std::string& name, int level,
                          const nlohmann::json& entry, CollectiblesRuntimeSet* queue, PoolManager_BM* pools,
                          GameAssets& assets) {
    engine::GameObject* object = scene.CreateObject(name + "_" + std::to_string(level), holder);
    auto* vessel = object->AddComponent<AirshipVessel>();
    vessel->Index = level;
    vessel->Flying = entry.value("Flying", true);
    vessel->Speed = entry.value("Speed", 0.5f);
    vessel->Cooldown = entry.value("Cooldown", 1.0f);
    vessel->RopeDefinition = FindRopeDefinition(entry.value("Rope", std::string()));
    vessel->ProjectilePool = AirshipProjectilePool(scene, entry.value("Projectile", std::string()), pools);
    // The net needs a pool to dress, so the flag has no effect on a level without a projectile
    // pool.
    if (vessel->ProjectilePool && entry.value("Net", false)) DressNetProjectile(scene, assets, *vessel->ProjectilePool);
    vessel->CatchedPlasticsOnly = entry.value("PlasticsOnly", false);
    vessel->RecyclingEfficiency = entry.value("RecyclingEfficiency", 0.0f);
    vessel->Ability = AirshipAbility(scene, entry.value("Ability", std::string()));
    // The ability starts 0.6 below the picture's centre, at -1.3 - 0.6 = -1.9 under the flight
    // height.
    vessel->AbilityOriginOffset = {0.0f, PictureDropY - 0.6f, 0.0f};
    vessel->AirshipFly = object->AddComponent<AirshipFly_BM>();
    // Full speed for the first 60% of the way, then a straight fall: 0.85 at 0.6, 0.55 at 0.8 and
    // 0.25 at the end. The last value stays above zero, so the airship keeps moving until it
    // arrives.
    vessel->AirshipFly->SpeedCurve = [](float covered) { return covered < 0.6f ? 1.0f : 0.25f + (1.0f - covered) * 1.5f; };
    vessel->AirshipSync = object->AddComponent<AirshipSync_BM>();

    auto* picture = scene.CreateObject("Picture", &object->transform())->AddComponent<engine::SpriteRenderer>();
    picture->sprite = Picture(entry.value("Sprite", std::string("airship_1")));
    picture->sortingOrder = AirshipSortingOrder;
    picture->transform().SetLocalPosition({0.0f, PictureDropY, 0.0f});

    // The hull is a hit box of the heroes' side: the enemies' shots meet it.
    engine::GameObject* hull = scene.CreateObject("Hull", &object->transform());
    // The same drop as the picture, so the circle stays centred on the drawn hull. Change both
    // together.
    hull->transform().SetLocalPosition({0.0f, PictureDropY, 0.0f});
    auto* box = hull->AddComponent<engine::CircleShape>();
    box->isTrigger = true;
    box->radius = 0.7f;
    box->layer = ContactLayers::HeroBody;
    box->layerMask = ContactLayers::Bit(ContactLayers::EnemyWeapon);
    // Shots aim at their target's place: the hull's own.
    vessel->Target = hull->AddComponent<Target_BM>();
    // The target and the hit box sit on one object, so the point aimed at and the circle that is
    // hit cannot drift apart.
    vessel->Target->TargetCollider2D = box;

    engine::GameObject* collectorObject = scene.CreateObject("Collector", &object->transform());
    auto* collector = collectorObject->AddComponent<Collector>();
    collector->CollectiblesRuntimeSet = queue;
    vessel->Collectors = {collector};
    // Runs last, when the vessel's own fields, target and collector are already in place for it to
    // work on.
    DressAirshipLevel(scene, *vessel, entry, PictureDropY);
    return vessel;
}

}  // namespace

// Needs events and the airship config in assets to be non-null, since both are used without a
// check. The initializer, the encounters, the game controller and most asset collections may be
// missing, and the step that depends on them is then skipped or given null.
AirshipsManager_BM* AddAirships(engine::Scene& scene, GameAssets& assets, EventManager* events,
                                GameInitializer* initializer, EncountersManager_BM* encounters,
                                CollectorsController_BM* collectors) {
    auto& registry = engine::AssetRegistry::Instance();
    const nlohmann::json data = ReadAirships();
    // The game's pool manager holds the airship's projectile pools.
    engine::GameObject* controller = scene.Find("GameController");
    PoolManager_BM* pools = controller ? controller->GetComponent<PoolManager_BM>() : nullptr;
    // Must come before the levels are built, because BuildLevel looks up each rope by its name.
    LoadRopeDefinitions(data);

    engine::GameObject* templates = scene.CreateObject("AirshipTemplates");
    // The parent is switched off before any level is created under it, so the templates are built
    // beneath an inactive object.
    templates->SetActive(false);
    engine::GameObject* root = scene.CreateObject("Airships");
    auto* manager = root->AddComponent<AirshipsManager_BM>();
    manager->Root = &root->transform();
    manager->ActivePlayers = assets.activePlayers;
    manager->Collectors = collectors;
    manager->ProjectileAimButton = ProjectileAimButtonOf(scene);

    // One queue serves the collectors of all levels; BuildLevel hands each of them this same
    // pointer.
    auto* queue = registry.Create<CollectiblesRuntimeSet>("AirshipCollectibles");
    auto* collection = registry.Create<AirshipsCollection_BM>("AirshipsCollection");
    for (const nlohmann::json& type : data.value("Airships", nlohmann::json::array())) {
        const std::string name = type.value("Name", std::string());
        auto* airship = registry.Create<Airship_BM>(name);
        airship->Index = type.value("Index", 1);
        airship->LocaliseNameKey = type.value("NameKey", std::string("AIRSHIP_01"));
        int level = 1;
        // Levels are numbered from 1 in file order, so the level with Index n stands at position n
        // - 1 of AirshipTemplates.
        for (const nlohmann::json& entry : type.value("Levels", nlohmann::json::array()))
            airship->AirshipTemplates.push_back(BuildLevel(scene, &templates->transform(), name, level++, entry, queue, pools, assets));
        collection->Collection.push_back(airship);
    }
    if (assets.basic) assets.basic->AirshipsCollection = collection;
    // The airship's bomb loosens a bit of plastic where it lands.
    if (auto* item = registry.Find<IndexedItem>(data.value("BombLoosens", std::string())))
        for (const Airship_BM* airship : collection->Collection)
            for (const AirshipVessel* level : airship->AirshipTemplates)
                if (auto* bomb = dynamic_cast<AIRSHIP_drop_explosive*>(level->Ability))
                    DressPlasticBomb(scene, *bomb, item, pools ? pools->CaughtCharactersPool : nullptr);
    const nlohmann::json areas = data.value("Areas", nlohmann::json::object());
    if (assets.collections && assets.collections->AreasCollection)
        for (IndexedItem* item : assets.collections->AreasCollection->Collection) {
            // The cast gives null for an empty slot as well as for an item of another kind, so one
            // test covers both.
            auto* area = dynamic_cast<Area_BM*>(item);
            // An area the file does not mention keeps the airship it had. The contains() test also
            // has to come before the lookup below, as indexing constant JSON by an absent key is
            // undefined.
            if (!area || !areas.contains(area->name())) continue;
            // Finds the airship by the name it was registered under above, so this loop has to
            // follow the one that creates the types.
            area->Airship = registry.Find<Airship_BM>(areas[area->name()].get<std::string>());
        }

    // The hero who may leave the line to operate the airship's tool.
    if (assets.players && data.contains("Operator"))
        assets.players->HeroOperatingAirshipDef = registry.Find<CharacterDefinition_BM>(data["Operator"].get<std::string>());

    // Static, so the pointer given to the encounters manager stays valid after this function
    // returns. It also outlives a scene, hence the clearing of calls left from an earlier build.
    static EncounterAirships encounterAirships;
    encounterAirships.calls.clear();
    if (encounters) encounters->Airships = &encounterAirships;

    if (initializer) initializer->Initializers.push_back([manager] { manager->Initialize(); });
    // Each listener is added in two steps: the first call makes a response on the channel's entry,
    // the second gives that response its function.
    auto onState = [events](GameStateEvent* channel, auto listener) {
        EventManager::EntryFor(events->GameStateEventsEntries, channel).AddListener().AddListener(listener);
    };
    onState(assets.mainMenuInit, [manager](GAME_STATE s) { manager->MainMenuInit(s); });
    onState(assets.newGameInit, [manager](GAME_STATE s) { manager->NewGameInit(s); });
    onState(assets.newGameStart, [manager](GAME_STATE s) { manager->NewGameStart(s); });
    onState(assets.levelFinishedInit, [manager](GAME_STATE s) { manager->LevelFinishedInit(s); });
    EventManager::EntryFor(events->IntEventsEntries, assets.airshipEncounterShow)
        .AddListener()
        .AddListener([manager](int index) { manager->EncounterAirshipShow(index); });
    EventManager::EntryFor(events->GameEventsEntries, assets.airships->ActualAirshipDestroyed)
        .AddListener()
        .AddListener([manager] { manager->AirshipDestroyed(); });
    auto onCollectible = [events](CollectibleEvent* channel, auto listener) {
        EventManager::EntryFor(events->CollectibleEventsEntries, channel).AddListener().AddListener(listener);
    };
    // The flying airship's collectors offer themselves for every drop while it lives.
    onCollectible(assets.collectMe, [](Collectible* c) {
        // Read at each call, not captured, so the listener follows whichever airship is current at
        // that moment.
        Airship_BM* a = Globals_BM::actualAirship;
        AirshipVessel* v = a && Globals_BM::IsAirshipAvailableAndAlive() ? a->ActualInstance() : nullptr;
        if (v)
            for (Collector* collector : v->Collectors) collector->CollectValuable(c);
    });
    onCollectible(assets.cancelCollect, [](Collectible* c) {
        Airship_BM* a = Globals_BM::actualAirship;
        // Unlike the offer above, a cancellation does not ask whether the airship is still
        // available and alive, so a drop it had claimed can be released after it is lost.
        if (AirshipVessel* v = a ? a->ActualInstance() : nullptr)
            for (Collector* collector : v->Collectors) collector->CancelCollectValuable(c);
    });
    return manager;
}
