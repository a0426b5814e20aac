/*
 * Runs a simulated advert network on a clock that moves when Pump is called. Load and Initialize
 * put their answers in pending_, while a successful Show fills the on-screen fields with the
 * advert, its reward, its outcome and its end time. Pump first delivers the queued answers, then
 * completes the advert on screen once its end time has come. Handlers run from Pump, so they may
 * call back into the network.
 */
#include "engine/platform/AdvertNetwork.h"

#include <algorithm>

namespace engine {

namespace {
AdvertNetwork*& Installed() {
    static AdvertNetwork* installed = nullptr;
    return installed;
}
}  // namespace

StandInAdvertNetwork& DefaultStandIn() {
    static StandInAdvertNetwork standIn;
    return standIn;
}

AdvertNetwork& AdvertNetwork::Current() { return Installed() ? *Installed() : DefaultStandIn(); }

void AdvertNetwork::ResetForTests() {
    Installed() = nullptr;
    // Assigning in place keeps existing references valid while dropping queued answers, scripts
    // and counters.
    DefaultStandIn() = StandInAdvertNetwork();
}

void AdvertNetwork::SetCurrent(AdvertNetwork* network) { Installed() = network; }

void StandInAdvertNetwork::Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) {
    // now_ is the time of the last pump, so the answer is due at the next one.
    Queue(now_, [this, done = std::move(done)] {
        if (done) done(adapters);
    });
}

void StandInAdvertNetwork::Load(AdKind kind, const std::string& unitId, AdLoadCallback done) {
    ++loadsRequested;
    LoadOutcome outcome = LoadOutcome::Filled;
    // The script is consumed at the request, so outcomes follow the order of Load calls.
    if (!loadScript_.empty()) {
        outcome = loadScript_.front();
        loadScript_.pop_front();
    }
    Queue(now_, [kind, unitId, outcome, done = std::move(done)] {
        if (!done) return;
        if (outcome == LoadOutcome::Failed) {
            const AdError error{"No fill."};
            done(nullptr, &error);
        } else {
            done(std::make_shared<Advert>(kind, unitId), nullptr);
        }
    });
}

void StandInAdvertNetwork::Show(const std::shared_ptr<Advert>& advert, std::function<void()> onReward) {
    ++showsRequested;
    if (!advert) return;
    ShowOutcome outcome = ShowOutcome::RewardThenClose;
    if (!showScript_.empty()) {
        outcome = showScript_.front();
        showScript_.pop_front();
    }
    // Read before shown_ is set, since that makes CanShowAd false. A refused advert is used up
    // too.
    const bool canShow = advert->CanShowAd() && !onScreen_;
    advert->shown_ = true;
    if (outcome == ShowOutcome::FailToOpen || !canShow) {
        std::weak_ptr<Advert> weak = advert;
        Queue(now_, [weak] {
            auto ad = weak.lock();
            if (!ad) return;
            // A copy: the handler may destroy its advert (loading the next one), which drops it.
            if (const auto failed = ad->OnAdFullScreenContentFailed) failed(AdError{"The advert could not open."});
        });
        return;
    }
    onScreen_ = advert;
    onScreenReward_ = std::move(onReward);
    onScreenOutcome_ = outcome;
    onScreenEnds_ = now_ + showSeconds;
}

void StandInAdvertNetwork::Complete(bool rewarded) {
    // The on-screen state is emptied before the handlers run, so one of them can show another
    // advert without it being wiped here.
    std::shared_ptr<Advert> advert = std::move(onScreen_);
    std::function<void()> reward = std::move(onScreenReward_);
    onScreen_ = nullptr;
    onScreenReward_ = nullptr;
    if (rewarded && reward && advert->kind() == AdKind::Rewarded) reward();
    if (advert->destroyed()) return;
    // A copy: the handler may destroy its advert (loading the next one), which drops it.
    if (const auto closed = advert->OnAdFullScreenContentClosed) closed();
}

void StandInAdvertNetwork::Pump(double now) {
    now_ = now;
    // Only what was queued before this pump: answers to calls made inside a callback wait.
    std::vector<Delivery> due;
    std::vector<Delivery> later;
    for (Delivery& d : pending_) (d.due <= now ? due : later).push_back(std::move(d));
    // pending_ is replaced before delivery, so callbacks can queue into it.
    pending_ = std::move(later);
    for (Delivery& d : due) d.deliver();
    if (onScreen_ && now >= onScreenEnds_) Complete(onScreenOutcome_ == ShowOutcome::RewardThenClose);
}

void StandInAdvertNetwork::CancelPending() {
    pending_.clear();
    onScreen_ = nullptr;
    onScreenReward_ = nullptr;
}

double StandInAdvertNetwork::SecondsLeft(double now) const {
    return onScreen_ ? std::max(0.0, onScreenEnds_ - now) : 0.0;
}

void StandInAdvertNetwork::CloseByPlayer(double now) {
    if (!onScreen_) return;
    // Closed early: no reward. Either way the notices follow on the next pump.
    if (now < onScreenEnds_) onScreenOutcome_ = ShowOutcome::CloseWithoutReward;
    onScreenEnds_ = now;
}

}  // namespace engine
