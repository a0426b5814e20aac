#pragma once
// The summon window: one or ten boost cards for boost gems. The gems are paid first; only a
// summon that was paid draws cards. Each draw picks a rarity by the weights of the player's
// summoning level, then one of its cards; the summoning level rises with the cards summoned.

#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Component.h"

class BoostCardRarityDefinition;
class MenuWindow;
class NPIItem;
class ScrollViewController;
class ScrollViewSlot;

class SummonCardsController : public engine::Component {
public:
    static inline SummonCardsController* instance = nullptr;

    ::MenuWindow* MenuWindow = nullptr;
    // The rarities that can be summoned, in the order their weights are summed; the first
    // ten-card summon guarantees element 2.
    std::vector<BoostCardRarityDefinition*> RarityDefinitions;
    ScrollViewController* CardsScrollView = nullptr;
    ScrollViewSlot* SummonedCardSlot = nullptr;

    int summonedCardsCount = 0;
    ProcessedIndexedItem costProcessedItem;
    ProcessedIndexedItem npiItemProcessedItem;
    // What the last summon credited, one element per card, in draw order.
    std::vector<NPIItem*> LastSummoned;

    SummonCardsController() { instance = this; }
    ~SummonCardsController() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    // The summon buttons: store the count and the cost and show the window, whose after-show
    // hook summons.
    void Summon1x();
    void Summon10x();
    void BeforeShow() {}
    void AfterShow();
    void BeforeHide();

    // Pays `cost` boost gems, then draws `count` cards. Nothing at all happens when the gems
    // do not cover the cost, before summoning is unlocked, or without rarities. Returns the
    // cards credited, or -1 when refused.
    int Summon(int count, int cost);
    // The rarity of a weighted draw at summoning `level`, or none (a draw at the very top of
    // the total, or no weight at all).
    BoostCardRarityDefinition* DrawRarity(int level) const;

private:
    void ShowOrSummon(int count, int cost);
    void AddResultSlot(NPIItem& card, int holdingBefore, int requiredBefore);
};
