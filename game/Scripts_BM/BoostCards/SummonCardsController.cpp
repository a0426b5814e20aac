/*
 * A button press stores count and cost, then AfterShow hands both to Summon, the one place that
 * pays, draws and saves. Summon depends on order: refusals come before the payment, the payment
 * before the first draw, and the collected and level counters change only after the last draw. A
 * normal draw goes through DrawRarity, a random pick in that rarity, AddResultSlot and a credit.
 * It may yield nothing, so fewer cards than asked can come out.
 */
#include "Scripts_BM/BoostCards/SummonCardsController.h"

#include <algorithm>
#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/BoostCards/BoostCardsPayment.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostCardRarityDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void SummonCardsController::Initialize() {
    if (CardsScrollView && SummonedCardSlot) CardsScrollView->Initialize(SummonedCardSlot);
    costProcessedItem.IndexedItem = Globals::Config_basic ? Globals::Config_basic->BoostGemsCurrency : nullptr;
    costProcessedItem.Quantity = 0;
}

void SummonCardsController::Summon1x() { ShowOrSummon(1, GlobalParameters::BoostCardSummonRequired1x); }

void SummonCardsController::Summon10x() { ShowOrSummon(10, GlobalParameters::BoostCardSummonRequired10x); }

void SummonCardsController::ShowOrSummon(int count, int cost) {
    // Stored in members because AfterShow takes no arguments. Without a window there is no hook to
    // wait for, so it is called directly.
    summonedCardsCount = count;
    costProcessedItem.Quantity = cost;
    if (MenuWindow)
        MenuWindow->Show(0);
    else
        AfterShow();
}

void SummonCardsController::AfterShow() { Summon(summonedCardsCount, costProcessedItem.Quantity); }

void SummonCardsController::BeforeHide() {
    if (CardsScrollView) CardsScrollView->HideAllSlots();
}

BoostCardRarityDefinition* SummonCardsController::DrawRarity(int level) const {
    float total = 0.0f;
    // A first pass sums the weights, so they need not add up to 1 or 100. With weights 70, 25 and
    // 5, r at 80 passes the first rarity (70) and stops at the second (95). A rarity of zero
    // weight cannot be drawn.
    for (const BoostCardRarityDefinition* rarity : RarityDefinitions)
        if (rarity) total += rarity->WeightAt(level);
    if (total <= 0.0f) return nullptr;
    const float r = engine::Random::Global().Range(0.0f, total);
    float sum = 0.0f;
    for (BoostCardRarityDefinition* rarity : RarityDefinitions) {
        if (!rarity) continue;
        sum += rarity->WeightAt(level);
        if (sum > r) return rarity;
    }
    return nullptr;  // r at the very top of the total draws nothing
}

void SummonCardsController::AddResultSlot(NPIItem& card, int holdingBefore, int requiredBefore) {
    if (!CardsScrollView) return;
    ScrollViewEntry* entry = CardsScrollView->GetAvailableEntry();
    entry->ProcessedItem = {&card, 1};
    entry->Index = card.Index;
    const std::string rarity =
        card.Rarity ? LocalizationManager::Localize(card.Rarity->LocalizationKey) : std::string();
    CardsScrollView->AddEntry(entry, card.Icon, 1.0f, nullptr, nullptr, engine::Color{1, 1, 1, 1}, nullptr,
                              std::to_string(holdingBefore) + " / " + std::to_string(requiredBefore), rarity, "",
                              false, nullptr, false, nullptr, 0);
    CardsScrollView->RefreshSlots(false);
}

int SummonCardsController::Summon(int count, int cost) {
    // Cleared ahead of the checks, so a refused summon leaves the list empty rather than holding
    // the previous result.
    LastSummoned.clear();
    GameStats* stats = Globals::GameStats;
    if (!stats || count <= 0) return -1;
    // The level is read once, so the weighted draws of this summon share the same weights even if
    // it ends in a level-up.
    const int level = stats->BoostCardsSummoningLevel;
    if (level < 1) {
        engine::Log::Warning("boost cards: a summon before summoning is unlocked is refused");
        return -1;
    }
    if (RarityDefinitions.empty()) {
        engine::Log::Error("boost cards: no rarity to summon from");
        return -1;
    }
    if (!costProcessedItem.IndexedItem)
        costProcessedItem.IndexedItem = Globals::Config_basic ? Globals::Config_basic->BoostGemsCurrency : nullptr;
    costProcessedItem.Quantity = cost;
    // The gems go first: a refused payment draws nothing.
    if (!BoostCardsPayment::Debit(costProcessedItem)) return -1;

    if (CardsScrollView) CardsScrollView->Reset();
    // The first multi-card summon guarantees one card of the third rarity, never on the
    // first draw.
    const bool guarantee = stats->BoostCardsFirstSummon && count > 1 && RarityDefinitions.size() > 2;
    const int guaranteedDraw = guarantee ? engine::Random::Global().Range(1, 0) : -1;
    int summoned = 0;
    for (int draw = 0; draw < count; ++draw) {
        BoostCardRarityDefinition* rarity = nullptr;
        if (draw == guaranteedDraw && guaranteedDraw >= 1) {
            rarity = RarityDefinitions[2];
            stats->BoostCardsFirstSummon = false;
            stats->SaveBoostCardsFirstSummon(true);
        } else {
            rarity = DrawRarity(level);
        }
        // A draw without a rarity, or with an empty one, is used up without a card and is not
        // repeated.
        if (!rarity || rarity->Cards.empty()) continue;
        const int pick = engine::Random::Global().Range(0, static_cast<int>(rarity->Cards.size()));
        NPIItem* card = rarity->Cards[static_cast<std::size_t>(pick)];
        if (!card || card->Level() >= card->MaxLevel) continue;  // a maxed card: the draw is lost
        // Runs before the credit, so the slot shows the holding without the card just drawn.
        AddResultSlot(*card, card->Holding(), card->RequiredForNextLevel());
        npiItemProcessedItem = {card, 1};
        BoostCardsPayment::Credit(npiItemProcessedItem);
        LastSummoned.push_back(card);
        ++summoned;
    }

    stats->BoostCardsCollected += summoned;
    stats->SaveBoostCardsCollected(false);
    const int maxLevel = Globals::MaxSummoningLevel;
    // At the top level only the collected total grows; the progress count is left alone.
    if (level < maxLevel) {
        const int perLevel = GlobalParameters::SummoningLevelCardsRequiredPerLevel;
        stats->BoostCardsActualLevel += summoned;
        // The count must pass the threshold, not just reach it, and the surplus carries over. At
        // 50 per level and level 2, 95 plus 10 gives 105, above 100, so level 3 starts at 5. One
        // summon raises the level by one at most, and reaching the top level sets the count to 0.
        if (stats->BoostCardsActualLevel > perLevel * level) {
            stats->BoostCardsSummoningLevel = level + 1;
            stats->SaveBoostCardsSummoningLevel(false);
            if (level + 1 >= maxLevel)
                stats->BoostCardsActualLevel = 0;
            else
                stats->BoostCardsActualLevel -= perLevel * level;
        }
        stats->SaveBoostCardsActualLevel(false);
    }
    LoadSaveTools::SavePrefs();
    return summoned;
}
