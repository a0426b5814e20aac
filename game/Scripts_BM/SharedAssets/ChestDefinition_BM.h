#pragma once
// The look of the closing chest of an area's locations. Its pictures join with the chest
// itself; the world names one per area.

#include "Scripts/SharedAssets/ChestDefinition.h"

class ChestDefinition_BM : public ChestDefinition {};
