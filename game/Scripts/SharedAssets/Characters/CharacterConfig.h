#pragma once
// The framework's base of a unit's movement and behaviour configuration.

#include "engine/core/Asset.h"

class CharacterConfig : public engine::Asset {};
