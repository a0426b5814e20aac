#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    // Never destroyed: a canvas may outlive the ends of static objects.
    static auto* all = new std::vector<Canvas*>;
    return *all;
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::Canvas(const Canvas& other)
    : Component(other), worldCamera(other.worldCamera), sortingOrder(other.sortingOrder) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    auto& all = Registry();
    // Swapped with the last: the order of the registry means nothing.
    if (auto it = std::find(all.begin(), all.end(), this); it != all.end()) {
        *it = all.back();
        all.pop_back();
    }
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

}  // namespace engine
