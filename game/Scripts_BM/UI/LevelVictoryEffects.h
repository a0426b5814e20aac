#pragma once
// Seam for the level-result titles (victory, quest, defeat), which join with the menus. The
// level loop initialises them at start-up and shows the result when a level is decided;
// until the titles land this shows nothing.

#include "engine/core/Component.h"

class LevelVictoryEffects : public engine::Component {
public:
    virtual void Initialize() {}
    // `victory` false: the defeat title; true: the quest or the victory title by game mode.
    virtual void Show(bool victory) { (void)victory; }
};
