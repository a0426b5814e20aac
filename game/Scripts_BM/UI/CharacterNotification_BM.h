#pragma once
// The badge over a hero that tells the player something is waiting for them.
// Seam: records whether it is shown and in which grade colour; the badge's look and its
// animations come with the menus.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CharacterNotification_BM : public engine::Component {
public:
    bool Shown = false;
    engine::Color Colour{1, 1, 1, 1};
    int Initialized = 0;  // how often the badge was set up

    void Initialize() { ++Initialized; }
    void Show(engine::Color colour) {
        Shown = true;
        Colour = colour;
    }
    void Hide(bool immediately) {
        (void)immediately;
        Shown = false;
    }
};
