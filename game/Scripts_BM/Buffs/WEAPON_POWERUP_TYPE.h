#pragma once
// The kind of a weapon power-up drawn on the body.

enum class WEAPON_POWERUP_TYPE { FIRE = 0, ICE = 1, POISON = 2 };
