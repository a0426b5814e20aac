#pragma once
// Whether a striker deals contacts: only an ACTIVE striker has its shapes switched on.

enum class STRIKER_STATE { OFF = 0, INACTIVE = 1, ACTIVE = 2 };
