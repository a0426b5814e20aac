/*
 * Runs the reputation chest: while the points are below the threshold it shows a closed chest with
 * a progress bar, and otherwise an open one that can be tapped. A tap spends the points, draws the
 * next threshold and pays the items at once; the routine started afterwards flies the icons to the
 * airship and counts arrivals. The claiming flag spans that time and blocks a second tap until the
 * routine ends or the object is disabled. Show and Hide slide the panel and keep the button off
 * while it is not fully in view.
 */
#include "Scripts_BM/Shop/ReputationReward.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Shop/RewardGenerator.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts/Objects/Collector.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
void SetShown(engine::Image* image, bool shown) {
    if (image) image->SetEnabled(shown);
}
int Draw(int min, int max) { return engine::Random::Global().Range(min, max); }
}  // namespace

// Points equal to the threshold are enough. True also guarantees that GameStats exists, which
// RewardTapped relies on when it dereferences it.
bool ReputationReward::RewardAvailable() {
    const GameStats* stats = Globals::GameStats;
    return stats && stats->ReputationPoints >= stats->ReputationNeededForChest;
}

void ReputationReward::Initialize() {
    if (OpenChestNotif) OpenChestNotif->Initialize();
    // Out of sight from the start, with no slide.
    if (ChestOpenPS) ChestOpenPS->Stop();
    if (ChestButton) ChestButton->interactable = false;
    if (ReputationRewardMove) ReputationRewardMove->Go(false, true, nullptr);
    gameObject().SetActive(false);
}

void ReputationReward::Show() {
    RefreshStatus();
    gameObject().SetActive(true);
    // With no mover there is no callback to wait for, so the button is enabled directly; otherwise
    // it would stay off after Initialize or Hide.
    if (!ReputationRewardMove) {
        ShowFinished();
        return;
    }
    ReputationRewardMove->Go(true, false, [this] { ShowFinished(); });
}

void ReputationReward::ShowFinished() {
    if (ChestButton) ChestButton->interactable = true;
}

void ReputationReward::Hide() {
    if (ChestOpenPS) ChestOpenPS->Stop();
    if (ChestButton) ChestButton->interactable = false;
    // Nothing can be seen sliding when the mover is missing or the object is already inactive, so
    // it is switched off at once.
    if (!ReputationRewardMove || !gameObject().activeSelf()) {
        gameObject().SetActive(false);
        return;
    }
    // Out of sight the chest is put away, which ends a claim still in the air.
    ReputationRewardMove->Go(false, false, [this] { gameObject().SetActive(false); });
}

void ReputationReward::RefreshStatus() {
    if (RewardAvailable()) {
        SetVisuals(false);
        return;
    }
    SetVisuals(true);
    const GameStats* stats = Globals::GameStats;
    // The check for a threshold above 0 prevents a division by zero, and the casts keep the
    // fraction: 30 points of 120 fill 0.25, where integer division would give 0. This branch runs
    // below the threshold, so the bar stays short of full.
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
    if (ChestOpenPS) {
        // An effect already playing is left alone, so repeated refreshes don't restart it.
        if (_closed)
            ChestOpenPS->Stop();
        else if (!ChestOpenPS->IsPlaying())
            ChestOpenPS->Play();
    }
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
    // Subtracted before the new threshold is drawn, so the price is the one the player reached.
    // Surplus carries over: 130 points against 100 leave 30.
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
    // Comes after the points, the new threshold and the item events, so the spending and the
    // payout are flushed together.
    LoadSaveTools::SavePrefs();
    if (events && events->PlaySoundEvent && RewardSound) events->PlaySoundEvent->Raise(RewardSound);
    // The routine takes the bundle by value and so owns it across its waits, after this method has
    // returned.
    StartRoutine(ShowRewardEffects(this, std::move(bundle)));
}

std::optional<engine::Vec3> ReputationReward::CollectorPosition() {
    const Airship_BM* airship = Globals_BM::actualAirship;
    const AirshipVessel* vessel = airship ? airship->ActualInstance() : nullptr;
    const engine::Camera* camera = Globals::GameCamera;
    if (!vessel || vessel->Collectors.empty() || !vessel->Collectors.front() || !camera) return std::nullopt;
    // The menu's canvas is 720 units high and centred on the camera.
    constexpr engine::Vec2 kCanvas{1280, 720};
    const engine::Vec2 screen = camera->WorldToScreenPoint(vessel->Collectors.front()->transform().position(), kCanvas);
    // Moves the origin from the top left corner to the centre and turns y upwards: (640, 360)
    // becomes (0, 0), and (800, 200) becomes (160, 160).
    return engine::Vec3{screen.x - kCanvas.x * 0.5f, kCanvas.y * 0.5f - screen.y, 0};
}

engine::Routine ReputationReward::ShowRewardEffects(ReputationReward* self, std::vector<ProcessedIndexedItem> bundle) {
    self->totalEffectsCount = 0;
    self->effectsFinished = 0;
    // Counted in full before the first launch, since an item with nowhere to fly arrives
    // immediately and would otherwise complete the count too early. The test must match the one
    // that skips entries in the launch loop.
    for (const ProcessedIndexedItem& entry : bundle)
        if (entry.IndexedItem && entry.Quantity > 0) ++self->totalEffectsCount;
    const engine::Vec3 from = self->ChestButton ? MoveToFactory_BM::CanvasPoint(self->ChestButton->transform())
                                                : engine::Vec3{};
    for (const ProcessedIndexedItem& entry : bundle) {
        if (!entry.IndexedItem || entry.Quantity <= 0) continue;
        // Looked up again for each item, because the vessel may move or disappear during the
        // pauses between launches.
        const std::optional<engine::Vec3> to = CollectorPosition();
        MoveToFactory_BM* flight = to && self->ClaimingReplenishRewardsPool ? self->ClaimingReplenishRewardsPool->Get() : nullptr;
        if (flight)
            flight->Go(ProcessedIndexedItem{nullptr, 0}, entry.IndexedItem, from, *to, 0.0f, 0.62f,
                       [self](MoveToFactory_BM* done) { self->RewardMoveFinished(done); });
        else
            self->RewardMoveFinished();  // nowhere to fly: it has arrived
        co_await engine::WaitRealSeconds(0.075);
    }
    co_await engine::WaitRealSeconds(1.0);
    self->claiming = false;
    if (self->ChestButton) self->ChestButton->interactable = true;
    // After the claim the surplus is compared with the new threshold: the chest stays open if it
    // suffices, otherwise it closes and the bar shows the remainder.
    self->RefreshStatus();
}

void ReputationReward::RewardMoveFinished(MoveToFactory_BM* _flyingItem) {
    // Done before the count is checked, so a flight that ends late still goes back to the pool.
    if (_flyingItem && ClaimingReplenishRewardsPool) ClaimingReplenishRewardsPool->ReturnToPool(_flyingItem);
    // Ignores arrivals once the count is complete, including those after OnDisable. RewardClaimed
    // is thus raised once per claim, by the last arrival, and not at all for a bundle with nothing
    // to show.
    if (effectsFinished >= totalEffectsCount) return;
    ++effectsFinished;
    if (effectsFinished == totalEffectsCount && RewardClaimed) RewardClaimed->Raise();
}

void ReputationReward::OnDisable() {
    // The routine may not reach its own reset once the object is disabled, and a flag left set
    // would make RewardTapped ignore every later tap. The button is enabled again by the next
    // Show.
    claiming = false;
    // The items were paid at the tap; flights cut short are put away without a notice (the
    // channel's listeners may be going with the scene), and the menu's next showing
    // recomputes the badges anyway.
    if (ClaimingReplenishRewardsPool)
        for (MoveToFactory_BM* flight : ClaimingReplenishRewardsPool->All())
            if (flight->Flying()) {
                flight->Deactivate();
                ClaimingReplenishRewardsPool->ReturnToPool(flight);
            }
    // Marks the count as complete, so a late callback cannot raise RewardClaimed.
    effectsFinished = totalEffectsCount;
}
