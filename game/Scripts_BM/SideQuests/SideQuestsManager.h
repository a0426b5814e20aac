#pragma once
// Fills the empty side-quest slots on a wall-clock schedule: one new quest per elapsed
// refresh period, counted from the stored refresh time, so quests keep arriving while the
// game is closed. Published as `instance`.
// Seam: the post box, the quest board and the menu quest items belong to the quest board's
// screens; until they come, showing and hiding them only drives the refresh counter, and
// the menu refresh hands out the active slots in `MenuQuests`.

#include <vector>

#include "Scripts/Variables/GAME_STATE.h"
#include "engine/core/Component.h"

class QuestParameters;
class QuestsResetCounter;
class GameEvent;

class SideQuestsManager : public engine::Component {
public:
    static inline SideQuestsManager* instance = nullptr;

    ::QuestsResetCounter* QuestsResetCounter = nullptr;
    GameEvent* QuestsRefreshed = nullptr;
    // The active slots as the menu last listed them, in slot order.
    std::vector<QuestParameters*> MenuQuests;
    bool menuItemsShown = false;

    SideQuestsManager() { instance = this; }
    ~SideQuestsManager() override {
        if (instance == this) instance = nullptr;
    }

    static int NumberOfActiveQuests();
    static bool QuestsUnlocked();

    void Initialize();
    // Refreshes the empty slots whose time has come and moves the refresh time on.
    virtual void ReviewQuests();
    void RefreshQuests() { ReviewQuests(); }
    void ShowInMenu();
    void SetMenuItemsState(bool _show, bool _open);
    void RefreshQuestsInMenu();
    void MainMenuShow(GAME_STATE) {}
    void NewGameInit(GAME_STATE) {}
    void NewGameStart(GAME_STATE) { SetMenuItemsState(false, false); }
    void RefreshMenuButtonStatus(bool) {}

    // Ends a quest the party has won.
    static void FinishQuest(QuestParameters& quest);
};
