/*
 * Fills the fields common to catalogue items from a content entry, resolves their display texts
 * and finds their element in the global progress record. Loading sets Index, which the progress
 * lookups turn into an array position on each call.
 */
#include "Scripts/SharedAssets/IndexedItem.h"

#include <string>
#include <utility>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Log.h"

std::string IndexedItem::LocalisedName() const {
    return LocalisedKey.empty() ? name() : LocalizationManager::Localize(LocalisedKey);
}

std::string IndexedItem::LocalisedDescription() const {
    return LocalisedDesc.empty() ? name() : LocalizationManager::Localize(LocalisedDesc);
}

void IndexedItem::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    Index = entry.RequiredInt("Index", 1, ContentEntry::MaxIndex);
    IconName = entry.String("Icon");
    LocalisedKey = entry.String("LocalisedKey");
    LocalisedDesc = entry.String("LocalisedDesc");
    PriceSaleFixed = entry.Int("PriceSaleFixed", PriceSaleFixed, 0);
    PriceSaleAddon = entry.Int("PriceSaleAddon", PriceSaleAddon);
    PricePurchaseFixed = entry.Int("PricePurchaseFixed", PricePurchaseFixed, 0);
    PricePurchaseAddon = entry.Int("PricePurchaseAddon", PricePurchaseAddon);
    // The shop divides by it.
    ShopHandlingMultiplier = entry.Int("ShopHandlingMultiplier", ShopHandlingMultiplier, 1);
    loader.Refer(entry, "Currency", &Currency, "currency");
}

// Icon then points into this very object, so it is valid only while the item lives; a second call
// changes the picture in place.
void IndexedItem::KeepIcon(std::string path) {
    icon_.size = {1, 1};
    icon_.path = std::move(path);
    Icon = &icon_;
}

// With three values, Index 3 yields values[2], while Index 0 or 4 yields nullptr. The pointer goes
// into the vector itself, so use it before anything resizes that array.
int* IndexedItem::ProgressEntry(std::vector<int> GameStats::*array) const {
    if (!Globals::GameStats || Index < 1) return nullptr;
    std::vector<int>& values = Globals::GameStats->*array;
    if (static_cast<std::size_t>(Index) > values.size()) return nullptr;
    return &values[static_cast<std::size_t>(Index) - 1];
}

// Logging does not replace the caller's null check: nullptr is still returned, also when there is
// no progress record at all.
int* IndexedItem::ProgressEntryForWrite(std::vector<int> GameStats::*array, const char* operation) const {
    int* entry = ProgressEntry(array);
    if (!entry)
        engine::Log::Error(std::string(operation) + " of '" + name() + "': Index " + std::to_string(Index) +
                           " has no element in the progress record; nothing is stored");
    return entry;
}
