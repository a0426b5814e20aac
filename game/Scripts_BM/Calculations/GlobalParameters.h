#pragma once
// The tuning values. So far only those the game-state flow reads.

class GlobalParameters {
public:
    GlobalParameters() = delete;
    static inline int InterstitialAdsInterval = 2;
    static void ResetForTests() { InterstitialAdsInterval = 2; }
};
