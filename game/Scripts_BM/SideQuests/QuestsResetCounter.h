#pragma once
// Watches the side quests' refresh time while the game runs: shows the time left on the
// quest board and asks for a review once it has passed.

#include <string>

#include "engine/core/Component.h"

namespace engine { class Text; }
class GameEvent;

class QuestsResetCounter : public engine::Component {
public:
    engine::Text* ResetTimeCounter = nullptr;
    engine::Text* CounterDesc = nullptr;
    GameEvent* RefreshQuests = nullptr;
    float t = 0;
    bool questsOverviewIsShown = false;

    QuestsResetCounter() { SetEnabled(false); }  // enabled = running
    void Initialize();
    void Stop();
    void CheckRefreshTime();
    void Go();
    void SetVisibility(bool _on);
    void Update() override;

    // "mm:ss" under an hour, else "hh:mm:ss", counting the current second.
    static std::string FormatTimeLeft(double secondsLeft);
};
