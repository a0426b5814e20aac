#pragma once
// A channel without a payload: "this happened" (a shop closed, all enemies died, a
// tooltip should hide).

#include <memory>
#include <vector>

#include "Scripts/SharedAssets/Events/EventChannel.h"

using GameResponseList = ResponseList<>;

class GameEvent : public EventChannel<> {
public:
    const std::vector<GameResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

// Its wiring entry names the channel `GameEvent` rather than `Event`.
struct GameEventsEntry {
    using Listener = GameResponseList;

    ::GameEvent* GameEvent = nullptr;
    std::vector<std::unique_ptr<Listener>> Listeners;

    Listener& AddListener() { return *Listeners.emplace_back(std::make_unique<Listener>()); }
};
