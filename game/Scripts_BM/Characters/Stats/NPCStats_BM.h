#pragma once
// The visiting character's stats: every base answer.

#include "Scripts/Characters/Stats/CharacterStats.h"

class NPCStats_BM : public CharacterStats {};
