#pragma once
// A region of the story map that groups locations.

#include "Scripts/SharedAssets/IndexedItem.h"

class Area : public IndexedItem {};
