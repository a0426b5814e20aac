#pragma once
// The advert settings read from the advert configuration file: the unit ids of each kind
// (production and test) and how long the game's own desktop advert network
// (engine::StandInAdvertNetwork) plays an advert.

#include <istream>
#include <string>

struct AdsSettings {
    std::string RewardedProduction;
    std::string RewardedTest;
    std::string InterstitialProduction;
    std::string InterstitialTest;
    std::string BannerUnitID;
    double StandInShowSeconds = 5.0;

    // Reads the JSON settings; a missing or malformed entry keeps its default with a log line.
    static AdsSettings Read(std::istream& in, const std::string& fileName);
    static AdsSettings ReadFile(const std::string& path);
};
