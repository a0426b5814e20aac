#pragma once
// A healing window of the main menu with a plain show and hide.

#include "Scripts/UI/MenuWindow.h"
#include "engine/core/Component.h"

class ReplenishHealthMenu : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;

    void Show() {
        if (MenuWindow) MenuWindow->Show(0.0f);
    }
    void Hide() {
        if (MenuWindow) MenuWindow->Hide();
    }
};
