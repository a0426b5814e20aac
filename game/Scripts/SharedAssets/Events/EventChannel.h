#pragma once
// The mechanics every event channel shares. A channel is a shared asset holding the
// listeners registered on it; raising it calls them, the last registered first.
//
// ListenerChannel<Listener> keeps the list and walks it; EventChannel<Args...> is the
// common case whose listeners are ResponseList<Args...> and whose Raise takes the payload.
// Each named kind derives from one of them, names its list (`ResponseListeners` or
// `Listeners`) and, when it has one, adds `Initialize`.
//
// A raise may be reentered and its listeners may register or unregister anyone, the
// channel's own list included. The raise walks a copy of the list taken when it starts,
// from the end, and calls an entry only if it is still registered at its turn: every
// listener is called at most once per raise, one registered meanwhile waits for the next
// raise, one removed before its turn is skipped.

#include <algorithm>
#include <memory>
#include <vector>

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "engine/core/Asset.h"

template <class Listener> class ListenerChannel : public engine::Asset {
public:
    using ListenerType = Listener;

    // Appends the listener unless that very listener is already registered.
    void RegisterListener(Listener* listener) {
        if (listener && !IsRegistered(listener)) listeners_.push_back(listener);
    }

    // Removes the listener; one that is not registered is ignored.
    void UnregisterListener(Listener* listener) {
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it != listeners_.end()) listeners_.erase(it);
    }

    bool IsRegistered(const Listener* listener) const {
        return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
    }

protected:
    const std::vector<Listener*>& listeners() const { return listeners_; }
    void ClearListeners() { listeners_.clear(); }

    // Calls `notify(listener)` for each registered listener, the last registered first.
    template <class Notify> void RaiseWith(Notify&& notify) {
        const std::vector<Listener*> snapshot = listeners_;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            if (IsRegistered(*it)) notify(**it);
    }

private:
    std::vector<Listener*> listeners_;
};

template <class... Args> class EventChannel : public ListenerChannel<ResponseList<Args...>> {
public:
    void Raise(Args... args) {
        this->RaiseWith([&](const ResponseList<Args...>& listener) { listener.Invoke(args...); });
    }
};

// A wiring entry of the event manager: a channel and the listeners the scene registers on
// it. The entry owns its listeners; each sits in its own allocation so that registered
// ones keep their address while more are added or the entry itself moves.
template <class Channel> struct EventsEntry {
    using Listener = typename Channel::ListenerType;

    Channel* Event = nullptr;
    std::vector<std::unique_ptr<Listener>> Listeners;

    // A new, empty listener at the end, for the scene builder to bind its callbacks.
    Listener& AddListener() { return *Listeners.emplace_back(std::make_unique<Listener>()); }
};
