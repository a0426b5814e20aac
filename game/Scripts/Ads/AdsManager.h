#pragma once
// The advert manager, published as `instance`.

#include "Scripts/Ads/AdsManagerInterstitial.h"
#include "engine/core/Component.h"

class AdsManager : public engine::Component {
public:
    static inline AdsManager* instance = nullptr;
    AdsManagerInterstitial Interstitial;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    bool IsInterstitialAdReady() const { return Interstitial.CanShow(); }
};
