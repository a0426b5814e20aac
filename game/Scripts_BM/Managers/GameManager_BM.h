#pragma once
// Drives the game between its screens: the very first start, the main menu and the
// new-area notice, entering a location, the way back to the menu past the interstitial
// advert, the factory and shop screens and the outro. Published as `instance`.

#include "engine/core/Component.h"

class Fader;
class GameDelayer;
class NewAreaInfo;
class MenuWindow;
class GameStateEvent;
class GameEvent;
class Int2xEvent;
class Location;
class Factory_BM;

class GameManager_BM : public engine::Component {
public:
    static inline GameManager_BM* instance = nullptr;

    Fader* AllScreenFader = nullptr;
    ::GameDelayer* GameDelayer = nullptr;
    ::NewAreaInfo* NewAreaInfo = nullptr;
    MenuWindow* BetaVersionInfo = nullptr;

    GameStateEvent* MainMenuInitEvent = nullptr;
    GameStateEvent* MainMenuShowEvent = nullptr;
    GameStateEvent* NewGameInitEvent = nullptr;
    GameStateEvent* NewGameStartEvent = nullptr;
    GameEvent* ShowFactoryStartEvent = nullptr;
    GameEvent* HideShopStartEvent = nullptr;
    GameEvent* ShowShopFinished = nullptr;
    GameEvent* HideShopFinished = nullptr;
    Int2xEvent* ShowingShopStartEvent = nullptr;

    int ShopCategory = 0;
    int ShopCategoryItem = 0;
    bool betaVersionInfoShown = false;

    void Awake() override { instance = this; }

    void InitFinished();
    void GoFirstGameStart();
    void FirstGameStartAfterDelay();
    void ShowMainMenuInit();
    void ShowMainMenuInitWithInterstitial();
    void ShowMaiNMenu();
    void ShowMainMenuContinue();
    void PlayLocation(Location* location);
    void InitNewGameFinished();
    void ReturnToMenuInit();
    void ShowFactory(Factory_BM* factory);
    void HideFactories() {}
    void ShowShop(int category, int itemIndex);
    void HideShop();
    void HideShopStart();
    void StartOutroScene();

private:
    void Uncover(void (GameManager_BM::*then)());
    void Cover(void (GameManager_BM::*then)());
};
