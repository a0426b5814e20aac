#include "Scripts/Ads/AdsManagerInterstitial.h"

void AdsManagerInterstitial::ShowInterstitialAd(GeneralCallback callback) {
    if (callback) callback();
}
