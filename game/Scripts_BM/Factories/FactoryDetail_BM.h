#pragma once
// The enhancements window of the factory on screen: its statistics (productivity, production
// and storage capacity, chrono-crystal bonus), its perks as slots with the selected perk's
// panel and buy button, what it is producing and what waits in its storage, with a claim
// button. A full production line or storage reads in red, capacity first (3 / 3).

#include <string>

#include "Scripts_BM/Factories/FactoryPerk_BM.h"
#include "engine/core/Component.h"

class Factory_BM;
class FactoriesManager_BM;
class FactoryPerkDetail_BM;
class GameEvent;
class GlobalMessage;
class MenuWindow;
class ScrollViewController;
class ScrollViewSlot;
namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class FactoryDetail_BM : public engine::Component {
public:
    MenuWindow* Window = nullptr;
    FactoriesManager_BM* Screen = nullptr;
    FactoryPerkDetail_BM* FactoryPerkDetail = nullptr;
    const engine::Sprite* LevelBgrSprite = nullptr;  // under a perk slot's level number
    GameEvent* FactoryDetailShownEvent = nullptr;     // raised once the window has opened
    engine::Text* StatsDescription = nullptr;
    engine::Text* StatsValues = nullptr;
    ScrollViewController* PerksScrollView = nullptr;
    ScrollViewSlot* PerksSlot = nullptr;
    ScrollViewController* ProductionScrollView = nullptr;
    ScrollViewSlot* ProductionSlot = nullptr;
    ScrollViewController* FinishedScrollView = nullptr;
    ScrollViewSlot* FinishedSlot = nullptr;
    engine::Button* ClaimButton = nullptr;
    // The perk panel.
    engine::Text* PerkDescription = nullptr;
    engine::Text* ValueTitle = nullptr;
    engine::Text* ValueText = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Text* BuyButtonText = nullptr;
    engine::Image* BuyRequiredIcon = nullptr;
    engine::Text* MaxxedButtonText = nullptr;  // instead of the buy button at the last level
    // The toast line: its box would lie over the perk list, so it is put out of sight while
    // the window is up (its timing runs on) and comes back when the window closes.
    GlobalMessage* Message = nullptr;

    bool IsShown() const { return isShown; }
    FactoryPerk_BM* ActualPerk() const { return actualPerk; }

    void Initialize();
    void Show(Factory_BM* factory);
    void Hide();
    // The window's hook once it has opened: tells the listeners (the tutorial) it is shown.
    void AfterShow();
    void SlotTapped(ScrollViewSlot* slot);
    void RefreshDescription();
    void RefreshPerks(bool resetPosition);
    void RefreshActualProduction(bool resetPosition);
    void RefreshFinished(bool resetPosition);
    // The buy button of the perk panel.
    void UpgradePerk();

    // Listeners of the factory channels.
    void PerkUpgraded(Factory_BM* factory);
    void ProductionFinished(Factory_BM* factory);
    void ProductionStarted(Factory_BM* factory);
    void ProductsClaimed(Factory_BM* factory);

    // The value column of the statistics.
    static std::string StatsValuesText(int timeReduction, int productionCapacity, int inProduction,
                                       int storageCapacity, int stored, int chronoMinutes);
    static std::string StatsDescriptionText();

private:
    void ShowPerkPanel();
    bool isShown = false;
    FactoryPerk_BM* actualPerk = nullptr;
    ScrollViewSlot* actualSlot = nullptr;
    bool messageWasUp = false;  // the toast was on screen when the window opened
};
