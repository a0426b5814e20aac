#include "Scripts_BM/UI/LevelFinished_BM.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/LevelExperience.h"
#include "Scripts_BM/UI/HeroLevelFinishStatistics.h"
#include "Scripts_BM/SharedAssets/PendingLoot.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// The double-loot offer comes a little after the collected items have slid in.
constexpr float kDoubleLootOfferDelay = 0.35f;

const Calculations* Balance() {
    const Config_basic* basic = Globals_BM::Config_basic ? Globals_BM::Config_basic : Globals::Config_basic;
    return basic ? basic->Calculations : nullptr;
}
}  // namespace

void LevelFinished_BM::Initialize() {
    if (CollectedScrollView) CollectedScrollView->Initialize(CollectedSlot);
}

void LevelFinished_BM::LevelFinishedShow(bool success) {
    lootedItemsCount = 0;
    reputationGained_ = 0;
    reputationLine_ = false;
    lootHeld_ = true;
    returnPending_ = true;
    hideStarted_ = false;
    lootDoubled_ = false;

    if (Globals_BM::actualGameMode == GAME_MODE::QUEST && Globals_BM::actualQuest) {
        const Calculations* balance = Balance();
        if (!balance) engine::Log::Error("The loot window has no balance formulas; the quest gives the least reputation");
        int points = balance ? balance->GetReputationPoints(InGameStatistics, Globals_BM::actualQuest) : 0;
        // A lost quest earns a third, and every quest played earns at least one point.
        if (!success) points /= 3;
        reputationGained_ = points > 1 ? points : 1;
        if (GameStats* stats = Globals::GameStats) {
            stats->ReputationPoints = Helpers::SaturateToInt(std::int64_t{stats->ReputationPoints} + reputationGained_);
            stats->SaveReputationPoints(true);
        }
        reputationLine_ = true;
    }

    if (MenuWindow) MenuWindow->SetTitleText(LocalizationManager::Localize("Loot"));
    RefreshCollectedItems();
    RefreshHeroRows();
    ShowReputationLine();
    if (AdHandlerDoubleLoot) AdHandlerDoubleLoot->Hide();

    if (lootedItemsCount <= 0 && !reputationLine_) {
        // Nothing to show, but the level may still hold debits (a potion drunk in the level):
        // they are applied now rather than dropped with the return to the menu.
        CreditLoot();
        RaiseReturnToMenu();
        return;
    }
    if (!MenuWindow) {
        engine::Log::Error("The loot window has no window; the loot is credited without it");
        CreditLoot();
        RaiseReturnToMenu();
        return;
    }
    MenuWindow->Show(showDelay);
    PlaySound(ShowSound);
}

void LevelFinished_BM::RefreshCollectedItems() {
    lootedItemsCount = 0;
    if (CollectedScrollView) CollectedScrollView->Reset();
    if (InGameStatistics)
        for (const ProcessedIndexedItem& held : InGameStatistics->CollectedValuables) {
            IndexedItem* item = held.IndexedItem;
            if (!item || held.Quantity <= 0) continue;
            ++lootedItemsCount;
            if (!CollectedScrollView) continue;
            ScrollViewEntry* row = Helpers_BM::GetScrollViewEntry(CollectedScrollView, item, item->Index, held.Quantity);
            CollectedScrollView->AddEntry(row, item->Icon, 1, nullptr, nullptr, engine::Color(1, 1, 1, 1), nullptr,
                                          Helpers::NumberToString(held.Quantity), "", "", true, nullptr, true, nullptr,
                                          0);
        }
    if (CollectedScrollView) CollectedScrollView->RefreshSlots(true);
}

void LevelFinished_BM::ShowReputationLine() {
    if (reputationLine_) {
        if (StatisticsDesc) StatisticsDesc->text = LocalizationManager::Localize("Reputation_gained");
        if (StatisticsValues) StatisticsValues->text = "+" + Helpers::NumberToString(reputationGained_);
    }
    if (StatisticsDesc) StatisticsDesc->SetEnabled(reputationLine_);
    if (StatisticsValues) StatisticsValues->SetEnabled(reputationLine_);
    if (StatisticsIcon) StatisticsIcon->SetEnabled(reputationLine_);
}

void LevelFinished_BM::Hide() {
    // One close per window: a second tap while the window slides out would credit and
    // return again.
    if (!MenuWindow || hideStarted_ || !MenuWindow->IsShown()) return;
    hideStarted_ = true;
    MenuWindow->Hide();
}

void LevelFinished_BM::BeforeShow() {
    if (CollectedValuablesMove) CollectedValuablesMove->Go(false, true, nullptr);
}

void LevelFinished_BM::AfterShow() {
    if (CollectedValuablesMove)
        CollectedValuablesMove->Go(true, false, [this] { LootShown(); });
    else
        LootShown();
}

void LevelFinished_BM::BeforeHide() { CreditLoot(); }

void LevelFinished_BM::AfterFinishedDialogHide() { RaiseReturnToMenu(); }

void LevelFinished_BM::LootShown() {
    if (doubleLootAdShownCount > 0) --doubleLootAdShownCount;
    // A negative interval never counts back to 0: no further offer in this run.
    if (doubleLootAdShownCount == 0 && InGameStatistics && !InGameStatistics->IsEmpty() && AdHandlerDoubleLoot)
        AdHandlerDoubleLoot->Show(kDoubleLootOfferDelay);
    PlaySound(LootShownSound);
}

void LevelFinished_BM::AdSuccessfullyShown() {
    doubleLootAdShownCount = GlobalParameters::DoubleLootAdsInterval;
    if (AdHandlerDoubleLoot) AdHandlerDoubleLoot->Hide();
    // One window doubles once: a repeated report of the advert, or one that comes after the
    // loot was credited, adds nothing.
    if (lootDoubled_ || !lootHeld_ || !InGameStatistics) return;
    lootDoubled_ = true;
    const int currencyBonus =
        ChestTutorial && !ChestTutorial->ProcessedItems.empty() ? ChestTutorial->ProcessedItems.front().Quantity : 0;
    for (ProcessedIndexedItem& held : InGameStatistics->CollectedValuables) {
        // Only gains grow: a debit held for something used up in the level stays as it is.
        if (!held.IndexedItem || held.Quantity <= 0) continue;
        int bonus = held.Quantity;
        if (dynamic_cast<const ProductValuable_BM*>(held.IndexedItem))
            bonus = 0;
        else if (dynamic_cast<const Currency*>(held.IndexedItem))
            bonus = currencyBonus;
        held.Quantity = Helpers::RoundToInt(static_cast<double>(static_cast<float>(held.Quantity) + static_cast<float>(bonus)));
    }
    PendingLoot::Rewrite(*InGameStatistics);
    RefreshCollectedItems();
}

void LevelFinished_BM::CreditLoot() {
    if (!lootHeld_) return;
    lootHeld_ = false;
    // Each entry is emptied as it is sent, so the loot can reach the holdings only once.
    if (InGameStatistics) InGameStatistics->CreditCollected(1);
}

void LevelFinished_BM::RaiseReturnToMenu() {
    if (!returnPending_) return;
    returnPending_ = false;
    if (ReturnToMenuEvent)
        ReturnToMenuEvent->Raise();
    else
        engine::Log::Error("The loot window has no return-to-menu channel; the game stays on the level");
}

void LevelFinished_BM::PlaySound(engine::AudioClip* clip) {
    Globals::PlaySound(clip);
}

void LevelFinished_BM::RefreshHeroRows() {
    // The rows show what the level credited: the level has done it at its finish; a window
    // that comes without it credits it here, once.
    if (InGameStatistics) LevelExperience::Credit(*InGameStatistics, ActivePlayers);
    for (std::size_t i = 0; i < HeroStatistics.size(); ++i) {
        HeroLevelFinishStatistics* row = HeroStatistics[i];
        if (!row) continue;
        Character_BM* hero = ActivePlayers && i < ActivePlayers->Collection.size() ? ActivePlayers->Collection[i] : nullptr;
        const int number = hero ? hero->index : 0;
        row->Refresh(hero, InGameStatistics ? InGameStatistics->Experience.EarnedBy(number) : 0);
        row->RefreshTallies(hero, InGameStatistics ? InGameStatistics->GetTotalHitEnemy(number) : 0,
                            InGameStatistics ? InGameStatistics->GetEnemiesDefeated(number) : 0);
    }
}
