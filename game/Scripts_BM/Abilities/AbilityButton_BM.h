#pragma once
// The button that fires the ability of one hero or of the airship in a level.
// Seam: only what the in-level menu drives: it remembers its hero and airship and whether
// it is out. The ability's picture, charge and firing come with the abilities.

#include "engine/core/Component.h"

class Character_BM;
class Airship_BM;

class AbilityButton_BM : public engine::Component {
public:
    Character_BM* Hero = nullptr;
    Airship_BM* Airship = nullptr;
    bool shown = false;

    void Initialize() { shown = false; }
    void NewGameInit(Character_BM* _hero, Airship_BM* _airship) {
        Hero = _hero;
        Airship = _airship;
    }
    void Show() { shown = true; }
    void Hide() { shown = false; }
};
