/*
 * Runs the side-quest list from opening to the start of a quest. RefreshQuestOverview makes a row
 * for each active quest, a tap goes to QuestSelected, and AcceptQuest prepares the location and
 * hides the window; RunAfterHide then raises the play event. The goPlay flag joins the last two
 * steps, so closing without accepting starts nothing. selectedQuest points into the quest list of
 * GameStats, so that list must not be moved or resized while a quest is selected or played.
 */
#include "Scripts_BM/SideQuests/QuestsOverview.h"

#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Area.h"
#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SideQuests/QuestParameters.h"
#include "Scripts_BM/SideQuests/QuestsResetCounter.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/UI/SlotButtons.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Slot numbers count from 1, so number 1 is element 0; 0, numbers past the end and missing stats
// give null.
QuestParameters* QuestInSlot(int index) {
    GameStats* stats = Globals::GameStats;
    if (!stats || index < 1 || index > static_cast<int>(stats->QuestParameters.size())) return nullptr;
    return &stats->QuestParameters[static_cast<std::size_t>(index - 1)];
}
}  // namespace

int QuestsOverview::activeQuests() { return SideQuestsManager::NumberOfActiveQuests(); }

void QuestsOverview::Initialize() {
    if (QuestsScrollView && QuestDetailSlot) QuestsScrollView->Initialize(QuestDetailSlot);
    // The check keeps a second Initialize from adding a second handler, which would run
    // AcceptQuest twice per press.
    if (PlayQuestButton && PlayQuestButton->onClick.empty())
        PlayQuestButton->onClick.push_back([this] { AcceptQuest(); });
    ClearSelectedSlot();
    chestItem = ProcessedIndexedItem{};
}

void QuestsOverview::xShowQuestsOverview() {
    ClearSelectedSlot();
    if (QuestsResetCounter) QuestsResetCounter->SetVisibility(true);
    if (QuestsMenuWindow) QuestsMenuWindow->Show(0);
}

void QuestsOverview::ShowQuestsOverview() {
    if (QuestsMenuWindow && !QuestsMenuWindow->IsShown()) QuestsMenuWindow->Show(0);
}

bool QuestsOverview::IsShown() const { return QuestsMenuWindow && QuestsMenuWindow->IsShown(); }

void QuestsOverview::BeforeShowing() {
    ClearSelectedSlot();
    if (QuestsResetCounter) QuestsResetCounter->SetVisibility(true);
    RefreshQuestOverview();
}

void QuestsOverview::RefreshQuestOverview() {
    // The tint has to go before selectedSlot is forgotten, or nothing here would turn that row
    // white again.
    if (selectedSlot && selectedSlot->BgrImage) selectedSlot->BgrImage->color = engine::Color{1, 1, 1, 1};
    selectedQuest = nullptr;
    selectedSlot = nullptr;
    if (QuestsScrollView) {
        QuestsScrollView->Reset();
        const GameStats* stats = Globals::GameStats;
        if (stats) {
            int position = 0;
            for (const QuestParameters& quest : stats->QuestParameters) {
                // Counts inactive slots too, so a quest keeps its number: with 1 and 3 active the
                // rows are numbered 1 and 3, not 1 and 2.
                ++position;
                if (!quest.Active) continue;
                ScrollViewEntry* entry = QuestsScrollView->GetAvailableEntry();
                entry->ProcessedItem = {nullptr, 1};
                // QuestSelected and SlotExtension find the quest again by this number, so it must
                // match the quest's place in the list, counted from 1.
                entry->Index = quest.Index;
                QuestsScrollView->AddEntry(entry, IconQuestInSlot, 1.0f, nullptr, nullptr, engine::Color{1, 1, 1, 1},
                                           nullptr, LocalizationManager::Localize("Quest") + " " + std::to_string(position),
                                           "", "", true, [this](ScrollViewSlot* slot) { QuestSelected(slot); }, false,
                                           nullptr, 0);
            }
        }
        QuestsScrollView->RefreshSlots(true);
        BindSlotButtons(QuestsScrollView);
        // Comes after RefreshSlots because SlotExtension reads each slot's Entry; switched-off
        // slots are passed over.
        for (ScrollViewSlot* slot : QuestsScrollView->InventorySlots)
            if (auto* extension = slot->gameObject().GetComponent<ScrollViewSlotExtension_quest>();
                extension && slot->gameObject().activeSelf())
                extension->SlotExtension();
    }
    SetButtonStatus(false);
}

void QuestsOverview::SetButtonStatus(bool _state) {
    // Having no active quest overrides _state; the label depends on that count alone, the button
    // on both.
    const bool any = activeQuests() > 0;
    if (PlayQuestButtonText)
        PlayQuestButtonText->text = LocalizationManager::Localize(any ? "GO_Play" : "No_quest");
    if (PlayQuestButton) PlayQuestButton->interactable = any && _state;
}

void QuestsOverview::QuestSelected(ScrollViewSlot* _slot) {
    if (!_slot || !_slot->Entry) return;
    QuestParameters* quest = QuestInSlot(_slot->Entry->Index);
    if (!quest || !quest->Active) return;
    if (selectedSlot && selectedSlot->BgrImage) selectedSlot->BgrImage->color = engine::Color{1, 1, 1, 1};
    selectedQuest = quest;
    selectedSlot = _slot;
    // Tinting stands in for the highlighter when there is none; with one, the row keeps its colour
    // and the highlighter moves to it.
    if (!HighlighterMove && _slot->BgrImage) _slot->BgrImage->color = SelectedTint;
    if (HighlighterMove && _slot->SlotRT) {
        HighlighterMove->gameObject().SetActive(true);
        HighlighterMove->anchoredPosition = _slot->SlotRT->anchoredPosition;
    }
    // If playing is not allowed yet, the selection is kept and SetCanPlayStatus enables the button
    // later.
    if (canPlay) SetButtonStatus(true);
}

void QuestsOverview::SetCanPlayStatus(bool _status) {
    canPlay = _status;
    if (selectedSlot && selectedQuest) SetButtonStatus(_status);
}

void QuestsOverview::ClearSelectedSlot() {
    if (selectedSlot && selectedSlot->BgrImage) selectedSlot->BgrImage->color = engine::Color{1, 1, 1, 1};
    // Also cancels a start already accepted, so AcceptQuest must not clear the selection before
    // RunAfterHide has run.
    goPlay = false;
    selectedQuest = nullptr;
    selectedSlot = nullptr;
    if (HighlighterMove) HighlighterMove->gameObject().SetActive(false);
}

void QuestsOverview::HideQuestsOverview() {
    if (QuestsResetCounter) QuestsResetCounter->SetVisibility(false);
    if (QuestsMenuWindow && QuestsMenuWindow->IsShown())
        QuestsMenuWindow->Hide();
    else
        RunAfterHide();  // no window to wait for
}

void QuestsOverview::HideFromButton() {
    ClearSelectedSlot();
    HideQuestsOverview();
}

void QuestsOverview::QuestsRefreshed() {
    if (IsShown()) RefreshQuestOverview();
}

// Writes the quest into a location shared through the config, not into a copy, so the values stay
// there until something overwrites them. Returns null when the config or the location for this
// quest type is missing.
Location_BM* QuestsOverview::PrepareQuestLocation(const QuestParameters& quest) {
    const Config_quests* config = Globals_BM::Config_quests;
    if (!config) return nullptr;
    Location_BM* location = nullptr;
    if (quest.QuestType == 1 || quest.QuestType == 2) {
        location = quest.QuestType == 1 ? config->Location_gold : config->Location_gems;
        // Puts the amount in the same chest entry from which GetCurrency reads the currency.
        if (location && location->ChestsFirstPlay.ChestBasic && !location->ChestsFirstPlay.ChestBasic->ProcessedItems.empty())
            location->ChestsFirstPlay.ChestBasic->ProcessedItems.front().Quantity = quest.RewardQuantity;
    } else {
        location = config->Location_scroll_of_knowledge;
    }
    if (!location) return nullptr;
    const Location_BM* story = quest.GetLocation();
    // Without a story location to copy, the quest keeps the scenery and waves it has.
    if (story) location->Area = story->Area;
    location->SetEnemyStatsQuest(quest.EnemyStatsValue);
    location->SetSublocationsQuest(static_cast<float>(quest.Sublocations));
    location->SetWavesQuest(static_cast<float>(quest.Waves));
    // Draws below the upper end: 5 and 6 give 5. Fewer than 3 is raised to 3, so 2 and 3 give 3.
    int enemies = engine::Random::Global().Range(quest.MinEnemiesInWave, quest.MaxEnemiesInWave);
    if (enemies < 3) enemies = 3;
    location->SetEnemiesInWaveQuest(static_cast<float>(enemies));
    if (story && story->EnemyWavesDefinition) location->EnemyWavesDefinition = story->EnemyWavesDefinition;
    return location;
}

void QuestsOverview::AcceptQuest() {
    if (!selectedQuest || !selectedQuest->Active) return;
    locationToPlay = PrepareQuestLocation(*selectedQuest);
    if (!locationToPlay) return;
    // Must be set before hiding, since HideQuestsOverview can call RunAfterHide at once. A
    // location that could not be prepared has already returned, leaving the window open.
    goPlay = true;
    if (PlayQuestButton) PlayQuestButton->interactable = false;  // one start per acceptance
    HideQuestsOverview();
}

void QuestsOverview::RunAfterHide() {
    if (!goPlay || !selectedQuest || !locationToPlay) return;
    // Dropped first, so a repeated call cannot raise the event twice for one acceptance.
    goPlay = false;
    // Set before the event, so its listeners can already read which quest is being played.
    Globals_BM::actualQuest = selectedQuest;
    const Config_events* events = Globals::Config_events;
    if (events && events->PlayLocationEvent) events->PlayLocationEvent->Raise(locationToPlay);
}

// A cloned row must fill its own texts and pictures, not those of the row it was copied from, so
// these references are remapped. The quest pointer is not among them because SlotExtension sets it
// anew.
void ScrollViewSlotExtension_quest::OnCloned(const engine::CloneMap& map) {
    Slot = map.Remap(Slot);
    QuestDesc = map.Remap(QuestDesc);
    QuestIcon = map.Remap(QuestIcon);
    RewardCurrencyImage = map.Remap(RewardCurrencyImage);
    RewardCurrencyText = map.Remap(RewardCurrencyText);
    RewardReputationImage = map.Remap(RewardReputationImage);
    RewardReputationText = map.Remap(RewardReputationText);
}

void ScrollViewSlotExtension_quest::TakeCurrencyImageSize() {
    if (auto* rt = RewardCurrencyImage ? RewardCurrencyImage->GetComponent<engine::RectTransform>() : nullptr)
        currencyImageSize = rt->sizeDelta.y;
}

void ScrollViewSlotExtension_quest::SlotExtension() {
    // Rows are filled again on each refresh, so everything starts switched off; a quest without
    // reputation would otherwise show the previous one's.
    if (RewardCurrencyImage) RewardCurrencyImage->SetEnabled(false);
    if (RewardCurrencyText) RewardCurrencyText->SetEnabled(false);
    if (RewardReputationImage) RewardReputationImage->SetEnabled(false);
    if (RewardReputationText) RewardReputationText->SetEnabled(false);
    quest = nullptr;
    if (!Slot || !Slot->Entry || Slot->Entry->Index <= 0) return;
    quest = QuestInSlot(Slot->Entry->Index);
    if (!quest) return;
    IndexedItem* reward = nullptr;
    // A quantity of 0 skips the currency; GetItemInChest then gives null for gold and gems quests,
    // so they show no reward.
    if (quest->RewardQuantity > 0) reward = quest->GetCurrency();
    if (!reward) reward = quest->GetItemInChest();
    if (reward) {
        if (RewardCurrencyImage) Helpers::FitSpriteToImage(reward->Icon, RewardCurrencyImage, currencyImageSize);
        if (RewardCurrencyText) {
            RewardCurrencyText->text = std::to_string(quest->RewardQuantity);
            RewardCurrencyText->SetEnabled(true);
        }
    }
    if (quest->ReputationGained > 0) {
        if (RewardReputationText) {
            RewardReputationText->text = std::to_string(quest->ReputationGained);
            RewardReputationText->SetEnabled(true);
        }
        if (RewardReputationImage) RewardReputationImage->SetEnabled(true);
    }
    if (QuestDesc) {
        std::string text =
            LocalizationManager::Localize("Sidequest_desc_" + LoadSaveTools::ZeroPadded(quest->DescLocalisedKeyIndex, 2));
        const Location_BM* story = quest->GetLocation();
        const std::string area = story && story->Area ? story->Area->LocalisedName() : std::string();
        // Only the first {0} is replaced; with no story location or area it becomes empty text.
        if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, area);
        QuestDesc->text = text;
    }
}
