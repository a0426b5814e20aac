#pragma once
// Fills the empty side-quest slots on a wall-clock schedule: one new quest per elapsed
// refresh period, counted from the stored refresh time, so quests keep arriving while the
// game is closed. Published as `instance`.
// The menu refresh hands the active slots to the post box and its scroll icons.

#include <vector>

#include "Scripts/Variables/GAME_STATE.h"
#include "engine/core/Component.h"

class PostBoxController;
class QuestMenuItem;
class QuestParameters;
class QuestsResetCounter;
class GameEvent;

class SideQuestsManager : public engine::Component {
public:
    static inline SideQuestsManager* instance = nullptr;

    ::PostBoxController* PostBoxController = nullptr;
    ::QuestsResetCounter* QuestsResetCounter = nullptr;
    std::vector<QuestMenuItem*> QuestMenuItems;  // one scroll per quest slot at most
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
