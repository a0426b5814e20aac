#pragma once
// The production list of one factory (its queue, or its finished entries waiting in
// storage). A list with a key stores its active entries as four int arrays under
// "<prefix>_<factory Index>"; a list without a key (scratch and display lists) is never
// stored.

#include <string>
#include <vector>

#include "Scripts_BM/Factories/FactoryProductionItem_BM.h"

class Factory_BM;
class IndexedItem;

class FactoryItemsList_BM {
public:
    std::vector<FactoryProductionItem_BM> FactoryItems;
    int factoryIndex = 0;  // the owning factory's Index; 0 for a list without a factory
    std::string PrefsKey;  // empty: the list is not stored

    // Binds the list to the factory (keeps its Index, or 0 without one); holds no entries.
    explicit FactoryItemsList_BM(const Factory_BM* factory);

    // Builds the list: with a non-empty prefix its key becomes "<prefix>_<factoryIndex>" and
    // the stored rows are read back as active entries. A row is kept only when the owning
    // factory's products table lists its product in its collection (the table gives the
    // item); any other row is dropped with a log line. `initialCount` is a capacity hint.
    void Initialize(int initialCount, const std::string& prefsKey);

    // The first inactive entry takes the values; without one the list grows by one.
    void AddItem(bool active, const IndexedItem* item, int collectionIndex, int productionIndex, int quantity,
                 int productionTime);
    // AddItem with the values of `entry` (its item's type code and Index as they are).
    void AddEntry(const FactoryProductionItem_BM& entry);
    // Merges into the first active entry of the same product and collection (quantities and
    // times add up); otherwise appends a new active entry with the item's values.
    void AddItemGroupped(const FactoryProductionItem_BM& item);
    // Every entry becomes inactive; the entries stay for reuse.
    void Reset();
    int GetActiveItemsCount() const;
    int GetActiveItemsQuantity() const;

    // Writes the active entries, in list order, as the arrays <key>_Collection, <key>_Items,
    // <key>_Quantities and <key>_Times; flushes the store when `withSave` is set. A list
    // without a key writes nothing.
    void Save(bool withSave) const;
};
