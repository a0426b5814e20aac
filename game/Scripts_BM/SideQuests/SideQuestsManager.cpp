#include "Scripts_BM/SideQuests/SideQuestsManager.h"

#include "Scripts_BM/SideQuests/QuestParameters.h"

void SideQuestsManager::FinishQuest(QuestParameters& quest) {
    quest.Active = false;
    quest.SaveToPrefs(false, true);
}
