#pragma once
// The framework's catalogue collections: hero definitions, location chains, valuables and
// the heroes' equipment.

#include <vector>

#include "engine/core/Asset.h"

class CharacterDefsCollection;
class IndexedItemCollection;

class Config_collections : public engine::Asset {
public:
    CharacterDefsCollection* PlayersDefsCollection = nullptr;
    std::vector<IndexedItemCollection*> LocationsCollections;  // element 0 is the main story
    IndexedItemCollection* AreasCollection = nullptr;           // unread
    IndexedItemCollection* CurrenciesCollection = nullptr;
    IndexedItemCollection* ResourceValuablesCollection = nullptr;
    IndexedItemCollection* ProductValuablesCollection = nullptr;
    IndexedItemCollection* PotionValuablesCollection = nullptr;
    IndexedItemCollection* NPIItemsCollection = nullptr;
    IndexedItemCollection* BlueprintsCollection = nullptr;
    IndexedItemCollection* ArtefactsCollection = nullptr;
    IndexedItemCollection* WeaponsCollectionPlayers = nullptr;
    IndexedItemCollection* ArmorsCollectionPlayers = nullptr;
    IndexedItemCollection* ShieldsCollectionPlayers = nullptr;
    IndexedItemCollection* HelmetsCollectionPlayers = nullptr;
    IndexedItemCollection* ArrowsCollectionPlayers = nullptr;

    // The catalogue's item lists (currencies, resources, products, potions, other items,
    // blueprints, artefacts), any of them possibly unset.
    std::vector<const IndexedItemCollection*> CatalogueLists() const {
        return {CurrenciesCollection, ResourceValuablesCollection, ProductValuablesCollection,
                PotionValuablesCollection, NPIItemsCollection, BlueprintsCollection, ArtefactsCollection};
    }
    // The players' equipment lists (weapons, armours, shields, helmets, arrows).
    std::vector<const IndexedItemCollection*> PlayersEquipmentLists() const {
        return {WeaponsCollectionPlayers, ArmorsCollectionPlayers, ShieldsCollectionPlayers, HelmetsCollectionPlayers,
                ArrowsCollectionPlayers};
    }
};
