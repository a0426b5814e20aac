#pragma once
// The chrono crystals: at most Globals::FactoryBoostersCount of them, shared by every
// factory. One renews each cooldown period on the wall clock, a rewarded advert refills them
// all when none is left, and using one brings a factory's finish time earlier by the shift
// minutes plus the factory's chrono bonus. Renewal happens only when `Evaluate` runs (the
// factory screen opening, the counter seeing the renewal pass, a use, an advert refill).

#include <string>
#include <vector>

#include "engine/core/Component.h"

class Factory_BM;
class FactoriesManager_BM;
class TimeBoostersDetail;

class FactoryTimeBoosters : public engine::Component {
public:
    // What the row of icons shows after the last Evaluate: the x of each shown crystal, the
    // countdown to the next renewal and whether the advert button is offered.
    std::vector<float> IconPositions;
    bool CounterRunning = false;
    std::string CounterText;
    bool AdButtonShown = false;
    float t = 0.0f;  // seconds since the counter's last check
    // The confirmation window a crystal's tap opens (absent headless).
    ::TimeBoostersDetail* TimeBoostersDetail = nullptr;

    void Initialize(FactoriesManager_BM* manager) { owner = manager; }
    void FactoryIsShowing() { Evaluate(); }
    void FactoryIsHiding();
    // A crystal's tap: the confirmation window for the factory on screen; nothing is spent.
    void ShowTimeBoosterDetail();

    // Minutes one crystal takes off the factory's finish time.
    static int TimeShiftInMinutes(const Factory_BM* factory);
    // Renewal (only below the maximum), the counter and the layout.
    void Evaluate();
    // The confirmation's yes: a crystal is taken first; only then does the factory's finish
    // time move earlier and its production get evaluated. False, with nothing changed, when
    // no crystal is held or the factory produces nothing.
    bool UseSpeedBooster(Factory_BM* factory);
    // The advert's outcomes: success refills every crystal; failure says so and changes nothing.
    void AdSuccessfullyShown();
    void AdFailedToShow();

    void StartCounter();
    void StopCounter();
    void ShowFinishTime();
    void Update() override;

private:
    FactoriesManager_BM* owner = nullptr;
};
