#pragma once
// The rewarded advert: keeps at most one loaded advert, shows it when a screen asks, and
// reports the outcome to that screen's callbacks.

#include <memory>
#include <string>

#include "Scripts/Variables/GeneralCallback.h"

namespace engine { class Advert; }

class AdsManagerRewarded {
public:
    std::string AndroidUnitIDProduction;
    std::string AndroidUnitIDTEST;
    std::string UnitID;  // the one in use, chosen at initialisation

    const std::shared_ptr<engine::Advert>& RewardedAd() const { return rewardedAd; }
    bool LoadingAd() const { return loadingAd; }

    // Chooses the unit id (the test one in advert test mode) and starts a load.
    void Initialize();
    // Starts a load unless the network is not up yet or one is under way.
    void LoadRewardedAd();
    bool IsAdReady() const;
    // Shows the held advert: `success` when the reward is earned. `fail` runs when no advert
    // could be shown (at once), when it failed to open, and when it was closed before the
    // reward, so the screen that asked can offer it again.
    void ShowRewardedAd(GeneralCallback success, const std::string& analyticsKey, GeneralCallback fail);
    void RegisterEventHandlers(const std::shared_ptr<engine::Advert>& advert);
    // Forgets the advert and any load (the application quits).
    void Shutdown();

private:
    std::shared_ptr<engine::Advert> rewardedAd;
    bool loadingAd = false;
    bool rewardEarned = false;
    GeneralCallback callbackSuccess;
    GeneralCallback callbackFail;
};
