/*
 * Drives the chest as a chain of continuations: Open, the grow-in, a countdown, the spraying of
 * the contents, one PickItemFromChest and DropItemFinished round for each special item, the
 * closing, the shrink and the caller's callback. A step hands on through a callback or a routine;
 * where the countdown, scaling or reveal helper is not set, it calls the next step directly, so
 * the chain still reaches its end. Both lists must be filled before Open. ItemInChestIndex is the
 * place reached in the special items, and the blocker stays on from Open until just before the
 * callback.
 */
#include "Scripts_BM/Objects/Loot/ChestOpen_BM.h"

#include <algorithm>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/EquipmentDefinition.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Managers/GameDelayer.h"
#include "Scripts_BM/Objects/Loot/DropEquipmentFromChest_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "Scripts_BM/SharedAssets/ChestDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"
#include "Scripts_BM/Tweens/MoveScale_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
constexpr int ContentsEntriesAtStart = 5;
constexpr int ItemsEntriesAtStart = 1;
// These two cap the loot objects made per entry, not its quantity: the quantity is split over the
// objects.
constexpr int MaxCurrencyDrops = 15;
constexpr int MaxOtherDrops = 5;
constexpr float AppearWait = 1.0f;          // in-game
constexpr float NoItemsWait = 2.5f;         // in-game
constexpr double OpeningWait = 0.3;         // real
constexpr double DropWait = 0.05;           // real, after each loot object
constexpr double CloseWait = 0.5;           // real, before the shrink
constexpr double FinishWait = 0.5;          // real, after the shrink
constexpr float DropRise = 0.25f;           // the contents leave from above the drop origin
constexpr float DropSpriteSize = 0.7f;

void Show(engine::SpriteRenderer* renderer, bool visible) {
    if (renderer) renderer->visible = visible;
}
}  // namespace

void ChestOpen_BM::Initialize() {
    if (OpenEffectPS) OpenEffectPS->Stop();
    if (DropEffectPS) DropEffectPS->Stop();
    SetState(CHEST_STATE_BM::closed, true);
    SetBlocker(false);
    if (MoveScale)
        MoveScale->ResetToZero();
    else if (RootGO)
        RootGO->transform().SetLocalScale({0, 0, 0});
    if (DropEquipmentFromChest) DropEquipmentFromChest->Initialize();
    chestContents.assign(ContentsEntriesAtStart, ProcessedIndexedItem(nullptr, 0));
    itemsInChest.assign(ItemsEntriesAtStart, ProcessedIndexedItem(nullptr, 0));
}

// The sequence does not empty the lists when it ends, so call this before filling the chest again;
// otherwise the old entries would still be there at the next Open.
void ChestOpen_BM::ResetContents() {
    for (auto* list : {&chestContents, &itemsInChest})
        for (ProcessedIndexedItem& entry : *list) entry = ProcessedIndexedItem(nullptr, 0);
}

// An entry is free when it has no item, whatever its quantity. Reusing freed entries keeps the
// lists from growing with each chest, and they grow only when all entries are taken.
void ChestOpen_BM::AddTo(std::vector<ProcessedIndexedItem>& list, const ProcessedIndexedItem& item) {
    auto free = std::find_if(list.begin(), list.end(), [](const ProcessedIndexedItem& e) { return !e.IndexedItem; });
    if (free != list.end())
        *free = ProcessedIndexedItem(item.IndexedItem, item.Quantity);
    else
        list.emplace_back(item.IndexedItem, item.Quantity);
}

void ChestOpen_BM::AddItemToChest(const ProcessedIndexedItem& item, int where) {
    AddTo(where == 1 ? chestContents : itemsInChest, item);
}

void ChestOpen_BM::AddResourcesForItem(const Factory_BM* processedInFactory,
                                       const std::vector<ResourceRequirements>& resourceRequirements,
                                       const ResourceRequirements* requiredPlastics, int numberOfDifferentPlastics,
                                       int level) {
    for (const ResourceRequirements& requirement : resourceRequirements) {
        // processedItem is only a scratch record; AddTo copies its item and quantity, so
        // overwriting it for the next requirement is harmless.
        processedItem = ProcessedIndexedItem(requirement.IndexedItem, requirement.Required(level));
        AddItemToChest(processedItem, 1);
    }
    // A basic quantity of 0 or less means no plastics at all, whatever the level would make of it.
    if (!requiredPlastics || requiredPlastics->BasicQuantity <= 0 || !processedInFactory) return;
    AddPlasticsFrom(processedInFactory->FirstAcceptedPlasticKind(), requiredPlastics->Required(level),
                    numberOfDifferentPlastics);
}

void ChestOpen_BM::AddPlasticsFrom(std::optional<RESOURCE_TYPE_BM> firstKind, int total,
                                   int numberOfDifferentPlastics) {
    const IndexedItemCollection* plastics =
        Globals::Config_basic ? Globals::Config_basic->PlasticValuablesCollection : nullptr;
    if (!firstKind || !plastics) return;
    const auto& list = plastics->Collection;
    // The list may hold other item types, which the cast skips; the first resource of the wanted
    // kind marks the start.
    auto first = std::find_if(list.begin(), list.end(), [&](IndexedItem* item) {
        auto* resource = dynamic_cast<ResourceValuable_BM*>(item);
        return resource && resource->ResourceType == *firstKind;
    });
    if (first == list.end()) return;
    const auto start = static_cast<std::size_t>(first - list.begin());
    int sum = 0;
    // With 0 kinds the loop does not run, so the division below never sees a zero divisor.
    for (int j = 0; j < numberOfDifferentPlastics; ++j) {
        const std::size_t place = start + static_cast<std::size_t>(j);
        // A list shorter than the kinds asked for gives what it has.
        if (place >= list.size()) break;
        // Integer division rounds down, and the last kind makes up the difference: 10 over 3 kinds
        // gives 3, 3 and 10 - 6 = 4.
        const int quantity = j == numberOfDifferentPlastics - 1 ? total - sum : total / numberOfDifferentPlastics;
        processedItem = ProcessedIndexedItem(list[place], quantity);
        AddItemToChest(processedItem, 1);
        sum += quantity;
    }
}

// The first type that matches decides. CreditRevealed tests the types in the same order, so keep
// the two in step when adding a type. Equipment and NPIItem look only at what the player already
// has and ignore replaying.
bool ChestOpen_BM::WillItemBeDroppedFromTheChest(const IndexedItem* item, bool respectReplaying) {
    if (!item) return false;
    const bool replaying = Globals_BM::ReplayingLocation;
    // Equipment drops until it has been found.
    if (auto* equipment = dynamic_cast<const EquipmentDefinition*>(item)) return !equipment->Unlocked();
    if (dynamic_cast<const PotionValuable_BM*>(item)) return !respectReplaying || !replaying;
    if (auto* blueprint = dynamic_cast<const Blueprint*>(item)) {
        if (respectReplaying) return !replaying;
        // Without regard to replaying, a blueprint that is not reusable is given only while it is
        // still locked.
        return blueprint->Reusable || blueprint->Status() == Blueprint::StatusLocked;
    }
    if (dynamic_cast<const NPIItem*>(item)) return item->Holding() == 0;
    if (dynamic_cast<const Valuable_BM*>(item)) return !respectReplaying || !replaying;
    return false;
}

// Stricter than the free test in AddTo: an entry with an item but a quantity of 0 is taken there,
// yet counts as nothing here. A chest whose special items all have quantity 0 therefore closes
// without a reveal.
bool ChestOpen_BM::HoldsNothing(const std::vector<ProcessedIndexedItem>& list) {
    return std::none_of(list.begin(), list.end(),
                        [](const ProcessedIndexedItem& e) { return e.IndexedItem && e.Quantity > 0; });
}

bool ChestOpen_BM::IsItemsEmpty() const { return HoldsNothing(itemsInChest); }
bool ChestOpen_BM::IsContentsEmpty() const { return HoldsNothing(chestContents); }

// With `hideAll` the state is ignored and the root is switched off too; any later call without it
// switches the root on again, so Open needs no separate step to bring the chest back.
void ChestOpen_BM::SetState(CHEST_STATE_BM state, bool hideAll) {
    if (hideAll) {
        Show(ChestClosed, false);
        Show(ChestOpenUpper, false);
        Show(ChestOpenBottom, false);
        if (RootGO) RootGO->SetActive(false);
        return;
    }
    if (RootGO) RootGO->SetActive(true);
    const bool open = state == CHEST_STATE_BM::open;
    Show(ChestClosed, !open);
    Show(ChestOpenUpper, open);
    Show(ChestOpenBottom, open);
}

// The canvas, the button and its graphic are switched together, so that no part goes on catching
// taps after the chest is done.
void ChestOpen_BM::SetBlocker(bool enabled) {
    if (BlockerCanvas) BlockerCanvas->SetEnabled(enabled);
    if (BlockerButton) {
        BlockerButton->interactable = enabled;
        if (BlockerButton->targetGraphic) BlockerButton->targetGraphic->SetEnabled(enabled);
    }
}

void ChestOpen_BM::Open(const ChestDefinition_BM* chestDefinition, engine::Vec3 pos, bool respectReplaying,
                        GeneralCallback callback) {
    Callback = std::move(callback);
    respectReplayingLocation = respectReplaying;
    // targetPos also serves later as the fallback place for drops and reveals when DropsOrigin or
    // RootGO is not set.
    startPos = targetPos = pos;
    ItemInChestIndex = 0;
    if (chestDefinition) {
        if (ChestClosed) ChestClosed->sprite = chestDefinition->ChestClosed;
        if (ChestOpenUpper) ChestOpenUpper->sprite = chestDefinition->ChestOpenUpper;
        if (ChestOpenBottom) ChestOpenBottom->sprite = chestDefinition->ChestOpenBottom;
    }
    // The pictures are set before this call, so the chest does not appear with those of the
    // previous one. The root must be active before the grow-in starts.
    SetState(CHEST_STATE_BM::closed, false);
    SetBlocker(true);
    if (ShowingChestEvent) ShowingChestEvent->Raise();
    if (MoveScale) {
        MoveScale->Go(true, pos, pos, {0, 0, 0}, targetScale, [this] { ShowFinished(); });
        return;
    }
    if (RootGO) {
        RootGO->transform().SetPosition(pos);
        RootGO->transform().SetLocalScale(targetScale);
    }
    ShowFinished();
}

void ChestOpen_BM::PlaySound(engine::AudioClip* clip) {
    Globals::PlaySound(clip);
}

// Runs once the chest has its full size. The drop effect starts while the chest is still shut; the
// open effect waits for OpenAndSpray.
void ChestOpen_BM::ShowFinished() {
    PlaySound(ChestAppearSound);
    if (DropEffectPS) DropEffectPS->Play();
    if (DelayScript)
        DelayScript->Go(AppearWait, [this] { BeforeOpening(); });
    else
        BeforeOpening();  // without its countdown the chest would never open
}

void ChestOpen_BM::BeforeOpening() { StartRoutine(OpenAndSpray()); }

engine::Routine ChestOpen_BM::OpenAndSpray() {
    PlaySound(OpenChestSound);
    SetState(CHEST_STATE_BM::open, false);
    if (OpenEffectPS) OpenEffectPS->Play();
    co_await engine::WaitRealSeconds(OpeningWait);

    for (ProcessedIndexedItem& entry : chestContents) {
        // A negative quantity would be collected as a debit: such an entry is not sprayed.
        if (!entry.IndexedItem || entry.Quantity < 0) continue;
        // Read once up front, because the loop below overwrites entry.Quantity with each share.
        // After spraying, the list entry holds only the last share, not the full amount.
        const int quantity = entry.Quantity;
        const int maximum = dynamic_cast<Currency*>(entry.IndexedItem) ? MaxCurrencyDrops : MaxOtherDrops;
        // A quantity of 0 still makes one object, which also keeps the division below from
        // dividing by zero.
        const int drops = quantity >= 1 ? std::min(maximum, quantity) : 1;
        const int share = quantity / drops;
        int carried = 0;
        for (int i = 0; i < drops; ++i) {
            // The last object takes the remainder, so the shares add up to the full quantity. A
            // currency entry of 40 makes 15 objects: 14 of 2, then 40 - 28 = 12. Another item with
            // quantity 7 makes 5: four of 1, then 3.
            entry.Quantity = i == drops - 1 ? quantity - carried : share;
            carried += entry.Quantity;
            DroppedItem = entry;
            SprayOne(DroppedItem);
            co_await engine::WaitRealSeconds(DropWait);
        }
    }

    // Must be checked before the first pick: it ensures that the special items have an entry at
    // index 0, which PickItemFromChest reads without a bounds check.
    if (IsItemsEmpty()) {
        if (DelayScript)
            DelayScript->Go(NoItemsWait, [this] { CloseChest(); });
        else
            CloseChest();
        co_return;
    }
    PickItemFromChest(true);
}

// The entry must have an item, since its icon is read here; OpenAndSpray has already skipped
// entries without one.
void ChestOpen_BM::SprayOne(const ProcessedIndexedItem& entry) {
    if (!DroppedObjectsPool) {
        engine::Log::Error("The chest has no dropped-objects pool; its contents stay in it");
        return;
    }
    bool created = false;
    PooledObject<DroppedObject_BM>* loot = DroppedObjectsPool->GetInstance(created);
    if (!loot || !loot->ObjectInPool) return;
    engine::Vec3 origin = DropsOrigin ? DropsOrigin->position() : targetPos;
    origin.y += DropRise;
    // The address passed on is that of the DroppedItem member, which the next drop overwrites.
    loot->ObjectInPool->GoDrop(entry.IndexedItem->Icon, &entry, origin, DropSpriteSize, DroppedObjectsPool);
}

// Handles the entry at ItemInChestIndex, which must be in range. An empty or refused entry moves
// straight on to the next, so a run of them is passed without any wait.
void ChestOpen_BM::PickItemFromChest(bool firstItem) {
    // Taken as a copy, so the credit below uses the entry that was picked, whatever happens to the
    // list meanwhile.
    const ProcessedIndexedItem entry = itemsInChest[static_cast<std::size_t>(ItemInChestIndex)];
    // The decision has to come before the credit: unlocking equipment, for example, turns the
    // answer to no.
    if (!entry.IndexedItem || !WillItemBeDroppedFromTheChest(entry.IndexedItem, respectReplayingLocation)) {
        DropItemFinished();
        return;
    }
    const engine::Vec3 at = RootGO ? RootGO->transform().position() : targetPos;
    if (DropEquipmentFromChest)
        DropEquipmentFromChest->Go(entry, at, firstItem, [this] { DropItemFinished(); });
    // Credited as the reveal begins, not when it ends, so the gift does not depend on the
    // animation running to its end.
    CreditRevealed(entry);
    // Without its reveal the item is given all the same and the chest goes on.
    if (!DropEquipmentFromChest) DropItemFinished();
}

// Each type is credited in its own way, and the first match ends the method, so that an item is
// not credited twice.
void ChestOpen_BM::CreditRevealed(const ProcessedIndexedItem& entry) {
    IndexedItem* item = entry.IndexedItem;
    if (auto* equipment = dynamic_cast<EquipmentDefinition*>(item)) {
        equipment->Unlock();
        return;
    }
    if (auto* potion = dynamic_cast<PotionValuable_BM*>(item)) {
        potion->Receive(entry.Quantity);
        return;
    }
    if (auto* blueprint = dynamic_cast<Blueprint*>(item)) {
        blueprint->Receive(entry.Quantity);
        return;
    }
    if (auto* card = dynamic_cast<NPIItem*>(item)) {
        card->Receive(1);  // one card, whatever the entry says
        return;
    }
    if (dynamic_cast<Valuable_BM*>(item)) {
        ProcessedIndexedItemEvent* reward = Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
        // A local record is enough for the event: it is passed by address with a count of 1 and
        // lives until Raise returns.
        ProcessedIndexedItem credited(entry.IndexedItem, entry.Quantity);
        if (reward) reward->Raise(&credited, 1, false);
    }
}

void ChestOpen_BM::BlockerTapped() {
    // The reveal ignores a tap while it is not running.
    if (DropEquipmentFromChest) DropEquipmentFromChest->BlockerTapped();
}

// The one place where the index advances. It runs as the reveal's callback, or directly for an
// entry that is skipped or has no reveal, and past the last entry it closes the chest.
void ChestOpen_BM::DropItemFinished() {
    ++ItemInChestIndex;
    if (ItemInChestIndex < static_cast<int>(itemsInChest.size()))
        PickItemFromChest(false);
    else
        CloseChest();
}

// Reached from the last special item or, when there are none, after the spray. The shut picture
// shows for CloseWait before the shrink starts.
void ChestOpen_BM::CloseChest() {
    if (OpenEffectPS) OpenEffectPS->Stop();
    if (DropEffectPS) DropEffectPS->Stop();
    PlaySound(CloseChestSound);
    SetState(CHEST_STATE_BM::closed, false);
    StartRoutine(ShrinkAfterClosing());
}

engine::Routine ChestOpen_BM::ShrinkAfterClosing() {
    co_await engine::WaitRealSeconds(CloseWait);
    if (MoveScale) {
        MoveScale->Go(false, {}, {}, {}, {}, [this] { CloseFinished(); });
        co_return;
    }
    if (RootGO) RootGO->transform().SetLocalScale({0, 0, 0});
    CloseFinished();
}

void ChestOpen_BM::CloseFinished() { StartRoutine(FinishAfterShrinking()); }

engine::Routine ChestOpen_BM::FinishAfterShrinking() {
    co_await engine::WaitRealSeconds(FinishWait);
    // The blocker goes off before the callback; afterwards it would switch off the one that a
    // chest opened in the callback has just switched on.
    SetBlocker(false);
    // The caller may open the next chest from its callback.
    GeneralCallback callback = std::move(Callback);
    // Cleared before the call for the same reason: clearing it afterwards would wipe out the
    // callback stored by a nested Open.
    Callback = nullptr;
    if (callback) callback();
}
