#pragma once
// Holds the address of the abilities file on the game's web host; nothing fetches it yet.

#include <string>

#include "engine/core/Component.h"

class ServerParametersAbilities : public engine::Component {
public:
    std::string AbilitiesParametersURL = "https://files.brindlemoor.invalid/server/abilities.json";
};
