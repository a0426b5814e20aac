/*
 * Fills the options window from the stored settings and passes the player's changes on to the
 * audio and the game stats. Initialize loads the version and link texts, BeforeShow refreshes the
 * controls and clears the two change flags, the volume handlers set those flags, and BeforeHide
 * saves the volumes they mark. The link buttons share one helper that opens an address only when
 * there is one.
 */
#include "Scripts_BM/UI/GameOptions.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {
// A missing key or a value that is not text gives a warning and an empty string, so one bad entry
// does not spoil the others. Open later treats an empty address as absent.
std::string Setting(const nlohmann::json& about, const char* key) {
    const auto it = about.find(key);
    if (it != about.end() && it->is_string()) return it->get<std::string>();
    engine::Log::Warning(std::string("GameOptions: ") + GameOptions::kAboutFile + " has no text \"" + key + "\"");
    return "";
}
}  // namespace

void GameOptions::Initialize() {
    // The file is read only while the version is empty, so a version set beforehand also keeps the
    // link addresses as they are.
    if (AppVersion.empty()) {
        std::ifstream in(kAboutFile);
        // With exceptions turned off, a missing or malformed file gives a discarded value. That is
        // not an object, so both cases end in the warning below and leave the texts empty.
        const nlohmann::json about = nlohmann::json::parse(in, nullptr, false);
        if (about.is_object()) {
            AppVersion = Setting(about, "version");
            FacebookPage = Setting(about, "facebook");
            TwitterPage = Setting(about, "twitter");
            GooglePlayPage = Setting(about, "google_play");
        } else {
            engine::Log::Warning(std::string("GameOptions: ") + kAboutFile + " cannot be read");
        }
    }
    SetSliders();
}

void GameOptions::SetSliders() {
    // Set without notifying, so that filling in the sliders does not count as the player moving
    // them and cause a save on closing.
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(AudioManager::ActualMusicVolume());
    if (SoundsSlider) SoundsSlider->SetValueWithoutNotify(AudioManager::ActualSoundsVolume());
    RefreshMusicInfo();
    RefreshSoundsInfo();
}

void GameOptions::RefreshMusicInfo() {
    // The percentage comes from the game stats, not from the slider's position.
    if (MusicPercentVolume) MusicPercentVolume->text = Helpers::NumberToString(Globals::GameStatsOrCreate().MusicVolume) + " %";
}

void GameOptions::RefreshSoundsInfo() {
    if (SoundsPercentVolume)
        SoundsPercentVolume->text = Helpers::NumberToString(Globals::GameStatsOrCreate().SoundsVolume) + " %";
}

void GameOptions::BeforeShow() {
    if (VersionText) {
        // The windows open before this one counts itself.
        const std::array<std::string, 5> parts = {AppVersion, ".", std::to_string(MenuWindow::WindowsShown()), ".",
                                                  std::to_string(Globals::DummyServerDataIdentificator)};
        VersionText->text = Helpers::ConcatenatedString(parts);
    }
    musicChanged = false;
    soundsChanged = false;
    SetSliders();
    // The sign-in state is read only here, so a change while the window is open shows in these
    // buttons at the next opening.
    if (SaveGameButton) SaveGameButton->interactable = Globals::PlayServicesAuthenticated;
    if (RestoreGameButton) RestoreGameButton->interactable = Globals::PlayServicesAuthenticated;
    if (DescriptionText) DescriptionText->gameObject().SetActive(false);
    if (ValuesText) ValuesText->gameObject().SetActive(false);
    // Set without notifying, because a notification would be handled as a player's change and
    // written to the stats again.
    if (TutorialToggleButton) TutorialToggleButton->SetWithoutNotify(Globals::GameStatsOrCreate().TutorialEnabled);
}

// Saving waits until the window closes, so dragging a slider, which may report many values, leads
// to a single save for each volume.
void GameOptions::BeforeHide() {
    GameStats& stats = Globals::GameStatsOrCreate();
    if (musicChanged) stats.SaveMusicVolume(true);
    if (soundsChanged) stats.SaveSoundsVolume(true);
}

void GameOptions::ChangeMusicVolume(float value) {
    // The flag is set even without an audio manager, so the stats are then saved with the volume
    // they already hold.
    musicChanged = true;
    if (AudioManager::instance) AudioManager::instance->ChangeMusicVolume(value);
    RefreshMusicInfo();
}

void GameOptions::ChangeSoundsVolume(float value) {
    soundsChanged = true;
    if (AudioManager::instance) AudioManager::instance->ChangeSoundsVolume(value);
    RefreshSoundsInfo();
}

void GameOptions::OnTutorialToggleChange(bool enabled) {
    GameStats& stats = Globals::GameStatsOrCreate();
    stats.TutorialEnabled = enabled;
    stats.SaveTutorialEnabled(true);
}

// `what` serves only to name the missing link in the log.
void GameOptions::Open(const std::string& page, const char* what) {
    if (page.empty()) {
        engine::Log::Warning(std::string("GameOptions: no address for ") + what);
        return;
    }
    engine::UrlOpener::Current().Open(page);
}

void GameOptions::OpenFacebook() { Open(FacebookPage, "the first social page"); }
void GameOptions::OpenTwitter() { Open(TwitterPage, "the second social page"); }
void GameOptions::OpenGooglePlay() { Open(GooglePlayPage, "the developer page"); }
