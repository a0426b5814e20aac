#pragma once
// A catalogue item the player can hold, receive and spend. The kinds keep their counts and
// levels in the progress record, never in the asset, so no copy can go stale.

#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"

class IntEvent;
class CollectibleEvent;

class Valuable : public IndexedItem {
public:
    std::vector<::ResourceRequirements> ResourceRequirements;  // the cost of producing one unit
    IntEvent* OnReceived = nullptr;                             // raised with every received quantity
    CollectibleEvent* CollectMeEvent = nullptr;                 // the collectors inside a level
    CollectibleEvent* CancelCollectEvent = nullptr;
    float DropScaleCoef = 1.0f;  // sprite size when the item drops in a level

    virtual int Level() const { return 0; }
    virtual void SetLevel(int) {}
    virtual void SaveLevel() {}
    // Changes the holding by `quantity` (negative: a debit) and stores it; this base only
    // raises OnReceived. Callers make sure a debit leaves the count at 0 or above.
    virtual void Receive(int quantity);

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;
};
