#pragma once
// The tabs of the main menu's bar. Exactly one tab is selected: selecting a tab lifts it,
// hides the previous tab's content and shows its own. A tab whose feature is not open yet is
// greyed out and names the story location that opens it. The five kinds: quests and boost
// cards, factories, home, world map, shop.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class MainMenuButtonActivision;
class MainMenuItemButton;
class PlayButtonController_BM;
class RectTransformMove;
class ReputationReward;
class WorldMap_BM;
class MenuWindow;

class MenuMainButton : public engine::Component {
public:
    engine::Button* Button = nullptr;
    engine::Image* BgrImage = nullptr;  // its width and x are set by the bar's layout
    engine::Image* IconImage = nullptr;
    engine::Image* LockImage = nullptr;
    engine::Text* MessageText = nullptr;  // the lock message
    // The pictures of an open and of a locked tab; a tab without them is greyed by its tint.
    const engine::Sprite* SpriteBgrNormal = nullptr;
    const engine::Sprite* SpriteBgrDisabled = nullptr;
    const engine::Sprite* SpriteIconNormal = nullptr;
    const engine::Sprite* SpriteIconDisabled = nullptr;
    engine::Color ColorNormal{1, 1, 1, 1};
    engine::Color ColorDisabled{0.55f, 0.55f, 0.55f, 1};
    float LiftHeight = 10.0f;  // the selected tab stands this much higher
    // Lifts and lowers the tab over a short time; without it the tab moves at once.
    MainMenuButtonActivision* ActivisionScript = nullptr;
    float IconOriginalSize = 55.0f;

    static inline MenuMainButton* selectedButton = nullptr;
    static void ResetStatics() { selectedButton = nullptr; }

    virtual ~MenuMainButton() = default;
    virtual void Initialize(float buttonSize, float buttonPosition);
    virtual void Refresh() {}
    virtual void ShowContent() {}
    virtual void HideContent() {}
    virtual void NewGameInit() {}
    virtual void ButtonTapped();

    // Unlocked: takes `interactable`, the normal look, no lock. Locked: not interactable,
    // greyed, with the name of the main-story location `locationIndexForMessage` ("" if none).
    void Refresh(bool interactable, bool unlocked, int locationIndexForMessage);
    void ButtonDeactivated(MenuMainButton* tab);
    bool Unlocked() const { return unlocked; }

    void OnDestroy() override {
        if (selectedButton == this) selectedButton = nullptr;
    }

protected:
    void Lift(bool up);
    engine::Vec2 restingPosition{};
    bool unlocked = false;
};

// A tab whose screen is built by that screen's own scene code: it is locked by its unlock rule
// and names the location that opens it; selected, it runs `Opened`, deselected `Closed`
// (both bound by that screen's builder).
class MenuMainButton_Locked : public MenuMainButton {
public:
    std::function<bool()> IsUnlocked;        // the unlock rule
    std::function<int()> UnlockLocation;     // the location named while locked
    std::function<void()> Opened, Closed;    // show and hide the tab's screen
    void Refresh() override;
    void ShowContent() override {
        if (Opened) Opened();
    }
    void HideContent() override {
        if (Closed) Closed();
    }
};

// Quests and boost cards: open with the side quests. Each refresh also hands the waiting
// quests to the menu (the post box and its scrolls).
class MenuMainButton_1 : public MenuMainButton_Locked {
public:
    void Refresh() override;
};
// Factories: open with the first factory.
class MenuMainButton_2 : public MenuMainButton_Locked {};
// The shop: open with the shop level.
class MenuMainButton_5 : public MenuMainButton_Locked {};

// Home: the play button, the healing panel, the settings and inventory buttons.
class MenuMainButton_3 : public MenuMainButton {
public:
    MainMenuItemButton* SettingsButton = nullptr;
    MainMenuItemButton* InventoryButton = nullptr;
    engine::GameObject* PlayGameItems = nullptr;  // the play button and its gate
    engine::GameObject* ReplenishRoot = nullptr;  // the healing panel's root
    RectTransformMove* PlayGameItemsMove = nullptr;  // the play items slide in from the side
    RectTransformMove* CurrenciesMove = nullptr;     // the currency counters slide down from the top
    // The background behind the bar: tall in the camp, lowered under the other tabs' screens.
    engine::Image* MenuButtonsBgrImage = nullptr;
    float PositionFullY = 120.0f;
    float PositionReducedY = -12.0f;
    engine::Vec2 buttonBgrPos{};
    ::ReputationReward* ReputationReward = nullptr;  // shown with the home while side quests are open
    bool active = false;
    // Told when the home's content comes (true) and goes (false).
    std::function<void(bool shown)> OnContentShown;
    void Refresh() override { MenuMainButton::Refresh(true, true, -1); }
    void NewGameInit() override { MoveButtonsBgr(PositionFullY); }
    void ShowContent() override;
    void HideContent() override;
    void ShowMenuItems();
    void HideMenuItems();
    void PlayerInfoHiding() {
        if (active) ShowMenuItems();
    }

private:
    void MoveButtonsBgr(float y);
};

// The world map: open with the map level.
class MenuMainButton_4 : public MenuMainButton {
public:
    ::WorldMap_BM* WorldMap = nullptr;
    void Refresh() override;
    void ShowContent() override;
    void HideContent() override;
};
