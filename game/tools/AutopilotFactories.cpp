// The autopilot at the factories, as a simple player uses them in the main menu: it claims
// what is finished, has the equipped weapons upgraded and potions brewed while the factories
// take them, spends the chrono crystals it holds on what is in production and claims again.
//
// It works the first factory's screen by taps: the claim button, then the upgrade buttons of
// the equipment worn and the produce buttons of the potions, one flight at a time. It spends
// the crystals by tapping a crystal on each operating factory's screen and the yes of the
// confirmation window that opens.

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/Factories/FactoryTimeBooster.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/TimeBoostersDetail.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "scenes/GameAssets.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {
// A player never starts more than this in one visit, nor taps more crystals.
constexpr int kMostStarts = 16;
constexpr int kMostCrystalTaps = 6;

// A factory a crystal helps: it works on something now.
bool WantsCrystal(const Factory_BM* factory) {
    return factory && factory->Unlocked() && factory->InProduction() &&
           factory->InProduction()->GetActiveItemsCount() > 0 && factory->FactoryState() == FACTORY_STATE::OPERATING;
}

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

// The product slot the autopilot taps next: an upgrade of equipment not queued yet, then a
// potion; only slots whose button can be pressed.
ScrollViewSlot* NextProductSlot(const FactoriesManager_BM& manager) {
    if (!manager.ProductsScrollView) return nullptr;
    for (const bool equipmentFirst : {true, false})
        for (ScrollViewSlot* slot : manager.ProductsScrollView->InventorySlots) {
            const ProcessedIndexedItem* item = slot && slot->IsActive() && slot->gameObject().activeInHierarchy()
                                                   ? slot->ProcessedItemInSlot()
                                                   : nullptr;
            if (!item || !slot->Button2 || !slot->Button2->interactable) continue;
            auto* equipment = dynamic_cast<EquipmentDefinition_BM*>(item->IndexedItem);
            const bool wanted = equipmentFirst ? equipment && equipment->InProduction() == 0
                                               : dynamic_cast<PotionValuable_BM*>(item->IndexedItem) != nullptr;
            if (wanted) return slot;
        }
    return nullptr;
}
}  // namespace

bool Autopilot::UseFactories() {
    if (!menuShown_ || Globals::ActualGameState != GAME_STATE::MAIN_MENU) return false;
    if (factoriesVisitFrame_ == menuShownFrame_) return false;  // once each time the menu comes up
    FactoriesManager_BM* manager = FactoriesManager_BM::instance;
    const GameStats* stats = Globals::GameStats;
    Factory_BM* first = Globals_BM::Factories.empty() ? nullptr : Globals_BM::Factories.front();
    if (!manager || !stats || !first) {
        factoriesVisitFrame_ = menuShownFrame_;
        return false;
    }

    // Claim, then open the first factory's screen and press its buttons as a player does:
    // the equipped weapons' upgrades, then potions while they can be made, one flight at a time.
    if (factoryStarts_ < 0) {
        ClaimAll(*manager, game_);
        if (!first->Unlocked()) {
            factoriesVisitFrame_ = menuShownFrame_;
            return false;
        }
        if (GameManager_BM::instance) GameManager_BM::instance->ShowFactory(first);
        factoryStarts_ = 0;
        return true;
    }
    if (manager->Busy() || (manager->MoveToFactoryPool && manager->MoveToFactoryPool->InUse() > 0)) return true;
    if (factoryStarts_ < kMostStarts && manager->IsShown() && Globals_BM::ActualFactory == first)
        if (ScrollViewSlot* slot = NextProductSlot(*manager); slot && game_.Tap(*slot->Button2)) {
            ++factoryStarts_;
            return true;
        }
    if (SpendCrystal(*manager)) return true;
    manager->Hide();
    factoryStarts_ = -1;
    crystalTaps_ = 0;
    crystalAnswered_ = false;
    factoriesVisitFrame_ = menuShownFrame_;
    return false;
}

bool Autopilot::SpendCrystal(FactoriesManager_BM& manager) {
    FactoryTimeBoosters* crystals = manager.TimeBoosters;
    TimeBoostersDetail* confirm = crystals ? crystals->TimeBoostersDetail : nullptr;
    MenuWindow* window = confirm ? confirm->MenuWindow : nullptr;
    if (!window) return false;
    if (window->IsShown()) {
        // Wait while it slides in or out; then yes when it offers it, else cancel.
        if (crystalAnswered_ || (window->rt && window->rt->anchoredPosition != window->PositionShown)) return true;
        engine::Button* answer = confirm->YesButton && confirm->YesButton->gameObject().activeInHierarchy()
                                     ? confirm->YesButton
                                     : window->CloseButton;
        crystalAnswered_ = answer && game_.Tap(*answer);
        if (crystalAnswered_) return true;
        engine::Log::Warning("Autopilot: the chrono crystal window cannot be answered");
        confirm->HideDetail();
        return false;
    }
    crystalAnswered_ = false;
    if (!manager.IsShown()) return false;
    // What a crystal finished waits in storage: claimed first.
    Factory_BM* actual = Globals_BM::ActualFactory;
    if (actual && actual->FinishedNotification() && manager.ClaimButton && manager.ClaimButton->interactable)
        return game_.Tap(*manager.ClaimButton);
    const GameStats* stats = Globals::GameStats;
    if (!stats || stats->FactoryBoostersActive <= 0 || crystalTaps_ >= kMostCrystalTaps) return false;
    if (!WantsCrystal(actual)) {
        for (Factory_BM* factory : Globals_BM::Factories)
            if (factory != actual && WantsCrystal(factory) && GameManager_BM::instance) {
                GameManager_BM::instance->ShowFactory(factory);
                return Globals_BM::ActualFactory == factory && manager.IsShown();
            }
        return false;
    }
    for (FactoryTimeBooster* icon : crystals->TimeBoosters)
        if (icon && icon->Shown() && icon->BoosterButton && game_.Tap(*icon->BoosterButton)) {
            ++crystalTaps_;
            return true;
        }
    engine::Log::Warning("Autopilot: no chrono crystal can be tapped on factory " + std::to_string(actual->Index));
    crystalTaps_ = kMostCrystalTaps;
    return false;
}
