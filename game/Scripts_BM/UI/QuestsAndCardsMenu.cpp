/*
 * Switches the two menu buttons and the views behind them, so that opening one view closes the
 * other. ShowContent sets the buttons from the unlock state, ShowQuestsOverview and ShowBoostCards
 * then move the block on tapping from one button to the other, and HideContent closes both views
 * along with the buttons. The controllers are reached through their static instances, and each is
 * skipped while it is null.
 */
#include "Scripts_BM/UI/QuestsAndCardsMenu.h"

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/BoostCards/BoostCardsController.h"
#include "Scripts_BM/SideQuests/QuestsOverview.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace {
bool CardsUnlocked() {
    // Missing stats count as locked; level 0 is locked too, and 1 is the first that unlocks.
    const GameStats* stats = Globals::GameStats;
    return stats && stats->BoostCardsSummoningLevel > 0;
}
void SetButton(engine::Button* button, bool shown, bool interactable) {
    if (!button) return;
    button->gameObject().SetActive(shown);
    button->interactable = interactable;
}
}  // namespace

void QuestsAndCardsMenu::ShowContent() {
    const bool unlocked = SideQuestsManager::QuestsUnlocked();
    contentShown = unlocked;
    SetButton(QuestsOverviewButton, unlocked, unlocked);
    // Hidden unless quests and cards are both unlocked. Tapping is switched on again here because
    // HideContent and ShowBoostCards leave it off.
    SetButton(BoostCardsButton, unlocked && CardsUnlocked(), true);
    if (BoostCardsController::instance) BoostCardsController::instance->RefreshMenuButtonNotification();
}

void QuestsAndCardsMenu::HideContent() {
    contentShown = false;
    SetButton(QuestsOverviewButton, false, false);
    SetButton(BoostCardsButton, false, false);
    if (BoostCardsController::instance) BoostCardsController::instance->Hide();
    if (QuestsOverview::instance && QuestsOverview::instance->IsShown()) QuestsOverview::instance->HideFromButton();
}

void QuestsAndCardsMenu::ShowQuestsOverview() {
    if (BoostCardsController::instance) BoostCardsController::instance->Hide();
    if (QuestsOverview::instance) QuestsOverview::instance->ShowQuestsOverview();
    if (BoostCardsButton) BoostCardsButton->interactable = CardsUnlocked();
    if (QuestsOverviewButton) QuestsOverviewButton->interactable = false;
}

void QuestsAndCardsMenu::ShowBoostCards() {
    if (QuestsOverview::instance && QuestsOverview::instance->IsShown()) QuestsOverview::instance->HideFromButton();
    // An open cards view is not opened a second time, but the buttons are set either way.
    if (BoostCardsController::instance && !BoostCardsController::instance->IsShown())
        BoostCardsController::instance->Show();
    if (BoostCardsButton) BoostCardsButton->interactable = false;
    if (QuestsOverviewButton) QuestsOverviewButton->interactable = true;
}
