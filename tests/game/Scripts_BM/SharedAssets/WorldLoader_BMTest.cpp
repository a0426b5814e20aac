// The world loads through the content validator: a small sound world fed as strings fills
// the chains, areas and configuration; each kind of world fault is reported with its file
// and entry and fills nothing; and the game's own world in assets/ loads over the real
// catalogue with every text translated.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/CatalogueLoader_BM.h"
#include "Scripts_BM/SharedAssets/CharactersStatsGroups.h"
#include "Scripts_BM/SharedAssets/ChestDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/WorldLoader_BM.h"
#include "engine/core/Asset.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;
using nlohmann::json;

// Two story locations and a quest location over a catalogue of gold and one artefact.
std::map<std::string, json> SoundWorld() {
    // The map is built anew and returned by value, so a test may change its copy without touching
    // another test. The order of the entries matters: Landing, with Index 2, is listed before
    // Reeds, with Index 1, so that sorting by Index shows in the result, and the fault cases
    // address entries by position. Moving or inserting an entry changes both which entry a case
    // breaks and the entry number in the message it expects.
    return {
        {"enemies.json", json::parse(R"([
            {"Name": "Boggart", "Index": 1, "AttackType": "MELEE"},
            {"Name": "Archer", "Index": 2, "AttackType": "RANGED"},
            {"Name": "Witch", "Index": 3, "AttackType": "MAGICAL"},
            {"Name": "BagBlob", "Index": 4, "AttackType": "MELEE", "Plastic": true,
             "DroppedItems": [{"Item": "Gold"}]},
            {"Name": "Ferry", "Index": 5, "AttackType": "NONE"}])")},
        {"statsgroups.json", json::parse(R"([
            {"Name": "Common", "Index": 1},
            {"Name": "Pack", "Index": 2, "NumberOfGeneratedMin": 2, "NumberOfGeneratedMax": 3, "HealthPointsBonus": -20}])")},
        {"rosters.json", json::parse(R"([{"Name": "Marsh", "Index": 1, "PlasticProbability": 0.6,
            "StatsGroups": [{"StatsGroup": "Common", "Weight": 3}, {"StatsGroup": "Pack", "Weight": 1}],
            "MeleeEnemies": [{"CharacterDef": "Boggart"}], "RangedEnemies": [{"CharacterDef": "Archer", "Weight": 50}],
            "MagicEnemies": [{"CharacterDef": "Witch"}], "MeleeEnemiesWeight": 2, "RangedEnemiesWeight": 1,
            "MeleePlastics": [{"CharacterDef": "BagBlob"}], "MeleePlasticsWeight": 1}])")},
        {"waves.json", json::parse(R"([{"Name": "MarshWaves", "EnemiesDefinition": "Marsh"},
            {"Name": "Finale", "EnemiesDefinition": "Marsh", "WavesDeailsList": [{"EnemiesCountInWave": 2}, {"EnemiesCountInWave": 4}]}])")},
        {"chests.json", json::parse(R"([{"Name": "GoldPile", "ProcessedItems": [{"Item": "Gold", "Quantity": 20}]}])")},
        {"chestdefinitions.json", json::parse(R"([{"Name": "Wicker"}])")},
        {"areas.json", json::parse(R"([{"Name": "Marshes", "Index": 1, "LocalisedKey": "A1", "ShowNewAreaInfo": false,
            "ChestDefinition": "Wicker"}, {"Name": "Downs", "Index": 2}])")},
        {"encounters.json", json::parse(R"([{"Name": "Welcome", "Index": 1, "CharacterDef": "Ferry",
            "DialogSet": ["Line_1", "Line_2"], "NPCLeaveDir": "LEFT", "NPCPosOffset": {"x": 0.5}}])")},
        {"chains.json", json::parse(R"([{"Name": "Story"}, {"Name": "Quests"}])")},
        {"locations.json", json::parse(R"([
            {"Name": "Landing", "Index": 2, "Chain": "Story", "Area": "Downs", "EnemyWavesDefinition": "Finale",
             "Difficulty": 20, "Boss": "Boggart", "UnlockArtefact": "Jar", "EncounterEndGame": "Welcome",
             "ChestsFirstPlay": {"ChestBasic": "GoldPile"}, "ItemsInChest": [{"Item": "Gold", "Quantity": 5}],
             "ReleasedItems": [{"Item": "Jar"}]},
            {"Name": "Reeds", "Index": 1, "Chain": "Story", "Area": "Marshes", "EnemyWavesDefinition": "MarshWaves",
             "EncounterStartGame": "Welcome"},
            {"Name": "GoldFields", "Index": 0, "Chain": "Quests", "Area": "Downs", "EnemyWavesDefinition": "MarshWaves",
             "WavesQuest": 2.5}])")},
        {"settings.json", json::parse(R"({"Location_gold": "GoldFields", "Location_gems": "GoldFields",
            "Location_scroll_of_knowledge": "GoldFields", "LastLocationBeforeOutro": "Landing",
            "DefaultStatsGroup": "Common"})")},
    };
}

// LoadTexts takes file texts, so each JSON value is written back to a string under its file name.
// Tests change the parsed values, which keeps every text well-formed JSON: the faults are faults
// of content, not of syntax. A name erased from the map is absent here too, and that is how a
// missing file is played.
Texts Dump(const std::map<std::string, json>& files) {
    Texts texts;
    for (const auto& [name, value] : files) texts[name] = value.dump();
    return texts;
}

// Holds the smallest catalogue the sound world refers to and the four configuration assets the
// loader fills. Tests load through Targets() and then compare the configuration's pointers with
// what Find returns by name from the registry.
class WorldLoader_BMTest : public ::testing::Test {
protected:
    // Starts from cleared statics and assigns all four pointers again, so it can also be called by
    // hand in the middle of a test that needs a second, fresh load.
    void SetUp() override {
        testsupport::ResetAllStatics();
        auto& r = engine::AssetRegistry::Instance();
        collections = r.Create<Config_collections>("Config_collections");
        quests = r.Create<Config_quests>("Config_quests");
        encounters = r.Create<Config_encounters_BM>("Config_encounters_BM");
        characters = r.Create<Config_characters_BM>("Config_characters_BM");
        // Gold and Jar must exist before a world is loaded, because chests, dropped items and
        // unlocks name them. Each is both created in the registry and listed in its collection. A
        // name outside the two, such as Silver, is reported as not in the content.
        collections->CurrenciesCollection = r.Create<IndexedItemCollection>("Currencies");
        collections->CurrenciesCollection->Collection = {r.Create<Currency>("Gold")};
        collections->ArtefactsCollection = r.Create<IndexedItemCollection>("Artefacts");
        collections->ArtefactsCollection->Collection = {r.Create<Artefact>("Jar")};
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // The order must match the members of Targets. dialogKeys is not given here, and the sound
    // world still loads with lines that no table holds; a test that wants the lines checked sets
    // dialogKeys itself.
    WorldLoader_BM::Targets Targets() const { return {collections, quests, encounters, characters}; }
    // Looks an asset up by both type and name. Comparing the returned pointer with a loaded
    // reference proves that the reference leads to the registered asset and not to a second one of
    // the same name.
    template <class T> T* Find(const char* name) const { return engine::AssetRegistry::Instance().Find<T>(name); }

    // These point at assets created in the registry, and nothing in the fixture deletes them.
    // After a reset they must be set again by SetUp before use, and a Targets value built earlier
    // must be built again as well.
    Config_collections* collections = nullptr;
    Config_quests* quests = nullptr;
    Config_encounters_BM* encounters = nullptr;
    Config_characters_BM* characters = nullptr;
};

// Loads the unchanged sound world and follows its references from the configuration down to single
// enemies. The fault cases rest on this test: only if the unchanged world gives no fault can a
// reported one be put down to the change a case makes.
TEST_F(WorldLoader_BMTest, ASoundWorldFillsTheChainsAreasAndConfigurationWithResolvedReferences) {
    const ContentReport report = WorldLoader_BM::LoadTexts(Dump(SoundWorld()), Targets());
    ASSERT_TRUE(report.Ok()) << report.Message();
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();

    // An ASSERT, because the lines below index both chains. Chains keep the order of chains.json,
    // so 0 is Story and 1 is Quests.
    ASSERT_EQ(collections->LocationsCollections.size(), 2u);
    // The first chain is the main story, whatever its name; the loader's rules on numbering and on
    // the outro refer to that position.
    const auto& story = collections->LocationsCollections[0]->Collection;
    auto* reeds = Find<Location_BM>("Reeds");
    auto* landing = Find<Location_BM>("Landing");
    auto* fields = Find<Location_BM>("GoldFields");
    // The file lists Landing first, so a loader that kept file order would give landing, reeds and
    // fail here.
    EXPECT_EQ(story, (std::vector<IndexedItem*>{reeds, landing})) << "the story in Index order";
    EXPECT_EQ(collections->LocationsCollections[1]->Collection, (std::vector<IndexedItem*>{fields}));
    ASSERT_NE(collections->AreasCollection, nullptr);
    EXPECT_EQ(collections->AreasCollection->Collection.size(), 2u);
    EXPECT_EQ(quests->Location_gold, fields);
    EXPECT_EQ(quests->Location_scroll_of_knowledge, fields);
    EXPECT_EQ(encounters->LastLocationBeforeOutro, landing);
    EXPECT_EQ(characters->DefaultStatsGroup, Find<CharactersStatsGroups>("Common"));

    // The references point at the loaded assets, catalogue items included.
    auto* marshes = Find<Area_BM>("Marshes");
    // The area is named by a location in one file and defined in another, so equal pointers show
    // that references are resolved across files.
    EXPECT_EQ(reeds->Area, marshes);
    EXPECT_FALSE(marshes->ShowNewAreaInfo);
    EXPECT_TRUE(Find<Area_BM>("Downs")->ShowNewAreaInfo) << "an area shows its notice unless told";
    EXPECT_EQ(marshes->ChestDefinition, Find<ChestDefinition_BM>("Wicker"));
    // Finale lists two waves, and the list wins over the formula: for Index 2 the tutorial formula
    // gives 2 / 11 + 1 = 1.18, which would round to a single wave.
    EXPECT_EQ(landing->WavesTotal(), 2);
    // Waves are counted from 1, so wave 2 reads the second entry of the list {2, 4} and gives 4.
    EXPECT_EQ(landing->GetEnemiesCount(2), 4);
    EXPECT_EQ(landing->Difficulty, 20);
    EXPECT_EQ(landing->Boss, Find<CharacterDefinition_BM>("Boggart"));
    EXPECT_EQ(landing->UnlockArtefact, Find<Artefact>("Jar"));
    EXPECT_EQ(landing->ChestsFirstPlay.ChestBasic, Find<ChestContents>("GoldPile"));
    // Guards the [0] in the next two checks: reading an element of an empty vector would be
    // undefined and could end the whole test run.
    ASSERT_EQ(landing->ItemsInChest.size(), 1u);
    EXPECT_EQ(landing->ItemsInChest[0].IndexedItem, Find<Currency>("Gold"));
    EXPECT_EQ(landing->ItemsInChest[0].Quantity, 5);
    EXPECT_EQ(landing->ReleasedItems, (std::vector<IndexedItem*>{Find<Artefact>("Jar")}));
    // GoldFields has Index 0 and its waves definition has no list, so the count comes from
    // WavesQuest. Halves go to the even neighbour, which gives 2 for 2.5; rounding halves up would
    // give 3.
    EXPECT_EQ(fields->WavesTotal(), 2) << "quest waves 2.5 round to 2";

    // Follows two references in a row, from Reeds to MarshWaves and from there to the roster
    // Marsh. The ASSERT below keeps a broken second link from being dereferenced.
    const auto* roster = reeds->EnemyWavesDefinition->EnemiesDefinition;
    ASSERT_NE(roster, nullptr);
    EXPECT_FLOAT_EQ(roster->PlasticProbability, 0.6f);
    // The roster in the JSON does not set this field, so 0.3 is the default that must survive
    // loading, unlike the 0.6 above, which is read from the file.
    EXPECT_FLOAT_EQ(roster->AutomaticAbilityProbab, 0.3f);
    ASSERT_EQ(roster->StatsGroups.size(), 2u);
    // Groups keep the order of the file, so [1] is Pack. Its maximum of 3 is set in
    // statsgroups.json, which shows that the entry leads to the loaded group and not just to a
    // name.
    EXPECT_EQ(roster->StatsGroups[1].StatsGroup->NumberOfGeneratedMax, 3);
    EXPECT_EQ(roster->RangedEnemies[0].Weight, 50);
    EXPECT_EQ(roster->MeleeEnemies[0].Weight, 100) << "a unit weighs 100 unless told";

    auto* welcome = Find<Encounter_BM>("Welcome");
    EXPECT_EQ(reeds->EncounterStartGame, welcome);
    EXPECT_EQ(welcome->DialogSet, (std::vector<std::string>{"Line_1", "Line_2"}));
    EXPECT_EQ(welcome->NPCLeaveDir, DIRECTION_1D::LEFT);
    EXPECT_FLOAT_EQ(welcome->NPCPosOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(welcome->ImagePosOffset.x, 3.5f) << "unset offsets keep their defaults";
}

// Loads the same files twice, first with a dialog table that lacks Line_2 and then with a full
// one. The first load must fail and leave the closing encounter unset; the second must set it and
// turn picture names into paths.
TEST_F(WorldLoader_BMTest, EncounterLinesMustBeInTheDialogTableAndTheClosingEncountersAreSet) {
    // The three changes below add optional fields the sound world leaves out. They are valid in
    // themselves, so in the first load the missing dialog line is the fault under test.
    auto files = SoundWorld();
    files["settings.json"]["DefaultEncounterEndGame"] = "Welcome";
    files["encounters.json"][0]["ImageInScene"] = "windmill";
    files["chestdefinitions.json"][0]["ChestClosed"] = "wicker_closed";
    // Targets takes the address of the set, so the set must outlive the LoadTexts call that uses
    // it; the same holds for the second set below.
    const std::set<std::string, std::less<>> partial = {"Line_1"};
    WorldLoader_BM::Targets targets = Targets();
    targets.dialogKeys = &partial;
    const ContentReport missing = WorldLoader_BM::LoadTexts(Dump(files), targets);
    EXPECT_NE(missing.Message().find("encounters.json, entry 1 \"Welcome\": dialog line \"Line_2\" is not in the "
                                     "dialog table"),
              std::string::npos)
        << missing.Message();
    // Welcome exists and could be resolved, yet the setting stays null: one fault anywhere in the
    // files keeps the configuration from being filled.
    EXPECT_EQ(encounters->DefaultEncounterEndGame, nullptr);

    // The second load needs a registry without the assets of the first, since names have to be
    // unique. SetUp creates new configuration assets, so targets is assigned again below, and its
    // dialogKeys is set again too.
    testsupport::ResetAllStatics();
    SetUp();
    const std::set<std::string, std::less<>> all = {"Line_1", "Line_2"};
    targets = Targets();
    targets.dialogKeys = &all;
    ASSERT_TRUE(WorldLoader_BM::LoadTexts(Dump(files), targets).Ok());
    auto* welcome = Find<Encounter_BM>("Welcome");
    EXPECT_EQ(encounters->DefaultEncounterEndGame, welcome);
    ASSERT_NE(welcome->ImageInScene, nullptr);
    // The JSON holds only the bare name windmill; the loader adds the folder that belongs to the
    // field and the .svg ending. The chest picture below gets its own folder in the same way.
    EXPECT_EQ(welcome->ImageInScene->path, "sprites/encounters/windmill.svg");
    auto* wicker = Find<ChestDefinition_BM>("Wicker");
    ASSERT_NE(wicker->ChestClosed, nullptr);
    EXPECT_EQ(wicker->ChestClosed->path, "sprites/chests/wicker_closed.svg");
    // Only ChestClosed was given, so a picture that is not named stays null and is no fault.
    EXPECT_EQ(wicker->ChestOpenUpper, nullptr);
}

// One case of the table below: a change that spoils the sound world and the report it must lead
// to.
struct WorldFault {
    const char* what;
    // Changes the parsed files in place before they are turned into text. Positions here count
    // from 0 while messages count from 1: changing ["enemies.json"][1] is reported as
    // "enemies.json, entry 2", and ProcessedItems [0] as "ProcessedItems 1".
    std::function<void(std::map<std::string, json>&)> mutate;
    // Searched for inside the whole message, so it may leave out the file and entry or stop before
    // the end, and other faults may stand beside it. It should still be specific enough not to
    // match a different fault.
    const char* expected;  // part of the message
};

// GoogleTest prints a parameter through this operator, so a failing case shows its description;
// without it the struct would appear as raw bytes. It has to stay in the namespace of WorldFault
// to be found.
std::ostream& operator<<(std::ostream& out, const WorldFault& fault) { return out << fault.what; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one inherited from WorldLoader_BMTest.
class WorldFaultTest : public WorldLoader_BMTest, public ::testing::WithParamInterface<WorldFault> {};

// Runs once for each entry of the table below. Besides the message it checks that nothing was
// filled, which requires the loader to finish checking, settings.json included, before it writes
// to its targets.
TEST_P(WorldFaultTest, IsReportedWithItsFileAndEntryAndFillsNothing) {
    auto files = SoundWorld();
    GetParam().mutate(files);
    const ContentReport report = WorldLoader_BM::LoadTexts(Dump(files), Targets());
    ASSERT_FALSE(report.Ok());
    EXPECT_NE(report.Message().find(GetParam().expected), std::string::npos) << report.Message();
    // These start out empty or null in SetUp, so any other value here was written by the failed
    // load.
    EXPECT_TRUE(collections->LocationsCollections.empty());
    EXPECT_EQ(collections->AreasCollection, nullptr);
    EXPECT_EQ(quests->Location_gold, nullptr);
    EXPECT_EQ(encounters->LastLocationBeforeOutro, nullptr);
}

// Each case makes one change to the sound world. Some faults depend on how units are drawn.
// MeleePlasticsWeight is the only plastic weight set, so putting it to 0 leaves no weight at all,
// and the draw then falls to the magic list, which is empty. Setting RangedPlasticsWeight to 2
// makes a list that may otherwise stay empty a fault. The very large counts check that a number is
// compared with its range before it is narrowed: 99999999999 does not fit in 32 bits, yet the
// message must show it in full.
INSTANTIATE_TEST_SUITE_P(
    World, WorldFaultTest,
    ::testing::Values(
        WorldFault{"an enemy Index used twice", [](auto& f) { f["enemies.json"][1]["Index"] = 1; },
                   "enemies.json, entry 2 \"Archer\": \"Index\" 1 is already used by enemies.json, entry 1 \"Boggart\""},
        WorldFault{"a roster without stats groups",
                   [](auto& f) { f["rosters.json"][0]["StatsGroups"] = json::array(); },
                   "rosters.json, entry 1 \"Marsh\": \"StatsGroups\" is empty"},
        WorldFault{"an enemy list that the server's weights may draw",
                   [](auto& f) { f["rosters.json"][0].erase("MagicEnemies"); },
                   "rosters.json, entry 1 \"Marsh\": \"MagicEnemies\" is empty but units are drawn from it"},
        WorldFault{"a plastic list with weight but no unit",
                   [](auto& f) { f["rosters.json"][0]["RangedPlasticsWeight"] = 2; },
                   "rosters.json, entry 1 \"Marsh\": \"RangedPlastics\" is empty"},
        WorldFault{"plastics without weights draw the magic list",
                   [](auto& f) { f["rosters.json"][0]["MeleePlasticsWeight"] = 0; },
                   "\"MagicPlastics\" is empty but units are drawn from it"},
        WorldFault{"a unit in a list of another kind",
                   [](auto& f) { f["rosters.json"][0]["MeleeEnemies"][0]["CharacterDef"] = "BagBlob"; },
                   "\"MeleeEnemies\" holds \"BagBlob\", which is not of that kind"},
        WorldFault{"a chest item not in the catalogue",
                   [](auto& f) { f["chests.json"][0]["ProcessedItems"][0]["Item"] = "Silver"; },
                   "chests.json, entry 1 \"GoldPile\", ProcessedItems 1: \"Item\" names \"Silver\", which is not in "
                   "the content"},
        WorldFault{"a chest that holds nothing",
                   [](auto& f) { f["chests.json"][0]["ProcessedItems"][0]["Quantity"] = 0; },
                   "chests.json, entry 1 \"GoldPile\": holds no item with a quantity above 0"},
        WorldFault{"a stats group that spawns fewer than its least",
                   [](auto& f) { f["statsgroups.json"][1]["NumberOfGeneratedMax"] = 1; },
                   "statsgroups.json, entry 2 \"Pack\": \"NumberOfGeneratedMax\" is below"},
        WorldFault{"a location without waves definition",
                   [](auto& f) { f["locations.json"][1].erase("EnemyWavesDefinition"); },
                   "locations.json, entry 2 \"Reeds\": \"EnemyWavesDefinition\" is missing"},
        WorldFault{"a wave without enemies",
                   [](auto& f) { f["waves.json"][1]["WavesDeailsList"][0]["EnemiesCountInWave"] = 0; },
                   "waves.json, entry 2 \"Finale\", WavesDeailsList 1: \"EnemiesCountInWave\" is 0, out of range"},
        WorldFault{"two locations of one number in a chain",
                   [](auto& f) { f["locations.json"][0]["Index"] = 1; },
                   "\"Index\" 1 is already used in its chain by"},
        WorldFault{"a quest location in the story", [](auto& f) { f["locations.json"][2]["Chain"] = "Story"; },
                   "locations.json, entry 3 \"GoldFields\": the main story (the first chain) is numbered from 1"},
        WorldFault{"a chain without locations", [](auto& f) { f["chains.json"].push_back({{"Name", "Empty"}}); },
                   "chains.json, entry 3 \"Empty\": has no locations"},
        WorldFault{"a story location as quest location",
                   [](auto& f) { f["settings.json"]["Location_gems"] = "Reeds"; },
                   "settings.json: \"Location_gems\" names \"Reeds\", which is not a quest location"},
        WorldFault{"an outro after a location outside the story",
                   [](auto& f) { f["settings.json"]["LastLocationBeforeOutro"] = "GoldFields"; },
                   "\"LastLocationBeforeOutro\" names \"GoldFields\", which is not in the main story"},
        WorldFault{"a location whose area is a chest look",
                   [](auto& f) { f["locations.json"][0]["Area"] = "Wicker"; },
                   "\"Area\" names \"Wicker\", which is not a area"},
        WorldFault{"a dialog set that is not a list of keys",
                   [](auto& f) { f["encounters.json"][0]["DialogSet"] = json::array({"Line_1", 3}); },
                   "encounters.json, entry 1 \"Welcome\": \"DialogSet\" must be a list of non-empty texts"},
        WorldFault{"a world name that repeats a catalogue name",
                   [](auto& f) { f["chestdefinitions.json"][0]["Name"] = "Gold"; },
                   "the name \"Gold\" is already used by catalogue"},
        WorldFault{"a scenery picture that is not there",
                   [](auto& f) { f["encounters.json"][0]["ImageInScene"] = "no_such_picture"; },
                   "encounters.json, entry 1 \"Welcome\": \"ImageInScene\" \"no_such_picture\": "
                   "sprites/encounters/no_such_picture.svg is not there"},
        WorldFault{"a chest picture given as a path",
                   [](auto& f) { f["chestdefinitions.json"][0]["ChestClosed"] = "chests/wicker_closed.svg"; },
                   "chestdefinitions.json, entry 1 \"Wicker\": \"ChestClosed\" names a file of sprites/chests"},
        WorldFault{"a default closing encounter that is a location",
                   [](auto& f) { f["settings.json"]["DefaultEncounterEndGame"] = "Reeds"; },
                   "\"DefaultEncounterEndGame\" names \"Reeds\", which is not a encounter"},
        WorldFault{"an area layer picture that is not there",
                   [](auto& f) { f["areas.json"][0]["AreaLayers"] = json::parse(R"([{"Sprite": "nowhere", "Width": 16, "Height": 9}])"); },
                   "areas.json, entry 1 \"Marshes\": AreaLayers: \"nowhere\": sprites/backgrounds/nowhere.svg is not there"},
        WorldFault{"an area layer without a width",
                   [](auto& f) { f["areas.json"][0]["AreaLayers"] = json::parse(R"([{"Sprite": "clouds", "Height": 2}])"); },
                   "AreaLayers: \"clouds\" needs a Width and a Height above 0"},
        WorldFault{"a wave of a billion enemies",
                   [](auto& f) { f["waves.json"][1]["WavesDeailsList"][0]["EnemiesCountInWave"] = 1000000000; },
                   "waves.json, entry 2 \"Finale\", WavesDeailsList 1: \"EnemiesCountInWave\" is 1000000000, out of "
                   "range (from 1 to 1000)"},
        WorldFault{"a wave count past what a whole number holds",
                   [](auto& f) { f["waves.json"][1]["WavesDeailsList"][0]["EnemiesCountInWave"] = 99999999999ULL; },
                   "\"EnemiesCountInWave\" is 99999999999, out of range (from 1 to 1000)"},
        WorldFault{"a stats group that draws a million units",
                   [](auto& f) { f["statsgroups.json"][1]["NumberOfGeneratedMax"] = 1000000; },
                   "statsgroups.json, entry 2 \"Pack\": \"NumberOfGeneratedMax\" is 1000000, out of range"},
        WorldFault{"a location numbered past what the progress record holds",
                   [](auto& f) { f["locations.json"][1]["Index"] = 2000000000; },
                   "locations.json, entry 2 \"Reeds\": \"Index\" is 2000000000, out of range (from 0 to 9999)"},
        WorldFault{"an enemy numbered past what the progress record holds",
                   [](auto& f) { f["enemies.json"][1]["Index"] = 10000; },
                   "enemies.json, entry 2 \"Archer\": \"Index\" is 10000, out of range (from 1 to 9999)"},
        WorldFault{"an empty file", [](auto& f) { f["areas.json"] = json::array(); }, "areas.json: has no entries"},
        WorldFault{"a missing file", [](auto& f) { f.erase("settings.json"); }, "settings.json: is missing"}));

// The translation table of the world: key -> the ten texts.
std::map<std::string, std::vector<std::string>> ReadTable(const char* file, std::string& problems) {
    // Binary mode keeps the bytes as they are; in text mode Windows would turn CR LF into LF and
    // hide what the check below looks for. A file that cannot be opened reads as empty text and
    // gives an empty table without a note in problems, so it shows only when the caller looks its
    // keys up.
    std::ifstream in(std::filesystem::path(BM_SOURCE_DIR) / "assets" / "localization" / file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (text.find('\r') != std::string::npos) problems += std::string(file) + " has CR line ends\n";
    // Has to be checked on the whole text, because getline gives the same lines with or without a
    // final line end: "a;b\n" and "a;b" both yield one line.
    if (!text.empty() && text.back() == '\n') problems += std::string(file) + " ends with an empty line\n";
    std::map<std::string, std::vector<std::string>> table;
    std::stringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        // Splits at each semicolon. An empty cell in the middle is kept as an empty string, but
        // getline gives no cell after a final semicolon: "k;a;" yields only k and a. An empty last
        // text therefore shows as a row one text short, which the caller's count of ten catches.
        std::string cell;
        while (std::getline(cells, cell, ';')) fields.push_back(cell);
        // A line needs a key and at least one text. An empty line yields no cells at all, so this
        // also protects the read of fields[0] below and means that every stored row has at least
        // one text.
        if (fields.size() < 2) {
            problems += std::string(file) + ": no text: " + line + "\n";
            continue;
        }
        // Copied before the erase, which shifts the first text into position 0. After it, the row
        // holds only texts and its index 0 is the first language.
        const std::string key = fields[0];
        fields.erase(fields.begin());
        // emplace does not replace an existing entry, so for a repeated key the first row stays in
        // the table and the second is only reported.
        if (!table.emplace(key, fields).second) problems += std::string(file) + ": key twice: " + key + "\n";
    }
    return table;
}

// Loads the shipped content as the game does, the catalogue before the world, and then checks
// qualities the loader need not insist on: a story without gaps, rising strength, and complete
// translations in both directions.
TEST(WorldContentTest, TheGamesWorldLoadsOverTheCatalogueWithoutAFaultOrAWarning) {
    testsupport::ResetAllStatics();
    auto& r = engine::AssetRegistry::Instance();
    auto* collections = r.Create<Config_collections>("Config_collections");
    auto* quests = r.Create<Config_quests>("Config_quests");
    auto* encounters = r.Create<Config_encounters_BM>("Config_encounters_BM");
    auto* characters = r.Create<Config_characters_BM>("Config_characters_BM");
    auto* basic = r.Create<Config_basic>("Config_basic");
    // The world names catalogue items, so the catalogue must be in the registry first. If this
    // step fails the test stops, since the world would then report unknown names that are not its
    // own fault.
    ASSERT_TRUE(CatalogueLoader_BM::LoadFolder(CatalogueLoader_BM::DefaultFolder(), *collections, basic).Ok());
    const ContentReport report =
        WorldLoader_BM::LoadFolder(WorldLoader_BM::DefaultFolder(), {collections, quests, encounters, characters});
    ASSERT_TRUE(report.Ok()) << report.Message();
    // Warnings do not make the report fail, so each is turned into a failure of its own here.
    for (const std::string& warning : report.warnings) ADD_FAILURE() << warning;

    // The story: numbered 1 to N without a gap, at least as long as the feature unlocks
    // reach, its areas in order, and gently harder as it goes.
    ASSERT_FALSE(collections->LocationsCollections.empty());
    const auto& story = collections->LocationsCollections[0]->Collection;
    ASSERT_GE(story.size(), 30u);
    // Both carry the value of the location before, starting low enough for the first location to
    // pass.
    int previousArea = 0;
    float previousStat = 0.0f;
    for (std::size_t i = 0; i < story.size(); ++i) {
        // The collection stores the base type and the cast is not checked at run time. It relies
        // on the loader putting only locations into a chain.
        const auto* location = static_cast<const Location_BM*>(story[i]);
        SCOPED_TRACE(location->name());
        // Position i must hold number i + 1, so a missing number fails at the first location after
        // the gap: 1, 2, 4 fails at position 2, where 3 is expected.
        EXPECT_EQ(location->Index, static_cast<int>(i) + 1);
        ASSERT_NE(location->Area, nullptr);
        // Equal is allowed because an area may cover several locations in a row; going back to an
        // earlier area is not.
        EXPECT_GE(location->Area->Index, previousArea);
        previousArea = location->Area->Index;
        ASSERT_NE(location->EnemyWavesDefinition, nullptr);
        // Not strictly rising: the value is held at 0.1 from below, so several early locations may
        // share it.
        EXPECT_GE(location->EnemyStatsValue(), previousStat);
        previousStat = location->EnemyStatsValue();
        EXPECT_NE(location->ChestsFirstPlay.ChestBasic, nullptr);
        EXPECT_NE(location->ChestsFirstPlay.ChestResourcesPotion, nullptr);
    }
    EXPECT_EQ(static_cast<const Location_BM*>(story.front())->WavesTotal(), 1) << "the first level is short";
    // The story was just shown to run from 1 to its size without a gap, so this range check is
    // enough to prove that the number belongs to an existing location.
    EXPECT_GE(encounters->Side_quests, 1);
    EXPECT_LE(encounters->Side_quests, static_cast<int>(story.size()));
    EXPECT_EQ(encounters->LastLocationBeforeOutro, story.back());
    // Index 0 is what makes a location use its own quest values instead of the formulas for the
    // tutorial or the story.
    for (Location_BM* quest : {quests->Location_gold, quests->Location_gems, quests->Location_scroll_of_knowledge}) {
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->Index, 0);
    }
    EXPECT_NE(characters->DefaultStatsGroup, nullptr);

    // Every name key of a location, area and encounter has ten texts, translated; every key
    // of the world's table is used; every dialog line exists.
    std::string problems;
    const auto texts = ReadTable("world.txt", problems);
    const auto dialogs = ReadTable("dialogs.txt", problems);
    EXPECT_TRUE(problems.empty()) << problems;
    // A set, because several items may share a key and each key needs only one lookup. It must be
    // complete before the last loop, which uses it to find rows that nothing refers to.
    std::set<std::string> keys;
    for (const IndexedItemCollection* chain : collections->LocationsCollections)
        for (const IndexedItem* location : chain->Collection) {
            EXPECT_FALSE(location->LocalisedKey.empty()) << location->name();
            keys.insert(location->LocalisedKey);
        }
    for (const IndexedItem* area : collections->AreasCollection->Collection) {
        EXPECT_FALSE(area->LocalisedKey.empty() || area->LocalisedDesc.empty()) << area->name();
        keys.insert(area->LocalisedKey);
        keys.insert(area->LocalisedDesc);
    }
    // Taken from the registry by type and not through the locations, so an encounter that no
    // location uses is checked as well.
    for (const Encounter_BM* encounter : r.All<Encounter_BM>()) {
        keys.insert(encounter->LocalisedKey);
        keys.insert(encounter->LocalisedDesc);
        for (const std::string& line : encounter->DialogSet) EXPECT_TRUE(dialogs.contains(line)) << line;
    }
    for (const std::string& key : keys) {
        auto it = texts.find(key);
        // Goes on to the next key after a missing one, so a single run lists them all.
        if (it == texts.end()) {
            ADD_FAILURE() << "no translation for " << key;
            continue;
        }
        const auto& row = it->second;
        // Ten texts are required before the row is looked into. An ASSERT ends the test at the
        // first row of another length.
        ASSERT_EQ(row.size(), 10u) << key;
        EXPECT_TRUE(std::none_of(row.begin(), row.end(), [](const std::string& t) { return t.empty(); })) << key;
        // Fails only if all nine other texts equal the first. A name that happens to be the same
        // in some languages passes.
        EXPECT_FALSE(std::all_of(row.begin() + 1, row.end(), [&](const std::string& t) { return t == row[0]; }))
            << key << " is not translated";
    }
    // The opposite direction of the loop above: a row left behind after its location, area or
    // encounter was renamed or removed fails here.
    for (const auto& [key, row] : texts) EXPECT_TRUE(keys.contains(key)) << key << " is used by nothing";
    testsupport::ResetAllStatics();
}

// Goes through GameAssets, the way the game starts, instead of calling the loaders directly. One
// filled field for each part of the configuration is enough as a sign, because a world with a
// fault leaves these fields empty.
TEST(WorldContentTest, StartUpLoadsAllOfTheContentAndWiresTheWorld) {
    testsupport::ResetAllStatics();
    // GameAssets is reset apart from the other statics, here and again at the end, so that this
    // test neither starts from assets created earlier nor leaves its own to the next test.
    GameAssets::Reset();
    GameAssets& assets = GameAssets::Create();
    EXPECT_TRUE(assets.contentOk) << assets.contentMessage;
    // At least two chains, since the main story is numbered from 1 and quest locations, with Index
    // 0, have to stand in a chain of their own.
    EXPECT_GE(assets.collections->LocationsCollections.size(), 2u);
    EXPECT_NE(assets.collections->AreasCollection, nullptr);
    EXPECT_NE(assets.quests->Location_gems, nullptr);
    EXPECT_NE(assets.encounters->LastLocationBeforeOutro, nullptr);
    GameAssets::Reset();
    testsupport::ResetAllStatics();
}

}  // namespace
