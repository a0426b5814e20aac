#pragma once
// The interstitial advert: counts the returns to the menu since the last shown advert and
// shows one when the network has it loaded.

#include "Scripts/Variables/GeneralCallback.h"

class AdsManagerInterstitial {
public:
    int interstitialRequestCount = 0;

    // Whether a loaded advert can be shown now. No advert network is attached yet, so none is.
    bool CanShow() const { return false; }
    // Shows the loaded advert, or runs the callback at once when none can be shown.
    void ShowInterstitialAd(GeneralCallback callback);
};
