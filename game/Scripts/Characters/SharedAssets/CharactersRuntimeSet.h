#pragma once
// A live list of units (the active heroes, the active enemies), in the order they were added.

#include "Scripts/Characters/Definition/CharacterControl.h"
#include "Scripts/SharedAssets/RuntimeSet.h"

class CharactersRuntimeSet : public RuntimeSet<CharacterControl*> {};
