#pragma once
// Turns a freshly drawn reward bundle into the shop's purchase offers: each offer takes a
// free slot from a random start, is priced at the item's purchase price and may carry a
// discount of 20, 35 or 50 percent. Every renewal replaces all offers and stores them.

#include "engine/core/Component.h"

class IndexedItem;

class ShopItemsRenewal : public engine::Component {
public:
    // Clears every slot, draws a bundle, offers each of its entries and saves every slot with
    // one flush.
    void RenewItemsInShop();
    // Places one offer in a free slot (dropped silently when all are taken).
    void AddItem(IndexedItem* _indexedItem, bool _selling, int _itemType, int _quantity, int _discountProbability);

    // The discount for a draw r of 0 to 99: up to 60 gives 20, up to 90 gives 35, else 50.
    static int DiscountForDraw(int r) { return r <= 60 ? 20 : (r <= 90 ? 35 : 50); }
    // The chance of a discount for an item of that code (-1: the item is not offered).
    static int DiscountProbabilityFor(const IndexedItem* item, int itemType);
};
