#include "Scripts_BM/Shop/ReputationReward.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Shop/RewardGenerator.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
void SetShown(engine::Image* image, bool shown) {
    if (image) image->SetEnabled(shown);
}
int Draw(int min, int max) { return engine::Random::Global().Range(min, max); }
}  // namespace

bool ReputationReward::RewardAvailable() {
    const GameStats* stats = Globals::GameStats;
    return stats && stats->ReputationPoints >= stats->ReputationNeededForChest;
}

void ReputationReward::Initialize() {
    if (OpenChestNotif) OpenChestNotif->Initialize();
    Hide();
}

void ReputationReward::Show() {
    RefreshStatus();
    gameObject().SetActive(true);
    ShowFinished();
}

void ReputationReward::ShowFinished() {
    if (ChestButton) ChestButton->interactable = true;
}

void ReputationReward::Hide() {
    if (ChestButton) ChestButton->interactable = false;
}

void ReputationReward::RefreshStatus() {
    if (RewardAvailable()) {
        SetVisuals(false);
        return;
    }
    SetVisuals(true);
    const GameStats* stats = Globals::GameStats;
    if (ReputationProgressFgr && stats && stats->ReputationNeededForChest > 0)
        ReputationProgressFgr->fillAmount =
            static_cast<float>(stats->ReputationPoints) / static_cast<float>(stats->ReputationNeededForChest);
}

void ReputationReward::SetVisuals(bool _closed) {
    SetShown(ChestClosed, _closed);
    SetShown(ReputationProgressBgr, _closed);
    SetShown(ReputationProgressFgr, _closed);
    SetShown(ChestOpenBottom, !_closed);
    SetShown(ChestOpenTop, !_closed);
    if (!OpenChestNotif) return;
    if (_closed)
        OpenChestNotif->Hide(true);
    else
        OpenChestNotif->Show(Helpers_BM::ColorForNotifGrade(3));
}

void ReputationReward::RewardTapped() {
    if (claiming) return;
    const Config_events* events = Globals::Config_events;
    if (!RewardAvailable()) {
        if (events && events->GlobalMessageEvent)
            events->GlobalMessageEvent->Raise(LocalizationManager::Localize("Low_reputation_pts"), nullptr);
        return;
    }
    claiming = true;
    if (ChestButton) ChestButton->interactable = false;
    GameStats& stats = *Globals::GameStats;
    stats.ReputationPoints -= stats.ReputationNeededForChest;
    stats.SaveReputationPoints(false);
    stats.ReputationNeededForChest =
        Draw(GlobalParameters::ReputationNeededForChestMin, GlobalParameters::ReputationNeededForChestMax);
    stats.SaveReputationNeededForChest(false);
    RewardGenerator::GenerateReward(Draw(7, 11), 1, 4, 30, 1, 1, 6, 12, 9, 16, 7, 13);
    // The bundle is copied here: the list is shared with the shop's renewal.
    std::vector<ProcessedIndexedItem> bundle = RewardGenerator::Bundle();
    // Spent and paid in the same frame: the flights that follow only show it.
    for (ProcessedIndexedItem& entry : bundle)
        if (events && events->ItemRewardEvent) events->ItemRewardEvent->Raise(&entry, 1, false);
    LoadSaveTools::SavePrefs();
    if (events && events->PlaySoundEvent && RewardSound) events->PlaySoundEvent->Raise(RewardSound);
    StartRoutine(ShowRewardEffects(this, std::move(bundle)));
}

std::optional<engine::Vec3> ReputationReward::CollectorPosition() {
    // The airship with its collectors joins the menu later; until then no item has a target.
    return std::nullopt;
}

engine::Routine ReputationReward::ShowRewardEffects(ReputationReward* self, std::vector<ProcessedIndexedItem> bundle) {
    self->totalEffectsCount = static_cast<int>(bundle.size());
    self->effectsFinished = 0;
    for (std::size_t i = 0; i < bundle.size(); ++i) {
        // Without a collector to fly to, the item has arrived.
        if (!CollectorPosition()) self->RewardMoveFinished();
        co_await engine::WaitRealSeconds(0.075);
    }
    co_await engine::WaitRealSeconds(1.0);
    self->claiming = false;
    if (self->ChestButton) self->ChestButton->interactable = true;
    self->RefreshStatus();
}

void ReputationReward::RewardMoveFinished() {
    ++effectsFinished;
    if (effectsFinished == totalEffectsCount && RewardClaimed) RewardClaimed->Raise();
}
