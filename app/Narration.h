#pragma once
// --narrate: the autopilot's run told in plain words, one line per sighting, in the language
// the game is in. Names come from the game's own text tables, never as keys.

#include <cstdio>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"

class Character_BM;

class Narration {
public:
    explicit Narration(std::FILE* out) : out_(out) {}

    // "Location 3, Heather Ford: the party sets off."
    void LocationStarted(int location, const std::string& name);
    // "  Wave 2 of 3."
    void WaveStarted(int wave, int wavesTotal);
    // "  Bram the Thatcher falls."
    void HeroDied(const Character_BM& hero);
    // The loot window's rows, told with the location's end.
    void LootListed(const std::vector<ProcessedIndexedItem>& listed);
    // "  Won Heather Ford. Loot: 12 Gold, 3 Reed Bundle." or "  Lost Heather Ford."
    void LocationEnded(bool won);
    // "The story is done.": the story's last location is won and its end has begun.
    void StoryDone();
    // The last line: how many locations were won and lost.
    void Total(int won, int lost);

private:
    void Line(const std::string& text);

    std::FILE* out_;
    std::string location_;  // the name of the location being played
    std::string loot_;      // its loot window's rows, when the window listed any
};
