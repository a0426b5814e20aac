/*
 * Keeps a rewarded advert ready and tells the asking screen whether the reward was earned. Showing
 * stores two callbacks: the network's reward signal runs the success one, and the event handlers
 * run the failure one. rewardEarned links the reward signal to the later close event, which uses
 * it to decide whether the viewing failed. Closing or failing to open also starts the next load.
 */
#include "Scripts/Ads/AdsManagerRewarded.h"

#include "Scripts/Variables/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/AdvertNetwork.h"

void AdsManagerRewarded::Initialize() {
    UnitID = Globals::AdsTestMode ? AndroidUnitIDTEST : AndroidUnitIDProduction;
    LoadRewardedAd();
}

void AdsManagerRewarded::LoadRewardedAd() {
    // With a load already under way the held state is left alone, so repeated calls cost nothing
    // and produce no second request.
    if (!Globals::AdsInitialized || loadingAd) return;
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd = nullptr;
    }
    // Raised before the request because the answer clears it; the other order could leave it
    // raised if the answer came at once.
    loadingAd = true;
    engine::AdvertNetwork::Current().Load(engine::AdKind::Rewarded, UnitID,
                                          [this](std::shared_ptr<engine::Advert> ad, const engine::AdError* error) {
                                              loadingAd = false;
                                              if (!ad || error) {
                                                  engine::Log::Error("Rewarded ad failed to load an ad with error : " +
                                                                     (error ? error->message : std::string()));
                                                  return;
                                              }
                                              rewardedAd = std::move(ad);
                                              RegisterEventHandlers(rewardedAd);
                                          });
}

bool AdsManagerRewarded::IsAdReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdsManagerRewarded::ShowRewardedAd(GeneralCallback success, const std::string& analyticsKey, GeneralCallback fail) {
    (void)analyticsKey;
    // Both callbacks stay stored after the call, since the advert's events arrive later. The next
    // show replaces them and Shutdown clears them.
    callbackSuccess = std::move(success);
    callbackFail = std::move(fail);
    if (IsAdReady()) {
        // Cleared before each showing, so a reward from an earlier advert cannot hide an early
        // close of this one.
        rewardEarned = false;
        engine::AdvertNetwork::Current().Show(rewardedAd, [this] {
            rewardEarned = true;
            // Success runs when the reward is granted, not when the advert closes, so the advert
            // may still be on screen.
            if (callbackSuccess) callbackSuccess();
        });
        return;
    }
    // The load only serves a later offer: this request fails at once without waiting for it. If a
    // load is already running, the call does nothing.
    if (!rewardedAd) LoadRewardedAd();
    if (callbackFail) callbackFail();
}

void AdsManagerRewarded::RegisterEventHandlers(const std::shared_ptr<engine::Advert>& advert) {
    advert->OnAdFullScreenContentClosed = [this] {
        // Closed before the reward: the screen hears of it, so its offer is checked again.
        const bool earned = rewardEarned;
        rewardEarned = false;
        LoadRewardedAd();
        if (!earned && callbackFail) callbackFail();
    };
    advert->OnAdFullScreenContentFailed = [this](const engine::AdError& error) {
        engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error.message);
        // An advert that failed to open is spent: a fresh one is loaded, or every later
        // offer of the run would fail on the same object.
        LoadRewardedAd();
        if (callbackFail) callbackFail();
    };
}

void AdsManagerRewarded::Shutdown() {
    loadingAd = false;
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = nullptr;
    callbackSuccess = nullptr;
    callbackFail = nullptr;
}
