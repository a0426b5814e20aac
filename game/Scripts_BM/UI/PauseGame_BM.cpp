/*
 * Connects the dialog's two switches to the stored volumes: Show reads them into the switches, and
 * both toggles write them through ChangeVolume.
 */
#include "Scripts_BM/UI/PauseGame_BM.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"

namespace {
// The audio manager stores and applies the volume (0 to 1 kept as 0 to 100); the dialog saves
// it. Without an audio manager (a scene without sound) the stored value is still kept.
void ChangeVolume(bool music, float volume) {
    GameStats* stats = Globals::GameStats;
    if (AudioManager* audio = AudioManager::instance) {
        if (music)
            audio->ChangeMusicVolume(volume);
        else
            audio->ChangeSoundsVolume(volume);
    } else if (stats) {
        // Same scale as the audio manager's: 0.5 is stored as 50.
        const int stored = Helpers::RoundToInt(static_cast<double>(volume) * 100.0);
        (music ? stats->MusicVolume : stats->SoundsVolume) = stored;
    }
    // Saving comes after the change so that it writes the new value; without stats there is
    // nothing to save.
    if (!stats) return;
    if (music)
        stats->SaveMusicVolume(true);
    else
        stats->SaveSoundsVolume(true);
}
}  // namespace

void PauseGame_BM::Initialize() {
    if (MenuWindow) MenuWindow->SetTitleText(LocalizationManager::Localize("Paused"));
}

void PauseGame_BM::Show() {
    const GameStats* stats = Globals::GameStats;
    // Any stored volume above 0 counts as on; missing stats show both switches as off.
    if (SoundsToggleButton) SoundsToggleButton->SetWithoutNotify(stats && stats->SoundsVolume > 0);
    if (MusicToggleButton) MusicToggleButton->SetWithoutNotify(stats && stats->MusicVolume > 0);
    if (MenuWindow) MenuWindow->Show(0);
}

void PauseGame_BM::Hide() {
    if (MenuWindow) MenuWindow->Hide();
}

// Switching off stores 0, which leaves no earlier level to return to, so switching on sets half
// volume.
void PauseGame_BM::SoundsToggle(bool _on) { ChangeVolume(false, _on ? 0.5f : 0.0f); }

void PauseGame_BM::MusicToggle(bool _on) { ChangeVolume(true, _on ? 0.5f : 0.0f); }
