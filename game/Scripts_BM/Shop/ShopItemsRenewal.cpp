/*
 * Replaces the shop's stored offers with a newly drawn set. The renewal frees every slot, has
 * RewardGenerator draw a bundle, and places each accepted entry as a purchase offer in a free
 * slot, with a price and perhaps a discount. The slots live in the progress record, which is saved
 * once at the end. The draw overwrites the generator's shared list, so the previous bundle is gone
 * afterwards.
 */
#include "Scripts_BM/Shop/ShopItemsRenewal.h"

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Shop/RewardGenerator.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
int Draw(int min, int max) { return engine::Random::Global().Range(min, max); }
}  // namespace

// Returns a percentage, or -1 for a type that is not to be offered at all. The item is read
// without a null check, which holds for entries from Bundle because it drops empty ones.
int ShopItemsRenewal::DiscountProbabilityFor(const IndexedItem* item, int itemType) {
    switch (itemType) {
    case 0: return -1;
    case 1: {
        const Config_factories_BM* factories = Globals_BM::Config_factories_BM;
        // Common plastic is recognised by index, not by pointer, and gets its own chance.
        const bool common = factories && factories->CommonPlasticResource &&
                            item->Index == factories->CommonPlasticResource->Index;
        return common ? GlobalParameters::PlasticCommonShopDiscountProbability
                      : GlobalParameters::ShopDiscountProbabilityResources;
    }
    case 2: return GlobalParameters::ShopDiscountProbabilityPotions;
    case 3: return GlobalParameters::ShopDiscountProbabilityBlueprints;
    // Every draw from 0 to 99 is below 100, so other types always go on to the discount draw.
    default: return 100;
    }
}

void ShopItemsRenewal::RenewItemsInShop() {
    GameStats* stats = Globals::GameStats;
    if (!stats) {
        engine::Log::Error("The shop renewal ran before the progress record was loaded; no offers");
        return;
    }
    // Inactive is what AddItem takes as free, so clearing all slots first gives the new bundle the
    // whole shop, and offers nobody took disappear.
    for (ItemsOfferedInShop& slot : stats->ItemsOfferedInShop) slot.Active = false;

    // Upper ends are excluded: resources come in 1 to 3 pieces, potions in 1 or 2, and the last
    // currency in 8 to 15.
    RewardGenerator::GenerateReward(Draw(Globals::MinItemsInShopResources, Globals::MaxItemsInShopResources), 1, 4,
                                    GlobalParameters::ShopProbabilityPotions, 1, 3, 0, 0, 0, 0, 8, 16);
    // The bundle is copied: placing offers draws from the generator's random numbers only.
    for (const ProcessedIndexedItem& entry : RewardGenerator::Bundle()) {
        const int itemType = Helpers_BM::GetItemType(entry.IndexedItem);
        const int probability = DiscountProbabilityFor(entry.IndexedItem, itemType);
        if (probability < 0) continue;
        AddItem(entry.IndexedItem, false, itemType, entry.Quantity, probability);
    }
    stats->SaveItemsOfferedInShop(true);
}

void ShopItemsRenewal::AddItem(IndexedItem* _indexedItem, bool _selling, int _itemType, int _quantity,
                               int _discountProbability) {
    GameStats* stats = Globals::GameStats;
    if (!stats || !_indexedItem || stats->ItemsOfferedInShop.empty()) return;
    auto& slots = stats->ItemsOfferedInShop;
    const int count = static_cast<int>(slots.size());
    // Probing starts at a random slot and wraps round, which scatters the offers. With 6 slots and
    // a start at 4 the order is 4, 5, 0, 1, 2, 3, so each slot is tested at most once.
    int s = Draw(0, count - 1);
    ItemsOfferedInShop* free = nullptr;
    for (int probe = 0; probe < count && !free; ++probe, s = (s + 1) % count)
        if (!slots[s].Active) free = &slots[s];
    // With every slot taken the entry is dropped and the existing offers stay as they are.
    if (!free) return;

    const Config_basic* basic = Globals::Config_basic;
    const Calculations* prices = basic ? basic->Calculations : nullptr;
    const int unitPrice =
        prices ? (_selling ? prices->ItemSalePrice(*_indexedItem) : prices->ItemPurchasePrice(*_indexedItem)) : 0;
    int discount = 0;
    // The first draw decides whether there is a discount, the second how large it is. The second
    // is made only when the first succeeds, so the number of random draws per offer varies.
    if (Draw(0, 100) < _discountProbability) discount = DiscountForDraw(Draw(0, 100));
    // Type and index are stored rather than the pointer; the shop dialog uses the pair to find the
    // item again.
    free->AddItem(_itemType, _selling, _indexedItem->Index, _quantity, unitPrice, discount);
}
