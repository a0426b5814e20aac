/*
 * Runs one rewarded-advert button, from putting the offer out to reporting the advert's outcome.
 * Show reaches GoShow at once or through a delayed routine, and GoShow calls SetInteractable,
 * which asks AdsManager whether an advert is ready. Update repeats that question while the button
 * is greyed. A tap goes through ShowAd to AdsManager, whose callbacks run the success or failure
 * list. Show sets offerShown and Hide clears it, which decides whether later rechecks may touch
 * the button.
 */
#include "Scripts/Ads/AdShowHandler.h"

#include "Scripts/Ads/AdsManager.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
engine::Routine ShowAfter(AdShowHandler* self, double delay, void (AdShowHandler::*then)()) {
    co_await engine::WaitRealSeconds(delay);
    (self->*then)();
}
}  // namespace

void AdShowHandler::Awake() {
    // tapBound_ keeps a repeated Awake from adding a second handler, which would make one tap call
    // ShowAd twice.
    if (AdButton && !tapBound_) {
        tapBound_ = true;
        AdButton->onClick.push_back([this] { ShowAd(); });
    }
}

void AdShowHandler::Show(float delay) {
    offerShown = true;
    lastShowDelay = delay;
    // The test mark is appended to the text, so without firstShow it would pile up with each Show.
    if (firstShow) {
        if (Globals::AdsTestMode && DescText) DescText->text += "<size=25> (T)</size>";
        firstShow = false;
    }
    if (IsActiveAndEnabled() && delay > 0) {
        // Drops an earlier delayed Show, so only the latest delay counts.
        StopAllRoutines();
        StartRoutine(ShowAfter(this, delay, &AdShowHandler::GoShow));
    } else {
        GoShow();
    }
}

void AdShowHandler::GoShow() {
    if (IconImage) IconImage->SetEnabled(true);
    if (DescText) DescText->SetEnabled(true);
    if (AdButton && AdButton->targetGraphic) AdButton->targetGraphic->SetEnabled(true);
    SetInteractable(true, true);
}

void AdShowHandler::Hide() {
    offerShown = false;
    // A delayed Show still waiting would otherwise bring the offer back after it was hidden.
    StopAllRoutines();
    if (IconImage) IconImage->SetEnabled(false);
    if (DescText) DescText->SetEnabled(false);
    SetInteractable(false, false);
    if (AdButton && AdButton->targetGraphic) AdButton->targetGraphic->SetEnabled(false);
}

void AdShowHandler::SetPosition(float x, float y) {
    if (rt) rt->anchoredPosition = {x, y};
}

void AdShowHandler::SetInteractable(bool state, bool respectAdAvaibale) {
    bool interactable = state;
    // Availability counts only when both arguments are true; (true, false) lights the button
    // without asking.
    respectingAvailability_ = state && respectAdAvaibale;
    if (respectingAvailability_) interactable = IsAdAvailable();
    // With RecheckSeconds at 0.5, a call at 10.0 s lets Update ask again from 10.5 s.
    nextRecheck_ = engine::Engine::HasCurrent() ? engine::Time::realtimeSinceStartup() + RecheckSeconds : 0;
    if (AdButton) {
        AdButton->SetEnabled(state);
        AdButton->interactable = interactable;
    }
    if (IconImage) IconImage->color = interactable ? engine::Color(1, 1, 1, 1) : semiTransparentColor;
}

void AdShowHandler::Update() {
    // A greyed offer lights up once an advert has loaded, instead of staying dead until the
    // screen happens to show it again.
    if (!offerShown || !respectingAvailability_ || !AdButton || AdButton->interactable) return;
    if (engine::Time::realtimeSinceStartup() < nextRecheck_) return;
    SetInteractable(true, true);
}

bool AdShowHandler::IsAdAvailable() const {
    if (AdType != AD_TYPE::REWARDED || !AdsManager::instance) return false;
    return AdsManager::instance->IsRewardedAdReady();
}

void AdShowHandler::ShowAd() {
    BeforeStartingAdEvent.Invoke();
    if (AdType != AD_TYPE::REWARDED || !AdsManager::instance) return;
    // The lambdas hold a raw `this`, so they test this weak copy before touching any member.
    std::weak_ptr<bool> alive = alive_;
    AdsManager::instance->Rewarded.ShowRewardedAd(
        [this, alive] {
            if (!alive.expired()) AdSuccessfullyShown();
        },
        AnalyticsKey,
        [this, alive] {
            if (!alive.expired()) AdfailedToShow();
        });
}

void AdShowHandler::AdSuccessfullyShown() { AdSuccessEvent.Invoke(); }

void AdShowHandler::AdfailedToShow() {
    AdFailEvent.Invoke();
    // After Hide the button must stay disabled, so a late failure leaves it alone.
    if (offerShown) SetInteractable(true, true);
}
