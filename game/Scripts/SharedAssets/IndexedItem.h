#pragma once
// A catalogue item with a 1-based, stable `Index` (saved progress is bound to it) and a
// localised name.

#include <string>

#include "engine/core/Asset.h"

class IndexedItem : public engine::Asset {
public:
    int Index = 0;
    std::string LocalisedKey;

    // The translation of LocalisedKey when there is one, else the asset's name.
    virtual std::string LocalisedName() const;
};
