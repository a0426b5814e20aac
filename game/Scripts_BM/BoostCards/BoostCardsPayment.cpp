/*
 * Both calls go through one event, ItemRewardEvent, whose last argument tells a debit from a
 * credit. Debit measures the holding before and after raising it, so the event must change the
 * holding before Raise returns.
 */
#include "Scripts_BM/BoostCards/BoostCardsPayment.h"

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/Globals.h"

namespace BoostCardsPayment {

bool Debit(ProcessedIndexedItem& what) {
    const Config_events* events = Globals::Config_events;
    if (!what.IndexedItem || !events || !events->ItemRewardEvent || what.Quantity < 0) return false;
    const long long before = what.IndexedItem->Holding();
    if (what.Quantity > before) return false;
    events->ItemRewardEvent->Raise(&what, 1, true);
    // Holding 10 and paying 4 must leave exactly 6; anything else returns false.
    return before - what.IndexedItem->Holding() == what.Quantity;
}

void Credit(ProcessedIndexedItem& what) {
    const Config_events* events = Globals::Config_events;
    if (what.IndexedItem && events && events->ItemRewardEvent) events->ItemRewardEvent->Raise(&what, 1, false);
}

}  // namespace BoostCardsPayment
