/*
 * Builds the factories of a scene from content definitions and connects them to the event system.
 * One pass over the definitions makes the factory objects, and the list it fills goes to the game
 * initializer and the status buttons. A manager on the controller object then becomes the common
 * receiver: production, menu and factory events reach it through listeners on the event manager's
 * entries. Factory events also go to the factory they carry, before the manager refreshes what is
 * shown. The screen parts are built last, on top of the finished manager.
 */
#include "scenes/FactoriesScene.h"

#include "Scripts/Managers/EventManager.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"
#include "Scripts_BM/Factories/FactoriesLoader_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryDetail_BM.h"
#include "Scripts_BM/Factories/FactoryPerkDetail_BM.h"
#include "Scripts_BM/Factories/FactoryStats_BM.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Managers/GameInitializer_BM.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/FactoryLanguageRefresh.h"
#include "scenes/GameAssets.h"

namespace {
// Looks the channel up by name before creating it, so whoever asks the registry for the same name
// shares one object. A second instance would split raisers from listeners, and events would go
// unheard.
FactoryEvent_BM* FactoryChannel(const char* name) {
    auto& registry = engine::AssetRegistry::Instance();
    if (auto* channel = registry.Find<FactoryEvent_BM>(name)) return channel;
    return registry.Create<FactoryEvent_BM>(name);
}
}  // namespace

// The controller, event manager and initializer are used without a null test, so they must exist
// beforehand. Call it once per scene: a second call would create another set of objects and
// register the listeners again.
void AddFactories(engine::Scene& scene, GameAssets& assets, engine::GameObject* controller, EventManager* eventManager,
                  GameInitializer_BM* initializerBM) {
    FactoryEvent_BM* finished = FactoryChannel("ProductionFinishedEvent");
    FactoryEvent_BM* started = FactoryChannel("ProductionStartedEvent");
    FactoryEvent_BM* claimed = FactoryChannel("ProductsClaimedEvent");
    FactoryEvent_BM* perkUpgraded = FactoryChannel("PerkUpgradedEvent");

    engine::GameObject* factoriesRoot = scene.CreateObject("Factories");
    std::vector<Factory_BM*> factories;
    for (const FactoryDefinition_BM& definition : assets.factoryDefinitions) {
        engine::GameObject* object = scene.CreateObject(definition.Name, &factoriesRoot->transform());
        auto* factory = object->AddComponent<Factory_BM>();
        auto* stats = object->AddComponent<FactoryStats_BM>();
        auto* check = object->AddComponent<FactoriesCheckState_BM>();
        check->SetEnabled(false);  // the check runs only while the factory operates
        factory->Index = definition.Index;
        factory->LocalisedKey = definition.LocalisedKey;
        factory->FactoryStats = stats;
        factory->FactoriesCheckState = check;
        // The root is a child of the factory's object and takes its name from it: a definition
        // named "A" gives "ARoot".
        factory->Root = scene.CreateObject(definition.Name + "Root", &object->transform());
        factory->ProducedItemsCollections = definition.Collections;
        factory->FactoryPerks = definition.Perks;
        factory->ProductsClaimedEvent = claimed;
        factory->ProductionStartedEvent = started;
        stats->ProductionCapacityDefault = definition.ProductionCapacityDefault;
        stats->StorageCapacityDefault = definition.StorageCapacityDefault;
        stats->PlasticEfficiencies = definition.PlasticEfficiencies;
        check->ProductionFinishedEvent = finished;
        // List position follows the order of the definitions, while Index is copied from the
        // definition. Reordering the content therefore moves a factory in this list without
        // changing its Index.
        factories.push_back(factory);
    }
    // The progress record sizes its per-factory arrays by these, so they are known before it loads.
    initializerBM->Factories = factories;

    auto* manager = controller->AddComponent<FactoriesManager_BM>();
    manager->TimeBoosters = controller->AddComponent<FactoryTimeBoosters>();
    manager->PerkDetail = controller->AddComponent<FactoryPerkDetail_BM>();
    manager->PerkDetail->PerkUpgradedEvent = perkUpgraded;
    initializerBM->FactoriesManager = manager;
    RefreshFactoryTextsOnLanguageChange(*manager);

    // Returns a reference, so listeners land on the entry the event manager keeps and not on a
    // copy. Being generic, it serves the different entry lists and channel types below.
    auto entryOf = [](auto& entries, auto* channel) -> auto& { return EventManager::EntryFor(entries, channel); };
    entryOf(eventManager->ProcessedIndexedItemEventsEntries, assets.productionStart)
        .AddListener()
        .AddListener([manager](ProcessedIndexedItem* item, int multiplier, bool consumed) {
            manager->StartProduction(item, multiplier, consumed);
        });
    entryOf(eventManager->GameEventsEntries, assets.showFactoryStart).AddListener().AddListener([manager] {
        manager->ShowStart();
    });
    entryOf(eventManager->GameStateEventsEntries, assets.mainMenuInit)
        .AddListener()
        .AddListener([manager](GAME_STATE s) { manager->MainMenuInit(s); });
    // Pairs a channel with the factory method that answers it, so the four events share one
    // listener body.
    for (auto [channel, react] : {std::pair{finished, &Factory_BM::ProductionFinished},
                                  std::pair{started, &Factory_BM::ProductionStarted},
                                  std::pair{claimed, &Factory_BM::ProductsClaimed},
                                  std::pair{perkUpgraded, &Factory_BM::PerkUpgraded}}) {
        // The listener keeps the raw manager pointer, so the manager must outlive these entries.
        entryOf(eventManager->FactoryEventsEntries, channel)
            .AddListener()
            .AddListener([react = react, manager](Factory_BM* factory) {
                // The factory reacts first, so the refreshes after it read the state it leaves. An
                // event without a factory skips this step but still refreshes everything.
                if (factory) (factory->*react)();
                manager->RefreshAll();
                // Tested when the event arrives, not at wiring, since the listeners are registered
                // before the screen is built. The method pointer then selects the matching call: a
                // finished event runs the factory's ProductionFinished, RefreshAll, the detail's
                // ProductionFinished and lastly the notifications.
                if (manager->FactoryDetail) {
                    if (react == &Factory_BM::PerkUpgraded) manager->FactoryDetail->PerkUpgraded(factory);
                    if (react == &Factory_BM::ProductionFinished) manager->FactoryDetail->ProductionFinished(factory);
                    if (react == &Factory_BM::ProductionStarted) manager->FactoryDetail->ProductionStarted(factory);
                    if (react == &Factory_BM::ProductsClaimed) manager->FactoryDetail->ProductsClaimed(factory);
                }
                manager->RefreshFactoryNotifications(factory);
            });
    }
    BuildFactoryScreen(scene, manager, assets.productionStart);
    AddFactoryStatusButtons(scene, manager, eventManager, factories);
    AddCrystalConfirmWindow(scene, manager, eventManager, assets.factories);
}
