#pragma once
// The kind of a weapon, which picks the unit's idle, walk, damage, attack and jump clips.

enum class WEAPON_TYPE { UNKNOWN = 0, DAGGER = 1, SWORD = 2, AXE = 3, BLUNT = 4, STAFF = 5, BOW = 6, ARROW = 7 };
