#pragma once
// A marker component of the scene data; it has no settings and does nothing.

#include "engine/core/Component.h"

class ReplenishPotion : public engine::Component {};
