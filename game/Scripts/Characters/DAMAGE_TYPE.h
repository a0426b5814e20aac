#pragma once
// The kinds of damage a striker deals; armour and shields are chosen by it. Stored and
// compared as these numbers.

enum class DAMAGE_TYPE { UNKNOWN = 0, PHYSICAL = 1, PIERCING = 2, MAGIC = 3 };
