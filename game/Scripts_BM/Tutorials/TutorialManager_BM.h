#pragma once
// The tutorial: short guided steps over the game's screens. Each sequence belongs to one
// placement (a screen shown or hidden, the menu, a level's start) and is shown at most once;
// the screens tell the manager through its placement listeners and it picks the first
// sequence of that placement that can be shown. The player can switch the tutorial off in the
// options or skip it from its button; a skip ends the running sequence where it is.

#include <functional>
#include <vector>

#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ImageSizeFitter;
class MenuFadeScale;
class TappingEffect_BM;
class TutorialMoveEffect_BM;
class TutorialScaleEffect_BM;

class TutorialManager_BM : public engine::Component {
public:
    using SEQUENCE_PLACEMENT = TutorialSequence::SEQUENCE_PLACEMENT;

    static inline TutorialManager_BM* instance = nullptr;

    engine::Canvas* Canvas = nullptr;
    engine::Image* FaderImage = nullptr;
    TutorialScaleEffect_BM* TutorialScaleEffect = nullptr;
    TutorialMoveEffect_BM* TutorialMoveEffect = nullptr;
    TappingEffect_BM* TappingEffect = nullptr;
    engine::Button* MainButton = nullptr;
    engine::Button* SkipTutorialButton = nullptr;
    ImageSizeFitter* MessageSizeFitter = nullptr;
    MenuFadeScale* MessageEffect = nullptr;
    engine::Text* MessageText = nullptr;
    engine::RectTransform* MessageRoot = nullptr;  // placed beside the target
    std::vector<TutorialSequence*> TutorialSequences;
    TutorialSequence* ActualSequence = nullptr;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    void SetFaderState(bool state);
    void SetButtonState(bool state);
    void SetSkipButtonVisibility(bool state);
    // The first sequence of the placement (and of Index `index` when above 0), passing over
    // those that cannot be shown when asked; none while the tutorial is switched off.
    TutorialSequence* GetSequence(SEQUENCE_PLACEMENT placement, int index, bool testIfCanBeShown) const;
    void ShowTutorialSequence(TutorialSequence* sequence);
    // Shows the placement's sequence when there is one to show and no other runs.
    void ShowForPlacement(SEQUENCE_PLACEMENT placement);
    // The same a frame later, if `stillShown` still says yes then.
    void ShowForPlacementNextFrame(SEQUENCE_PLACEMENT placement, std::function<bool()> stillShown);

    // The placement listeners.
    void MainMenuShow(GAME_STATE gameState);
    void PlayerInfoShown_POTION() { ShowForPlacement(SEQUENCE_PLACEMENT::PLAYER_INFO_SHOW_POTION); }
    void PlayerInfoShown_EQUIPMENT() { ShowForPlacement(SEQUENCE_PLACEMENT::PLAYER_INFO_SHOW_EQUIPMENT); }
    void PlayerInfoShown_ABILITY() { ShowForPlacement(SEQUENCE_PLACEMENT::PLAYER_INFO_SHOW_ABILITY); }
    void PlayerInfoHidden() { ShowForPlacement(SEQUENCE_PLACEMENT::PLAYER_INFO_HIDE); }
    void AirshipDetailHidden() { ShowForPlacement(SEQUENCE_PLACEMENT::AIRSHIP_DETAIL_HIDDEN); }
    void ContinueGameStart() { ShowForPlacement(SEQUENCE_PLACEMENT::CONTINUE_LEVEL_START); }
    // The factory screen is also shown for a moment to claim its goods and hidden in the same
    // frame: its sequence waits a frame and shows only if the screen is still up.
    void FactoryShown();
    void FactoryHidden() { ShowForPlacement(SEQUENCE_PLACEMENT::FACTORY_HIDDEN); }
    void ShowShopFinished() { ShowForPlacement(SEQUENCE_PLACEMENT::SHOP_SHOWN); }
    void HideShopFinished() { ShowForPlacement(SEQUENCE_PLACEMENT::SHOP_HIDDEN); }
    void ShopActionShown() { ShowForPlacement(SEQUENCE_PLACEMENT::SHOP_ACTION_SHOWN); }
    void ShopActionHidden() { ShowForPlacement(SEQUENCE_PLACEMENT::SHOP_ACTION_HIDDEN); }
    void FactoryDetailShown() { ShowForPlacement(SEQUENCE_PLACEMENT::FACTORY_DETAIL_SHOWN); }
    void NewGameStart(GAME_STATE) { ShowForPlacement(SEQUENCE_PLACEMENT::NEW_GAME_START); }
    void InventoryShown() { ShowForPlacement(SEQUENCE_PLACEMENT::INVENTORY_SHOWN); }
    void InventoryHidden() { ShowForPlacement(SEQUENCE_PLACEMENT::INVENTORY_HIDDEN); }
    void BoostCardsShown() { ShowForPlacement(SEQUENCE_PLACEMENT::BOOST_CARDS_SHOWN); }
    void BoostCardsHidden() { ShowForPlacement(SEQUENCE_PLACEMENT::BOOST_CARDS_HIDDEN); }
    void QuestsShown() { ShowForPlacement(SEQUENCE_PLACEMENT::QUESTS_SHOWN); }

    static bool CanBeShown(int) { return true; }
    static bool IsEntryFinished(int) { return true; }

    void ButtonTapped() { ButtonTappedAction(true); }
    void ButtonTappedAction(bool invokeDefinedAction);
    // The end of every sequence: fader, main button and canvas off.
    void Finish();
    void PlayTapSound();
    void SkipTutorial();
    // The level ended (won, lost or left): a step still waiting in it is dropped, so nothing
    // of the tutorial stays over the loot window or the menu.
    void LevelLeft();

    // The level's pause opened (true) or closed: the tutorial steps aside while the pause
    // dialog is up, so the dialog can be used, and comes back as it was.
    void PauseChanged(bool paused);

    // A sequence is on the screen (from its start to its end or a skip).
    bool Running() const { return running_; }

private:
    void ShowCanvas();

    bool running_ = false;
    bool paused_ = false;
};
