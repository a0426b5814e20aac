/*
 * Keeps the game's shared run state and works out positions and story progress from it. Initialize
 * stores the assets and scene lists, then numbers the chains and fills the resource sub-lists from
 * the framework registry's collections. Those chain numbers are what the location queries use to
 * find a chain's element in the progress record. Screen edges combine the half sizes measured once
 * in Initialize with the camera's position at the time of the call, and encounter placement builds
 * on them.
 */
#include "Scripts_BM/Variables/Globals_BM.h"

#include <cmath>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {
// Gives null for a missing location and also for an area that is not an Area_BM.
Area_BM* AreaOf(Location_BM* location) { return location ? dynamic_cast<Area_BM*>(location->Area) : nullptr; }

engine::Vec3 CameraPosition() {
    const engine::Camera* camera = Globals::GameCamera;
    return camera ? camera->transform().position() : engine::Vec3{};
}

// The chain's element of the first-finish array; 0 without a record or an element.
int FinishedValue(const IndexedItemCollection& chain) {
    const GameStats* stats = Globals::GameStats;
    // Chain numbers start at 1 while the array starts at 0: chain 2 reads element 1. A chain whose
    // Index is below 1, or beyond the end of a shorter record, counts as having nothing finished.
    if (!stats || chain.Index < 1 || static_cast<std::size_t>(chain.Index) > stats->FinishedLocations.size()) return 0;
    return stats->FinishedLocations[static_cast<std::size_t>(chain.Index) - 1];
}

const IndexedItemCollection* MainStory() {
    const Config_collections* collections = Globals::Config_collections;
    if (!collections || collections->LocationsCollections.empty()) return nullptr;
    return collections->LocationsCollections.front();
}

// The basic configuration's sub-list for a resource family; none for the families that
// belong to no sub-list.
IndexedItemCollection* SubList(::Config_basic& basic, RESOURCE_TYPE_BM type) {
    // The four plastic families listed first share one sub-list. The null after the switch covers
    // a value outside the enumerators.
    switch (type) {
        case RESOURCE_TYPE_BM::PLA_BAG:
        case RESOURCE_TYPE_BM::PLA_CUP:
        case RESOURCE_TYPE_BM::PLA_BOTTLE:
        case RESOURCE_TYPE_BM::PLA_SEMIPRODUCT: return basic.PlasticValuablesCollection;
        case RESOURCE_TYPE_BM::ORE: return basic.OresCollection;
        case RESOURCE_TYPE_BM::MINERAL: return basic.MineralsCollection;
        case RESOURCE_TYPE_BM::CRYSTAL: return basic.CrystalsCollection;
        case RESOURCE_TYPE_BM::INGREDIENT: return basic.IngredientsCollection;
        case RESOURCE_TYPE_BM::PLANT: return basic.PlantsCollection;
        case RESOURCE_TYPE_BM::PLA_COMMON:
        case RESOURCE_TYPE_BM::OTHER: return nullptr;
    }
    return nullptr;
}

// The lists are emptied first so that a second run does not enter every resource twice. Each
// sub-list keeps the catalogue's order and points to the same items as the catalogue, not to
// copies.
void SortResources(::Config_basic& basic) {
    for (IndexedItemCollection* list : {basic.PlasticValuablesCollection, basic.OresCollection,
                                        basic.MineralsCollection, basic.CrystalsCollection, basic.PlantsCollection,
                                        basic.IngredientsCollection})
        if (list) list->Clear();
    const Config_collections* collections = Globals::Config_collections;
    if (!collections || !collections->ResourceValuablesCollection) return;
    for (IndexedItem* item : collections->ResourceValuablesCollection->Collection) {
        auto* resource = dynamic_cast<ResourceValuable_BM*>(item);
        if (!resource) continue;
        if (IndexedItemCollection* list = SubList(basic, resource->ResourceType)) list->Collection.push_back(resource);
    }
}

// A null chain is skipped but still uses up its number, so a chain's Index remains its place in
// the list plus one, as FinishedValue expects.
void NumberChains() {
    const Config_collections* collections = Globals::Config_collections;
    if (!collections) return;
    for (std::size_t i = 0; i < collections->LocationsCollections.size(); ++i) {
        IndexedItemCollection* chain = collections->LocationsCollections[i];
        if (!chain) continue;
        chain->Index = static_cast<int>(i) + 1;
        for (IndexedItem* item : chain->Collection)
            if (auto* location = dynamic_cast<Location*>(item)) location->SetCollection(chain);
    }
}
}  // namespace

// Location and area change together here; a null location clears the area too.
void Globals_BM::SetActualLocation(Location_BM* location) {
    actualLocation_ = location;
    ActualArea = AreaOf(location);
}

void Globals_BM::SetPreviousLocation(Location_BM* location) {
    previousLocation_ = location;
    PreviousArea = AreaOf(location);
}

// The edges move with the camera: at x 12 with a half width of 8 they are 4 and 20. Before
// Initialize has measured the half sizes, opposite edges coincide.
float Globals_BM::ScreenEdgeLeftX() { return CameraPosition().x - ScreenWorldHalfWidth; }
float Globals_BM::ScreenEdgeRightX() { return CameraPosition().x + ScreenWorldHalfWidth; }
float Globals_BM::ScreenEdgeTopY() { return CameraPosition().y + ScreenWorldHalfHeight; }
float Globals_BM::ScreenEdgeBottomY() { return CameraPosition().y - ScreenWorldHalfHeight; }

bool Globals_BM::IsAirshipAvailableAndAlive() { return actualAirship && actualAirship->IsAlive(); }

// The collections and the game camera come from Globals rather than from the parameters, so both
// must be set there beforehand. Without a camera the half sizes keep their earlier values.
void Globals_BM::Initialize(::Config_basic* basic, ::Config_characters_BM* characters, ::Config_players_BM* players,
                            ::Config_enemies_BM* enemies, ::Config_factories_BM* factories,
                            ::Config_airships_BM* airships, ::Config_tutorial_BM* tutorial,
                            ::Config_encounters_BM* encounters, ::Config_quests* quests, ::Config_abilities* abilities,
                            std::vector<Factory_BM*> factoriesList, std::vector<TutorialSequence*> tutorialSequences,
                            std::vector<AbilityController_BM*> allAbilities, std::vector<Timer*> timers,
                            Dialog_BM* dialog) {
    Config_basic = basic;
    Config_characters_BM = characters;
    Config_players_BM = players;
    Config_enemies_BM = enemies;
    Config_factories_BM = factories;
    Config_airships_BM = airships;
    Config_tutorial_BM = tutorial;
    Config_encounters_BM = encounters;
    Config_quests = quests;
    Config_abilities = abilities;
    Factories = std::move(factoriesList);
    TutorialSequences = std::move(tutorialSequences);
    AllAbilities = std::move(allAbilities);
    Timers = std::move(timers);
    dialogScript = dialog;

    // The viewport's corners (0, 0) and (1, 1) are the camera's half sizes either side of it.
    if (const engine::Camera* camera = Globals::GameCamera) {
        ScreenWorldHalfWidth = std::fabs(camera->HalfWidth());
        ScreenWorldHalfHeight = std::fabs(camera->HalfHeight());
    }

    NumberChains();
    if (basic) SortResources(*basic);

    // Cleared first, so an empty or missing main story leaves both null instead of keeping
    // locations from an earlier run.
    firstLocationMainStory = nullptr;
    lastLocationMainStory = nullptr;
    if (const IndexedItemCollection* story = MainStory(); story && !story->Collection.empty()) {
        firstLocationMainStory = dynamic_cast<Location_BM*>(story->Collection.front());
        lastLocationMainStory = dynamic_cast<Location_BM*>(story->Collection.back());
    }
}

// Finds the finished location by its Index, not by its place in the chain. For Indexes 1, 2, 3, a
// finished value of 2 gives the third location; 3 gives the third again with the flag set; 9
// matches nothing and gives the third with the flag still false. Null elements are passed over in
// the search, and the result is null if the chosen element is not a Location_BM.
Location_BM* Globals_BM::GetNextLocation(const IndexedItemCollection* chain, bool& isLastLocation) {
    isLastLocation = false;
    if (!chain || chain->Collection.empty()) return nullptr;
    const auto& locations = chain->Collection;
    const int finished = FinishedValue(*chain);
    if (finished == 0) return dynamic_cast<Location_BM*>(locations.front());
    for (std::size_t i = 0; i < locations.size(); ++i) {
        if (!locations[i] || locations[i]->Index != finished) continue;
        if (i + 1 < locations.size()) return dynamic_cast<Location_BM*>(locations[i + 1]);
        isLastLocation = true;
        return dynamic_cast<Location_BM*>(locations[i]);
    }
    return dynamic_cast<Location_BM*>(locations.back());
}

Location_BM* Globals_BM::GetNextLocationMainStory(bool& isLastLocation) {
    return GetNextLocation(MainStory(), isLastLocation);
}

Location_BM* Globals_BM::GetLastFinishedLocation(const IndexedItemCollection* chain) {
    if (!chain) return nullptr;
    const int finished = FinishedValue(*chain);
    // 0 stands for nothing finished, so it is never looked up as an Index.
    if (finished == 0) return nullptr;
    IndexedItem* location = chain->GetItemByIndex(finished);
    return dynamic_cast<Location_BM*>(location);
}

// Only x is relative to the screen; y is taken from the offset as it is, and z is always 0. With
// the right edge at 20 and an offset of 3 the encounter stands at x 23. The edge is read once, so
// the position does not follow later camera movement. A missing configuration or an unknown phase
// leaves the old position in place.
void Globals_BM::RefreshEncounterPos(ENCOUNTER_PHASE_BM phase) {
    if (!Config_encounters_BM) return;
    engine::Vec3 offset;
    switch (phase) {
        case ENCOUNTER_PHASE_BM::START_GAME: offset = Config_encounters_BM->SpawnOffsetBEG; break;
        case ENCOUNTER_PHASE_BM::MID_GAME: offset = Config_encounters_BM->SpawnOffsetMID; break;
        case ENCOUNTER_PHASE_BM::END_GAME: offset = Config_encounters_BM->SpawnOffsetEND; break;
        default: return;
    }
    actualEncounterPos = {ScreenEdgeRightX() + offset.x, offset.y, 0};
}

// Repeats the initial values from the class definition, so a default changed there has to be
// changed here too. Pointers are dropped without deleting what they point to. Chain numbers and
// filled sub-lists live in the assets and are not undone, and the framework's Globals are left
// alone.
void Globals_BM::ResetForTests() {
    ReplayingLocation = false;
    PlayingSublocation = false;
    Config_basic = nullptr;
    Config_characters_BM = nullptr;
    Config_players_BM = nullptr;
    Config_enemies_BM = nullptr;
    Config_factories_BM = nullptr;
    Config_airships_BM = nullptr;
    Config_tutorial_BM = nullptr;
    Config_encounters_BM = nullptr;
    Config_quests = nullptr;
    Config_abilities = nullptr;
    SyncAirshipWithFrontCharacter = true;
    RearMostPlayer = nullptr;
    FrontMostPlayer = nullptr;
    PlayersCenter = 0.0f;
    ScreenWorldHalfWidth = 0.0f;
    ScreenWorldHalfHeight = 0.0f;
    actualGameMode = GAME_MODE::MAIN_STORY;
    actualLocation_ = nullptr;
    previousLocation_ = nullptr;
    ActualArea = nullptr;
    PreviousArea = nullptr;
    actualQuest = nullptr;
    actualLocationFirstFinish = false;
    wavesTotal = 1;
    waveActual = 1;
    actualLocationSublocations = 1;
    actualEncounter = nullptr;
    actualEncounterPos = {0, 0, 0};
    encounterPhaseToShow = ENCOUNTER_PHASE_BM::START_GAME;
    actualEncounterKinematicity = false;
    ActualFactory = nullptr;
    Factories.clear();
    Timers.clear();
    AllAbilities.clear();
    actualAirship = nullptr;
    heroOperatingAirship = nullptr;
    TutorialSequences.clear();
    firstLocationMainStory = nullptr;
    lastLocationMainStory = nullptr;
    dialogScript = nullptr;
}
