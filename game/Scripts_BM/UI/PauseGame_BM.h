#pragma once
// The pause dialog of a level: a window with a sounds switch and a music switch. Switching
// either stores its volume at once, so the choice outlives the level.
// Seam: the volumes are stored through the progress record and handed to VolumeApplied;
// playing them at the new volume comes with the audio manager.

#include <functional>

#include "engine/core/Component.h"

class MenuWindow;
class ToggleButton;

class PauseGame_BM : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;
    ToggleButton* SoundsToggleButton = nullptr;
    ToggleButton* MusicToggleButton = nullptr;

    // Seam: the audio manager's volume changes (sounds: false, music: true; 0 to 1).
    static inline std::function<void(bool music, float volume)> VolumeApplied;

    // Titles the window with the localised "Paused".
    void Initialize();
    // Sets both switches from the stored volumes, without raising their handlers, and shows
    // the window at once.
    void Show();
    void Hide();
    void SoundsToggle(bool _on);
    void MusicToggle(bool _on);

    static void ResetForTests() { VolumeApplied = nullptr; }
};
