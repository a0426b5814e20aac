#pragma once
// What the platform tells the game between frames: the app gaining or losing focus, and the
// back key going down. The window backend calls Notify; headless never does. Listeners are
// kept by id so that a component can leave the list when it goes.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class NoticeList {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        const int id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void Remove(int id) { std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; }); }
    // Walks a copy: a listener may add or remove listeners while the notice runs.
    void Notify(Args... args) const {
        const auto listeners = listeners_;
        for (const auto& entry : listeners)
            if (entry.second) entry.second(args...);
    }
    std::size_t size() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

struct AppNotices {
    // true: the app came to the front; false: it lost the focus.
    static NoticeList<bool>& Focus() {
        static NoticeList<bool> list;
        return list;
    }
    // The back key (Escape) went down.
    static NoticeList<>& BackKey() {
        static NoticeList<> list;
        return list;
    }
    static void ResetForTests() {
        Focus().Clear();
        BackKey().Clear();
    }
};

}  // namespace engine
