#pragma once
// The chrono crystals: at most Globals::FactoryBoostersCount of them, shared by every
// factory. One renews each cooldown period on the wall clock, a rewarded advert refills them
// all when none is left, and using one brings a factory's finish time earlier by the shift
// minutes plus the factory's chrono bonus. Renewal happens only when `Evaluate` runs (the
// factory screen opening, the counter seeing the renewal pass, a use, an advert refill).
// The row shows one icon per crystal held and, when none is left, the advert button.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class AdShowHandler;
class Factory_BM;
class FactoriesManager_BM;
class FactoryBoostersCounter;
class FactoryTimeBooster;
class TimeBoostersDetail;

class FactoryTimeBoosters : public engine::Component {
public:
    // The countdown, the confirmation window a crystal's tap opens, the advert button and
    // the icons (at least Globals::FactoryBoostersCount of them); each optional headless.
    ::FactoryBoostersCounter* FactoryBoostersCounter = nullptr;
    ::TimeBoostersDetail* TimeBoostersDetail = nullptr;
    ::AdShowHandler* AdShowHandler = nullptr;
    std::vector<FactoryTimeBooster*> TimeBoosters;
    float IconUnit = 1.0f;  // interface pixels per unit of the icons' x

    // What the row shows after the last Evaluate: the x of each shown crystal (in units) and
    // whether the advert button is offered.
    std::vector<float> IconPositions;
    bool AdButtonShown = false;

    // Makes itself the owner of its counter and its window.
    void Initialize(FactoriesManager_BM* manager);
    void FactoryIsShowing() { Evaluate(); }
    void FactoryIsHiding();
    // A crystal's tap (through the show-time-booster channel): the confirmation window for
    // the factory on screen; nothing is spent.
    void ShowTimeBoosterDetail(FactoryTimeBooster* booster);

    // Renewal (only below the maximum), the counter and the layout.
    void Evaluate();
    // The confirmation's yes: a crystal is taken first; only then does the factory's finish
    // time move earlier and its production get evaluated. False, with nothing changed, when
    // no crystal is held or the factory produces nothing.
    bool UseSpeedBooster(Factory_BM* factory);
    // The advert's outcomes: success refills every crystal; failure says so and changes nothing.
    void AdSuccessfullyShown();
    void AdFailedToShow();
    // The advert button was tapped: the crystals have no per-frame work to pause, so these
    // only switch the component off.
    void BeforeStartingAd() { SetEnabled(false); }
    void ShowAdToRenewBoosters() { SetEnabled(false); }

private:
    FactoriesManager_BM* owner = nullptr;
};
