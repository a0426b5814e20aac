#pragma once
// What a unit's body is dressed from; the game's own body sets derive from it.

#include "engine/core/Asset.h"

class BodySet : public engine::Asset {};
