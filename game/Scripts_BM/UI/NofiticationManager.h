#pragma once
// Keeps the menu's badges up to date: recomputes the heroes' badges when the main menu shows
// and hides them around a level. The badges of the factories, the shop, the boost cards and
// the airship join here with their screens (`OnMainMenuShow`, `OnNewGameStart`).

#include <functional>
#include <vector>

#include "engine/core/Component.h"

class Character_BM;
class CharactersRuntimeSet_BM;

class NofiticationManager : public engine::Component {
public:
    static inline NofiticationManager* instance = nullptr;
    static void ResetStatics() { instance = nullptr; }

    CharactersRuntimeSet_BM* ActivePlayers = nullptr;  // the unlocked heroes
    // The badges of screens built elsewhere, refreshed with the menu's.
    std::vector<std::function<void()>> OnMainMenuShow;
    std::vector<std::function<void()>> OnNewGameStart;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize() {}
    void MainMenuInit() { HidePlayersNotifications(true); }
    void MainMenuShow();
    void NewGameInit() { HidePlayersNotifications(true); }
    void NewGameStart();
    // That hero's badge, or every unlocked hero's when none is given.
    void RefreshPlayersNotifications(Character_BM* hero);
    void HidePlayersNotifications(bool immediately);
};
