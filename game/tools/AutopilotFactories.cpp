// The autopilot at the factories, as a simple player uses them in the main menu: it claims
// what is finished, has the equipped weapons upgraded and potions brewed while the factories
// take them, spends the chrono crystals it holds on what is in production and claims again.
//
// It claims by tapping the factory screen's claim button. There is no produce button in the
// hero window yet, so it raises the production-start channel those buttons raise, and it
// spends the crystals through the factory controller.

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace {
// A player never queues more than this of one thing in one visit.
constexpr int kMostStartsPerItem = 8;

// Each factory with goods waiting is shown and its claim button tapped.
void ClaimAll(FactoriesManager_BM& manager, GameRunner& runner) {
    for (Factory_BM* factory : Globals_BM::Factories) {
        if (!factory || !factory->Unlocked() || !factory->FinishedNotification()) continue;
        if (GameManager_BM::instance) GameManager_BM::instance->ShowFactory(factory);
        if (Globals_BM::ActualFactory == factory && !(manager.ClaimButton && runner.Tap(*manager.ClaimButton)))
            engine::Log::Warning("Autopilot: the claim button of factory " + std::to_string(factory->Index) +
                                 " cannot be tapped");
        manager.Hide();
    }
}
}  // namespace

void Autopilot::UseFactories() {
    if (!menuShown_ || Globals::ActualGameState != GAME_STATE::MAIN_MENU) return;
    if (factoriesVisitFrame_ == menuShownFrame_) return;  // once each time the menu comes up
    factoriesVisitFrame_ = menuShownFrame_;
    FactoriesManager_BM* manager = FactoriesManager_BM::instance;
    GameAssets& a = game_.assets();
    const GameStats* stats = Globals::GameStats;
    const Config_collections* collections = Globals::Config_collections;
    if (!manager || !a.productionStart || !stats || !collections) return;

    ClaimAll(*manager, game_);
    auto start = [&a](IndexedItem* item) {
        ProcessedIndexedItem one(item, 1);
        a.productionStart->Raise(&one, 1, false);
    };

    // The equipped weapons first: one level each, when nothing of it is queued yet.
    if (a.activePlayers && collections->WeaponsCollectionPlayers)
        for (const Character_BM* hero : a.activePlayers->Collection) {
            if (!hero || hero->Index() < 1 || static_cast<std::size_t>(hero->Index()) > stats->EquippedWeapon.size())
                continue;
            const int weaponIndex = stats->EquippedWeapon[static_cast<std::size_t>(hero->Index() - 1)];
            auto* weapon = dynamic_cast<EquipmentDefinition_BM*>(
                collections->WeaponsCollectionPlayers->GetItemByIndex(weaponIndex));
            const Factory_BM* factory = weapon ? weapon->UpgradedInFactory() : nullptr;
            if (!factory || !factory->Unlocked() || weapon->InProduction() > 0) continue;
            std::string key;
            bool hide = false;
            if (weapon->xCanBeUpgraded(key, hide)) start(weapon);
        }
    // Then potions, as many as the factory takes and the resources allow.
    if (collections->PotionValuablesCollection)
        for (IndexedItem* item : collections->PotionValuablesCollection->Collection) {
            auto* potion = dynamic_cast<PotionValuable_BM*>(item);
            std::string key;
            for (int i = 0; potion && i < kMostStartsPerItem && potion->CanBeProduced(1, key); ++i) start(potion);
        }

    // The crystals held go to whatever is in production; what they finish is claimed.
    if (FactoryTimeBoosters* crystals = manager->TimeBoosters)
        for (Factory_BM* factory : Globals_BM::Factories) {
            if (!factory || !factory->Unlocked()) continue;
            while (stats->FactoryBoostersActive > 0 && factory->InProduction() &&
                   factory->InProduction()->GetActiveItemsCount() > 0 &&
                   factory->FactoryState() == FACTORY_STATE::OPERATING) {
                if (!crystals->UseSpeedBooster(factory)) break;
                ClaimAll(*manager, game_);
            }
        }
}
