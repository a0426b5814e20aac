#pragma once
// Something met on the way through a location, with the keys of what is said.

#include <string>
#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"

class Encounter : public IndexedItem {
public:
    std::vector<std::string> DialogSet;  // dialog keys
};
