#pragma once
// The options window: music and sound volume sliders (stored when the window closes, and only
// when moved), the tutorial switch (stored at once), the cloud buttons, a version line and
// the maker's links.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class MenuWindow;
class ToggleButton;

class GameOptions : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;
    engine::Text* DescriptionText = nullptr;
    engine::Text* ValuesText = nullptr;
    engine::Text* VersionText = nullptr;
    ToggleButton* TutorialToggleButton = nullptr;
    engine::Slider* MusicSlider = nullptr;
    engine::Text* MusicPercentVolume = nullptr;
    engine::Slider* SoundsSlider = nullptr;
    engine::Text* SoundsPercentVolume = nullptr;
    engine::Button* SaveGameButton = nullptr;
    engine::Button* RestoreGameButton = nullptr;
    // The app version and the three link addresses (settings of assets/config/about.json).
    std::string AppVersion;
    std::string FacebookPage, TwitterPage, GooglePlayPage;

    bool musicChanged = false;
    bool soundsChanged = false;

    void Initialize();
    void BeforeShow();
    void BeforeHide();
    void ChangeMusicVolume(float value);
    void ChangeSoundsVolume(float value);
    void OnTutorialToggleChange(bool enabled);
    void RefreshMusicInfo();
    void RefreshSoundsInfo();
    void OpenFacebook();
    void OpenTwitter();
    void OpenGooglePlay();

    static constexpr const char* kAboutFile = BM_SOURCE_DIR "/assets/config/about.json";

private:
    void SetSliders();
    void Open(const std::string& page, const char* what);
};
