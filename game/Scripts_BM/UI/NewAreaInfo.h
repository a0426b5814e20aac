#pragma once
// The new-area window: shown on the way to the main menu when the party has just reached
// a new area of the story; closing it continues to the main menu.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

class Area_BM;
class MenuWindow;

class NewAreaInfo : public engine::Component {
public:
    MenuWindow* Window = nullptr;
    Area_BM* ShownArea = nullptr;
    // Bound to the game manager's ShowMainMenuContinue.
    std::vector<std::function<void()>> OnClosed;

    void Show(Area_BM* area);
    void Close();
};
