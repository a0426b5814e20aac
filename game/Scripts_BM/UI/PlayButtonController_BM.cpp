/*
 * Decides whether the heroes are healthy enough to play and shows either the play button or the
 * replenish panel. MainMenuShow hides the button, waits, then ends in Allow or Refuse. Refuse
 * starts a periodic check in Update, which, once health suffices in the main menu, slides the
 * panel out and leads to Allow. Potions and ads heal through HealAllHeroes, which doesn't show the
 * button itself but restarts that check. The timer `t` and the flag `rechecking` are shared by
 * these paths.
 */
#include "Scripts_BM/UI/PlayButtonController_BM.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/Timers/Timer.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/UI/PlayLocationController.h"
#include "Scripts_BM/SideQuests/QuestsOverview.h"
#include "Scripts_BM/UI/ShineEffect.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Without the config or its event the message is silently dropped.
void Toast(const char* key) {
    if (Globals::Config_events && Globals::Config_events->GlobalMessageEvent)
        Globals::Config_events->GlobalMessageEvent->Raise(LocalizationManager::Localize(key), nullptr);
}
}  // namespace

void PlayButtonController_BM::Initialize() {
    // The rest position and size must be read before ShowPlayButton and SlideReplenishPanel below,
    // because both lead to code that writes them back.
    if (ContinueArrowImage) {
        if (auto* rt = ContinueArrowImage->GetComponent<engine::RectTransform>()) arrowRest = rt->anchoredPosition;
    }
    if (PotionAnimation) potionRestSize = PotionAnimation->sizeDelta;
    ShowPlayButton(false);  // until the first decision
    if (BlockedImage) BlockedImage->SetActive(false);
    SlideReplenishPanel(false, true);
}

void PlayButtonController_BM::SlideReplenishPanel(bool in, bool immediately) {
    if (in) {
        if (ReplenishPanel) ReplenishPanel->SetActive(true);
        if (AdReplenishButton)
            AdReplenishButton->Go(true, immediately, [this] { ReplenishItemsShown(); });
        else
            ReplenishItemsShown();
        return;
    }
    auto out = [this] {
        ReplenishItemsHidden();
        if (ReplenishPanel) ReplenishPanel->SetActive(false);
    };
    // Once out of sight, the panel is switched off.
    if (AdReplenishButton && ReplenishPanel && ReplenishPanel->activeInHierarchy())
        AdReplenishButton->Go(false, immediately, out);
    else {
        // There is no visible slide to wait for, so the button is placed out at once and the
        // clean-up runs directly instead of as a callback.
        if (AdReplenishButton) AdReplenishButton->Go(false, true, nullptr);
        out();
    }
}

void PlayButtonController_BM::ShowPlayButtonFinished() {
    // This can arrive as the callback of a slide, by which time the button may have been hidden
    // again; the arrow must not appear alone.
    if (!ContinueArrowImage || !PlayButtonShown()) return;
    ContinueArrowImage->SetActive(true);
    arrowPlaying = true;
    animationClock = 0.0;
}

void PlayButtonController_BM::StopArrow() {
    arrowPlaying = false;
    if (!ContinueArrowImage) return;
    if (auto* rt = ContinueArrowImage->GetComponent<engine::RectTransform>()) rt->anchoredPosition = arrowRest;
    ContinueArrowImage->SetActive(false);
}

void PlayButtonController_BM::SetPotionPulse(bool on) {
    potionPulsing = on && PotionAnimation;
    if (PotionAnimation && !on) PotionAnimation->sizeDelta = potionRestSize;
}

void PlayButtonController_BM::Animate() {
    if (!arrowPlaying && !potionPulsing) return;
    animationClock += engine::Time::deltaTime();
    // One clock drives both effects. At a quarter of ArrowPeriod the sine is 1, so the arrow
    // stands ArrowSwing to the right and the potion is 6 % larger; at three quarters both reach
    // the opposite extreme. A period of 0 or less holds them at rest.
    const double phase = ArrowPeriod > 0 ? std::sin(6.283185307 * animationClock / ArrowPeriod) : 0.0;
    if (arrowPlaying && ContinueArrowImage)
        if (auto* rt = ContinueArrowImage->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {arrowRest.x + ArrowSwing * static_cast<float>(phase), arrowRest.y};
    if (potionPulsing && PotionAnimation)
        PotionAnimation->sizeDelta = potionRestSize * (1.0f + 0.06f * static_cast<float>(phase));
}

// One hero under the threshold is enough to refuse. With 0.5, a hero at 49 of 100 blocks play and
// one at 50 does not. An empty set allows play.
bool PlayButtonController_BM::CanPlay(const CharactersRuntimeSet_BM& heroes, float threshold) {
    for (const Character_BM* hero : heroes.Collection) {
        if (!hero || !hero->Target) continue;
        const float full = hero->Target->FullHealth();
        if (full <= 0.0f) continue;  // a hero without health never blocks play
        if (hero->Target->ActualHealth() / full < threshold) return false;
    }
    return true;
}

bool PlayButtonController_BM::CanPlayGame() {
    // Derived on first use, with 0 meaning not yet derived: 30 percent becomes 0.3. Once it is
    // nonzero, later changes to HPThresholdPercent have no effect.
    if (HPThreshold == 0.0f) HPThreshold = HPThresholdPercent / 100.0f;
    return !ActivePlayers || CanPlay(*ActivePlayers, HPThreshold);
}

bool PlayButtonController_BM::PlayButtonShown() const {
    return PlayButtonMain && PlayButtonMain->gameObject().activeInHierarchy() && PlayButtonMain->interactable;
}

void PlayButtonController_BM::MainMenuShow() {
    // Hidden until the gate has decided, so nothing can start the location before then.
    ShowPlayButton(false);
    StartRoutine(DecideAfterDelay());
}

engine::Routine PlayButtonController_BM::DecideAfterDelay() {
    co_await engine::WaitSeconds(engine::FrameClock::Instance(), ShowDelay);
    if (CanPlayGame())
        Allow();
    else
        Refuse();
}

void PlayButtonController_BM::ShowPlayButton(bool shown) {
    if (PlayButtonMain) {
        PlayButtonMain->gameObject().SetActive(shown);
        PlayButtonMain->interactable = shown;
    }
    if (!shown) {
        StopArrow();
        // Moved out at once, so the next showing slides in from outside.
        if (PlayButtonMove) PlayButtonMove->Go(false, true, nullptr);
        return;
    }
    // The arrow comes once the button stands in its place.
    if (PlayButtonMove) {
        PlayButtonMove->Go(true, false, [this] { ShowPlayButtonFinished(); });
        if (PlayButtonMain) PlayButtonMain->interactable = true;
    } else {
        ShowPlayButtonFinished();
    }
}

void PlayButtonController_BM::Allow() {
    replenishItemsShown = false;
    if (BlockedImage) BlockedImage->SetActive(false);
    // A button already in place is left alone, which avoids replaying its slide and shine.
    if (!PlayButtonShown()) {
        ShowPlayButton(true);
        if (PlayButtonShine) PlayButtonShine->Go();
    }
    if (PlayLocationController) PlayLocationController->SetPlayButtonStatus(true);
    if (QuestsOverview) QuestsOverview->SetCanPlayStatus(true);
}

void PlayButtonController_BM::Refuse() {
    if (BlockedImage) BlockedImage->SetActive(true);
    ShowPlayButton(false);
    SlideReplenishPanel(true, false);
    if (PlayLocationController) PlayLocationController->SetPlayButtonStatus(false);
    if (QuestsOverview) QuestsOverview->SetCanPlayStatus(false);
    // Starting from 0 puts a full interval between the refusal and the first new check.
    t = 0.0f;
    rechecking = true;
}

void PlayButtonController_BM::Update() {
    Animate();
    if (!rechecking) return;
    if (t > UpdateInterval) {
        t = 0.0f;
        if (CanPlayGame()) {
            // Cleared whatever the game state, so a recovery outside the main menu ends the checks
            // without touching the button; MainMenuShow decides anew when the menu returns.
            rechecking = false;
            if (Globals::ActualGameState == GAME_STATE::MAIN_MENU) {
                SlideReplenishPanel(false, false);
                StartRoutine(ShowPlayAfterHeal());
            }
            return;
        }
    }
    t += InGameDeltaTime();
}

engine::Routine PlayButtonController_BM::ShowPlayAfterHeal() {
    // Gives the panel, which has just started to slide out, a short lead before the play button
    // comes in.
    co_await engine::WaitRealSeconds(0.2);
    Allow();
}

void PlayButtonController_BM::HidePlayButton() {
    if (BlockedImage) BlockedImage->SetActive(false);
    ShowPlayButton(false);
    SlideReplenishPanel(false, true);
}

void PlayButtonController_BM::ReplenishItemsShown() {
    if (ReplenishTimer) {
        // The timer counts only while there is room for another potion.
        if (Globals::GameStatsOrCreate().ReplenishPotionsCount < Globals::MaxReplenishPotionsCount)
            ReplenishTimer->StartCounter(true);
        else if (ReplenishTimer->Running())
            ReplenishTimer->StopCounter();
    }
    RefreshReplenishItems(false);
}

void PlayButtonController_BM::ReplenishItemsHidden() {
    RefreshReplenishItems(true);
    if (ReplenishTimer && ReplenishTimer->IsVisible()) ReplenishTimer->HideCounter(false);
}

void PlayButtonController_BM::RefreshReplenishItems(bool playAllowed) {
    // Remembered so that RenewPotion can repeat this refresh without changing which state is on
    // display.
    replenishItemsShown = !playAllowed;
    const int held = Globals::GameStatsOrCreate().ReplenishPotionsCount;
    // Potions and the ad exclude each other: while play is refused, 2 held shows the potion button
    // and 0 shows the ad. When play is allowed, both are hidden.
    const bool potions = !playAllowed && held > 0;
    if (PotionItems) PotionItems->SetActive(potions);
    if (ReplenishPotionsCountBgr) ReplenishPotionsCountBgr->SetActive(potions);
    SetPotionPulse(potions);
    if (ReplenishPotionButton) ReplenishPotionButton->interactable = potions;
    if (potions && ReplenishPotionsCount) ReplenishPotionsCount->text = Helpers::NumberToString(held);
    if (ReplenishAdHandler) {
        if (!playAllowed && held <= 0)
            ReplenishAdHandler->Show(0.2f);
        else
            ReplenishAdHandler->Hide();
    }
}

void PlayButtonController_BM::ReplenishPotionTapped() {
    GameStats& stats = Globals::GameStatsOrCreate();
    if (stats.ReplenishPotionsCount <= 0) return;
    // Disabled before healing, so a second tap on the button cannot spend another potion.
    if (ReplenishPotionButton) ReplenishPotionButton->interactable = false;
    HealAllHeroes();
    stats.ReplenishPotionsCount -= 1;
    stats.SaveReplenishPotionsCount(true);
    if (ReplenishTimer) ReplenishTimer->StartCounter(false);
}

void PlayButtonController_BM::HealAllHeroes() {
    GameStats& stats = Globals::GameStatsOrCreate();
    if (ActivePlayers) {
        bool first = true;
        for (Character_BM* hero : ActivePlayers->Collection) {
            if (!hero || !hero->Target) continue;
            const float full = hero->Target->FullHealth();
            // `first` is true for the first hero that has a target, which need not be the first
            // entry of the collection.
            hero->Target->Heal(full, true, first);
            first = false;
            // Hero indices start at 1, so index 3 uses slot 2. An index of 0 would wrap to a huge
            // slot, which is why each write below tests the index as well as the array size.
            const std::size_t slot = static_cast<std::size_t>(hero->Index()) - 1;
            if (hero->Index() >= 1 && slot < stats.PlayersActualHP.size())
                stats.PlayersActualHP[slot] = Helpers::RoundToInt(full);
            if (hero->Index() >= 1 && slot < stats.PlayersLastReplenishTime.size())
                stats.PlayersLastReplenishTime[slot] = DateTime::Now().AddSeconds(-1);
        }
    }
    stats.SavePlayersActualHP(false);
    stats.SavePlayersLastReplenishTime(true);
    // The next check in Update finds the heroes healed and brings the play button back, after the
    // interval has passed.
    t = 0.0f;
    rechecking = true;
}

// Pauses the health check during the ad. Both outcomes resume it: success through HealAllHeroes,
// failure in AdfailedToShow.
void PlayButtonController_BM::ShowAdToReplenishHP() { rechecking = false; }

void PlayButtonController_BM::AdSuccessfullyShown() {
    Toast("Players_fully_healed");
    GameStats& stats = Globals::GameStatsOrCreate();
    // The ad refills the whole stock, and the healing that follows takes no potion from it.
    stats.ReplenishPotionsCount = Globals::MaxReplenishPotionsCount;
    stats.SaveReplenishPotionsCount(true);
    HealAllHeroes();
}

void PlayButtonController_BM::AdfailedToShow() {
    t = 0.0f;
    rechecking = true;
    Toast("Ad_failed_replenishHP");
}

void PlayButtonController_BM::RenewPotion(int cyclesFinished) {
    GameStats& stats = Globals::GameStatsOrCreate();
    const int max = Globals::MaxReplenishPotionsCount;
    if (stats.ReplenishPotionsCount >= max) {
        if (ReplenishTimer && ReplenishTimer->IsVisible()) ReplenishTimer->HideCounter(false);
        return;
    }
    // Several cycles may have ended at once, so the gain is capped: with a maximum of 3, holding 1
    // and finishing 5 cycles gives 3. A negative count adds nothing.
    stats.ReplenishPotionsCount = std::min(max, stats.ReplenishPotionsCount + std::max(0, cyclesFinished));
    stats.SaveReplenishPotionsCount(true);
    // The argument is the inverse of the flag because the method stores `!playAllowed`; this
    // updates the count and buttons while keeping the current state.
    RefreshReplenishItems(!replenishItemsShown);
    // Starts the next cycle only while the stock is still short of the maximum.
    if (stats.ReplenishPotionsCount < max && ReplenishTimer) ReplenishTimer->StartCounter(false);
}
