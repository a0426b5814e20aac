#pragma once
// The ability configuration.

#include "engine/core/Asset.h"

class ResourceRequirements;

class Config_abilities : public engine::Asset {
public:
    ResourceRequirements* UpgradeRequirements = nullptr;  // what an ability upgrade costs
};
