#pragma once
// A listener of a channel: an ordered list of callbacks bound in scene data. Invoking it
// calls every callback, in the order they were bound, with the channel's payload.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <class... Args> class ResponseList {
public:
    using Callback = std::function<void(Args...)>;

    // An empty callback is not kept: there would be nothing to call.
    void AddListener(Callback callback) {
        if (callback) callbacks_.push_back(std::move(callback));
    }

    // Walks the callbacks bound when the call began, each called from a copy: a callback may
    // bind further callbacks (they run from the next call on) without pulling the list from
    // under the walk.
    void Invoke(Args... args) const {
        const std::size_t count = callbacks_.size();
        for (std::size_t i = 0; i < count && i < callbacks_.size(); ++i) {
            const Callback callback = callbacks_[i];
            callback(args...);
        }
    }

    std::size_t size() const { return callbacks_.size(); }

private:
    std::vector<Callback> callbacks_;
};
