/*
 * Holds production entries in memory and carries them to and from the stored preferences.
 * Initialize reads four parallel arrays and matches each row against the products of the owning
 * factory; Save writes the active entries back in the same layout. In between, entries are
 * switched inactive rather than erased, and AddEntry fills such gaps before it lengthens the list.
 * The counting methods and Save pass over inactive entries.
 */
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"

#include <algorithm>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "engine/core/Log.h"

namespace {
// More rows than any factory queue or storage could hold: a stored length above it is not
// believed.
constexpr int kMaxStoredRows = 10000;

std::string ArrayKey(const std::string& listKey, const char* suffix) { return listKey + suffix; }
}  // namespace

FactoryItemsList_BM::FactoryItemsList_BM(const Factory_BM* factory) : factoryIndex(factory ? factory->Index : 0) {}

// A keyed list needs its factory to be in Globals_BM::Factories with ProducedItems filled before
// this call; otherwise no stored row finds a product and all are dropped. Calling it again
// discards the entries held so far.
void FactoryItemsList_BM::Initialize(int initialCount, const std::string& prefsKey) {
    FactoryItems.clear();
    // The hint is clamped because a negative number cast to size_t would ask for an enormous
    // reserve.
    FactoryItems.reserve(static_cast<std::size_t>(std::clamp(initialCount, 0, kMaxStoredRows)));
    PrefsKey.clear();
    if (prefsKey.empty()) return;
    PrefsKey = prefsKey + "_" + std::to_string(factoryIndex);

    // The length of the _Items array decides the number of rows for all four arrays; position i in
    // each belongs to the same row.
    int rows = LoadSaveTools::GetArrayLength(ArrayKey(PrefsKey, "_Items"));
    if (rows <= 0) return;
    if (rows > kMaxStoredRows) {
        engine::Log::Error("Production list '" + PrefsKey + "' claims " + std::to_string(rows) + " rows; the first " +
                           std::to_string(kMaxStoredRows) + " are read");
        rows = kMaxStoredRows;
    }
    const auto count = static_cast<std::size_t>(rows);
    std::vector<int> collections(count), items(count), quantities(count), times(count);
    LoadSaveTools::LoadIntArray(collections, ArrayKey(PrefsKey, "_Collection"), 0);
    LoadSaveTools::LoadIntArray(items, ArrayKey(PrefsKey, "_Items"), 0);
    LoadSaveTools::LoadIntArray(quantities, ArrayKey(PrefsKey, "_Quantities"), 0);
    LoadSaveTools::LoadIntArray(times, ArrayKey(PrefsKey, "_Times"), 0);
    // Index counts from 1 and the vector from 0: factory 1 is Factories[0]. Index 0, or one past
    // the end, gives no owner.
    const Factory_BM* owner =
        factoryIndex >= 1 && static_cast<std::size_t>(factoryIndex) <= Globals_BM::Factories.size()
            ? Globals_BM::Factories[static_cast<std::size_t>(factoryIndex - 1)]
            : nullptr;
    // Dropped rows are counted and the first is described, so 40 bad rows give one warning instead
    // of 40.
    int dropped = 0;
    std::string firstDropped;
    for (std::size_t i = 0; i < count; ++i) {
        const FactoryProductionItem_BM* product = nullptr;
        if (owner)
            for (const FactoryProductionItem_BM& row : owner->ProducedItems)
                if (row.ProductionItemIndex == items[i] && row.CollectionIndex == collections[i]) {
                    product = &row;
                    break;
                }
        // A product the factory no longer makes (a changed catalogue, a row half written)
        // is never credited as nothing: the row goes, and the next save forgets it.
        if (!product) {
            if (dropped++ == 0)
                firstDropped = "row " + std::to_string(i + 1) + ": product " + std::to_string(items[i]) +
                               " of collection " + std::to_string(collections[i]);
            continue;
        }
        // The item's type and Index come from the products table, and the stored row then
        // overrides quantity and time. With a table row of quantity 1 and a stored quantity of 4,
        // the entry holds 4.
        FactoryProductionItem_BM entry = *product;
        entry.active = true;
        entry.Quantity = quantities[i];
        entry.ProductionTimeSeconds = times[i];
        FactoryItems.push_back(entry);
    }
    if (dropped > 0)
        engine::Log::Warning("Production list '" + PrefsKey + "': " + std::to_string(dropped) +
                             " stored rows name a product the factory does not make and are dropped (first: " +
                             firstDropped + ")");
}

void FactoryItemsList_BM::AddItem(bool active, const IndexedItem* item, int collectionIndex, int productionIndex,
                                  int quantity, int productionTime) {
    AddEntry(FactoryProductionItem_BM(active, item, collectionIndex, productionIndex, quantity, productionTime));
}

// The new entry may land ahead of older ones: if the first of three is inactive, it goes there and
// not to the end. Its active flag is copied as well, so adding an inactive entry leaves the place
// free for the next call.
void FactoryItemsList_BM::AddEntry(const FactoryProductionItem_BM& entry) {
    for (FactoryProductionItem_BM& slot : FactoryItems)
        if (!slot.Active()) {
            slot = entry;
            return;
        }
    FactoryItems.push_back(entry);
}

// An active entry of 2 pieces and 60 seconds, joined by 3 pieces and 90 seconds of the same
// product, becomes 5 pieces and 150 seconds. Unlike AddEntry, a product not found is appended even
// if inactive entries could be reused.
void FactoryItemsList_BM::AddItemGroupped(const FactoryProductionItem_BM& item) {
    for (FactoryProductionItem_BM& entry : FactoryItems)
        if (entry.Active() && entry.ProductionItemIndex == item.ProductionItemIndex &&
            entry.CollectionIndex == item.CollectionIndex) {
            entry.Quantity += item.Quantity;
            entry.ProductionTimeSeconds += item.ProductionTimeSeconds;
            return;
        }
    FactoryProductionItem_BM entry = item;
    entry.active = true;
    FactoryItems.push_back(entry);
}

// Old values stay in the entries, so code that walks FactoryItems directly must test Active()
// first.
void FactoryItemsList_BM::Reset() {
    for (FactoryProductionItem_BM& entry : FactoryItems) entry.active = false;
}

int FactoryItemsList_BM::GetActiveItemsCount() const {
    int count = 0;
    for (const FactoryProductionItem_BM& entry : FactoryItems) count += entry.Active() ? 1 : 0;
    return count;
}

// Sums pieces where GetActiveItemsCount counts entries: active rows of 2 and 3 give 5 here and 2
// there.
int FactoryItemsList_BM::GetActiveItemsQuantity() const {
    int quantity = 0;
    for (const FactoryProductionItem_BM& entry : FactoryItems) quantity += entry.Active() ? entry.Quantity : 0;
    return quantity;
}

// The four arrays are built in one pass so that they have equal lengths and matching positions,
// which Initialize relies on. Inactive entries leave no gap in them.
void FactoryItemsList_BM::Save(bool withSave) const {
    if (!PrefsKey.empty()) {
        std::vector<int> collections, items, quantities, times;
        for (const FactoryProductionItem_BM& entry : FactoryItems) {
            if (!entry.Active()) continue;
            collections.push_back(entry.CollectionIndex);
            items.push_back(entry.ProductionItemIndex);
            quantities.push_back(entry.Quantity);
            times.push_back(entry.ProductionTimeSeconds);
        }
        LoadSaveTools::SaveIntArray(collections, ArrayKey(PrefsKey, "_Collection"));
        LoadSaveTools::SaveIntArray(items, ArrayKey(PrefsKey, "_Items"));
        LoadSaveTools::SaveIntArray(quantities, ArrayKey(PrefsKey, "_Quantities"));
        LoadSaveTools::SaveIntArray(times, ArrayKey(PrefsKey, "_Times"));
    }
    // Outside the key test: a list without a key still flushes what others have written to the
    // store.
    if (withSave) LoadSaveTools::SavePrefs();
}

// A null item is recorded with Index -1.
FactoryProductionItem_BM::FactoryProductionItem_BM(bool isActive, const IndexedItem* item, int collectionIndex,
                                                   int productionIndex, int quantity, int productionTime)
    : IndexedItemType(Helpers_BM::GetItemType(item)),
      IndexedItemIndex(item ? item->Index : -1),
      ProductionItemIndex(productionIndex),
      CollectionIndex(collectionIndex),
      Quantity(quantity),
      ProductionTimeSeconds(productionTime),
      active(isActive) {}

IndexedItem* FactoryProductionItem_BM::GetIndexedItem() const {
    return Helpers_BM::GetItemByIndex(IndexedItemType, IndexedItemIndex);
}
