#pragma once
// The castle of the castle-defence mode (GAME_MODE::DEFEND_CASTLE). The mode has no other
// behaviour: the castle takes hits and falls without any consequence.

#include "engine/core/Component.h"

class Striker;
class Target;

// The castle's settings: none.
struct CastleParameters {};

class CastleBody : public engine::Component {
public:
    void CastleHit(Striker*, Target*, float) {}
    void CastleDestroyed(Striker*, Target*, float) {}
};
