#pragma once
// The advert network as the game sees it: initialisation, loading a rewarded or an
// interstitial advert for a unit id, and per loaded advert a can-show query, showing it, its
// closed and failed-to-open notices and destroying it. Every answer arrives later, from
// `Pump` on the frame loop, never inside the call that asked for it.
//
// `StandInAdvertNetwork` is our own network behind that interface: it fills every load and
// completes every advert after a set time unless a test scripts another outcome, and keeps
// what is on screen for the window to draw.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AdKind { Rewarded, Interstitial };

struct AdError {
    std::string message;
};

struct AdapterStatus {
    std::string name;
    bool ready = false;
};

// A loaded full-screen advert. The network owns what it shows; the game holds the object.
class Advert {
public:
    explicit Advert(AdKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    // False once shown or destroyed: an advert is shown at most once.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }

    // Notices, each delivered from the network's pump.
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

    // Drops the notices; the network forgets the advert.
    void Destroy() {
        destroyed_ = true;
        OnAdFullScreenContentClosed = nullptr;
        OnAdFullScreenContentFailed = nullptr;
    }

private:
    friend class StandInAdvertNetwork;
    AdKind kind_;
    std::string unitId_;
    bool shown_ = false;
    bool destroyed_ = false;
};

using AdLoadCallback = std::function<void(std::shared_ptr<Advert> advert, const AdError* error)>;

class AdvertNetwork {
public:
    virtual ~AdvertNetwork() = default;
    virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) = 0;
    virtual void Load(AdKind kind, const std::string& unitId, AdLoadCallback done) = 0;
    // Shows a loaded advert; `onReward` (rewarded adverts) runs when the reward is earned.
    virtual void Show(const std::shared_ptr<Advert>& advert, std::function<void()> onReward) = 0;
    // Delivers the answers that are due at `now` (seconds of real time). Answers queued while
    // it runs wait for the next pump.
    virtual void Pump(double now) = 0;
    // Forgets every pending answer (the advert manager is going away).
    virtual void CancelPending() = 0;

    // The network in use; the stand-in unless a test installs another.
    static AdvertNetwork& Current();
    static void SetCurrent(AdvertNetwork* network);
    // Back to a fresh stand-in.
    static void ResetForTests();
};

class StandInAdvertNetwork;
// The stand-in used while no other network is installed.
StandInAdvertNetwork& DefaultStandIn();

class StandInAdvertNetwork : public AdvertNetwork {
public:
    enum class LoadOutcome { Filled, Failed };
    enum class ShowOutcome { RewardThenClose, CloseWithoutReward, FailToOpen };

    // How long a shown advert plays before it completes by itself.
    double showSeconds = 5.0;

    // The outcomes of the next loads and shows; once a script runs out, loads fill and
    // adverts reward then close.
    void ScriptLoad(LoadOutcome outcome) { loadScript_.push_back(outcome); }
    void ScriptShow(ShowOutcome outcome) { showScript_.push_back(outcome); }
    // Initialisation reports these adapters (one ready adapter by default).
    std::vector<AdapterStatus> adapters{{"StandIn", true}};

    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) override;
    void Load(AdKind kind, const std::string& unitId, AdLoadCallback done) override;
    void Show(const std::shared_ptr<Advert>& advert, std::function<void()> onReward) override;
    void Pump(double now) override;
    void CancelPending() override;

    // What is on screen, for the window's panel.
    bool Showing() const { return static_cast<bool>(onScreen_); }
    double SecondsLeft(double now) const;
    // The player closes the advert: before its time is up there is no reward. The notices
    // follow on the next pump.
    void CloseByPlayer(double now);

    int loadsRequested = 0;
    int showsRequested = 0;

private:
    struct Delivery {
        double due = 0;
        std::function<void()> deliver;
    };
    void Queue(double due, std::function<void()> deliver) { pending_.push_back({due, std::move(deliver)}); }
    void Complete(bool rewarded);

    std::deque<LoadOutcome> loadScript_;
    std::deque<ShowOutcome> showScript_;
    std::vector<Delivery> pending_;
    double now_ = 0;
    std::shared_ptr<Advert> onScreen_;
    std::function<void()> onScreenReward_;
    ShowOutcome onScreenOutcome_ = ShowOutcome::RewardThenClose;
    double onScreenEnds_ = 0;
};

}  // namespace engine
