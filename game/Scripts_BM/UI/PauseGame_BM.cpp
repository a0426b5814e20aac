#include "Scripts_BM/UI/PauseGame_BM.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"

namespace {
// Stores the volume as the progress record keeps it (0 to 100) and hands it on to be heard.
void ChangeVolume(bool music, float volume) {
    if (GameStats* stats = Globals::GameStats) {
        const int stored = Helpers::RoundToInt(static_cast<double>(volume) * 100.0);
        if (music) {
            stats->MusicVolume = stored;
            stats->SaveMusicVolume(true);
        } else {
            stats->SoundsVolume = stored;
            stats->SaveSoundsVolume(true);
        }
    }
    if (PauseGame_BM::VolumeApplied) PauseGame_BM::VolumeApplied(music, volume);
}
}  // namespace

void PauseGame_BM::Initialize() {
    if (MenuWindow) MenuWindow->SetTitleText(LocalizationManager::Localize("Paused"));
}

void PauseGame_BM::Show() {
    const GameStats* stats = Globals::GameStats;
    if (SoundsToggleButton) SoundsToggleButton->SetWithoutNotify(stats && stats->SoundsVolume > 0);
    if (MusicToggleButton) MusicToggleButton->SetWithoutNotify(stats && stats->MusicVolume > 0);
    if (MenuWindow) MenuWindow->Show(0);
}

void PauseGame_BM::Hide() {
    if (MenuWindow) MenuWindow->Hide();
}

void PauseGame_BM::SoundsToggle(bool _on) { ChangeVolume(false, _on ? 0.5f : 0.0f); }

void PauseGame_BM::MusicToggle(bool _on) { ChangeVolume(true, _on ? 0.5f : 0.0f); }
