#pragma once
// The game's world: enemies, stats groups, rosters, wave definitions, chests, chest looks,
// areas, encounters, location chains, locations and the world's settings, one JSON file per
// kind in assets/world/, read through the content validator after the catalogue (locations
// and chests name catalogue items). A file is a list of entries with a unique "Name"; the
// settings file is one object. Only when every file is sound are the configuration's
// location chains (element 0 the main story, the chains in file order), areas, quest
// locations, last location before the outro and default stats group filled; the chains are
// numbered when the run state is initialised.
//
// Besides references, the validator checks: unique indices per kind (locations: per
// chain), every list a draw takes from is non-empty, every unit sits in a list of its kind,
// chests hold something, pictures are there, dialog lines are in the dialog table, the story is numbered from 1 and quest locations are location 0.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"

class Config_collections;
class Config_quests;
class Config_encounters_BM;
class Config_characters_BM;

class WorldLoader_BM {
public:
    WorldLoader_BM() = delete;

    // Where the loaded world goes; each configuration may be null and is then left alone.
    struct Targets {
        Config_collections* collections = nullptr;  // holds the loaded catalogue; receives chains and areas
        Config_quests* quests = nullptr;
        Config_encounters_BM* encounters = nullptr;
        Config_characters_BM* characters = nullptr;
        // The keys of the dialog table; when given, every encounter's dialog line must be one.
        const std::set<std::string, std::less<>>* dialogKeys = nullptr;
    };

    // The world's files, in the order they are read.
    static const std::vector<std::string_view>& Files();
    // Where the game's world lives.
    static std::filesystem::path DefaultFolder();

    // Reads every world file from `folder`.
    static ContentReport LoadFolder(const std::filesystem::path& folder, const Targets& targets);
    // The same from texts in memory, keyed by file name; a file that is not there is a fault.
    static ContentReport LoadTexts(const std::map<std::string, std::string, std::less<>>& texts,
                                   const Targets& targets);
};
