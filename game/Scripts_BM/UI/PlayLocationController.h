#pragma once
// The replay dialog of the world map: a finished location's name, a question, its enemy
// statistics and a play button that the play gate enables. Playing hides the dialog, and
// once it has gone the location starts (the play-location channel).

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Location;
class Location_BM;
class MenuWindow;
class WorldMap_BM;

class PlayLocationController : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;
    WorldMap_BM* WorldMap = nullptr;
    engine::Text* LocationNameText = nullptr;
    engine::Text* DescriptionText = nullptr;
    engine::Text* AreaStatsDesc = nullptr;
    engine::Text* AreaStatsDetail = nullptr;
    engine::Button* PlayButton = nullptr;
    engine::Text* PlayButtonText = nullptr;
    Location_BM* location = nullptr;  // the location offered, or none

    void Show(Location* shown);
    // Writes the offered location's texts (and the play button's) in the language in use.
    void WriteTexts();
    void PlayLocation();
    void Hide();
    void RunAfterHide();
    void BeforeShow() {}
    void SetPlayButtonStatus(bool status);
};
