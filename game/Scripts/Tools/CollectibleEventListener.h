#pragma once
// Listens to several collectible channels while enabled, each with its own Response.

#include <deque>

#include "Scripts/SharedAssets/Events/CollectibleEvent.h"
#include "engine/core/Component.h"

struct CollectibleEventListenerEntry {
    ::CollectibleEvent* CollectibleEvent = nullptr;
    CollectibleResponseList Response;
};

class CollectibleEventListener : public engine::Component {
public:
    // A deque: adding entries never moves the ones whose Response is registered.
    std::deque<CollectibleEventListenerEntry> Entries;

    // Registers each entry's Response on its channel, in entry order.
    void OnEnable() override;
    // Unregisters them, in the same order.
    void OnDisable() override;
};
