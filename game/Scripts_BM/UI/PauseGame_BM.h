#pragma once
// The pause dialog of a level: a window with a sounds switch and a music switch. Switching
// either changes the volume at once through the audio manager and saves it, so the choice
// outlives the level.

#include "engine/core/Component.h"

class MenuWindow;
class ToggleButton;

class PauseGame_BM : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;
    ToggleButton* SoundsToggleButton = nullptr;
    ToggleButton* MusicToggleButton = nullptr;

    // Titles the window with the localised "Paused".
    void Initialize();
    // Sets both switches from the stored volumes, without raising their handlers, and shows
    // the window at once.
    void Show();
    void Hide();
    void SoundsToggle(bool _on);
    void MusicToggle(bool _on);
};
