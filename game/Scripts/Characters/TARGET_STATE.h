#pragma once
// Whether a target can be hit: only an ACTIVE target has its shapes switched on.

enum class TARGET_STATE { OFF = 0, INACTIVE = 1, ACTIVE = 2 };
