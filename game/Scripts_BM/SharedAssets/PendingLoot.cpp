/*
 * Keeps a won level's loot in the preferences store as JSON text until it has been credited. Hold
 * writes the record and sets heldInStore; while that flag is set, Rewrite replaces the record and
 * Release removes it. CreditLeftOver works without the statistics: it reads whatever record the
 * store still has, raises one reward event for each item it can find and then deletes the record.
 * Items are stored by asset name, so the record can be read back only through the asset registry.
 */
#include "Scripts_BM/SharedAssets/PendingLoot.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace {

// Replaces the whole record with the current list instead of appending, so repeated calls cannot
// count an entry twice.
void WriteRecord(const InGameStatistics_BM& statistics) {
    LoadSaveTools::SaveString(PendingLoot::kKey, PendingLoot::Encode(statistics.CollectedValuables));
    LoadSaveTools::SavePrefs();
}

}  // namespace

std::string PendingLoot::Encode(const std::vector<ProcessedIndexedItem>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const ProcessedIndexedItem& entry : entries) {
        // Only a quantity of exactly 0 is left out; a negative one is written and read back as it
        // is.
        if (!entry.IndexedItem || entry.Quantity == 0) continue;
        list.push_back({{"item", entry.IndexedItem->name()}, {"quantity", entry.Quantity}});
    }
    return list.dump();
}

std::vector<PendingLoot::Entry> PendingLoot::Decode(const std::string& text, bool& ok) {
    ok = false;
    std::vector<Entry> entries;
    // With exceptions switched off, malformed text yields a discarded value, which is not an array
    // and so leaves by the next test with ok still false.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return entries;
    for (const nlohmann::json& element : list) {
        // One bad element rejects the whole list, so a damaged record is never credited in part.
        if (!element.is_object()) return {};
        const auto item = element.find("item");
        const auto quantity = element.find("quantity");
        if (item == element.end() || !item->is_string() || quantity == element.end() ||
            !quantity->is_number_integer())
            return {};
        // Read in the wider type first so that the range can be tested before narrowing:
        // 3000000000 is rejected instead of wrapping to a negative int.
        const auto number = quantity->get<long long>();
        if (number < INT_MIN || number > INT_MAX) return {};
        entries.push_back({item->get<std::string>(), static_cast<int>(number)});
    }
    ok = true;
    return entries;
}

void PendingLoot::Hold(InGameStatistics_BM& statistics) {
    statistics.heldInStore = true;
    WriteRecord(statistics);
}

void PendingLoot::Rewrite(const InGameStatistics_BM& statistics) {
    if (statistics.heldInStore) WriteRecord(statistics);
}

void PendingLoot::Release(InGameStatistics_BM& statistics) {
    // Without a held record nothing is deleted or flushed, so a second call has no effect.
    if (!statistics.heldInStore) return;
    statistics.heldInStore = false;
    if (engine::Preferences* store = LoadSaveTools::Store()) store->DeleteKey(kKey);
    LoadSaveTools::SavePrefs();
}

int PendingLoot::CreditLeftOver() {
    engine::Preferences* store = LoadSaveTools::Store();
    if (!store || !store->HasKey(kKey)) return 0;
    bool ok = false;
    const std::string text = store->GetString(kKey);
    const std::vector<Entry> entries = Decode(text, ok);
    ProcessedIndexedItemEvent* channel = Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
    if (!ok) {
        // Kept as it is: a later game that can read it still credits it.
        engine::Log::Error("The loot of the last level, left in the store, cannot be read and is not credited: " +
                           text);
        return 0;
    }
    // Tested before the loop and the deletion, so a missing channel costs no loot: the record
    // waits for a later start.
    if (!channel) {
        engine::Log::Error("No item-reward channel: the loot of the last level stays in the store");
        return 0;
    }
    int credited = 0;
    for (const Entry& entry : entries) {
        auto* item = engine::AssetRegistry::Instance().Find<IndexedItem>(entry.item);
        if (!item) {
            engine::Log::Warning("The loot of the last level names '" + entry.item +
                                 "', which the catalogue does not have; it is dropped");
            continue;
        }
        // The credit lives on the stack for this one pass, so a listener must copy what it needs
        // and not keep the pointer.
        ProcessedIndexedItem credit(item, entry.quantity);
        channel->Raise(&credit, 1, false);
        ++credited;
    }
    // Deleted only after every entry has been raised, and also when none could be credited;
    // otherwise the next start would go through the same record again.
    store->DeleteKey(kKey);
    LoadSaveTools::SavePrefs();
    engine::Log::Info("The loot of the last level, whose window never closed, is credited now (" +
                      std::to_string(credited) + " entries)");
    return credited;
}
