/*
 * Loads one full-screen advert ahead of time, shows it on request and runs the caller's
 * continuation afterwards. A finished load attaches the close and failure handlers, and each of
 * these starts the next load before running the continuation. loadingAd allows one request at a
 * time, and callback holds the pending continuation between showing and closing.
 */
#include "Scripts/Ads/AdsManagerInterstitial.h"

#include "Scripts/Variables/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/AdvertNetwork.h"

void AdsManagerInterstitial::Initialize() {
    // The id must be chosen before the load, which passes adUnitID to the network. If
    // Globals::AdsInitialized is still false, the load returns without a request.
    adUnitID = Globals::AdsTestMode ? AndroidUnitIDTEST : AndroidUnitIDProduction;
    LoadInterstitialAd();
}

void AdsManagerInterstitial::LoadInterstitialAd() {
    if (!Globals::AdsInitialized || loadingAd) return;
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd = nullptr;
    }
    // Set before the request, so that an answer arriving during Load itself is not overwritten and
    // later loads are not blocked.
    loadingAd = true;
    engine::AdvertNetwork::Current().Load(engine::AdKind::Interstitial, adUnitID,
                                          [this](std::shared_ptr<engine::Advert> ad, const engine::AdError* error) {
                                              loadingAd = false;
                                              // A failed load leaves no advert held, and with the
                                              // flag already cleared a later call can try again.
                                              if (!ad || error) {
                                                  engine::Log::Error("interstitial ad failed to load an ad with error : " +
                                                                     (error ? error->message : std::string()));
                                                  return;
                                              }
                                              interstitialAd = std::move(ad);
                                              RegisterReloadHandler(interstitialAd);
                                          });
}

bool AdsManagerInterstitial::IsAdReady() const { return interstitialAd && interstitialAd->CanShowAd(); }

void AdsManagerInterstitial::ShowInterstitialAd(GeneralCallback then) {
    callback = std::move(then);
    if (IsAdReady()) {
        // The continuation stays in callback here; the closed or failed handler runs it later.
        engine::AdvertNetwork::Current().Show(interstitialAd, nullptr);
        return;
    }
    // Taken out before the call: the continuation may ask for the next advert.
    GeneralCallback now = std::move(callback);
    callback = nullptr;
    if (now) now();
}

void AdsManagerInterstitial::RegisterReloadHandler(const std::shared_ptr<engine::Advert>& advert) {
    advert->OnAdFullScreenContentClosed = [this] {
        LoadInterstitialAd();
        // Only a closed advert restarts the count; one that failed to open leaves it unchanged.
        interstitialRequestCount = 0;
        GeneralCallback then = std::move(callback);
        callback = nullptr;
        if (then) then();
    };
    advert->OnAdFullScreenContentFailed = [this](const engine::AdError& error) {
        engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.message);
        LoadInterstitialAd();
        // A failed opening still runs the continuation, so the waiting caller can go on.
        GeneralCallback then = std::move(callback);
        callback = nullptr;
        if (then) then();
    };
}

void AdsManagerInterstitial::Shutdown() {
    loadingAd = false;
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = nullptr;
    // The pending continuation is dropped without being run.
    callback = nullptr;
}
