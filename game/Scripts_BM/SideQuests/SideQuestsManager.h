#pragma once
// Seam for the side-quest manager, which joins with the economy. The level loop reaches it
// for two things: a won quest is ended, and the quests are reviewed once they unlock.

#include "engine/core/Component.h"

class QuestParameters;

class SideQuestsManager : public engine::Component {
public:
    static inline SideQuestsManager* instance = nullptr;

    SideQuestsManager() { instance = this; }
    ~SideQuestsManager() override {
        if (instance == this) instance = nullptr;
    }

    // Refreshes inactive quests whose time has come; nothing until the side quests land.
    virtual void ReviewQuests() {}

    // Ends a quest the party has won: the slot turns inactive and is saved with a flush.
    // The next refresh time joins with the side quests.
    static void FinishQuest(QuestParameters& quest);
};
