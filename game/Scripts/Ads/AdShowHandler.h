#pragma once
// The advert button: the one way a screen offers a rewarded advert. The screen shows and
// hides it; its success and failure lists, bound in scene data, give the screen's reward.
// Seam: only what the loot window needs. Show and Hide record whether the offer is out (and
// the delay asked for); the button, its icon and text, the advert readiness and the advert
// itself come with the adverts.

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "engine/core/Component.h"

class AdShowHandler : public engine::Component {
public:
    ResponseList<> BeforeStartingAdEvent;  // the button was tapped, before the advert
    ResponseList<> AdSuccessEvent;         // the reward was earned
    ResponseList<> AdFailEvent;            // no advert could be shown

    // What the screen last asked for.
    bool offerShown = false;
    float lastShowDelay = 0;
    int showCount = 0;
    int hideCount = 0;

    // Offers the advert after `delay` seconds.
    void Show(float delay);
    // Withdraws the offer.
    void Hide();

    // The advert's outcome: each runs its list.
    void AdSuccessfullyShown() { AdSuccessEvent.Invoke(); }
    void AdfailedToShow() { AdFailEvent.Invoke(); }
};
