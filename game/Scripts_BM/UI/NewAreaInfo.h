#pragma once
// The new-area window: shown on the way to the main menu when the party has just reached
// a new area of the story; closing it continues to the main menu.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class Area_BM;
class Location_BM;
class MenuWindow;

class NewAreaInfo : public engine::Component {
public:
    MenuWindow* Window = nullptr;
    engine::Text* GeneralInfoText = nullptr;
    engine::Text* AreaName = nullptr;
    engine::Text* AreaDesc = nullptr;
    engine::Text* AreaStatsDesc = nullptr;
    engine::Text* AreaStatsDetail = nullptr;
    Area_BM* ShownArea = nullptr;
    // Bound to the game manager's ShowMainMenuContinue.
    std::vector<std::function<void()>> OnClosed;

    // The area's name and description, and the statistics of the location about to be played
    // (the next story location); the window comes in after 0.1 s.
    void Show(Area_BM* area);
    void Close();

    // The enemy statistics of a location: the row names and the row values (the plastic
    // chance, then each kind's share, the mean of its share among enemies and among plastics,
    // in whole percent). A kind list whose weights are all 0 adds 0 % for it.
    static std::pair<std::string, std::string> GetLocationStatistics(const Location_BM* location);
};
