#pragma once
// The collecting side of a piece of loot: it asks to be collected, is taken by a collector
// and reports when it has arrived. The framework's own bodies only keep what they are given;
// the game's loot specialises them.

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"

class Collector;

class Collectible : public engine::Component {
public:
    ProcessedIndexedItem* processedItem = nullptr;  // the item record it brings in
    GeneralCallback startedCallback;
    GeneralCallback finishedCallback;

    ProcessedIndexedItem* ProcessedItem() const { return processedItem; }

    virtual void InitForCollecting(ProcessedIndexedItem* item, GeneralCallback started, GeneralCallback finished) {
        processedItem = item;
        startedCallback = std::move(started);
        finishedCallback = std::move(finished);
    }
    virtual void CancelCollecting() {}
    virtual void Collect(Collector* /*collector*/) {}
    virtual void CollectingFinished() {}
};
