#pragma once
// The quests-and-cards content of the main menu's quests tab: the button to the quest board
// and the button to the boost cards. Showing the board hides the cards and the other way
// round, and the button of the view on screen cannot be tapped. The reputation chest is
// built with them but belongs to the home tab.

#include "engine/core/Component.h"

namespace engine { class Button; }
class ReputationReward;

class QuestsAndCardsMenu : public engine::Component {
public:
    static inline QuestsAndCardsMenu* instance = nullptr;

    engine::Button* QuestsOverviewButton = nullptr;
    engine::Button* BoostCardsButton = nullptr;
    ::ReputationReward* ReputationReward = nullptr;
    bool contentShown = false;

    QuestsAndCardsMenu() { instance = this; }
    ~QuestsAndCardsMenu() override {
        if (instance == this) instance = nullptr;
    }

    // Both buttons shown while side quests are unlocked; boost cards tappable once summoning
    // is unlocked.
    void ShowContent();
    void HideContent();
    void ShowQuestsOverview();
    void ShowBoostCards();
};
