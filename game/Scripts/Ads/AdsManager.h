#pragma once
// The advert manager, published as `instance`: starts the advert network, owns one manager
// per advert kind and, every frame, lets the network deliver its answers. In the window a
// shown advert is a full-screen panel with a countdown and a close button.

#include <string>

#include "Scripts/Ads/AdsManagerInterstitial.h"
#include "Scripts/Ads/AdsManagerRewarded.h"
#include "Scripts/Ads/AdsSettings.h"
#include "engine/core/Component.h"

namespace engine {
class Canvas;
class Text;
class Button;
}  // namespace engine

// Banners are never shown; they keep their unit id only.
struct AdsManagerBanner {
    std::string AdUnitID;
    void Initialize() {}
};
using AdsManagerAdaptiveBanner = AdsManagerBanner;

class AdsManager : public engine::Component {
public:
    static inline AdsManager* instance = nullptr;

    AdsManagerBanner Banner;
    AdsManagerAdaptiveBanner AdaptiveBanner;
    AdsManagerInterstitial Interstitial;
    AdsManagerRewarded Rewarded;

    // The full-screen panel of the advert on screen (scene data; each part optional).
    engine::Canvas* PanelCanvas = nullptr;
    engine::Text* PanelCountdown = nullptr;
    engine::Button* PanelClose = nullptr;

    // Unit ids, and the advert length of the desktop advert network.
    void ApplySettings(const AdsSettings& settings);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the network; the kinds initialise when it reports back.
    void Initialize();
    bool IsRewardedAdReady();
    bool IsInterstitialAdReady();

    static void ResetForTests();
};
