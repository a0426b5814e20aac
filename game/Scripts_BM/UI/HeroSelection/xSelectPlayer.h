#pragma once
// The retired party-selection screen. Nothing in the game opens it; only the test scenes do.
// It lists the unlocked heroes that stand in no party slot as icons, lets the player pick one,
// and marks the party slots with an oval (free) or a closer (taken).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class Character_BM;
class MenuFadeScale;
class MenuWindow;
class StatsInfoGrouped;

// One hero's icon: its own rig (shown while the icon is) and a select button.
class PlayerSelectIcon : public engine::Component {
public:
    engine::GameObject* Rig = nullptr;
    engine::RectTransform* RT = nullptr;
    engine::Button* SelectPlayerButton = nullptr;
    Character_BM* Player() const { return player; }

    void Initialize(Character_BM* hero);
    void Hide();
    void Show(engine::Vec2 position);
    bool IsShown() const { return shown_; }
    void PlayerIconTapped() {}

private:
    Character_BM* player = nullptr;
    bool shown_ = false;
};

// A party slot's mark: the oval while it is free, the closer once a hero takes it.
class xSelectedPlayerSlot : public engine::Component {
public:
    int Index = 1;
    engine::RectTransform* rt = nullptr;
    MenuFadeScale* ShowOvalEffect = nullptr;
    MenuFadeScale* ShowCloserEffect = nullptr;
    bool Unlocked() const { return unlocked; }
    float PositionX() const { return positionX; }
    bool IsReservedByPlayer() const;

    void Initialize();
    void ShowOval(bool immediately);
    void HideOval(bool immediately);
    void ShowCloser(bool immediately);
    void HideCloser(bool immediately);
    void SetPosition(float x, float canvasCoef);
    void PlayerAssignedToSlot();
    void PlayerRemoved();
    void PlacementTapped() {}
    void RemovePlayerTapped() {}
    bool OvalShown() const { return ovalShown; }
    bool CloserShown() const { return closerShown; }

    bool unlocked = false;
    float positionX = 0;

private:
    bool ovalShown = true;
    bool closerShown = true;
};

class xSelectPlayer : public engine::Component {
public:
    static inline xSelectPlayer* Instance = nullptr;
    xSelectPlayer() { Instance = this; }
    ~xSelectPlayer() override {
        if (Instance == this) Instance = nullptr;
    }
    static constexpr float FirstIconX = 110;
    static constexpr float IconStep = 160;

    ::MenuWindow* MenuWindow = nullptr;
    engine::GameObject* Highlighter = nullptr;
    engine::GameObject* SelectPlayerButton = nullptr;
    engine::GameObject* SpriteMask = nullptr;
    engine::RectTransform* PlayersListRoot = nullptr;
    engine::Text* TitleText = nullptr;
    ::StatsInfoGrouped* StatsInfoGrouped = nullptr;
    std::vector<PlayerSelectIcon*> PlayersIconList;
    PlayerSelectIcon* SelectedPlayerIcon = nullptr;

    void Initialize() {}
    void NewGameInit() {}
    void HideSlots() {}
    void MainMenuInit() {}
    void ShowSlots() {}
    // Joins the window's show and hide to the listing (once, from the scene data).
    void Bind();
    void BeforeShow();
    void AfterShow();
    void AfterHide();
    void IconTapped(PlayerSelectIcon* icon);
};
