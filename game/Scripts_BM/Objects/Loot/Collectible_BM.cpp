/*
 * Guards one drop's trip from announcement to reward with a small state machine: waiting once
 * announced, flying once taken, done on arrival. Taking and finishing each check the state they
 * expect, so a second collector or a late callback changes nothing. The flight reports back
 * through two callbacks, one that ends in the credit and one that withdraws the drop. Reset must
 * run before the same drop is used again, because it clears the credit mark.
 */
#include "Scripts_BM/Objects/Loot/Collectible_BM.h"

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/CollectibleEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Objects/Loot/CollectObject_BM.h"

Valuable* Collectible_BM::CollectableValuable() const {
    auto* valuable = processedItem ? dynamic_cast<Valuable*>(processedItem->IndexedItem) : nullptr;
    return valuable && valuable->CollectMeEvent ? valuable : nullptr;
}

void Collectible_BM::InitForCollecting(ProcessedIndexedItem* item, GeneralCallback started, GeneralCallback finished) {
    Collectible::InitForCollecting(item, std::move(started), std::move(finished));
    // Waiting is set before the raise, because Collect turns away a collector that answers in
    // another state.
    state_ = State::Waiting;
    if (Valuable* valuable = CollectableValuable()) valuable->CollectMeEvent->Raise(this);
}

void Collectible_BM::CancelCollecting() {
    Valuable* valuable = CollectableValuable();
    if (valuable && valuable->CancelCollectEvent) valuable->CancelCollectEvent->Raise(this);
    if (state_ != State::Done) state_ = State::Idle;
}

void Collectible_BM::Collect(Collector* collector) {
    if (state_ != State::Waiting) return;
    state_ = State::Flying;
    if (startedCallback) startedCallback();
    if (!CollectObject) return;
    CollectObject->Collect(collector, [this] { CollectingFinished(); }, [this] { CancelCollecting(); });
}

void Collectible_BM::CollectingFinished() {
    if (state_ != State::Flying) return;
    state_ = State::Done;
    CreditOnce();
    if (finishedCallback) finishedCallback();
}

void Collectible_BM::CreditOnce() {
    if (credited_ || !processedItem) return;
    // Marked before the raise, so a listener that leads back here cannot credit twice.
    credited_ = true;
    ProcessedIndexedItemEvent* reward = Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
    if (reward) reward->Raise(processedItem, 1, false);
}

void Collectible_BM::Reset() {
    state_ = State::Idle;
    credited_ = false;
}

void Collectible_BM::OnCloned(const engine::CloneMap& map) { CollectObject = map.Remap(CollectObject); }
