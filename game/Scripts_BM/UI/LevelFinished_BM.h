#pragma once
// The loot window that closes every level, won or lost: it lists what the level statistics
// held, credits a quest's reputation, may offer an advert that doubles the loot, and when it
// closes credits every held entry and sends the game back to the main menu. A level that
// gathered nothing and earned no reputation skips the window and goes straight back.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class Image;
class Text;
}  // namespace engine
class AdShowHandler;
class ChestContents;
class CharactersRuntimeSet_BM;
class GameEvent;
class HeroLevelFinishStatistics;
class InGameStatistics_BM;
class MenuWindow;
class RectTransformMove;
class ScrollViewController;
class ScrollViewSlot;

class LevelFinished_BM : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;
    InGameStatistics_BM* InGameStatistics = nullptr;  // its CollectedValuables are the loot
    // The reputation line.
    engine::Text* StatisticsDesc = nullptr;
    engine::Text* StatisticsValues = nullptr;
    engine::Image* StatisticsIcon = nullptr;
    RectTransformMove* CollectedValuablesMove = nullptr;  // slides the collected items in
    AdShowHandler* AdHandlerDoubleLoot = nullptr;
    engine::AudioClip* ShowSound = nullptr;               // when the window opens
    engine::AudioClip* LootShownSound = nullptr;          // when the items have slid in
    ChestContents* ChestTutorial = nullptr;  // its first entry's quantity is a currency's double-loot bonus
    ScrollViewController* CollectedScrollView = nullptr;
    ScrollViewSlot* CollectedSlot = nullptr;
    std::vector<HeroLevelFinishStatistics*> HeroStatistics;  // one row per party place
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;         // the party the rows show
    GameEvent* ReturnToMenuEvent = nullptr;
    float showDelay = 0;

    // Windows still to come before the double-loot offer returns; memory only, 0 at start so
    // that the first window of a run can make the offer.
    int doubleLootAdShownCount = 0;
    int lootedItemsCount = 0;  // entries listed by the last refresh

    // The game initialiser's main list: the list gets its slot template.
    void Initialize();
    // The level-finished-show channel's listener, with the level's result.
    void LevelFinishedShow(bool success);
    // Lists every entry that has an item and a positive quantity.
    void RefreshCollectedItems();
    // Each row shows the hero of its place in the party with the experience the level credited
    // him and his hits and kills; rows beyond the party are hidden.
    void RefreshHeroRows();
    // The close control: hides the window once.
    void Hide();

    // The window's four hooks.
    void BeforeShow();
    void AfterShow();
    void BeforeHide();
    void AfterFinishedDialogHide();

    // The collected items are in place: the double-loot offer, when its turn has come.
    void LootShown();
    // The double-loot offer's outcome.
    void AdSuccessfullyShown();
    void AdFailedToShow() {}

    bool HasReputationLine() const { return reputationLine_; }
    int ReputationGained() const { return reputationGained_; }

private:
    void ShowReputationLine();
    // Sends every held entry through the item-reward channel, once per window.
    void CreditLoot();
    void RaiseReturnToMenu();
    static void PlaySound(engine::AudioClip* clip);

    bool reputationLine_ = false;
    int reputationGained_ = 0;
    bool lootHeld_ = false;       // the held entries are still to be credited
    bool returnPending_ = false;  // the way back to the menu is still to be taken
    bool hideStarted_ = false;
    bool lootDoubled_ = false;
};
