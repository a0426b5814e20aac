#pragma once
// The look of a chest; the game's own chest definition adds its pictures.

#include "engine/core/Asset.h"

class ChestDefinition : public engine::Asset {};
