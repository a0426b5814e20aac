#include "Scripts/Ads/AdsManager.h"

#include <cmath>
#include <string>

#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AdvertNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {
// Gives null when the current network is of another kind; callers then skip the panel, countdown
// and close handling.
engine::StandInAdvertNetwork* StandIn() {
    return dynamic_cast<engine::StandInAdvertNetwork*>(&engine::AdvertNetwork::Current());
}
}  // namespace

void AdsManager::ApplySettings(const AdsSettings& settings) {
    Rewarded.AndroidUnitIDProduction = settings.RewardedProduction;
    Rewarded.AndroidUnitIDTEST = settings.RewardedTest;
    Interstitial.AndroidUnitIDProduction = settings.InterstitialProduction;
    Interstitial.AndroidUnitIDTEST = settings.InterstitialTest;
    Banner.AdUnitID = settings.BannerUnitID;
    AdaptiveBanner.AdUnitID = settings.BannerUnitID;
    if (auto* standIn = StandIn()) standIn->showSeconds = settings.StandInShowSeconds;
}

void AdsManager::Awake() {
    instance = this;
    if (PanelClose)
        PanelClose->onClick.push_back([] {
            if (auto* standIn = StandIn()) standIn->CloseByPlayer(engine::Time::realtimeSinceStartup());
        });
}

void AdsManager::Initialize() {
    engine::AdvertNetwork::Current().Initialize([this](const std::vector<engine::AdapterStatus>& adapters) {
        // An adapter that is not ready is only logged; it does not hold back the managers below.
        for (const engine::AdapterStatus& a : adapters)
            engine::Log::Debug("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
        Globals::AdsInitialized = true;
        Rewarded.Initialize();
        Interstitial.Initialize();
    });
}

void AdsManager::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    engine::AdvertNetwork::Current().Pump(now);
    auto* standIn = StandIn();
    const bool showing = standIn && standIn->Showing();
    if (PanelCanvas && PanelCanvas->enabled() != showing) PanelCanvas->SetEnabled(showing);
    // Rounds up, so 4.2 seconds left reads 5 and 0.3 still reads 1.
    if (showing && PanelCountdown)
        PanelCountdown->text = std::to_string(static_cast<int>(std::ceil(standIn->SecondsLeft(now))));
}

void AdsManager::OnDestroy() {
    Rewarded.Shutdown();
    Interstitial.Shutdown();
    engine::AdvertNetwork::Current().CancelPending();
    // Another manager may have taken over `instance` in its own Awake, and must stay published.
    if (instance == this) instance = nullptr;
}

bool AdsManager::IsRewardedAdReady() {
    // Asking also requests a load when no advert is held, so a false answer can turn true on a
    // later call. The button's periodic recheck relies on this.
    if (!Rewarded.RewardedAd()) Rewarded.LoadRewardedAd();
    return Rewarded.IsAdReady();
}

bool AdsManager::IsInterstitialAdReady() {
    if (!Interstitial.InterstitialAd()) Interstitial.LoadInterstitialAd();
    return Interstitial.IsAdReady();
}

void AdsManager::ResetForTests() {
    instance = nullptr;
    engine::AdvertNetwork::ResetForTests();
}
