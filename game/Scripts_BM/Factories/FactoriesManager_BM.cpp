/*
 * Sets the factories up at start and then drives the factory screen, which shows whatever
 * Globals_BM::ActualFactory points to. The refresh methods rebuild their lists from that factory's
 * current state and return early while the screen is closed, so callers need not check first. A
 * product tap runs from StartProductionFromSlot through ProcessRequiredResources and
 * ProcessResource, which send the icons, to StartNow, which raises the start channel or calls
 * StartProduction directly. The busy flag spans that flight and locks the product buttons and
 * factory switching. Initialize has to run before the queue and storage can be shown, because it
 * creates the two working lists they are copied into.
 */
#include "Scripts_BM/Factories/FactoriesManager_BM.h"

#include <algorithm>
#include <utility>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/GlobalMessageShow_FadeMove.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Events/Vector3Event.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts_BM/Factories/FactoryDetailButton.h"
#include "Scripts_BM/Factories/FactoryDetail_BM.h"
#include "Scripts_BM/Factories/FactoryMachineEffects_BM.h"
#include "Scripts_BM/Factories/FactoryStats_BM.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kLampOperating{0.32f, 0.78f, 0.30f, 1};
constexpr engine::Color kLampPaused{0.93f, 0.62f, 0.16f, 1};
constexpr engine::Color kLampIdle{0.55f, 0.52f, 0.48f, 1};
}  // namespace

void FactoriesManager_BM::Initialize() {
    // The manager owns these two working lists. RefreshActualProduction and
    // RefreshFinishedProduction return without drawing until they exist.
    claimedFinishedProducts = std::make_unique<FactoryItemsList_BM>(nullptr);
    claimedFinishedProducts->Initialize(5, "");
    actualProductionGroupped = std::make_unique<FactoryItemsList_BM>(nullptr);
    actualProductionGroupped->Initialize(5, "");
    for (Factory_BM* factory : Globals_BM::Factories)
        if (factory) factory->Initialize();
    // The gates open between the two loops: the factories are initialised by then, and one that
    // gets its first level here already has it when its production is evaluated below.
    UnlockFinishedGates();
    for (Factory_BM* factory : Globals_BM::Factories)
        if (factory && factory->FactoriesCheckState) factory->FactoriesCheckState->EvaluateProduction();
    // A list is set up only when both the view and its slot are present, so a scene without the
    // screen passes through here unharmed.
    if (ResourcesScrollView && ResourcesSlot) ResourcesScrollView->Initialize(ResourcesSlot);
    if (ProductsScrollView && ProductsSlot) ProductsScrollView->Initialize(ProductsSlot);
    if (QueueScrollView && QueueSlot) QueueScrollView->Initialize(QueueSlot);
    if (ProductsRT) ProductsRT->SetActive(false);
    if (TimeBoosters) TimeBoosters->Initialize(this);
    if (FactoryDetail) FactoryDetail->Initialize();
    isShown = false;
    busy = false;
    if (Canvas) Canvas->SetEnabled(false);
}

// Compares the number of finished locations in the first location collection with one threshold
// per factory. With a gate of 5 and 7 locations finished, a factory at level 0 goes to level 1;
// with 4 finished it stays at 0.
void FactoriesManager_BM::UnlockFinishedGates() {
    GameStats* stats = Globals::GameStats;
    const Config_encounters_BM* config = Globals_BM::Config_encounters_BM;
    const Config_collections* collections = Globals::Config_collections;
    // The emptiness test has to come before front() below, which is undefined on an empty vector.
    if (!stats || !config || !collections || collections->LocationsCollections.empty()) return;
    const IndexedItemCollection* story = collections->LocationsCollections.front();
    // Collection indices start at 1, so index 1 reads element 0. An index below 1 or past the end
    // of the saved counts leaves every factory unchanged.
    if (!story || story->Index < 1 || static_cast<std::size_t>(story->Index) > stats->FinishedLocations.size()) return;
    const int finished = stats->FinishedLocations[static_cast<std::size_t>(story->Index - 1)];
    const int gates[] = {config->Factory_1, config->Factory_2, config->Factory_3};
    // The position in the list picks the factory and its gate together, while the saved level is
    // found through the factory's own Index. The order of Globals_BM::Factories therefore has to
    // match Factory_1 to Factory_3.
    for (std::size_t number = 0; number < 3 && number < Globals_BM::Factories.size(); ++number) {
        const Factory_BM* factory = Globals_BM::Factories[number];
        // A gate below 1 never opens a factory here; without that test a gate of 0 would be met by
        // a count of 0.
        if (!factory || factory->Index < 1 || gates[number] < 1 || finished < gates[number]) continue;
        const auto slot = static_cast<std::size_t>(factory->Index - 1);
        // Levels above 0 are left alone, so repeated calls are harmless and a factory at level 3
        // is not put back to 1.
        if (slot >= stats->FactoriesLevels.size() || stats->FactoriesLevels[slot] > 0) continue;
        engine::Log::Info("Factory " + std::to_string(factory->Index) + " unlocks: its location " +
                          std::to_string(gates[number]) + " was finished before");
        // The level is stored before the save call, which is given the factory's index but not the
        // level.
        stats->FactoriesLevels[slot] = 1;
        stats->SaveFactoryLevelEntry(factory->Index, true);
    }
}

// The caller has to set Globals_BM::ActualFactory first; with none set, nothing is opened or
// changed.
void FactoriesManager_BM::ShowStart() {
    Factory_BM* factory = Globals_BM::ActualFactory;
    if (!factory) return;
    // Set before the refreshes below, since they return at once while this is false.
    isShown = true;
    if (Canvas) Canvas->SetEnabled(true);
    // A switch asked for by SwitchFactory is complete once its factory is being shown.
    SwitchingToFactory = nullptr;
    factory->Show();
    if (CameraPositionEvent) CameraPositionEvent->Raise(factory->transform().position());
    if (ProductsRT) ProductsRT->SetActive(true);
    if (TitleText) TitleText->text = LocalizationManager::Localize(factory->LocalisedKey);
    // Button i stands for factory i. It can be pressed only if that factory exists, is unlocked
    // and is not the one already on screen.
    for (std::size_t i = 0; i < FactoryButtons.size(); ++i) {
        engine::Button* button = FactoryButtons[i];
        const Factory_BM* each = i < Globals_BM::Factories.size() ? Globals_BM::Factories[i] : nullptr;
        if (button) button->interactable = each && each != factory && each->Unlocked();
    }
    // Opening passes true for the resource and product lists to reset their positions; RefreshAll
    // passes false so that a later update does not.
    RefreshResources(true);
    RefreshProducts(false, true);
    RefreshActualProduction(false);
    RefreshFinishedProduction(false);
    if (TimeBoosters) TimeBoosters->FactoryIsShowing();
    PlaceMessages(true);
    RefreshFactoryNotifications(factory);
    if (TutorialManager_BM::instance) TutorialManager_BM::instance->FactoryShown();
    ShowStartFinished();
}

void FactoriesManager_BM::ShowStartFinished() {
    if (ShowFactoryFinishEvent) ShowFactoryFinishEvent->Raise();
}

void FactoriesManager_BM::PlaceMessages(bool overScreen) {
    // The flag lets each move happen once. A second call with true would save the screen's own
    // positions as the ones to go back to, and a call with false before any move would restore
    // positions that were never saved.
    if (!MessagePlace || overScreen == messagesMoved) return;
    if (overScreen) {
        messageShownElsewhere = MessagePlace->ShownPos;
        messageHiddenElsewhere = MessagePlace->HiddenPos;
        MessagePlace->ShownPos = MessageShownPos;
        MessagePlace->HiddenPos = MessageHiddenPos;
    } else {
        MessagePlace->ShownPos = messageShownElsewhere;
        MessagePlace->HiddenPos = messageHiddenElsewhere;
    }
    messagesMoved = overScreen;
}

void FactoriesManager_BM::Hide() {
    // Hide may be called while the screen is already closed; the old value is kept so that the
    // tutorial hears of a closing only when the screen was open.
    const bool wasShown = std::exchange(isShown, false);
    if (TimeBoosters) TimeBoosters->FactoryIsHiding();
    // The factory is told to hide while the pointer still leads to it. Once the pointer is
    // cleared, the refresh methods have nothing to draw and return.
    if (Globals_BM::ActualFactory) Globals_BM::ActualFactory->Hide();
    Globals_BM::ActualFactory = nullptr;
    if (ProductsRT) ProductsRT->SetActive(false);
    PlaceMessages(false);
    if (Canvas) Canvas->SetEnabled(false);
    if (wasShown && TutorialManager_BM::instance) TutorialManager_BM::instance->FactoryHidden();
}

void FactoriesManager_BM::MainMenuInit(GAME_STATE) {
    if (Canvas) Canvas->SetEnabled(false);
    PlaceMessages(false);
    for (Factory_BM* factory : Globals_BM::Factories)
        if (factory) factory->MainMenuInit();
}

// Rebuilds the working list from the queue's active entries and draws one row per grouped product,
// with the grouped quantity as the row's text.
void FactoriesManager_BM::RefreshActualProduction(bool resetPosition) {
    const Factory_BM* factory = Globals_BM::ActualFactory;
    const FactoryItemsList_BM* queue = factory ? factory->InProduction() : nullptr;
    if (!isShown || !queue || !actualProductionGroupped) return;
    // Without the reset, entries from the last refresh would be counted again with the current
    // queue.
    actualProductionGroupped->Reset();
    for (const FactoryProductionItem_BM& entry : queue->FactoryItems)
        if (entry.Active()) actualProductionGroupped->AddItemGroupped(entry);
    if (QueueScrollView) {
        QueueScrollView->Reset();
        for (const FactoryProductionItem_BM& entry : actualProductionGroupped->FactoryItems) {
            if (!entry.Active()) continue;
            IndexedItem* item = entry.GetIndexedItem();
            if (!item) continue;
            ScrollViewEntry* row = QueueScrollView->GetAvailableEntry();
            row->ProcessedItem = ProcessedIndexedItem(item, 1);
            row->Index = item->Index;
            QueueScrollView->AddEntry(row, item->Icon, 1, nullptr, nullptr, kWhite, nullptr,
                                      Helpers::NumberToString(entry.Quantity), "", "", false, nullptr, false, nullptr,
                                      0);
        }
        QueueScrollView->RefreshSlots(resetPosition);
    }
    // Outside the scroll view test, so the lamp and machines follow the queue even when no list is
    // set.
    RefreshMachines();
}

// The parameter is ignored, as storage is shown as a button and a total rather than as a list with
// a scroll position.
void FactoriesManager_BM::RefreshFinishedProduction(bool) {
    Factory_BM* factory = Globals_BM::ActualFactory;
    const FactoryItemsList_BM* storage = factory ? factory->Finished() : nullptr;
    if (!isShown || !storage || !claimedFinishedProducts) return;
    claimedFinishedProducts->Reset();
    for (const FactoryProductionItem_BM& entry : storage->FactoryItems)
        if (entry.Active()) claimedFinishedProducts->AddEntry(entry);
    const bool waiting = claimedFinishedProducts->GetActiveItemsCount() > 0;
    const bool automatic = factory->FactoryStats && factory->FactoryStats->AutomaticClaim();
    if (ClaimButton) {
        // With automatic claiming the button appears only while goods wait. Without it the button
        // stays visible and is merely disabled when storage is empty, so an automatic factory with
        // leftover goods can still be claimed by hand.
        if (!automatic || waiting) {
            ClaimButton->gameObject().SetActive(true);
            ClaimButton->interactable = waiting;
        } else {
            ClaimButton->interactable = false;
            ClaimButton->gameObject().SetActive(false);
        }
    }
    if (StoredText)
        StoredText->text = waiting ? Helpers::NumberToString(claimedFinishedProducts->GetActiveItemsQuantity()) : "";
}

void FactoriesManager_BM::RefreshResources(bool resetPosition) {
    Factory_BM* factory = Globals_BM::ActualFactory;
    if (!isShown || !factory) return;
    if (ResourcesScrollView) {
        ResourcesScrollView->Reset();
        factory->ProcessPlasticsByEfficiency(
            [this](ProcessedIndexedItem& stack) {
                if (!stack.IndexedItem) return;
                ScrollViewEntry* row = ResourcesScrollView->GetAvailableEntry();
                row->ProcessedItem = ProcessedIndexedItem(stack.IndexedItem, 1);
                row->Index = stack.IndexedItem->Index;
                ResourcesScrollView->AddEntry(row, stack.IndexedItem->Icon, 1, nullptr, nullptr, kWhite, nullptr,
                                              Helpers::NumberToString(stack.Quantity), "", "", false, nullptr, false,
                                              nullptr, 0);
            },
            true, 0);
        ResourcesScrollView->RefreshSlots(resetPosition);
    }
    // The title is hidden when the factory has no stats or no active plastic efficiency, so it
    // does not stand above a list with nothing to accept.
    if (PlasticResourcesTitle)
        PlasticResourcesTitle->gameObject().SetActive(factory->FactoryStats &&
                                                      factory->FactoryStats->GetActiveEfficienciesCount() > 0);
}

namespace {
// What a product row shows: whether it is listed, its button's key, whether the button acts,
// its first text, its badge grade and its icon.
struct ProductRow {
    bool listed = false;
    std::string key;
    bool acts = false;
    std::string text1;
    int grade = 0;
    const engine::Sprite* icon = nullptr;
};

// Tries the product types in turn. An item of none of these types keeps listed false, and
// RefreshProducts skips it. The item must not be null, because its icon is read before any test.
ProductRow RowFor(IndexedItem* item, int quantity, bool busy) {
    ProductRow row;
    row.icon = item->Icon;
    std::string key;
    if (auto* valuable = dynamic_cast<Valuable_BM*>(item)) {
        row.listed = true;
        // While busy, CanBeProduced is not called and key stays empty, which is why the next line
        // supplies the busy text itself.
        row.acts = !busy && valuable->CanBeProduced(quantity, key);
        row.key = busy ? "Factory_busy" : key;
    } else if (auto* equipment = dynamic_cast<EquipmentDefinition_BM*>(item)) {
        // Equipment gets a row only when a character wears it, it has an icon and it lists at
        // least one resource requirement.
        row.listed = equipment->EquippedByCharacter() && equipment->Icon && !equipment->ResourceRequirements.empty();
        bool hide = false;
        row.acts = !busy && equipment->CanBeInstantlyUpgraded(key, hide);
        row.key = busy ? "Factory_busy" : key;
        // Replaces whatever key the check left, so a button that acts reads as an upgrade.
        if (row.acts) row.key = "Upgrade";
    } else if (auto* blueprint = dynamic_cast<Blueprint*>(item)) {
        const bool reusable = blueprint->Reusable;
        if (reusable) {
            row.listed = blueprint->ArtefactToBeCharged && blueprint->BelongsToHero();
            // A reusable blueprint is shown with the icon of the artefact it charges; without an
            // artefact it keeps its own icon and is not listed.
            if (blueprint->ArtefactToBeCharged) row.icon = blueprint->ArtefactToBeCharged->Icon;
        } else {
            // A single-use blueprint is listed only between being unlocked and being decoded: it
            // leaves the list as soon as decoding is under way.
            row.listed = blueprint->Status() > Blueprint::StatusLocked && !blueprint->Decoded() &&
                         !blueprint->BeingDecoded();
        }
        const std::string own = reusable ? "Produce" : "Decode";
        // The quantity text appears only on blueprint rows that cannot act, whether through the
        // busy state or a failed check. A row that can act shows its action instead, with badge
        // grade 2 for a decode and 0 for a reusable blueprint.
        if (busy) {
            row.key = "Factory_busy";
            row.text1 = Helpers::NumberToString(quantity);
        } else if (blueprint->CanBeDecoded(key)) {
            row.key = own;
            row.acts = true;
            row.grade = reusable ? 0 : 2;
        } else {
            row.key = key;
            row.text1 = Helpers::NumberToString(quantity);
        }
    }
    return row;
}
}  // namespace

void FactoriesManager_BM::RefreshProducts(bool disableAllButtons, bool resetPosition) {
    Factory_BM* factory = Globals_BM::ActualFactory;
    if (!isShown || !factory || !ProductsScrollView) return;
    ProductsScrollView->Reset();
    for (const FactoryProductionItem_BM& entry : factory->ProducedItems) {
        IndexedItem* item = entry.GetIndexedItem();
        if (!entry.Active() || !item) continue;
        // The busy flag is combined with the argument, so a refresh from elsewhere during a flight
        // cannot unlock the buttons. An active entry with quantity 0 is treated as 1, both here
        // and in the row's item.
        const ProductRow row = RowFor(item, std::max(1, entry.Quantity), disableAllButtons || busy);
        if (!row.listed) continue;
        ScrollViewEntry* slotRow = ProductsScrollView->GetAvailableEntry();
        slotRow->ProcessedItem = ProcessedIndexedItem(item, std::max(1, entry.Quantity));
        slotRow->Index = item->Index;
        SlotButtonTapped tap = nullptr;
        // Rows that cannot act keep a null handler, so only a product that passed its check can
        // reach StartProductionFromSlot.
        if (row.acts) tap = [this](ScrollViewSlot* slot) { StartProductionFromSlot(slot); };
        ProductsScrollView->AddEntry(slotRow, row.icon, 1, nullptr, nullptr, kWhite, nullptr, row.text1,
                                     LocalizationManager::Localize(row.key), item->LocalisedName(),
                                     true, nullptr, true, tap, row.grade);
    }
    ProductsScrollView->RefreshSlots(resetPosition);
    // Comes after RefreshSlots so that slots added by this refresh get their handlers too.
    BindSlotButtons(ProductsScrollView);
}

// Update calls this every frame while the screen shows a factory, so StartEffects and StopEffects
// have to tolerate being called repeatedly in the same state. With the screen closed no factory is
// touched and the lamp turns idle.
void FactoriesManager_BM::RefreshMachines() {
    Factory_BM* factory = isShown ? Globals_BM::ActualFactory : nullptr;
    const FACTORY_STATE state = factory ? factory->FactoryState() : FACTORY_STATE::IDLE;
    const bool operating = state == FACTORY_STATE::OPERATING;
    if (factory) {
        if (operating)
            factory->StartEffects();
        else
            factory->StopEffects();
    }
    if (StatusLamp) {
        StatusLamp->color = operating ? kLampOperating
                            : state == FACTORY_STATE::PRODUCTION_PAUSED ? kLampPaused
                                                                        : kLampIdle;
    }
}

void FactoriesManager_BM::RefreshAll() {
    RefreshResources(false);
    RefreshProducts(false, false);
    RefreshActualProduction(false);
    RefreshFinishedProduction(false);
}

void FactoriesManager_BM::BindSlotButtons(ScrollViewController* list) {
    if (!list) return;
    for (ScrollViewSlot* slot : list->InventorySlots) {
        // An empty handler list marks a button not bound yet. Binding again on each refresh would
        // pile up handlers, and one tap would then fire several times.
        if (slot->Button1 && slot->Button1->onClick.empty())
            slot->Button1->onClick.push_back([slot] { slot->Button1Tapped(); });
        if (slot->Button2 && slot->Button2->onClick.empty())
            slot->Button2->onClick.push_back([slot] { slot->Button2Tapped(); });
    }
}

// Up to 5 units send one icon each; above that every further icon stands for more, with a ceiling
// of 10. So 3 gives 3, 6 gives 6 / 5 + 5 = 6, 12 gives 7, and 25 or more gives 10. Zero and
// negative quantities give none.
int FactoriesManager_BM::IconsForStack(int quantity) {
    int q = quantity;
    if (q > 5) q = q / 5 + 5;
    return q <= 0 ? 0 : std::min(q, 10);
}

void FactoriesManager_BM::StartProductionFromSlot(ScrollViewSlot* slot) {
    ProcessedIndexedItem* item = slot ? slot->ProcessedItemInSlot() : nullptr;
    if (!item || !item->IndexedItem) return;
    if (busy) return;
    slotThatStartedProduction = slot;
    // Kept as the manager's own value because the product list is rebuilt while the icons fly, and
    // the slot may hold another row by the time the first one lands.
    producedIndexedItem = ProcessedIndexedItem(item->IndexedItem, std::max(1, item->Quantity));
    busy = true;
    // Armed for each start and cleared by ProcessResource when it sends the first icon. If it is
    // still set after the requirements are processed, no icon was sent.
    veryFirstMoveToFactory = true;
    IndexedItem* product = producedIndexedItem.IndexedItem;
    // Valuables and blueprints may have no plastic requirement, which is passed on as null;
    // equipment always has one.
    if (auto* valuable = dynamic_cast<Valuable_BM*>(product))
        ProcessRequiredResources(valuable->ResourceRequirements,
                                 valuable->RequiredPlastics ? &*valuable->RequiredPlastics : nullptr, valuable->Level());
    else if (auto* equipment = dynamic_cast<EquipmentDefinition_BM*>(product))
        ProcessRequiredResources(equipment->ResourceRequirements, &equipment->RequiredPlastics, equipment->Level());
    else if (auto* blueprint = dynamic_cast<Blueprint*>(product))
        ProcessRequiredResources(blueprint->ResourceRequirements,
                                 blueprint->RequiredPlastics ? &*blueprint->RequiredPlastics : nullptr,
                                 blueprint->Level());
    if (!busy) return;  // started at once: the lists are fresh already
    // The flag also stays set when there is no icon pool, when the pool has no icon to give, or
    // when the product is of none of the types above.
    if (veryFirstMoveToFactory) {
        // Nothing flew (every requirement came to no units): start now, or the screen would
        // stay busy for good.
        veryFirstMoveToFactory = false;
        StartNow();
        return;
    }
    // Redraws the products with their buttons locked until StartNow clears the busy state.
    RefreshResources(false);
    RefreshProducts(true, false);
}

void FactoriesManager_BM::StartNow() {
    if (SoundOnProductionStart) Globals::PlaySound(SoundOnProductionStart);
    // The start gets a pointer to this local copy, so a listener that changes the item leaves
    // producedIndexedItem as it was. The pointer is valid only during the call.
    ProcessedIndexedItem product = producedIndexedItem;
    // Cleared before the start, because StartProduction redraws the products and they would still
    // come out as busy.
    busy = false;
    if (ProductionStartEvent)
        ProductionStartEvent->Raise(&product, 1, false);
    else
        StartProduction(&product, 1, false);
    // Needed even though StartProduction refreshes too: it returns early when no factory makes the
    // item, and the buttons would otherwise stay locked on screen.
    RefreshResources(false);
    RefreshProducts(false, false);
}

void FactoriesManager_BM::ProcessRequiredResources(const std::vector<ResourceRequirements>& resources,
                                                   const ResourceRequirements* plastics, int level) {
    // At most two plastic stacks send icons per start, however many the factory draws on. The
    // count is renewed here for each start.
    howManyEffectsForPlastics = 2;
    Factory_BM* factory = Globals_BM::ActualFactory;
    // Skipped when the plastic requirement comes to 0, since 0 is the amount RefreshResources
    // passes to list the stacks. Plastics go before the other resources, so they normally supply
    // the first icon.
    if (plastics && factory && plastics->Required(level) > 0)
        factory->ProcessPlasticsByEfficiency([this](ProcessedIndexedItem& stack) { ProcessResource(stack, true); },
                                             true, plastics->Required(level));
    for (const ResourceRequirements& requirement : resources)
        ProcessResource(ProcessedIndexedItem(requirement.IndexedItem, requirement.Required(level)), false);
}

void FactoriesManager_BM::ProcessResource(const ProcessedIndexedItem& stack, bool processingPlastics) {
    if (processingPlastics) {
        if (howManyEffectsForPlastics <= 0) return;
        // The stack uses up its share of the limit even if it then sends no icon. With 10 icons at
        // most per stack, plastics send no more than 20.
        --howManyEffectsForPlastics;
    }
    const int count = IconsForStack(stack.Quantity);
    if (count <= 0 || !MoveToFactoryPool) return;
    const engine::Vec3 start = slotThatStartedProduction
                                   ? MoveToFactory_BM::CanvasPoint(slotThatStartedProduction->transform())
                                   : engine::Vec3{};
    // Without an intake the icons end where they began, so the flight still finishes and the start
    // still happens.
    const engine::Vec3 end = Intake ? MoveToFactory_BM::CanvasPoint(*Intake) : start;
    for (int i = 0; i < count; ++i) {
        MoveToFactory_BM* icon = MoveToFactoryPool->Get();
        // When the pool runs out the remaining icons are dropped. If the very first is refused,
        // the flag stays set and StartProductionFromSlot starts the production itself.
        if (!icon) return;
        MoveToFactory_BM::OnMoveToFactoryFinish done;
        // One icon per start gets the callback that begins production, and the opening sound plays
        // with it. The later ones only return to the pool, so a product that sends 12 icons is
        // still started once.
        if (veryFirstMoveToFactory) {
            veryFirstMoveToFactory = false;
            if (SoundOnProductionInit) Globals::PlaySound(SoundOnProductionInit);
            done = [this](MoveToFactory_BM* landed) { FirstMoveToFactoryFinished(landed); };
        } else {
            done = [this](MoveToFactory_BM* landed) { MoveToFactoryFinished(landed); };
        }
        icon->Go(producedIndexedItem, stack.IndexedItem, start, end, 0, IconWorldSize, std::move(done));
    }
}

void FactoriesManager_BM::FirstMoveToFactoryFinished(MoveToFactory_BM* icon) {
    // The icon goes back before the start runs, so it is free again if a listener needs one.
    if (MoveToFactoryPool) MoveToFactoryPool->ReturnToPool(icon);
    StartNow();
}

void FactoriesManager_BM::MoveToFactoryFinished(MoveToFactory_BM* icon) {
    if (MoveToFactoryPool) MoveToFactoryPool->ReturnToPool(icon);
}

void FactoriesManager_BM::ShowFactoryDetail() {
    Globals::PlayTapSound();
    if (FactoryDetail && Globals_BM::ActualFactory) FactoryDetail->Show(Globals_BM::ActualFactory);
}

void FactoriesManager_BM::SwitchFactory(int index) {
    // Buttons count from 1, so index 1 is the first element of the list.
    if (index < 1 || static_cast<std::size_t>(index) > Globals_BM::Factories.size()) return;
    Factory_BM* factory = Globals_BM::Factories[static_cast<std::size_t>(index - 1)];
    // Refused while icons are flying, because the production they start goes first to the actual
    // factory, which must not change under them.
    if (!factory || !factory->Unlocked() || factory == Globals_BM::ActualFactory || busy) return;
    SwitchingToFactory = factory;
    // Only the factory on view is hidden; the canvas stays on, as another factory is about to take
    // its place.
    if (Globals_BM::ActualFactory) Globals_BM::ActualFactory->Hide();
    if (GameManager_BM::instance)
        GameManager_BM::instance->ShowFactory(factory);
    else {
        // Without a game manager the pointer is set here, before ShowStart, which reads it to know
        // what to open.
        Globals_BM::ActualFactory = factory;
        ShowStart();
    }
}

int FactoriesManager_BM::HighestNotificationGrade() {
    int grade = 0;
    for (const Factory_BM* factory : Globals_BM::Factories)
        if (factory) grade = std::max(grade, factory->GetNotificationgrade());
    return grade;
}

void FactoriesManager_BM::RefreshFactoryNotifications(Factory_BM* factory) {
    if (!factory) return;
    auto showOrHide = [](Notification* badge, int grade) {
        if (!badge) return;
        if (grade > 0)
            badge->Show(Helpers_BM::ColorForNotifGrade(grade));
        else
            badge->Hide(false);
    };
    showOrHide(TabBadge, HighestNotificationGrade());
    factory->RefreshNotifications();
    // The claim badge belongs to the factory on screen, so news from another factory must not
    // alter it. Both the tab and button badges are updated even while the screen is closed.
    if (isShown && factory == Globals_BM::ActualFactory)
        showOrHide(FinishedNotification, factory->FinishedNotification() ? 3 : 0);
    if (factory->FactoryDetailButton) factory->FactoryDetailButton->RefreshNotification(factory->GetNotificationgrade());
    if (FactoryDetail && FactoryDetail->IsShown()) FactoryDetail->RefreshDescription();
}

void FactoriesManager_BM::HideFactoryNotifications() {
    if (TabBadge) TabBadge->Hide(true);
    if (FinishedNotification) FinishedNotification->Hide(true);
    for (Factory_BM* factory : Globals_BM::Factories) {
        if (!factory) continue;
        factory->HideNotifications();
        if (factory->FactoryDetailButton && factory->FactoryDetailButton->Notification)
            factory->FactoryDetailButton->Notification->Hide(true);
    }
}

void FactoriesManager_BM::Update() {
    if (!isShown) return;
    const Factory_BM* factory = Globals_BM::ActualFactory;
    if (!factory) return;
    if (FinishTimeText) {
        // The time text is shown only while the queue has an active entry, so an old value left in
        // the check state does not linger after the queue empties.
        const bool queued = factory->InProduction() && factory->InProduction()->GetActiveItemsCount() > 0;
        FinishTimeText->text = queued && factory->FactoriesCheckState ? factory->FactoriesCheckState->FinishTimeText : "";
    }
    if (StatusText) StatusText->text = factory->StatusText;
    RefreshMachines();
}

// The first factory in list order wins if several list the same item.
Factory_BM* FactoriesManager_BM::FactoryFor(const IndexedItem* item) {
    for (Factory_BM* factory : Globals_BM::Factories)
        if (factory && factory->GetProducedItem(item)) return factory;
    return nullptr;
}

void FactoriesManager_BM::StartProduction(ProcessedIndexedItem* item, int multiplier, bool consumed) {
    if (!item) return;
    Factory_BM* factory = Globals_BM::ActualFactory;
    // The search also covers a null actual factory, as after Hide, so a start can be carried out
    // while the screen is closed. The refreshes below then return without drawing.
    if (!factory || !factory->GetProducedItem(item->IndexedItem)) factory = FactoryFor(item->IndexedItem);
    if (!factory) return;
    factory->StartProduction(item, multiplier, consumed);
    RefreshActualProduction();
    RefreshResources(false);
    RefreshProducts(false, false);
}

void FactoriesManager_BM::ClaimProductsFromButton() {
    if (Factory_BM* factory = Globals_BM::ActualFactory) {
        factory->ClaimStorage();
        RefreshFactoryNotifications(factory);
    }
    // Claiming changes more than the storage display, so the resources, products and queue are
    // redrawn along with it.
    RefreshAll();
}
