#pragma once
// The address of an abilities file on the game's web host (a setting of
// assets/config/server.json). The address is only held: no reader fetches it, and the
// abilities keep the numbers of their content.

#include <string>

#include "engine/core/Component.h"

class ServerParametersAbilities : public engine::Component {
public:
    std::string AbilitiesParametersURL = "https://files.brindlemoor.invalid/server/abilities.json";
};
