#pragma once
// The equipment slots as the hero window and the badge name them.

enum class EQUIPMENT_CATEGORIES { NONE = 0, WEAPON = 1, ARMOR = 2, SHIELD = 3, HELMET = 4, ARROW = 5, WINGS = 6 };
