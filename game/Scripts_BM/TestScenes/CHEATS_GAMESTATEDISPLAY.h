#pragma once
// A developer scene's game-state line: it holds the text and does nothing with it.

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class CHEATS_GAMESTATEDISPLAY : public engine::Component {
public:
    engine::Text* GameStatText = nullptr;
};
