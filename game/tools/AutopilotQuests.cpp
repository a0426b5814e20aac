// The autopilot with the side quests and the boost cards: once per stay in the menu it
// claims the reputation chest on the home tab when it is open, opens the quests tab, summons
// cards when the gems pay for it and plays a side quest when the board offers one, all
// through the buttons; when no quest is played it goes back to the home tab.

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
#include "engine/core/Scene.h"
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

engine::Button* MenuTabButton(GameRunner& game, const char* name) {
    engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    engine::GameObject* tab = main ? main->Find(name) : nullptr;
    return tab ? tab->GetComponent<engine::Button>() : nullptr;
}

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
        if (!inMenu || v.doneForMenu == menuShownFrame_) return false;
        v.doneForMenu = menuShownFrame_;
        // The chest stands on the home tab, where the menu opens.
        if (menu->ReputationReward && ReputationReward::RewardAvailable() &&
            Tappable(menu->ReputationReward->ChestButton) && game_.Tap(*menu->ReputationReward->ChestButton))
            return next(10);
        return next(11);
    }
    if (now - v.frame < kSettleFrames) return true;
    switch (v.step) {
        case 10:
            if (menu->ReputationReward && menu->ReputationReward->claiming) return true;
            return next(11);
        case 11: {  // the quests tab
            engine::Button* tab = MenuTabButton(game_, "Tab1");
            if (Tappable(tab) && game_.Tap(*tab)) return next(12);
            if (menu->contentShown) return next(12);
            break;  // not open yet
        }
        case 12:
            if (Tappable(menu->BoostCardsButton) && game_.Tap(*menu->BoostCardsButton)) return next(1);
            return next(5);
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
                return next(5);
            }
            return next(5);
        case 5:
            if (SideQuestsManager::NumberOfActiveQuests() > 0 && Tappable(menu->QuestsOverviewButton) &&
                game_.Tap(*menu->QuestsOverviewButton))
                return next(6);
            return next(20);
        case 6:  // the first quest listed
            if (board->QuestsScrollView)
                for (ScrollViewSlot* slot : board->QuestsScrollView->InventorySlots)
                    if (slot->gameObject().activeInHierarchy() && Tappable(slot->Button1) && game_.Tap(*slot->Button1))
                        return next(7);
            if (WindowShown(board->QuestsMenuWindow) && board->QuestsMenuWindow->CloseButton)
                game_.Tap(*board->QuestsMenuWindow->CloseButton);
            return next(20);
        case 7:
            if (game_.assets().activePlayers && !PartyMayPlay(*game_.assets().activePlayers)) {
                if (board->QuestsMenuWindow->CloseButton) game_.Tap(*board->QuestsMenuWindow->CloseButton);
                return next(20);  // the heroes heal first
            }
            if (Tappable(board->PlayQuestButton) && game_.Tap(*board->PlayQuestButton)) {
                menuShown_ = false;  // the quest starts once the board has gone
                v.step = 0;
                return true;
            }
            if (WindowShown(board->QuestsMenuWindow) && board->QuestsMenuWindow->CloseButton)
                game_.Tap(*board->QuestsMenuWindow->CloseButton);  // the party may not play yet
            return next(20);
        case 20:  // back to the home tab, where the play button is
            if (engine::Button* home = MenuTabButton(game_, "Tab3"); Tappable(home)) game_.Tap(*home);
            break;
        default:
            break;
    }
    v.step = 0;
    return false;
}
