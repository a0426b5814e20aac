#include "Scripts_BM/Variables/Globals_BM.h"

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"

namespace {
Area_BM* AreaOf(Location_BM* location) {
    return location ? dynamic_cast<Area_BM*>(location->Area) : nullptr;
}
}  // namespace

void Globals_BM::SetActualLocation(Location_BM* location) {
    actualLocation_ = location;
    ActualArea = AreaOf(location);
}

void Globals_BM::SetPreviousLocation(Location_BM* location) {
    previousLocation_ = location;
    PreviousArea = AreaOf(location);
}

Location_BM* Globals_BM::GetNextLocationMainStory(bool& isLast) {
    isLast = false;
    const auto* collections = Globals::Config_collections;
    if (!collections || collections->LocationsCollections.empty() || !collections->LocationsCollections[0])
        return nullptr;
    const auto& story = collections->LocationsCollections[0]->Collection;
    if (story.empty()) return nullptr;
    const auto* stats = Globals::GameStats;
    const int finished = stats && !stats->FinishedLocations.empty() ? stats->FinishedLocations[0] : 0;
    if (finished <= 0) return dynamic_cast<Location_BM*>(story.front());
    for (std::size_t i = 0; i < story.size(); ++i) {
        if (!story[i] || story[i]->Index != finished) continue;
        if (i + 1 < story.size()) return dynamic_cast<Location_BM*>(story[i + 1]);
        isLast = true;
        return dynamic_cast<Location_BM*>(story[i]);
    }
    // A finished value that matches no location: start the story over rather than stall.
    return dynamic_cast<Location_BM*>(story.front());
}

void Globals_BM::Initialize(::Config_basic* basic, ::Config_characters_BM* characters, ::Config_players_BM* players,
                            ::Config_enemies_BM* enemies, ::Config_factories_BM* factories,
                            ::Config_airships_BM* airships, ::Config_encounters_BM* encounters,
                            ::Config_tutorial_BM* tutorial, ::Config_quests* quests, ::Config_abilities* abilities) {
    Config_basic = basic;
    Config_characters_BM = characters;
    Config_players_BM = players;
    Config_enemies_BM = enemies;
    Config_factories_BM = factories;
    Config_airships_BM = airships;
    Config_encounters_BM = encounters;
    Config_tutorial_BM = tutorial;
    Config_quests = quests;
    Config_abilities = abilities;
}

void Globals_BM::ResetForTests() {
    Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Factories.clear();
    Timers.clear();
    TutorialSequences.clear();
    AllAbilities.clear();
    dialogScript = nullptr;
    actualGameMode = GAME_MODE::MAIN_STORY;
    actualLocation_ = nullptr;
    previousLocation_ = nullptr;
    ActualArea = nullptr;
    PreviousArea = nullptr;
    actualQuest = nullptr;
    ActualFactory = nullptr;
    ReplayingLocation = false;
    PlayingSublocation = false;
    actualLocationFirstFinish = false;
    wavesTotal = 0;
    actualLocationSublocations = 0;
    ScreenWorldHalfWidth = 8.0f;
    ScreenWorldHalfHeight = 4.5f;
}
