#pragma once
// The hero window: the main-menu screen in which the player looks after one hero. Its body
// is a strip of pages (the hero page, then the equipment page) switched by two arrows and a
// row of page tabs, with a highlight that slides to the current page's tab. It opens from
// the button floating over each hero in the main menu; a tap on the shown hero's button
// closes it, another hero's refreshes it in place.
//
// The pages: the hero page, the equipment page and the abilities page.
//
// Only the current page is drawn: the strip slides as designed, and the pages beside it are
// switched off, since our layout has no mask to clip them.

#include <vector>

#include "engine/core/Component.h"

class Character_BM;
class CharacterEvent;
class EquipmentDefinition;
class Factory_BM;
class GameEvent;
class MenuMainButton_3;
class MenuWindow;
class PlayerInfo_BM;
class PlayerInfoPart_BM;
class RectTransformMove;
namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

// One page tab.
class HeroStatsCategory : public engine::Component {
public:
    engine::Button* MainButton = nullptr;
    engine::Image* BgrImage = nullptr;  // the highlight moves onto its place
    int PartIndex = 0;                  // the page this tab opens
    PlayerInfo_BM* playerInfo = nullptr;

    void Initialize(PlayerInfo_BM* window) { playerInfo = window; }
    void Tapped(bool immediately);
    // Off locks the tab while the window is away; on gives it back (after the first set-up
    // too, so the tabs stay usable).
    void SetStatus(bool status);
};

class PlayerInfo_BM : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;
    engine::RectTransform* MaskingRT = nullptr;  // its width is the page width
    RectTransformMove* ContentMoveScript = nullptr;
    MenuMainButton_3* MenuMainButtonMain = nullptr;  // the home tab: its items go while the window is up
    engine::RectTransform* MaskRT = nullptr;
    engine::GameObject* ButtonLeftGO = nullptr;
    engine::GameObject* ButtonRightGO = nullptr;
    std::vector<HeroStatsCategory*> HeroStatsCategories;
    std::vector<PlayerInfoPart_BM*> PlayerInfoParts;
    RectTransformMove* IndicatorHighlighted = nullptr;
    engine::Image* IndicatorHighlightedImage = nullptr;
    float WindowShiftY = 1.8f;
    CharacterEvent* PlayerInfoShowFinishedEvent = nullptr;
    GameEvent* PlayerInfoHideInitEvent = nullptr;
    GameEvent* PlayerInfoHiddenEvent = nullptr;

    int actualPart = 1;
    bool isShown = false;
    Character_BM* player = nullptr;
    bool InProcess = false;
    Character_BM* PreviousPlayer = nullptr;

    static inline PlayerInfo_BM* instance = nullptr;
    PlayerInfo_BM() { instance = this; }
    ~PlayerInfo_BM() override {
        if (instance == this) instance = nullptr;
    }

    int ActualPart() const { return actualPart; }
    bool IsShown() const { return isShown; }
    Character_BM* Player() const { return player; }

    void Initialize();
    void Show(Character_BM* hero);
    void Show_PART_POTIONS(Character_BM* hero);
    void Show_PART_EQUIPMENT(Character_BM* hero);
    void Show_PART_ABILITIES(Character_BM* hero);
    void Hide();
    // The arrows: -1 left, +1 right.
    void ButtonTapped(int direction);
    void BeforeShowingWindow();
    void AfterShow();
    void AfterHide();
    void ProductionStarted(Factory_BM* factory);
    void ProductionFinished(Factory_BM* factory);
    void ProductsClaimed();
    void EquipmentEquipped(EquipmentDefinition* equipment);
    void EquipmentUpgraded(EquipmentDefinition* equipment);
    void MoveToActualPart(bool immediately);
    void NavigationRefresh();
    void RefreshUponShow();
    void SetPartIndicatorStatus(bool status);
    void ContentMoveFinished();

private:
    void ShowCurrentPageOnly();
    void ShowVariant(int tab, Character_BM* hero);
};

// Opens the hero window for a hero by its 1-based index (the open buttons' entry).
void ShowHeroWindow(int heroIndex);
