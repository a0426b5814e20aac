/*
 * Keeps three views of the owned cards in step: the list with the summon area, the detail of
 * selectedNPIItem, and the percent totals held by the properties. Initialize must run first, as it
 * gives the list its slot and records the text position that the detail view returns to. A tap on
 * a list slot goes through ShowCardDetail, and LevelUpCard then pays and repaints only the detail;
 * the list and the totals catch up in HideCardDetail. Hide ends in AfterHidden, which updates the
 * menu badge.
 */
#include "Scripts_BM/BoostCards/BoostCardsController.h"

#include <algorithm>
#include <cstdio>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/BoostCards/BoostCardsPayment.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostCardRarityDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/UI/SlotButtons.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
void SetShown(engine::Component* part, bool shown) {
    if (part) part->SetEnabled(shown);
}
// Counts as no gems when the config or the currency is missing, which leaves the summon buttons
// disabled at a positive price.
int GemsHeld() {
    const Config_basic* basic = Globals::Config_basic;
    return basic && basic->BoostGemsCurrency ? basic->BoostGemsCurrency->Holding() : 0;
}
std::string LevelText(int level) {
    return LocalizationManager::Localize("Level_short_small") + " " + std::to_string(level);
}
std::string RarityName(const NPIItem& card) {
    return card.Rarity ? LocalizationManager::Localize(card.Rarity->LocalizationKey) : std::string();
}
}  // namespace

std::string BoostCardsController::PercentText(float percent) {
    char buffer[32];
    // 12.5 becomes "12.50 %"; the doubled sign prints as one, and snprintf cuts a longer text to
    // fit the buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f %%", static_cast<double>(percent));
    return buffer;
}

void BoostCardsController::Initialize() {
    if (CardsScrollView && CardSlot) CardsScrollView->Initialize(CardSlot);
    if (CardDetailStatActualValue)
        if (auto* rt = CardDetailStatActualValue->gameObject().GetComponent<engine::RectTransform>())
            originalStatActualPos = rt->anchoredPosition;
    if (Notification) Notification->Initialize();
    RefreshBoostBonuses();
}

void BoostCardsController::RefreshBoostBonuses() {
    // Zeroing comes first because the loop below adds to the stored percentage, so a repeated call
    // would otherwise count the cards again. Two owned cards giving 2 and 3.5 to one property
    // leave it at 5.5. A property absent from BoostProperties would keep its old sum and grow with
    // every call.
    for (BoostPropertyDefinition* property : BoostProperties)
        if (property) property->SetBoostPercent(0.0f);
    for (const BoostCardRarityDefinition* rarity : BoostCardRarities) {
        if (!rarity) continue;
        for (const NPIItem* card : rarity->Cards)
            if (card && card->Level() > 0 && card->Property)
                card->Property->SetBoostPercent(card->Property->BoostPercent() + card->ActualPropertyBonus());
    }
}

void BoostCardsController::Show() {
    shown_ = true;
    Refresh(true);
    if (MenuWindow) MenuWindow->Show(0);
}

void BoostCardsController::Hide() {
    // A second call returns here, so Hide reports one closing to AfterHidden only once.
    if (!shown_) return;
    shown_ = false;
    if (CardDetailWindow && CardDetailWindow->IsShown()) CardDetailWindow->Hide();
    if (MenuWindow) MenuWindow->Hide();
    AfterHidden();
}

bool BoostCardsController::IsShown() const { return shown_; }

void BoostCardsController::AfterShown() {
    if (TutorialManager_BM::instance) TutorialManager_BM::instance->BoostCardsShown();
}

void BoostCardsController::AfterHidden() {
    RefreshMenuButtonNotification();
    if (TutorialManager_BM::instance) TutorialManager_BM::instance->BoostCardsHidden();
}

void BoostCardsController::Refresh(bool resetPosition) {
    if (CardsScrollView) {
        CardsScrollView->Reset();
        for (const BoostCardRarityDefinition* rarity : RarityDefinitions) {
            if (!rarity) continue;
            for (NPIItem* card : rarity->Cards) {
                if (!card || !card->UseAsBoostCard || card->Level() <= 0) continue;
                const int required = card->RequiredForNextLevel();
                // The bar shows copies held against copies needed: 3 of 5 fills 0.6, and 7 of 5 is
                // capped at 1. With nothing required the bar is full, which also avoids dividing
                // by zero.
                const float fill =
                    required > 0 ? std::clamp(static_cast<float>(card->Holding()) / static_cast<float>(required), 0.0f, 1.0f)
                                 : 1.0f;
                const bool full = fill >= 1.0f;
                ScrollViewEntry* entry = Helpers_BM::GetScrollViewEntry(CardsScrollView, card, card->Index, card->Holding());
                // The tap handler captures this and the raw card pointer, so both must outlive the
                // entry.
                CardsScrollView->AddEntry(entry, card->Icon, fill, nullptr, nullptr, full ? FillerColorFull : FillerColorPartial,
                                          nullptr, std::to_string(card->Holding()) + " / " + std::to_string(required),
                                          RarityName(*card), LevelText(card->Level()), true,
                                          [this, card](ScrollViewSlot*) { ShowCardDetail(card); }, false, nullptr,
                                          full ? 3 : 0);
            }
        }
        CardsScrollView->RefreshSlots(resetPosition);
        BindSlotButtons(CardsScrollView);
    }
    const int gems = GemsHeld();
    if (SummonButton1x) SummonButton1x->interactable = gems >= GlobalParameters::BoostCardSummonRequired1x;
    if (SummonButton10x) SummonButton10x->interactable = gems >= GlobalParameters::BoostCardSummonRequired10x;
    if (SummonRequirement1x) SummonRequirement1x->text = std::to_string(GlobalParameters::BoostCardSummonRequired1x);
    if (SummonRequirement10x) SummonRequirement10x->text = std::to_string(GlobalParameters::BoostCardSummonRequired10x);
    const GameStats* stats = Globals::GameStats;
    const int level = stats ? stats->BoostCardsSummoningLevel : 0;
    const int actual = stats ? stats->BoostCardsActualLevel : 0;
    // The goal grows with the level: at 50 cards per level, level 3 needs 150, so 60 cards show as
    // "60 / 150" with the bar at 0.4. Summon compares against the same product. At level 0 the
    // goal is 0 and the bar stays empty.
    const int needed = GlobalParameters::SummoningLevelCardsRequiredPerLevel * level;
    if (SummoningLevelHintButton) SummoningLevelHintButton->SetHintText(std::to_string(level));
    if (CardsRequiredForNextLevelText)
        CardsRequiredForNextLevelText->text = std::to_string(actual) + " / " + std::to_string(needed);
    if (CardRequirementsFilled)
        CardRequirementsFilled->fillAmount =
            needed > 0 ? std::clamp(static_cast<float>(actual) / static_cast<float>(needed), 0.0f, 1.0f) : 0.0f;
}

int BoostCardsController::NotificationGrade() {
    const GameStats* stats = Globals::GameStats;
    // Level 0 means summoning is still locked, so gems alone raise no badge then; Summon refuses
    // below level 1 too.
    if (stats && stats->BoostCardsSummoningLevel > 0 && GemsHeld() >= GlobalParameters::BoostCardSummonRequired1x)
        return 3;
    const Config_collections* collections = Globals::Config_collections;
    // The collection stores base pointers, so the cast picks out the cards; the first upgradable
    // one settles the result.
    if (collections && collections->NPIItemsCollection)
        for (const IndexedItem* item : collections->NPIItemsCollection->Collection)
            if (const auto* card = dynamic_cast<const NPIItem*>(item); card && card->IsUpgradable()) return 3;
    return 0;
}

void BoostCardsController::RefreshMenuButtonNotification() {
    if (!Notification) return;
    const int grade = NotificationGrade();
    if (grade > 0)
        Notification->Show(Helpers_BM::ColorForNotifGrade(grade));
    else
        Notification->Hide(false);
}

void BoostCardsController::ShowCardDetail(NPIItem* card) {
    selectedNPIItem = card;
    RefreshCardDetail();
    if (CardDetailWindow && !CardDetailWindow->IsShown()) CardDetailWindow->Show(0);
}

void BoostCardsController::RefreshCardDetail() {
    const NPIItem* card = selectedNPIItem;
    if (!card) return;
    if (CardDetailName) CardDetailName->text = card->LocalisedName();
    if (CardDetailStatDesc) CardDetailStatDesc->text = card->LocalisedProperty();
    if (CardDetailRarity) CardDetailRarity->text = RarityName(*card) + ", " + LevelText(card->Level());
    // A maxed card has no next level, so the arrow, the next value and the required copies give
    // way to the maxed label.
    const bool maxed = card->Level() >= card->MaxLevel;
    SetShown(CardDetailUpgradeArrow, !maxed);
    SetShown(CardDetailStatNextValue, !maxed);
    SetShown(RequiredCardImage, !maxed);
    SetShown(RequiredCardsQuantity, !maxed);
    SetShown(CardMaxxedText, maxed);
    if (CardDetailStatNextValue) CardDetailStatNextValue->text = PercentText(card->NextPropertyBonus());
    if (RequiredCardImage) RequiredCardImage->sprite = card->Icon;
    if (RequiredCardsQuantity) RequiredCardsQuantity->text = std::to_string(card->RequiredForNextLevel());
    // With the next value hidden, the actual value moves to MaxxedStatActualPosX and keeps its own
    // height. Any other card puts it back, since the same text serves whichever card is selected.
    if (CardDetailStatActualValue) {
        CardDetailStatActualValue->text = PercentText(card->ActualPropertyBonus());
        if (auto* rt = CardDetailStatActualValue->gameObject().GetComponent<engine::RectTransform>())
            rt->anchoredPosition = maxed ? engine::Vec2{MaxxedStatActualPosX, originalStatActualPos.y}
                                         : originalStatActualPos;
    }
    if (CardDetailIcon) CardDetailIcon->sprite = card->Icon;
    if (CardUpgradeButton) CardUpgradeButton->interactable = card->IsUpgradable();
}

bool BoostCardsController::LevelUpCard() {
    NPIItem* card = selectedNPIItem;
    GameStats* stats = Globals::GameStats;
    if (!card || !stats || !card->IsUpgradable()) return false;
    // The price is taken at the current level, before the level is raised.
    consumeProcessedIndexedItem = {card, card->RequiredForNextLevel()};
    if (!BoostCardsPayment::Debit(consumeProcessedIndexedItem)) return false;
    // Card indices start at 1 and the level list at 0, so card 1 uses element 0.
    const std::size_t at = static_cast<std::size_t>(card->Index - 1);
    if (at >= stats->NPIItemsLevel.size()) return false;
    stats->NPIItemsLevel[at] = card->Level() + 1;
    stats->SaveNPIItemLevelEntry(card->Index, true);
    if (LevelUpPS && !LevelUpPS->IsPlaying()) LevelUpPS->Play();
    // Comes after the level is stored, so the new bonus, the next requirement and the button state
    // are shown.
    RefreshCardDetail();
    return true;
}

void BoostCardsController::HideCardDetail() {
    if (CardDetailWindow && CardDetailWindow->IsShown()) CardDetailWindow->Hide();
    // Level-ups made in the detail window reach the bonuses here, not in LevelUpCard. The list is
    // rebuilt without asking for a position reset.
    RefreshBoostBonuses();
    Refresh(false);
}

void BoostCardsController::HideSummonedCards() {
    RefreshBoostBonuses();
    Refresh(false);
}
