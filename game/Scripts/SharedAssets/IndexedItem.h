#pragma once
// A catalogue item: anything the game counts (currencies, resources, products, potions,
// blueprints, boost cards, artefacts, locations, areas, encounters). Its `Index` is 1-based
// and stable within its kind: the item's progress lives at element `Index` - 1 of its
// progress array, so saved games are bound to it.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"

class Currency;
class GameStats;
class ContentEntry;
class ContentLoader;

class IndexedItem : public engine::Asset {
public:
    // The progress record holds an element for every Index up to the highest of a kind, so
    // content may not number past this.
    static constexpr int MaxIndex = 9999;

    int Index = 1;
    const engine::Sprite* Icon = nullptr;
    std::string IconName;  // the sprite's name in the assets; Icon is resolved from it
    std::string LocalisedKey;
    std::string LocalisedDesc;
    int PriceSaleFixed = 0;      // used instead of the base sale price when above 0
    int PriceSaleAddon = 0;
    int PricePurchaseFixed = 0;  // plain valuables only: used when above 0
    int PricePurchaseAddon = 0;
    int ShopHandlingMultiplier = 1;  // units the shop handles per price unit; never 0
    ::Currency* Currency = nullptr;  // none: the default currency

    // How many the player holds; 0 for kinds that are not held.
    virtual int Holding() const { return 0; }
    // The translation of LocalisedKey when the key is set, else the asset's name.
    virtual std::string LocalisedName() const;
    // The translation of LocalisedDesc when the key is set, else the asset's name.
    virtual std::string LocalisedDescription() const;

    // Reads this kind's keys of a catalogue entry (each kind reads its own, then its base's).
    virtual void LoadContent(ContentEntry& entry, ContentLoader& loader);

    // Points Icon at a picture of its own: the file `path` (relative to the assets folder),
    // a unit square.
    void KeepIcon(std::string path);

protected:
    // Element `Index` - 1 of one of the progress record's arrays, or nullptr when there is no
    // record or the element does not exist.
    int* ProgressEntry(std::vector<int> GameStats::*array) const;
    // The same for a write: a missing element is logged with the operation's name.
    int* ProgressEntryForWrite(std::vector<int> GameStats::*array, const char* operation) const;

private:
    engine::Sprite icon_;  // what KeepIcon points Icon at
};
