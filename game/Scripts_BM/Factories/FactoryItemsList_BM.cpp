#include "Scripts_BM/Factories/FactoryItemsList_BM.h"

#include <algorithm>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "engine/core/Log.h"

namespace {
// More rows than any factory queue or storage could hold: a stored length above it is not
// believed.
constexpr int kMaxStoredRows = 10000;

std::string ArrayKey(const std::string& listKey, const char* suffix) { return listKey + suffix; }
}  // namespace

FactoryItemsList_BM::FactoryItemsList_BM(const Factory_BM* factory) : factoryIndex(factory ? factory->Index : 0) {}

void FactoryItemsList_BM::Initialize(int initialCount, const std::string& prefsKey) {
    FactoryItems.clear();
    FactoryItems.reserve(static_cast<std::size_t>(std::clamp(initialCount, 0, kMaxStoredRows)));
    PrefsKey.clear();
    if (prefsKey.empty()) return;
    PrefsKey = prefsKey + "_" + std::to_string(factoryIndex);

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
    for (std::size_t i = 0; i < count; ++i) {
        FactoryProductionItem_BM entry;
        entry.active = true;
        entry.CollectionIndex = collections[i];
        entry.ProductionItemIndex = items[i];
        entry.IndexedItemIndex = items[i];
        entry.Quantity = quantities[i];
        entry.ProductionTimeSeconds = times[i];
        FactoryItems.push_back(entry);
    }
}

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
    if (withSave) LoadSaveTools::SavePrefs();
}
