#pragma once
// A unit's definition. Hero definitions carry `Index` = their position in the heroes'
// collection + 1. Everything else about a unit joins with heroes and combat.

#include "Scripts/SharedAssets/IndexedItem.h"

class CharacterDefinition : public IndexedItem {};
