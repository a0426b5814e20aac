/*
 * A data asset without logic that points to assets used for factories.
 */
#pragma once
// The game's factory configuration.

#include "engine/core/Asset.h"

class IndexedItemCollection;
class FactoryTimeBoosterEvent;
class Blueprint;
class ResourceValuable_BM;
class ResourceRequirements;

class Config_factories_BM : public engine::Asset {
public:
    // Like the other pointers here it starts null, and the class neither creates nor deletes what
    // it points to.
    IndexedItemCollection* PerksCollection = nullptr;
    FactoryTimeBoosterEvent* ShowTimeBoosterEvent = nullptr;
    Blueprint* BlueprintPotionsRequired = nullptr;
    Blueprint* BlueprintAbilitiesRequired = nullptr;
    ResourceValuable_BM* CommonPlasticResource = nullptr;
    ResourceRequirements* HeroStatRequiredResource = nullptr;
};
