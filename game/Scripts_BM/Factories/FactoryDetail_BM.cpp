/*
 * Fills the window from the factory in Globals_BM::ActualFactory and keeps it current while it is
 * open. Show picks a first perk and runs each refresh before the window opens; afterwards the
 * channel listeners rerun the refreshes their event touches. Taps and rebuilds of the perk list
 * both end in ShowPerkPanel, which copies the texts and button states worked out by
 * FactoryPerkDetail into this window's widgets. The production and storage lists pass through two
 * lists held by Screen.
 */
#include "Scripts_BM/Factories/FactoryDetail_BM.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/GlobalMessage.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/FactoryPerkDetail_BM.h"
#include "Scripts_BM/Factories/FactoryStats_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
using L = LocalizationManager;

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

std::string FactoryDetail_BM::StatsDescriptionText() {
    return L::Localize("Factory_productivity") + ":\n" + L::Localize("Factory_production_capacity") + ":\n" +
           L::Localize("Factory_storage_capacity") + ":\n" + L::Localize("Factory_chrono_efficiency") + ":";
}

// The lines follow the order of StatsDescriptionText, since the two labels are read side by side.
// With 10, 3, 3, 20, 5, 15 the result is "10 %", then "3 / 3" in red, then "20 / 5" plain, then "+
// 15" and the short word for minutes.
std::string FactoryDetail_BM::StatsValuesText(int timeReduction, int productionCapacity, int inProduction,
                                              int storageCapacity, int stored, int chronoMinutes) {
    auto n = [](int v) { return Helpers::NumberToString(v); };
    // Reaching the capacity counts as full, and so does exceeding it; a capacity of 0 is full even
    // with nothing in it.
    const bool productionFull = inProduction >= productionCapacity;
    const bool storageFull = stored >= storageCapacity;
    // The text engine reads colours in their six-digit form.
    const std::string red = "<color=#FF0000>", end = "</color>";
    return n(timeReduction) + " %\n" + (productionFull ? red : "") + n(productionCapacity) + " / " + n(inProduction) +
           (productionFull ? end : "") + "\n" + (storageFull ? red : "") + n(storageCapacity) + " / " + n(stored) +
           (storageFull ? end : "") + "\n" + "+ " + n(chronoMinutes) + " " + L::Localize("Minutes_short");
}

void FactoryDetail_BM::Initialize() {
    if (ProductionScrollView && ProductionSlot) ProductionScrollView->Initialize(ProductionSlot);
    if (FinishedScrollView && FinishedSlot) FinishedScrollView->Initialize(FinishedSlot);
    if (PerksScrollView && PerksSlot) PerksScrollView->Initialize(PerksSlot);
    isShown = false;
}

// The argument gives just the perk selected at first; the refreshes below read ActualFactory, so
// both should be the same factory.
void FactoryDetail_BM::Show(Factory_BM* factory) {
    if (!Globals_BM::ActualFactory) return;
    // Set before the refreshes, because the perk, production and storage lists are not rebuilt
    // while it is false.
    isShown = true;
    if (Window) Window->SetTitleText(L::Localize("Enhancements"));
    actualPerk = factory && !factory->FactoryPerks.empty() ? factory->FactoryPerks.front() : nullptr;
    actualSlot = nullptr;
    RefreshDescription();
    RefreshPerks(true);
    RefreshActualProduction(true);
    RefreshFinished(true);
    // Follows RefreshPerks, which lays out the slots the pointer refers to.
    if (FactoryPerkDetail) FactoryPerkDetail->RefreshPointerPosition(true);
    if (Message && Message->Canvas) {
        // The state is noted before the message is hidden; read afterwards, it could no longer
        // tell Hide whether there was a message to bring back.
        messageWasUp = Message->Canvas->enabled();
        Message->SetVisibility(false);
    }
    if (Window) Window->Show(0);
}

// A second call does nothing, so the message is not brought back twice and the window is not
// closed twice.
void FactoryDetail_BM::Hide() {
    if (!isShown) return;
    isShown = false;
    if (FactoryPerkDetail) FactoryPerkDetail->Hide();
    actualSlot = nullptr;
    // Back only while a message is still on its way (the last one may have ended meanwhile).
    if (Message && messageWasUp && !Message->Ready) Message->SetVisibility(true);
    messageWasUp = false;
    if (Window) Window->Hide();
}

void FactoryDetail_BM::AfterShow() {
    if (FactoryDetailShownEvent) FactoryDetailShownEvent->Raise();
}

void FactoryDetail_BM::RefreshDescription() {
    const Factory_BM* factory = Globals_BM::ActualFactory;
    const FactoryStats_BM* stats = factory ? factory->FactoryStats : nullptr;
    // Without a factory or its statistics the labels keep their former text. A missing queue or
    // storage, further down, counts as 0 pieces.
    if (!stats) return;
    const FactoryItemsList_BM* queue = factory->InProduction();
    const FactoryItemsList_BM* storage = factory->Finished();
    SetText(StatsDescription, StatsDescriptionText());
    SetText(StatsValues, StatsValuesText(stats->TimeReductionBonus(), stats->ProductionCapacity(),
                                         queue ? queue->GetActiveItemsQuantity() : 0, stats->StorageCapacity(),
                                         storage ? storage->GetActiveItemsQuantity() : 0,
                                         stats->ChronoCrystalTimeBonus()));
}

// Works in two steps: the slots are rebuilt if the window is open, then the slot holding
// actualPerk is looked up again, since a rebuild may have put that perk in another slot. If the
// perk is in no active slot, the panel is refreshed without moving its pointer.
void FactoryDetail_BM::RefreshPerks(bool resetPosition) {
    const Factory_BM* factory = Globals_BM::ActualFactory;
    if (isShown && factory && PerksScrollView) {
        PerksScrollView->Reset();
        for (FactoryPerk_BM* perk : factory->FactoryPerks) {
            if (!perk) continue;
            FactoryPerk_BM::FactoryPerkLevel current, next;
            int level = 0;
            bool maxxed = false;
            perk->PerkLevelInfo(factory, current, next, level, maxxed);
            ScrollViewEntry* row = PerksScrollView->GetAvailableEntry();
            row->ProcessedItem = ProcessedIndexedItem(perk, 1);
            row->Index = perk->Index;
            // A perk at its last level shows no number.
            PerksScrollView->AddEntry(row, perk->Icon, 1, maxxed ? nullptr : LevelBgrSprite, nullptr, kWhite, nullptr,
                                      maxxed ? "" : Helpers::NumberToString(level), perk->LocalisedName(), "", true,
                                      [this](ScrollViewSlot* slot) { SlotTapped(slot); }, false, nullptr, 0);
        }
        // Entries reach the slots here, so the buttons are bound afterwards. `resetPosition` is
        // true when the window opens and false for later events, which lets the player's scroll
        // position stand.
        PerksScrollView->RefreshSlots(resetPosition);
        FactoriesManager_BM::BindSlotButtons(PerksScrollView);
    }
    // The selected perk is tapped again, which shows it in the panel.
    if (PerksScrollView && actualPerk) {
        for (ScrollViewSlot* slot : PerksScrollView->InventorySlots) {
            const ProcessedIndexedItem* item = slot && slot->IsActive() ? slot->ProcessedItemInSlot() : nullptr;
            if (item && item->IndexedItem == actualPerk) {
                // SlotTapped already ends in ShowPerkPanel, hence the return right after it.
                SlotTapped(slot);
                return;
            }
        }
    }
    ShowPerkPanel();
}

// Serves both a real tap and the repeated selection in RefreshPerks. An empty slot, or one whose
// item is not a perk, clears the selection, and ShowPerkPanel then blanks the texts and hides the
// buy button.
void FactoryDetail_BM::SlotTapped(ScrollViewSlot* slot) {
    const ProcessedIndexedItem* item = slot ? slot->ProcessedItemInSlot() : nullptr;
    actualPerk = item ? dynamic_cast<FactoryPerk_BM*>(item->IndexedItem) : nullptr;
    actualSlot = slot;
    // The panel's pointer slides under the slot.
    if (FactoryPerkDetail && slot) {
        FactoryPerkDetail->Factory = Globals_BM::ActualFactory;
        FactoryPerkDetail->Show(actualPerk, slot);
    }
    ShowPerkPanel();
}

// FactoryPerkDetail does the working out and this method copies its fields, so they must be read
// after its Show or Refresh; read earlier, they would describe the perk or level shown before.
void FactoryDetail_BM::ShowPerkPanel() {
    if (!FactoryPerkDetail) return;
    FactoryPerkDetail->Factory = Globals_BM::ActualFactory;
    FactoryPerkDetail->Show(actualPerk);
    if (!actualPerk) FactoryPerkDetail->Refresh();
    const FactoryPerkDetail_BM& panel = *FactoryPerkDetail;
    // The perk's name is white over the description's dark plate.
    std::string description = actualPerk ? panel.Description : "";
    // The short tag is 12 characters long, which is the length replaced. The search resumes at the
    // same place and still ends, because the new tag has another F where the short one closes and
    // so cannot match again.
    for (std::size_t at = description.find("<color=#FFF>"); at != std::string::npos;
         at = description.find("<color=#FFF>", at))
        description.replace(at, 12, "<color=#FFFFFF>");
    SetText(PerkDescription, description);
    SetText(ValueTitle, actualPerk ? panel.ValueTextTitle : "");
    SetText(ValueText, actualPerk ? panel.ValueText : "");
    SetText(BuyButtonText, panel.ButtonText);
    if (BuyButton) {
        // BuyShown and MaxxedShown may still hold values from an earlier perk, so a selected perk
        // is required as well.
        SetShown(&BuyButton->gameObject(), actualPerk && panel.BuyShown);
        BuyButton->interactable = actualPerk && panel.BuyInteractable;
    }
    if (BuyRequiredIcon) {
        const Valuable* required = panel.RequiredValuable;
        BuyRequiredIcon->sprite = required ? required->Icon : nullptr;
        // The icon needs a visible button and a valuable that has a picture; otherwise the image
        // is switched off along with its null sprite.
        BuyRequiredIcon->SetEnabled(actualPerk && panel.BuyShown && required && required->Icon);
    }
    if (MaxxedButtonText) SetShown(&MaxxedButtonText->gameObject(), actualPerk && panel.MaxxedShown);
}

// The panel is pointed at the current factory and perk again before buying, so the purchase goes
// to what this window has selected. The closing ShowPerkPanel reads the result back even if no
// channel event came.
void FactoryDetail_BM::UpgradePerk() {
    if (!FactoryPerkDetail || !actualPerk) return;
    FactoryPerkDetail->Factory = Globals_BM::ActualFactory;
    FactoryPerkDetail->Show(actualPerk);
    FactoryPerkDetail->UpgradePerk();  // raises the perk channel, which refreshes this window
    ShowPerkPanel();
}

// Shows the list Screen has already grouped by product and does not build it, so that list must be
// up to date before this is called.
void FactoryDetail_BM::RefreshActualProduction(bool resetPosition) {
    if (!isShown || !ProductionScrollView || !Screen || !Screen->actualProductionGroupped) return;
    ProductionScrollView->Reset();
    for (const FactoryProductionItem_BM& entry : Screen->actualProductionGroupped->FactoryItems) {
        IndexedItem* item = entry.Active() ? entry.GetIndexedItem() : nullptr;
        if (!item) continue;
        ScrollViewEntry* row = ProductionScrollView->GetAvailableEntry();
        row->ProcessedItem = ProcessedIndexedItem(item, entry.Quantity);
        row->Index = item->Index;
        ProductionScrollView->AddEntry(row, item->Icon, 1, nullptr, nullptr, kWhite, nullptr,
                                       Helpers::NumberToString(entry.Quantity), "", "", false, nullptr, false, nullptr,
                                       0);
    }
    ProductionScrollView->RefreshSlots(resetPosition);
}

// Copies the active storage entries into Screen->claimedFinishedProducts and shows the same rows.
// The copy is made even without a scroll view, because the claim button depends on it.
void FactoryDetail_BM::RefreshFinished(bool resetPosition) {
    Factory_BM* factory = Globals_BM::ActualFactory;
    if (!isShown || !factory || !Screen || !Screen->claimedFinishedProducts) return;
    const FactoryItemsList_BM* storage = factory->Finished();
    if (FinishedScrollView) FinishedScrollView->Reset();
    // Emptied before the refill; otherwise each refresh would add the same goods once more.
    Screen->claimedFinishedProducts->Reset();
    if (storage)
        for (const FactoryProductionItem_BM& entry : storage->FactoryItems) {
            IndexedItem* item = entry.Active() ? entry.GetIndexedItem() : nullptr;
            if (!item) continue;
            Screen->claimedFinishedProducts->AddEntry(entry);
            if (!FinishedScrollView) continue;
            ScrollViewEntry* row = FinishedScrollView->GetAvailableEntry();
            row->ProcessedItem = ProcessedIndexedItem(item, entry.Quantity);
            row->Index = item->Index;
            FinishedScrollView->AddEntry(row, item->Icon, 1, nullptr, nullptr, kWhite, nullptr,
                                         Helpers::NumberToString(entry.Quantity), "", "", false, nullptr, false,
                                         nullptr, 0);
        }
    if (FinishedScrollView) FinishedScrollView->RefreshSlots(resetPosition);
    if (ClaimButton) {
        // Counts entries, not pieces: one row of 5 pieces is enough to enable the button. With
        // nothing waiting, a factory with automatic claim hides the button and any other shows it
        // disabled.
        const bool waiting = Screen->claimedFinishedProducts->GetActiveItemsCount() > 0;
        const bool automatic = factory->FactoryStats && factory->FactoryStats->AutomaticClaim();
        ClaimButton->gameObject().SetActive(!automatic || waiting);
        ClaimButton->interactable = waiting;
    }
}

// The factory passed in is ignored here and in the listeners below: the refreshes read
// ActualFactory, so an event from another factory redraws the one on screen. The statistics are
// rewritten even while the window is closed.
void FactoryDetail_BM::PerkUpgraded(Factory_BM*) {
    RefreshDescription();
    RefreshPerks(false);
}

// A finished product leaves one list for the other, so both are redrawn, and the description
// follows because it shows both quantities.
void FactoryDetail_BM::ProductionFinished(Factory_BM*) {
    if (!isShown) return;
    RefreshFinished(false);
    RefreshActualProduction(false);
    RefreshDescription();
}

void FactoryDetail_BM::ProductionStarted(Factory_BM*) {
    if (!isShown) return;
    RefreshActualProduction(false);
    RefreshDescription();
}

// Perks are redrawn too, so the buy button's state is worked out again after the claim.
void FactoryDetail_BM::ProductsClaimed(Factory_BM*) {
    if (!isShown) return;
    RefreshFinished(false);
    RefreshPerks(false);
    RefreshDescription();
}
