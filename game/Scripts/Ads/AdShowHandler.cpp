#include "Scripts/Ads/AdShowHandler.h"

void AdShowHandler::Show(float delay) {
    offerShown = true;
    lastShowDelay = delay;
    ++showCount;
}

void AdShowHandler::Hide() {
    offerShown = false;
    ++hideCount;
}
