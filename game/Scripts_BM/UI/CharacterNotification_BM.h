#pragma once
// The badge over a hero that tells the player something is waiting for them. It keeps
// whether it is shown and in which grade colour, and shows or hides the badge it is given.
// Which grade it shows is decided by the badges' manager from the hero's tools.

#include "Scripts/UI/Notification.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CharacterNotification_BM : public engine::Component {
public:
    ::Notification* Badge = nullptr;  // optional
    bool Shown = false;
    engine::Color Colour{1, 1, 1, 1};
    int Initialized = 0;  // how often the badge was set up

    void Initialize() {
        ++Initialized;
        if (Badge) Badge->Initialize();
    }
    void Show(engine::Color colour) {
        Shown = true;
        Colour = colour;
        if (Badge) Badge->Show(colour);
    }
    void Hide(bool immediately) {
        Shown = false;
        if (Badge) Badge->Hide(immediately);
    }
};
