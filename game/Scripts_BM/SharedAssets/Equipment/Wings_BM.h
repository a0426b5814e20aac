#pragma once
// A pair of wings: drawn on the cape, never saved, found or sold (their level stays 0).

#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"

class Wings_BM : public EquipmentDefinition_BM {};
