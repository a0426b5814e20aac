// The autopilot with the side quests and the boost cards: once per stay in the menu it
// summons cards when the gems pay for it, claims the reputation chest when it is open, and
// plays a side quest when the board offers one, all through the buttons.

#include "tools/Autopilot.h"

#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/BoostCards/BoostCardsController.h"
#include "Scripts_BM/BoostCards/SummonCardsController.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/SideQuests/QuestsOverview.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/UI/QuestsAndCardsMenu.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"

namespace {

constexpr long long kSettleFrames = 60;  // a window's slide

bool Tappable(const engine::Button* button) {
    return button && button->interactable && button->gameObject().activeInHierarchy();
}

bool WindowShown(const MenuWindow* window) { return window && window->IsShown(); }

}  // namespace

bool Autopilot::UseQuestsAndCards() {
    QuestsAndCardsMenu* menu = QuestsAndCardsMenu::instance;
    BoostCardsController* cards = BoostCardsController::instance;
    SummonCardsController* summon = SummonCardsController::instance;
    QuestsOverview* board = QuestsOverview::instance;
    QuestsVisit& v = questsVisit_;
    const long long now = game_.engine().frameCount();
    if (!menu || !cards || !summon || !board) return false;
    const auto next = [&](int step) {
        v.step = step;
        v.frame = now;
        return true;
    };

    if (v.step == 0) {
        const bool inMenu = menuShown_ && Globals::ActualGameState == GAME_STATE::MAIN_MENU;
        if (!inMenu || !menu->contentShown || v.doneForMenu == menuShownFrame_) return false;
        v.doneForMenu = menuShownFrame_;
        if (Tappable(menu->BoostCardsButton) && game_.Tap(*menu->BoostCardsButton)) return next(1);
        return next(4);
    }
    if (now - v.frame < kSettleFrames) return true;
    switch (v.step) {
        case 1:  // the boost cards are open: the bigger summon the gems pay for
            if (Tappable(cards->SummonButton10x) && game_.Tap(*cards->SummonButton10x)) return next(2);
            if (Tappable(cards->SummonButton1x) && game_.Tap(*cards->SummonButton1x)) return next(2);
            return next(3);
        case 2:  // the summoned cards: close them
            if (WindowShown(summon->MenuWindow) && summon->MenuWindow->CloseButton)
                game_.Tap(*summon->MenuWindow->CloseButton);
            return next(3);
        case 3:
            if (WindowShown(summon->MenuWindow)) return true;
            if (WindowShown(cards->MenuWindow) && cards->MenuWindow->CloseButton) {
                game_.Tap(*cards->MenuWindow->CloseButton);
                return next(4);
            }
            return next(4);
        case 4:  // the reputation chest, when it is open
            if (menu->ReputationReward && ReputationReward::RewardAvailable() &&
                Tappable(menu->ReputationReward->ChestButton) && game_.Tap(*menu->ReputationReward->ChestButton))
                return next(5);
            return next(5);
        case 5:
            if (menu->ReputationReward && menu->ReputationReward->claiming) return true;
            if (SideQuestsManager::NumberOfActiveQuests() > 0 && Tappable(menu->QuestsOverviewButton) &&
                game_.Tap(*menu->QuestsOverviewButton))
                return next(6);
            break;
        case 6:  // the first quest listed
            if (board->QuestsScrollView)
                for (ScrollViewSlot* slot : board->QuestsScrollView->InventorySlots)
                    if (slot->gameObject().activeInHierarchy() && Tappable(slot->Button1) && game_.Tap(*slot->Button1))
                        return next(7);
            if (WindowShown(board->QuestsMenuWindow) && board->QuestsMenuWindow->CloseButton)
                game_.Tap(*board->QuestsMenuWindow->CloseButton);
            break;
        case 7:
            if (game_.assets().activePlayers && !PartyMayPlay(*game_.assets().activePlayers)) {
                if (board->QuestsMenuWindow->CloseButton) game_.Tap(*board->QuestsMenuWindow->CloseButton);
                break;  // the heroes heal first
            }
            if (Tappable(board->PlayQuestButton) && game_.Tap(*board->PlayQuestButton)) {
                menuShown_ = false;  // the quest starts once the board has gone
                v.step = 0;
                return true;
            }
            if (WindowShown(board->QuestsMenuWindow) && board->QuestsMenuWindow->CloseButton)
                game_.Tap(*board->QuestsMenuWindow->CloseButton);  // the party may not play yet
            break;
        default:
            break;
    }
    v.step = 0;
    return false;
}
