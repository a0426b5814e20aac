#pragma once
// The base of a unit's animation driver.

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"

class CharacterAnimation : public AbstractCharacterScript {};
