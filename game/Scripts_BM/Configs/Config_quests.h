/*
 * A data asset without logic that holds side-quest settings.
 */
#pragma once
// The side-quest configuration.

#include <vector>

#include "engine/core/Asset.h"

class Location_BM;

class Config_quests : public engine::Asset {
public:
    int RefreshTimeSeconds = 600;
    Location_BM* Location_gold = nullptr;
    Location_BM* Location_gems = nullptr;
    Location_BM* Location_scroll_of_knowledge = nullptr;
    // Empty by default, so check its size before indexing it.
    std::vector<int> QuestTypesWeights;
};
