#pragma once
// The production list of one factory (its queue, or its finished entries waiting in
// storage). A list with a key stores its active entries as four int arrays under
// "<prefix>_<factory Index>"; a list without a key (scratch and display lists) is never
// stored.

#include <string>
#include <vector>

#include "Scripts_BM/Factories/FactoryProductionItem_BM.h"

class Factory_BM;

class FactoryItemsList_BM {
public:
    std::vector<FactoryProductionItem_BM> FactoryItems;
    int factoryIndex = 0;  // the owning factory's Index; 0 for a list without a factory
    std::string PrefsKey;  // empty: the list is not stored

    // Binds the list to the factory (keeps its Index, or 0 without one); holds no entries.
    explicit FactoryItemsList_BM(const Factory_BM* factory);

    // Builds the list: with a non-empty prefix its key becomes "<prefix>_<factoryIndex>" and
    // the stored rows are read back as active entries. `initialCount` is a capacity hint.
    void Initialize(int initialCount, const std::string& prefsKey);

    // Writes the active entries, in list order, as the arrays <key>_Collection, <key>_Items,
    // <key>_Quantities and <key>_Times; flushes the store when `withSave` is set. A list
    // without a key writes nothing.
    void Save(bool withSave) const;
};
