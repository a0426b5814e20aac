#pragma once
// The look of the closing chest of an area's locations: the closed chest and its two open
// halves. The world names one per area.

#include "Scripts/SharedAssets/ChestDefinition.h"
#include "engine/render/Sprite.h"

class ChestDefinition_BM : public ChestDefinition {
public:
    const engine::Sprite* ChestClosed = nullptr;
    const engine::Sprite* ChestOpenBottom = nullptr;
    const engine::Sprite* ChestOpenUpper = nullptr;

    // The pictures the three point at, read from the world's chest looks.
    engine::Sprite closedPicture;
    engine::Sprite openBottomPicture;
    engine::Sprite openUpperPicture;
};
