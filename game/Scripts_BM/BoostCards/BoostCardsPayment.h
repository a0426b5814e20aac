#pragma once
// Moving boost gems and cards through the item-reward channel, the one way valuables change
// hands. A debit counts only when the holding fell by the whole amount.

class ProcessedIndexedItem;

namespace BoostCardsPayment {

// Raises the debit when the holding covers it; true when the holding fell by the quantity.
bool Debit(ProcessedIndexedItem& what);
void Credit(ProcessedIndexedItem& what);

}  // namespace BoostCardsPayment
