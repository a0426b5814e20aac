#pragma once
// The audio configuration: the music sets, the size of the sound-source pool, the tap
// sound and the loot window's sounds, read from the audio configuration file.

#include <istream>
#include <string>
#include <vector>

struct AudioClipEntry {
    std::string name;
    std::string file;  // relative to the assets folder
    float length = 0;
};

struct AudioSettings {
    // Sources are made up front, one object each: more than this is a slip in the file.
    static constexpr int MaxSoundSources = 64;

    std::vector<AudioClipEntry> MusicMenu;
    std::vector<AudioClipEntry> MusicFight;
    int SoundSources = 4;
    AudioClipEntry Tap;
    // The loot window's two sounds: when it opens and when the collected items have slid in.
    AudioClipEntry LootShow;
    AudioClipEntry LootShown;
    // The intro's lightning, at each plastic it wakes.
    AudioClipEntry Lightning;
    AudioClipEntry AirshipSwap;  // the airship changing in the menu

    // Faults the content check refuses (naming the file and the entry); the value in
    // question keeps its default, so the game never acts on it.
    std::vector<std::string> Faults;

    // A malformed entry is skipped with a log line naming the file and the entry.
    static AudioSettings Read(std::istream& in, const std::string& fileName);
    static AudioSettings ReadFile(const std::string& path);
};
