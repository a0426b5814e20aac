/*
 * Keeps the quest slots in the saved stats filled and mirrors the active ones in the main menu.
 * ReviewQuests does the timed part: it refreshes empty slots, stores the next refresh time, lets
 * the counter decide whether to run, then updates the menu and raises QuestsRefreshed.
 * RefreshQuestsInMenu rebuilds MenuQuests and the icons from the same slots, and SetMenuItemsState
 * shows the post box or clears everything away.
 */
#include "Scripts_BM/SideQuests/SideQuestsManager.h"

#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/SideQuests/PostBoxController.h"
#include "Scripts_BM/SideQuests/QuestParameters.h"
#include "Scripts_BM/SideQuests/QuestsResetCounter.h"
#include "Scripts_BM/Variables/Globals_BM.h"

namespace {
int RefreshPeriod() {
    const int period = Globals_BM::Config_quests ? Globals_BM::Config_quests->RefreshTimeSeconds : 600;
    // A period of 0 would divide by zero below; content guards it, this keeps a bad value safe.
    return period > 0 ? period : 600;
}
}  // namespace

int SideQuestsManager::NumberOfActiveQuests() {
    int active = 0;
    for (const QuestParameters& quest : Globals::GameStatsOrCreate().QuestParameters)
        if (quest.Active) ++active;
    return active;
}

bool SideQuestsManager::QuestsUnlocked() { return Globals::GameStatsOrCreate().SideQuestsLevel > 0; }

void SideQuestsManager::Initialize() {
    if (PostBoxController) PostBoxController->Initialize();
    if (QuestsResetCounter) QuestsResetCounter->Initialize();
    SetMenuItemsState(false, false);
    for (std::size_t i = 0; i < QuestMenuItems.size() && i < static_cast<std::size_t>(Globals::MaxNumberOfQuests); ++i)
        if (QuestMenuItems[i]) QuestMenuItems[i]->Initialize();
    // Comes last because the counter's Initialize and SetMenuItemsState(false, ...) both stop the
    // counter, which this review may start.
    if (QuestsUnlocked()) ReviewQuests();
}

void SideQuestsManager::ReviewQuests() {
    GameStats& stats = Globals::GameStatsOrCreate();
    const int maxQuests = Globals::MaxNumberOfQuests;
    if (NumberOfActiveQuests() >= maxQuests) return;
    const DateTime now = DateTime::Now();
    const double sinceRefresh = now.SecondsSince(stats.QuestRefreshTime);
    if (sinceRefresh >= 0) {
        const int period = RefreshPeriod();
        const long long elapsed = static_cast<long long>(sinceRefresh);
        // One quest is due at the refresh time itself and one more for each full period since.
        // With a period of 600 and 1300 s elapsed, that is 1300 / 600 + 1 = 3.
        long long toRefresh = elapsed / period + 1;
        for (QuestParameters& quest : stats.QuestParameters) {
            if (toRefresh <= 0) break;
            if (quest.Active) continue;
            quest.Refresh();
            --toRefresh;
        }
        // The next time is set while a slot is still empty and stays on the old rhythm: 1300 % 600
        // = 100 s of the current period are gone, so it lies 500 s ahead. With all slots filled
        // the stored time is left as it was.
        if (NumberOfActiveQuests() < maxQuests) {
            stats.QuestRefreshTime = now.AddSeconds(static_cast<double>(period - elapsed % period));
            stats.SaveQuestRefreshTime(true);
        }
    }
    if (QuestsResetCounter) QuestsResetCounter->CheckRefreshTime();
    // Nothing was due, so the menu and the listeners have no change to learn of; the counter above
    // still had to be checked to keep running during the wait.
    if (sinceRefresh < 0) return;
    if (Globals::ActualGameState == GAME_STATE::MAIN_MENU) RefreshQuestsInMenu();
    if (QuestsRefreshed) QuestsRefreshed->Raise();
}

void SideQuestsManager::SetMenuItemsState(bool _show, bool _open) {
    menuItemsShown = _show;
    if (_show) {
        if (PostBoxController) PostBoxController->Show(_open, !QuestsUnlocked());
        return;
    }
    MenuQuests.clear();
    if (PostBoxController) PostBoxController->Hide();
    for (QuestMenuItem* item : QuestMenuItems)
        if (item) item->HideMenuItem();
    if (QuestsResetCounter) QuestsResetCounter->Stop();
}

void SideQuestsManager::RefreshQuestsInMenu() {
    MenuQuests.clear();
    for (QuestMenuItem* item : QuestMenuItems)
        if (item) item->HideMenuItem();
    for (QuestParameters& quest : Globals::GameStatsOrCreate().QuestParameters)
        if (quest.Active) {
            // The size of MenuQuests is the next icon's index, so active quests fill the icons
            // without gaps: active slots 0 and 2 go to icons 0 and 1. A quest without an icon is
            // still listed.
            if (MenuQuests.size() < QuestMenuItems.size() && QuestMenuItems[MenuQuests.size()])
                QuestMenuItems[MenuQuests.size()]->Refresh(&quest);
            // Points into the saved stats, so the entry holds only while that list keeps its
            // elements in place.
            MenuQuests.push_back(&quest);
        }
    SetMenuItemsState(true, !MenuQuests.empty());
}

void SideQuestsManager::ShowInMenu() {
    Globals_BM::actualQuest = nullptr;
    if (!QuestsUnlocked()) {
        SetMenuItemsState(true, false);
        return;
    }
    RefreshQuestsInMenu();
    // Hiding the menu items stops the counter, so it has to be checked again when the menu
    // returns.
    if (QuestsResetCounter) QuestsResetCounter->CheckRefreshTime();
}

void SideQuestsManager::FinishQuest(QuestParameters& quest) { quest.Finish(); }
