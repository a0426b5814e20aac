#pragma once
// A set of dialog keys that scene data may hand to a dialog.

#include <string>
#include <vector>

#include "engine/core/Asset.h"

class DialogSet_BM : public engine::Asset {
public:
    std::vector<std::string> DialogKeys;
};
