#pragma once
// The lift of a tab of the main menu's bar: the selected tab rises by OffsetY over Duration
// seconds of the UI clock, and a tab losing the selection starts that high and sinks back.
// Idle (disabled) until Go; it disables itself again once the tab is in place.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class RectTransform; }
class MenuMainButton;

class MainMenuButtonActivision : public engine::Component {
public:
    using OnButtonActivated = std::function<void(MenuMainButton*)>;

    MainMenuButtonActivision() { SetEnabled(false); }

    engine::RectTransform* rt = nullptr;  // the moved rectangle; the tab's background when none is set
    float OffsetY = 10.0f;
    float Duration = 0.2f;
    MenuMainButton* menuButton = nullptr;
    engine::Vec2 originalPos, pos, startPos, destPos;
    float t = 0;
    bool activate = false;
    OnButtonActivated callback;

    // Remembers the tab and where its background rests (after the bar's layout).
    void Initialize(MenuMainButton* button);
    // Up (activate) or back down; the callback, replacing any pending one, gets the tab at the end.
    void Go(bool _activate, OnButtonActivated _callback);
    void SetPosition(engine::Vec2 position);

    void Update() override;
};
