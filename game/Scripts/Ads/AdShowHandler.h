#pragma once
// The advert button: the one way a screen offers a rewarded advert. The screen shows and
// hides it; its success and failure lists, bound in scene data, give the screen's reward.

#include <memory>
#include <string>

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Text;
class RectTransform;
}  // namespace engine

enum class AD_TYPE { BANNER = 0, INTERSTITIAL = 1, REWARDED = 2 };

class AdShowHandler : public engine::Component {
public:
    engine::RectTransform* rt = nullptr;
    engine::Button* AdButton = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Text* DescText = nullptr;  // optional
    AD_TYPE AdType = AD_TYPE::REWARDED;
    std::string AnalyticsKey;
    ResponseList<> BeforeStartingAdEvent;  // the button was tapped, before the advert
    ResponseList<> AdSuccessEvent;         // the reward was earned
    ResponseList<> AdFailEvent;            // no advert could be shown, or it gave no reward
    bool firstShow = true;
    engine::Color semiTransparentColor{1, 1, 1, 0.5f};

    // Whether the screen has the offer out, and the delay it last asked for.
    bool offerShown = false;
    float lastShowDelay = 0;
    // How often a greyed offer asks again whether an advert has loaded meanwhile.
    float RecheckSeconds = 0.5f;

    void Awake() override;
    void Update() override;

    // Offers the advert after `delay` seconds (at once when the button's object is inactive).
    void Show(float delay);
    // Withdraws the offer.
    void Hide();
    void SetPosition(float x, float y);
    void SetInteractable(bool state, bool respectAdAvaibale);
    bool IsAdAvailable() const;
    // The button's tap.
    void ShowAd();

    // The advert's outcome: each runs its list. After a failure the offer, when still out,
    // checks the advert's availability again.
    void AdSuccessfullyShown();
    void AdfailedToShow();

private:
    void GoShow();

    bool respectingAvailability_ = false;  // the button waits for an advert to be ready
    double nextRecheck_ = 0;
    bool tapBound_ = false;
    // The advert may report after this button is gone: its callbacks check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
