#pragma once
// The interstitial advert shown now and then on the way back to the menu: keeps at most one
// loaded advert and counts the returns since the last one closed.

#include <memory>
#include <string>

#include "Scripts/Variables/GeneralCallback.h"

namespace engine { class Advert; }

class AdsManagerInterstitial {
public:
    std::string AndroidUnitIDProduction;
    std::string AndroidUnitIDTEST;
    std::string adUnitID;
    int interstitialRequestCount = 0;

    const std::shared_ptr<engine::Advert>& InterstitialAd() const { return interstitialAd; }
    bool LoadingAd() const { return loadingAd; }

    void Initialize();
    void LoadInterstitialAd();
    bool IsAdReady() const;
    // Whether the held advert can be shown now.
    bool CanShow() const { return IsAdReady(); }
    // Shows the held advert; `callback` runs exactly once: when it closes or fails to open,
    // or at once when none can be shown.
    void ShowInterstitialAd(GeneralCallback callback);
    void RegisterReloadHandler(const std::shared_ptr<engine::Advert>& advert);
    void Shutdown();

private:
    std::shared_ptr<engine::Advert> interstitialAd;
    bool loadingAd = false;
    GeneralCallback callback;
};
