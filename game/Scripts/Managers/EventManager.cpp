/*
 * Unpacks the tuple of entry arrays with a comma fold, which runs left to right, so the wiring
 * order is the tuple's.
 */
#include "Scripts/Managers/EventManager.h"

namespace {

// The field name is picked at compile time, per entry type.
template <class Entry> auto* ChannelOf(const Entry& entry) {
    if constexpr (requires { entry.GameEvent; })
        return entry.GameEvent;
    else
        return entry.Event;
}

template <class Entry> void Wire(std::vector<Entry>& entries) {
    for (Entry& entry : entries) {
        auto* channel = ChannelOf(entry);
        if (!channel) continue;
        channel->Initialize();
        for (auto& listener : entry.Listeners) channel->RegisterListener(listener.get());
    }
}

}  // namespace

void EventManager::Initialize() {
    std::apply([](auto&... arrays) { (Wire(arrays), ...); }, AllEntries());
}
