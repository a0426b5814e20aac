#pragma once
// An airship type. Per-airship arrays of the progress record follow the order of the
// airships collection. Levels, vessels and the menus join with the game flow.

#include "Scripts/SharedAssets/IndexedItem.h"

class Airship_BM : public IndexedItem {};
