#pragma once
// The play gate of the main menu: the play button shows only while every active hero has at
// least 75 % of its full health. Otherwise the button is blocked and the healing panel comes
// in: a potion heals the whole party (potions renew on a persistent timer, up to 3), and
// without potions a rewarded advert refills them and heals. While blocked the gate checks
// the party again every second of in-game time, since the heroes also heal by themselves.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CharactersRuntimeSet_BM;
class PlayLocationController;
class QuestsOverview;
class ShineEffect;
class Timer;
class AdShowHandler;
class RectTransformMove;

class PlayButtonController_BM : public engine::Component {
public:
    static inline PlayButtonController_BM* instance = nullptr;
    static void ResetStatics() { instance = nullptr; }

    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    engine::GameObject* ReplenishPanel = nullptr;  // the healing panel, in or out
    RectTransformMove* AdReplenishButton = nullptr;  // slides the healing panel in and out
    RectTransformMove* PlayButtonMove = nullptr;     // brings the play button up into its place
    engine::GameObject* BlockedImage = nullptr;
    engine::Button* PlayButtonMain = nullptr;
    ::PlayLocationController* PlayLocationController = nullptr;
    ::QuestsOverview* QuestsOverview = nullptr;  // the quest board, told whether the party may play
    ::ShineEffect* PlayButtonShine = nullptr;    // sweeps over the play button when it comes
    engine::GameObject* ContinueArrowImage = nullptr;
    float ArrowSwing = 6.0f;     // how far the arrow nudges towards the button's edge
    float ArrowPeriod = 0.8f;    // seconds of real time per nudge
    engine::Button* ReplenishPotionButton = nullptr;
    engine::Text* ReplenishPotionsCount = nullptr;
    engine::Text* ReplenishTitleText = nullptr;
    engine::GameObject* PotionItems = nullptr;  // the potion button, its count and title
    engine::GameObject* ReplenishPotionsCountBgr = nullptr;
    engine::RectTransform* PotionAnimation = nullptr;  // the potion that pulses while it can be drunk
    ::AdShowHandler* ReplenishAdHandler = nullptr;  // the advert offer
    Timer* ReplenishTimer = nullptr;
    float ShowDelay = 0.15f;
    float HPThresholdPercent = 75.0f;
    float HPThreshold = 0.0f;
    float UpdateInterval = 1.0f;
    float t = 0.0f;
    bool replenishItemsShown = false;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    void MainMenuShow();
    void HidePlayButton();
    bool CanPlayGame();
    // The rule itself: every hero with full health above 0 has at least `threshold` of it.
    static bool CanPlay(const CharactersRuntimeSet_BM& heroes, float threshold);
    void ReplenishPotionTapped();
    void ShowAdToReplenishHP();
    void AdSuccessfullyShown();
    void AdfailedToShow();
    void RenewPotion(int cyclesFinished);
    void ReplenishItemsShown();
    void ReplenishItemsHidden();
    // The play button is in its place: the arrow shows and nudges.
    void ShowPlayButtonFinished();
    bool ArrowPlaying() const { return arrowPlaying; }
    bool PotionPulsing() const { return potionPulsing; }
    void RefreshReplenishItems(bool playAllowed);
    void HealAllHeroes();
    // Asked by the menu when a screen opens over it; the gate's pieces are the home tab's, so
    // they stay as they are.
    void SetVisibility(bool) {}
    bool PlayButtonShown() const;
    bool Rechecking() const { return rechecking; }

    // The re-check while blocked, on the in-game clock.
    void Update() override;

private:
    // The per-frame re-check runs only while this is set (the component itself stays enabled
    // so that its timed steps can run).
    bool rechecking = false;
    bool arrowPlaying = false;
    bool potionPulsing = false;
    double animationClock = 0.0;
    engine::Vec2 arrowRest{};
    engine::Vec2 potionRestSize{};
    void StopArrow();
    void SetPotionPulse(bool on);
    void SlideReplenishPanel(bool in, bool immediately);
    void Animate();
    engine::Routine DecideAfterDelay();
    engine::Routine ShowPlayAfterHeal();
    void Allow();
    void Refuse();
    void ShowPlayButton(bool shown);
};
