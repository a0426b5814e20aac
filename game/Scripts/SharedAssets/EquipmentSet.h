#pragma once
// The items a unit may be given, as a shared asset; the game's kind lists them slot by slot.

#include "engine/core/Asset.h"

class EquipmentSet : public engine::Asset {};
