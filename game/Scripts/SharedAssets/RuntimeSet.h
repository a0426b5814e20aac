#pragma once
// A shared list of live objects of one kind that several components read and fill (the
// active heroes, the collectibles waiting for a collector). Members are added once, removed
// by their first occurrence, and the list is emptied when the asset is loaded, so a run
// never starts with members of an earlier one. Concrete sets fix the element type.

#include <algorithm>
#include <vector>

#include "engine/core/Asset.h"

template <class T> class RuntimeSet : public engine::Asset {
public:
    // Read and indexed directly by its users.
    std::vector<T> Collection;

    // Appends the item unless it is already a member.
    virtual void Add(const T& item) {
        if (std::find(Collection.begin(), Collection.end(), item) == Collection.end()) Collection.push_back(item);
    }
    // Removes the item's first occurrence; an absent item is ignored.
    virtual void Remove(const T& item) {
        auto it = std::find(Collection.begin(), Collection.end(), item);
        if (it != Collection.end()) Collection.erase(it);
    }
    virtual void Clear() { Collection.clear(); }

    void OnEnable() override {
        if (!Collection.empty()) Clear();
    }

protected:
    RuntimeSet() { Collection.reserve(50); }
};
