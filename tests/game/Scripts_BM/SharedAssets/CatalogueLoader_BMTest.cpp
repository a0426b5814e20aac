// The catalogue loads through one validator: a small sound catalogue fed as strings, each
// kind of fault reported with its file and entry, unknown keys as warnings, and the real
// catalogue in assets/ with its translations.

#include <gtest/gtest.h>

#include "Scripts/Characters/SharedAssets/ArmorType.h"
#include "Scripts/Equipment/Projectiles/ProjectilesLoader.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentLoader_BM.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/CatalogueLoader_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostCardRarityDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;
using nlohmann::json;

// A sound catalogue with one or a few entries of every kind.
std::map<std::string, json> SoundCatalogue() {
    // Fault cases edit these entries by position and expect messages with one-based entry numbers,
    // so inserting or reordering an entry here changes what they hit: f[1] of resources.json is
    // Peat, reported as "entry 2". The entries also lean on each other. Lantern needs Peat and Bag
    // and turns into Gold, Peat is priced in Gems, and Tonic and Jar are tied to the two
    // blueprints. Renaming one item breaks references in other files.
    return {
        {"currencies.json", json::parse(R"([
            {"Name": "Gold", "Index": 1, "Icon": "gold"},
            {"Name": "Gems", "Index": 2, "Icon": "gems"},
            {"Name": "Plasticium", "Index": 3, "Icon": "plasticium"}])")},
        {"resources.json", json::parse(R"([
            {"Name": "Bag", "Index": 1, "Icon": "bag", "ResourceType": "PLA_BAG", "ShopHandlingMultiplier": 5},
            {"Name": "Peat", "Index": 2, "Icon": "peat", "ResourceType": "OTHER", "Currency": "Gems",
             "PriceSaleFixed": 3}])")},
        {"products.json", json::parse(R"([
            {"Name": "Lantern", "Index": 1, "Icon": "lantern", "LocalisedKey": "Lantern",
             "LocalisedDesc": "Lantern_Desc",
             "ResourceRequirements": [{"Item": "Peat", "BasicQuantity": 2, "GainPerLevelCoef": 0.5}],
             "RequiredPlastics": {"Item": "Bag", "BasicQuantity": 3},
             "ConvertToCurrency": "Gold", "ConvertedQuantity": 4, "ProductionTimeAddon": 60}])")},
        {"potions.json", json::parse(R"([
            {"Name": "Tonic", "Index": 1, "Icon": "tonic", "BlueprintProduced": "TonicRecipe"}])")},
        {"boostproperties.json", json::parse(R"([{"Name": "BoostCon", "Property": "BOOST_CON",
                                                   "LocalizationKey": "Con"}])")},
        {"boostrarities.json", json::parse(R"([
            {"Name": "Plain", "Rarity": "COMMON", "SummonLevelWeight": [70, 70, 70, 70, 70, 70, 70, 70, 70, 70,
                                                                        70, 70, 70, 70, 70, 70, 70, 70, 70, 70]},
            {"Name": "Fine", "Rarity": "RARE", "SummonLevelWeight": [25, 25, 25, 25, 25, 25, 25, 25, 25, 25,
                                                                     25, 25, 25, 25, 25, 25, 25, 25, 25, 25]},
            {"Name": "Grand", "Rarity": "EPIC", "BonusPerlevelPercent": 0.5,
             "SummonLevelWeight": [5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5]}])")},
        {"boostcards.json", json::parse(R"([
            {"Name": "Badger", "Index": 1, "Icon": "badger", "Property": "BoostCon", "Rarity": "Plain", "MaxLevel": 8},
            {"Name": "Otter", "Index": 2, "Icon": "otter", "Property": "BoostCon", "Rarity": "Fine"},
            {"Name": "Lynx", "Index": 3, "Icon": "lynx", "Property": "BoostCon", "Rarity": "Grand"}])")},
        {"blueprints.json", json::parse(R"([
            {"Name": "TonicRecipe", "Index": 1, "Icon": "recipe", "Reusable": true, "Potion": "Tonic",
             "DecodeTimeAddon": 30},
            {"Name": "JarCharge", "Index": 2, "Icon": "charge", "Reusable": true, "ArtefactToBeCharged": "Jar"}])")},
        {"artefacts.json", json::parse(R"([
            {"Name": "Jar", "Index": 1, "Icon": "jar", "ChargeBlueprint": "JarCharge"}])")},
    };
}

// The loader takes text, so entries edited as json objects are written out again here. Map keys
// stay the bare file names, which is how faults name them.
Texts ToTexts(const std::map<std::string, json>& files) {
    Texts texts;
    for (const auto& [file, content] : files) texts[file] = content.dump();
    return texts;
}

// Items are found through the one asset registry shared by the whole program, so the statics are
// reset both before and after a test. Parametrised fixtures below build on this one and get two
// new config objects for each case.
class CatalogueLoader_BMTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the Create calls, since the two configs are themselves put
        // into the registry and must be made on the reset state.
        testsupport::ResetAllStatics();
        auto& r = engine::AssetRegistry::Instance();
        collections = r.Create<Config_collections>("Config_collections");
        basic = r.Create<Config_basic>("Config_basic");
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // Tests compare the returned pointer with the references held by other items, so they check
    // that a reference leads to the very same object and not to an equal one. Several callers
    // dereference the result at once and rely on the load having been asserted Ok first.
    template <class T> T* Named(const std::string& name) { return engine::AssetRegistry::Instance().Find<T>(name); }

    Config_collections* collections = nullptr;
    Config_basic* basic = nullptr;
};

TEST_F(CatalogueLoader_BMTest, ASoundCatalogueFillsTheCollectionsAndResolvesItsReferences) {
    // The icon folder argument is left out here; CatalogueIconFileTest passes one to have the
    // picture files looked up.
    const ContentReport report = CatalogueLoader_BM::LoadTexts(ToTexts(SoundCatalogue()), *collections, basic);
    // This is an ASSERT because the rest of the test dereferences collections and items that exist
    // only after a load without faults.
    ASSERT_TRUE(report.Ok()) << report.Message();
    EXPECT_TRUE(report.warnings.empty());

    ASSERT_NE(collections->CurrenciesCollection, nullptr);
    EXPECT_EQ(collections->CurrenciesCollection->Collection.size(), 3u);
    // The lookup goes by the Index field and not by position in the list: Index 2 is Gems, while
    // position 2 counted from zero would be Plasticium.
    EXPECT_EQ(collections->CurrenciesCollection->GetItemByIndex(2), Named<Currency>("Gems"));
    EXPECT_EQ(collections->ResourceValuablesCollection->GetHighestIndex(), 2);
    EXPECT_EQ(collections->BlueprintsCollection->Collection.size(), 2u);
    // These three come from boostcards.json: Badger, Otter and Lynx. The properties and rarities
    // they name are separate assets and do not count here.
    EXPECT_EQ(collections->NPIItemsCollection->Collection.size(), 3u);
    EXPECT_EQ(collections->ArtefactsCollection->Collection.size(), 1u);
    EXPECT_NE(basic->PlasticValuablesCollection, nullptr) << "the sub-lists exist for the run state to fill";
    const IndexedItem* gems = Named<Currency>("Gems");
    ASSERT_NE(gems->Icon, nullptr);
    EXPECT_EQ(gems->Icon->path, "sprites/items/gems.svg");
    EXPECT_EQ(gems->Icon->size, engine::Vec2(1, 1));

    auto* peat = Named<ResourceValuable_BM>("Peat");
    auto* bag = Named<ResourceValuable_BM>("Bag");
    EXPECT_EQ(peat->ResourceType, RESOURCE_TYPE_BM::OTHER);
    EXPECT_EQ(peat->Currency, Named<Currency>("Gems"));
    EXPECT_EQ(peat->PriceSaleFixed, 3);
    EXPECT_EQ(bag->ShopHandlingMultiplier, 5);
    EXPECT_EQ(bag->Currency, nullptr) << "no currency: the default one";

    auto* lantern = Named<ProductValuable_BM>("Lantern");
    ASSERT_EQ(lantern->ResourceRequirements.size(), 1u);
    EXPECT_EQ(lantern->ResourceRequirements[0].IndexedItem, peat);
    // Lantern asks for a BasicQuantity of 2 Peat with a GainPerLevelCoef of 0.5. The amount for 3
    // is 3 and not the basic 2, so the gain is applied and the result is a whole number.
    EXPECT_EQ(lantern->ResourceRequirements[0].Required(3), 3);
    ASSERT_TRUE(lantern->RequiredPlastics.has_value());
    EXPECT_EQ(lantern->RequiredPlastics->IndexedItem, bag);
    EXPECT_EQ(lantern->RequiredPlastics->BasicQuantity, 3);
    EXPECT_EQ(lantern->ConvertToCurrency, Named<Currency>("Gold"));
    EXPECT_EQ(lantern->ConvertedQuantity, 4);
    EXPECT_EQ(lantern->ProductionTimeAddon, 60);
    EXPECT_EQ(lantern->LocalisedDesc, "Lantern_Desc");
    // Resources share this optional field with products. Leaving the key out must give an empty
    // optional, not a requirement with no item.
    EXPECT_FALSE(peat->RequiredPlastics.has_value());

    // References between files resolve whichever file comes first.
    auto* tonic = Named<PotionValuable_BM>("Tonic");
    auto* recipe = Named<Blueprint>("TonicRecipe");
    // Tonic and TonicRecipe name each other, and so do Jar and JarCharge. No file order could
    // settle both directions in one pass, so items must exist under their names before references
    // are linked.
    EXPECT_EQ(tonic->BlueprintProduced, recipe);
    EXPECT_EQ(recipe->Potion, tonic);
    EXPECT_TRUE(recipe->Reusable);
    EXPECT_EQ(recipe->DecodeTimeAddon, 30);
    EXPECT_EQ(Named<Blueprint>("JarCharge")->ArtefactToBeCharged, Named<Artefact>("Jar"));
    EXPECT_EQ(Named<Artefact>("Jar")->ChargeBlueprint, Named<Blueprint>("JarCharge"));
    auto* badger = Named<NPIItem>("Badger");
    ASSERT_NE(badger->Property, nullptr);
    EXPECT_EQ(badger->Property->Property, BOOST_CARD_PROPERTY::BOOST_CON);
    EXPECT_EQ(badger->Property->LocalizationKey, "Con");
    EXPECT_EQ(badger->MaxLevel, 8);
    auto* grand = Named<BoostCardRarityDefinition>("Grand");
    EXPECT_EQ(badger->Rarity, Named<BoostCardRarityDefinition>("Plain"));
    // The card list is the reverse of what the files say: boostcards.json names a rarity for each
    // card, and the rarity entry lists no cards. Lynx is the one card that names Grand.
    EXPECT_EQ(grand->Cards, std::vector<NPIItem*>{Named<NPIItem>("Lynx")}) << "a rarity holds the cards naming it";
    EXPECT_FLOAT_EQ(grand->BonusPerlevelPercent, 0.5f);
    // The list holds twenty weights, the first one for level 1, so level 0 has no weight of its
    // own and must not index before the start of the list.
    EXPECT_FLOAT_EQ(grand->WeightAt(0), 5.0f) << "levels below 1 read the first weight";
}

struct FaultCase {
    // It doubles as the name of the generated test, so it must be unique within the suite and made
    // of characters that GoogleTest accepts in a test name.
    const char* what;
    // It must be a key of SoundCatalogue, because the test indexes the map with it and an unknown
    // name would quietly add a new file.
    const char* file;
    std::function<void(json&)> change;  // of the file's entries; with no change and no text the file is left out
    const char* text;                   // or the file's whole text
    const char* message;                // a part of one fault
};

// GoogleTest finds this overload through the namespace of FaultCase, so it has to stay beside the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

class CatalogueFaultTest : public CatalogueLoader_BMTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CatalogueFaultTest, IsReportedWithItsFileAndEntryAndFillsNothing) {
    const FaultCase& c = GetParam();
    auto files = SoundCatalogue();
    // The texts are made from the sound catalogue before any change, so later just the one faulty
    // file is replaced and the others stay sound.
    Texts texts = ToTexts(files);
    // A change wins over a text, and with neither the file is dropped. The text is tested as a
    // pointer and not for its content, so an empty file still counts as a given text and is not
    // mistaken for a missing one.
    if (c.change) {
        c.change(files[c.file]);
        texts[c.file] = files[c.file].dump();
    } else if (c.text) {
        texts[c.file] = c.text;
    } else {
        texts.erase(c.file);
    }
    // The capture has to be alive before the load starts, as the check below looks for messages
    // logged while loading.
    engine::LogCapture log;
    const ContentReport report = CatalogueLoader_BM::LoadTexts(texts, *collections, basic);
    EXPECT_FALSE(report.Ok());
    EXPECT_TRUE(log.Contains(c.message)) << "every fault is logged too";
    // One matching fault is enough, because a single change can break more than one rule.
    // OnlyTwoRarities removes Grand, for example, and leaves Lynx naming a rarity that is gone;
    // NameTwice renames Peat and leaves Lantern asking for it.
    const bool found = std::any_of(report.faults.begin(), report.faults.end(), [&](const std::string& fault) {
        return fault.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected a fault containing: " << c.message << "\ngot:\n" << report.Message();
    // Validation has to finish before anything is handed over. The faults sit in different files,
    // so finding both of these collections still null shows that the files without a fault were
    // not filled in either.
    EXPECT_EQ(collections->CurrenciesCollection, nullptr) << "a faulty catalogue fills no collection";
    EXPECT_EQ(collections->BlueprintsCollection, nullptr);
}

// Names share one space across files, which is why Peat renamed to "Gold" clashes with a currency
// and why a reference can be reported as the wrong kind instead of unknown. Index values need to
// be unique within one kind only: the sound catalogue uses Index 1 in seven files. Faults inside a
// nested object add its key to the entry, and a list adds a one-based position, as in
// "ResourceRequirements 1".
INSTANTIATE_TEST_SUITE_P(
    Faults, CatalogueFaultTest,
    ::testing::Values(
        FaultCase{"FileMissing", "artefacts.json", nullptr, nullptr, "artefacts.json: is missing"},
        FaultCase{"NotJson", "currencies.json", nullptr, R"([{"Name": "Gold",)", "currencies.json: not valid JSON"},
        FaultCase{"EmptyFile", "potions.json", nullptr, "", "potions.json: not valid JSON"},
        FaultCase{"NotAList", "resources.json", [](json& f) { f = json::object(); }, nullptr,
                  "resources.json: must be a list of entries"},
        FaultCase{"EmptyList", "boostcards.json", [](json& f) { f = json::array(); }, nullptr,
                  "boostcards.json: has no entries"},
        FaultCase{"EntryNotAnObject", "potions.json", [](json& f) { f.push_back(7); }, nullptr,
                  "potions.json, entry 2: must be an object"},
        FaultCase{"NameMissing", "artefacts.json", [](json& f) { f[0].erase("Name"); }, nullptr,
                  "artefacts.json, entry 1: \"Name\" is missing"},
        FaultCase{"NameTwice", "resources.json", [](json& f) { f[1]["Name"] = "Gold"; }, nullptr,
                  "resources.json, entry 2 \"Gold\": the name \"Gold\" is already used by currencies.json, entry 1 "
                  "\"Gold\""},
        FaultCase{"IndexMissing", "boostcards.json", [](json& f) { f[0].erase("Index"); }, nullptr,
                  "boostcards.json, entry 1 \"Badger\": \"Index\" is missing"},
        FaultCase{"IndexZero", "potions.json", [](json& f) { f[0]["Index"] = 0; }, nullptr,
                  "potions.json, entry 1 \"Tonic\": \"Index\" is 0, out of range (from 1 to 9999)"},
        // The progress record would hold an element for every Index below it.
        FaultCase{"IndexPastTheRecord", "potions.json", [](json& f) { f[0]["Index"] = 1000000000; }, nullptr,
                  "potions.json, entry 1 \"Tonic\": \"Index\" is 1000000000, out of range (from 1 to 9999)"},
        FaultCase{"IndexNotANumber", "products.json", [](json& f) { f[0]["Index"] = "one"; }, nullptr,
                  "products.json, entry 1 \"Lantern\": \"Index\" must be a whole number"},
        FaultCase{"IndexTwiceInAKind", "blueprints.json", [](json& f) { f[1]["Index"] = 1; }, nullptr,
                  "blueprints.json, entry 2 \"JarCharge\": \"Index\" 1 is already used by blueprints.json, entry 1 "
                  "\"TonicRecipe\""},
        FaultCase{"IconMissing", "potions.json", [](json& f) { f[0].erase("Icon"); }, nullptr,
                  "potions.json, entry 1 \"Tonic\": \"Icon\" is missing"},
        FaultCase{"IconEmpty", "artefacts.json", [](json& f) { f[0]["Icon"] = ""; }, nullptr,
                  "artefacts.json, entry 1 \"Jar\": \"Icon\" names no picture"},
        FaultCase{"ZeroDivisor", "resources.json", [](json& f) { f[0]["ShopHandlingMultiplier"] = 0; }, nullptr,
                  "resources.json, entry 1 \"Bag\": \"ShopHandlingMultiplier\" is 0, out of range (from 1)"},
        FaultCase{"NegativeTime", "products.json", [](json& f) { f[0]["ProductionTimeAddon"] = -5; }, nullptr,
                  "products.json, entry 1 \"Lantern\": \"ProductionTimeAddon\" is -5"},
        FaultCase{"FlagNotABool", "blueprints.json", [](json& f) { f[0]["Reusable"] = 1; }, nullptr,
                  "blueprints.json, entry 1 \"TonicRecipe\": \"Reusable\" must be true or false"},
        FaultCase{"CurrencyUnknown", "resources.json", [](json& f) { f[1]["Currency"] = "Silver"; }, nullptr,
                  "resources.json, entry 2 \"Peat\": \"Currency\" names \"Silver\", which is not in the content"},
        FaultCase{"CurrencyOfTheWrongKind", "resources.json", [](json& f) { f[1]["Currency"] = "Bag"; }, nullptr,
                  "resources.json, entry 2 \"Peat\": \"Currency\" names \"Bag\", which is not a currency"},
        FaultCase{"RequirementWithoutItem", "products.json",
                  [](json& f) { f[0]["ResourceRequirements"][0].erase("Item"); }, nullptr,
                  "products.json, entry 1 \"Lantern\", ResourceRequirements 1: \"Item\" is missing"},
        FaultCase{"RequirementOfNothing", "products.json",
                  [](json& f) { f[0]["RequiredPlastics"]["Item"] = "Sawdust"; }, nullptr,
                  "products.json, entry 1 \"Lantern\", RequiredPlastics: \"Item\" names \"Sawdust\""},
        FaultCase{"PotionTargetOfTheWrongKind", "blueprints.json", [](json& f) { f[0]["Potion"] = "Lantern"; }, nullptr,
                  "blueprints.json, entry 1 \"TonicRecipe\": \"Potion\" names \"Lantern\", which is not a potion"},
        FaultCase{"UnknownResourceFamily", "resources.json", [](json& f) { f[1]["ResourceType"] = "PLA_JAR"; }, nullptr,
                  "resources.json, entry 2 \"Peat\": \"ResourceType\" PLA_JAR is not a resource family"},
        FaultCase{"NoPlastic", "resources.json", [](json& f) { f[0]["ResourceType"] = "PLA_COMMON"; }, nullptr,
                  "resources.json: has no plastic"},
        FaultCase{"FewerThanThreeCurrencies", "currencies.json", [](json& f) { f.erase(2); }, nullptr,
                  "currencies.json: needs at least three currencies"},
        FaultCase{"CurrenciesOutOfOrder", "currencies.json",
                  [](json& f) {
                      // Swapping the two values keeps them unique and in range, so the case breaks
                      // the order rule for the first currencies and not the rule against a
                      // repeated Index.
                      f[0]["Index"] = 2;
                      f[1]["Index"] = 1;
                  }, nullptr,
                  "currencies.json, entry 1 \"Gold\": the first three currencies must have Index 1, 2 and 3"},
        FaultCase{"BoostPropertyTwice", "boostproperties.json",
                  [](json& f) { f.push_back({{"Name", "BoostCon2"}, {"Property", "BOOST_CON"}}); }, nullptr,
                  "boostproperties.json, entry 2 \"BoostCon2\": \"Property\" BOOST_CON is already defined by "
                  "boostproperties.json, entry 1 \"BoostCon\""},
        FaultCase{"BoostPropertyUnknown", "boostproperties.json",
                  [](json& f) { f[0]["Property"] = "BOOST_LUCK"; }, nullptr,
                  "boostproperties.json, entry 1 \"BoostCon\": \"Property\" BOOST_LUCK is not a boost-card property"},
        FaultCase{"CardPropertyOfTheWrongKind", "boostcards.json", [](json& f) { f[0]["Property"] = "Gold"; }, nullptr,
                  "boostcards.json, entry 1 \"Badger\": \"Property\" names \"Gold\", which is not a boost property"},
        // What a summon cannot work with.
        FaultCase{"OnlyTwoRarities", "boostrarities.json", [](json& f) { f.erase(2); }, nullptr,
                  "boostrarities.json: needs at least three rarities"},
        FaultCase{"ShortWeightList", "boostrarities.json", [](json& f) { f[1]["SummonLevelWeight"].erase(19); },
                  nullptr, "boostrarities.json, entry 2 \"Fine\": \"SummonLevelWeight\" needs one weight per"},
        FaultCase{"RarityWithoutCards", "boostcards.json", [](json& f) { f[2]["Rarity"] = "Fine"; }, nullptr,
                  "boostrarities.json, entry 3 \"Grand\": no boost card has this rarity"},
        FaultCase{"CardWithoutRarity", "boostcards.json", [](json& f) { f[0].erase("Rarity"); }, nullptr,
                  "boostcards.json, entry 1 \"Badger\": \"Rarity\" is missing"},
        FaultCase{"NoWeightAtALevel", "boostrarities.json",
                  [](json& f) {
                      // Position 4 holds the weight for level 5. The weights there are 70, 25 and
                      // 5, and all three must become 0, since one left above 0 would still give a
                      // summon something to draw.
                      for (json& rarity : f) rarity["SummonLevelWeight"][4] = 0;
                  },
                  nullptr, "every rarity weighs 0 at summoning level 5"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

TEST_F(CatalogueLoader_BMTest, UnknownKeysAreWarningsNamingFileAndEntry) {
    auto files = SoundCatalogue();
    // One stray key goes on an entry and one inside a nested object, as the two are read at
    // different depths and the warning has to name the nested part as well.
    files["resources.json"][1]["Colour"] = "brown";
    files["products.json"][0]["RequiredPlastics"]["Kind"] = "bag";
    const ContentReport report = CatalogueLoader_BM::LoadTexts(ToTexts(files), *collections, basic);
    // Warnings must leave the report Ok, so a misspelt optional key does not stop the game's
    // content from loading.
    EXPECT_TRUE(report.Ok()) << report.Message();
    const std::vector<std::string> expected = {
        "resources.json, entry 2 \"Peat\": unknown key \"Colour\" is ignored",
        "products.json, entry 1 \"Lantern\", RequiredPlastics: unknown key \"Kind\" is ignored",
    };
    // Whole messages are compared here, unlike the partial match for faults, but their order in
    // the report is left free.
    for (const std::string& warning : expected)
        EXPECT_NE(std::find(report.warnings.begin(), report.warnings.end(), warning), report.warnings.end())
            << warning;
    // The exact count makes sure that no key the sound catalogue uses is itself taken for unknown.
    EXPECT_EQ(report.warnings.size(), expected.size());
}

TEST_F(CatalogueLoader_BMTest, AFolderWithoutTheFilesNamesEachMissingPath) {
    engine::LogCapture log;
    const ContentReport report =
        CatalogueLoader_BM::LoadFolder(std::filesystem::path(BM_SOURCE_DIR) / "no-such-folder", *collections, basic);
    EXPECT_FALSE(report.Ok());
    // One fault per expected file means that loading goes on after the first unreadable file, and
    // that missing content brings no further faults about broken references or short lists.
    EXPECT_EQ(report.faults.size(), CatalogueLoader_BM::Files().size());
    // Reading from a folder reports the path it tried with "cannot be read", whereas LoadTexts
    // reports a bare file name with "is missing".
    EXPECT_NE(report.Message().find("no-such-folder/currencies.json: cannot be read"), std::string::npos)
        << report.Message();
}

// An icons folder holding a picture for every icon the sound catalogue names, but for the
// one a case leaves out or makes a folder instead of a file.
struct IconFileCase {
    // Besides naming the test, it becomes part of the temporary folder's name, so it must be
    // usable in a path.
    const char* what;
    const char* absent;     // the icon that has no file, or none
    // It is read only for the icon named by absent, so it has no effect when that is null.
    bool folderInstead;     // the name is there as a folder, not a file
    // Null selects the branch that expects a clean load. Otherwise the whole fault text is
    // compared, not a part of it.
    const char* fault;      // the one fault expected, or none
};

void PrintTo(const IconFileCase& c, std::ostream* out) { *out << c.what; }

class CatalogueIconFileTest : public CatalogueLoader_BMTest, public ::testing::WithParamInterface<IconFileCase> {
protected:
    void TearDown() override {
        // A test that stopped before making its folder leaves the path empty, and then there is
        // nothing to remove.
        if (!folder.empty()) std::filesystem::remove_all(folder);
        // Overriding TearDown replaces the base version, so it must be called by hand or the
        // statics would not be reset after these cases.
        CatalogueLoader_BMTest::TearDown();
    }
    // Kept as a member so that TearDown can delete it even when an ASSERT leaves the test body
    // early.
    std::filesystem::path folder;
};

TEST_P(CatalogueIconFileTest, EachItemsIconIsAFileOfTheIconsFolder) {
    const IconFileCase& c = GetParam();
    folder = testsupport::UniqueTempDir(std::string("icons-") + c.what);
    const auto files = SoundCatalogue();
    std::vector<std::string> icons;
    // Entries without an "Icon" key, which are the boost properties and rarities, need no picture
    // and are skipped. The remaining files give 13 icons: 3 currencies, 2 resources, 1 product, 1
    // potion, 3 cards, 2 blueprints and 1 artefact.
    for (const auto& [file, entries] : files)
        for (const json& entry : entries)
            if (entry.contains("Icon")) icons.push_back(entry["Icon"].get<std::string>());
    for (const std::string& icon : icons) {
        // The null check must come first, because comparing a std::string with a null character
        // pointer is undefined.
        if (c.absent && icon == c.absent) {
            // The folder takes the full file name, such as peat.svg, so a check for mere existence
            // would be satisfied and only a check for a regular file finds the fault.
            if (c.folderInstead) std::filesystem::create_directory(folder / (icon + ".svg"));
            continue;
        }
        // The stream is a temporary that closes at the end of this statement, so the picture is
        // completely written before the loader looks for it.
        std::ofstream(folder / (icon + ".svg")) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"/>)";
    }

    // Pictures lie directly in the given folder, yet faults and sprite paths still use the game's
    // own "sprites/items/" prefix.
    const ContentReport report = CatalogueLoader_BM::LoadTexts(ToTexts(files), *collections, basic, folder);
    if (!c.fault) {
        ASSERT_TRUE(report.Ok()) << report.Message();
        // Pointers are collected to tell sprites apart by object. The 13 icon names are all
        // different, so two items sharing one sprite would make the set smaller than 13.
        std::set<const engine::Sprite*> pictures;
        for (IndexedItemCollection* list :
             {collections->CurrenciesCollection, collections->ResourceValuablesCollection,
              collections->ProductValuablesCollection, collections->PotionValuablesCollection,
              collections->NPIItemsCollection, collections->BlueprintsCollection, collections->ArtefactsCollection})
            for (const IndexedItem* item : list->Collection) {
                ASSERT_NE(item->Icon, nullptr) << item->name();
                EXPECT_EQ(item->Icon->path, "sprites/items/" + item->IconName + ".svg") << item->name();
                pictures.insert(item->Icon);
            }
        EXPECT_EQ(pictures.size(), icons.size()) << "every item keeps a picture of its own";
        // The cases without an expected fault end here; the checks below are for a rejected
        // catalogue.
        return;
    }
    // The size is asserted before element 0 is read. A count of one also shows that a missing
    // picture brings no second fault about the same item.
    ASSERT_EQ(report.faults.size(), 1u) << report.Message();
    EXPECT_EQ(report.faults[0], c.fault);
    EXPECT_EQ(collections->CurrenciesCollection, nullptr) << "a catalogue with a missing icon fills no collection";
}

INSTANTIATE_TEST_SUITE_P(
    Icons, CatalogueIconFileTest,
    ::testing::Values(
        IconFileCase{"EveryFilePresent", nullptr, false, nullptr},
        IconFileCase{"CurrencyWithoutFile", "gold", false,
                     "currencies.json, entry 1 \"Gold\": icon sprites/items/gold.svg does not exist"},
        IconFileCase{"BlueprintWithoutFile", "charge", false,
                     "blueprints.json, entry 2 \"JarCharge\": icon sprites/items/charge.svg does not exist"},
        IconFileCase{"AFolderIsNoPicture", "peat", true,
                     "resources.json, entry 2 \"Peat\": icon sprites/items/peat.svg does not exist"}),
    [](const ::testing::TestParamInfo<IconFileCase>& info) { return std::string(info.param.what); });

// Every item of the game's catalogue has a picture that loads as it is drawn, square, with
// a shape (not a blank or a filled square) and a dark outline that reads on a light slot;
// and every picture of the folder belongs to an item.
TEST_F(CatalogueLoader_BMTest, EveryItemOfTheGamesCatalogueHasAnIconThatLoads) {
    const ContentReport report =
        CatalogueLoader_BM::LoadFolder(CatalogueLoader_BM::DefaultFolder(), *collections, basic);
    ASSERT_TRUE(report.Ok()) << report.Message();
    // A set, so a picture shared by several items is decoded and measured once.
    std::set<std::string> used;
    for (IndexedItemCollection* list :
         {collections->CurrenciesCollection, collections->ResourceValuablesCollection,
          collections->ProductValuablesCollection, collections->PotionValuablesCollection,
          collections->NPIItemsCollection, collections->BlueprintsCollection, collections->ArtefactsCollection})
        for (const IndexedItem* item : list->Collection) {
            ASSERT_NE(item->Icon, nullptr) << item->name();
            EXPECT_EQ(item->Icon->path, CatalogueLoader_BM::IconPath(item->IconName)) << item->name();
            used.insert(item->IconName);
        }
    // With no names the picture loop below would pass without checking anything.
    ASSERT_FALSE(used.empty());

    // IconPath gives a path relative to the assets folder, so the real file is found by joining
    // the two.
    const std::filesystem::path assets = std::filesystem::path(BM_SOURCE_DIR) / "assets";
    for (const std::string& icon : used) {
        const std::string file = (assets / CatalogueLoader_BM::IconPath(icon)).string();
        SDL_Surface* loaded = IMG_Load(file.c_str());
        // A picture that fails to load is recorded and passed over, so one run reports the state
        // of the others too.
        if (!loaded) {
            ADD_FAILURE() << icon << ": " << IMG_GetError();
            continue;
        }
        // RGBA32 means red, green, blue, alpha in byte order on any machine, which the px[0] to
        // px[3] reads below depend on. The conversion makes a new surface, so the loaded one can
        // be freed straight away, even before the result is checked.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr) << icon;
        EXPECT_EQ(rgba->w, rgba->h) << icon << " is not square";
        // Alpha below 16 counts as clear and 200 or more as opaque. Soft edge pixels in between go
        // into neither count but are still part of the total.
        int opaque = 0, clear = 0, dark = 0;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                // Rows are stepped by pitch, their length in bytes, because a surface may pad its
                // rows beyond four bytes per pixel.
                const Uint8* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                if (px[3] < 16) ++clear;
                if (px[3] < 200) continue;
                ++opaque;
                // Darkness is counted among opaque pixels only; clear pixels are often stored as
                // black and would otherwise pass for an outline.
                if (px[0] < 80 && px[1] < 80 && px[2] < 80) ++dark;
            }
        // The size is read before the surface is freed, since the limits below still need it.
        const int total = rgba->w * rgba->h;
        SDL_FreeSurface(rgba);
        // The limits are whole-number shares of the area. A picture of 64 by 64 has 4096 pixels,
        // so it needs more than 819 opaque, more than 204 clear and more than 81 dark ones.
        EXPECT_GT(opaque, total / 5) << icon << " fills too little of its square";
        EXPECT_GT(clear, total / 20) << icon << " is a filled block, not a shape";
        EXPECT_GT(dark, total / 50) << icon << " has no dark outline";
    }

    // This is the opposite direction of the loop above: a leftover picture, or a file or subfolder
    // with another extension, fails as well, so removing an item means removing its picture if no
    // other item uses it.
    for (const auto& file : std::filesystem::directory_iterator(CatalogueLoader_BM::DefaultIconsFolder()))
        EXPECT_TRUE(file.path().extension() == ".svg" && used.contains(file.path().stem().string()))
            << file.path().filename() << " is the icon of no item";
}

// The translation table: key -> the ten texts.
std::map<std::string, std::vector<std::string>> ReadItemTexts(std::string& problems) {
    // Binary mode keeps line ends as they are stored, or the CR check below could miss them on
    // Windows. A file that cannot be opened gives an empty table and no problem text; the caller
    // then fails on each key it looks up.
    std::ifstream in(std::filesystem::path(BM_SOURCE_DIR) / "assets" / "localization" / "items.txt", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (text.find('\r') != std::string::npos) problems += "items.txt has CR line ends\n";
    std::map<std::string, std::vector<std::string>> table;
    std::stringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ';')) fields.push_back(cell);
        // A key and ten texts make 11 fields. Splitting drops an empty cell after a final
        // semicolon, so a row whose last text is empty counts 10 and is reported here. A blank
        // line gives 0 fields and is reported too.
        if (fields.size() != 11) {
            problems += "not 11 fields: " + line + "\n";
            continue;
        }
        const std::string key = fields[0];
        // With the key taken off, the row holds the ten texts alone and position 0 is the first
        // language, which the caller compares the others with.
        fields.erase(fields.begin());
        // A repeated key keeps the first row and drops the later one, besides being reported.
        if (!table.emplace(key, fields).second) problems += "key twice: " + key + "\n";
    }
    return table;
}

TEST_F(CatalogueLoader_BMTest, TheGamesCatalogueLoadsWithoutAFaultOrAWarningAndIsTranslated) {
    const ContentReport report =
        CatalogueLoader_BM::LoadFolder(CatalogueLoader_BM::DefaultFolder(), *collections, basic);
    ASSERT_TRUE(report.Ok()) << report.Message();
    // A warning leaves the report Ok, so it has to be turned into a failure here to keep ignored
    // keys out of the shipped files.
    for (const std::string& warning : report.warnings) ADD_FAILURE() << warning;

    // Gold, gems and plasticium come first, in that order.
    const auto& currencies = collections->CurrenciesCollection->Collection;
    // Asserted because the next lines index the first three entries directly.
    ASSERT_GE(currencies.size(), 3u);
    EXPECT_EQ(currencies[0]->name(), "Gold");
    EXPECT_EQ(currencies[1]->name(), "Gems");
    EXPECT_EQ(currencies[2]->name(), "Plasticium");

    // Every resource family has an instance, and the run state sorts them.
    std::set<RESOURCE_TYPE_BM> families;
    // The collection holds base pointers. The cast relies on the loader having put nothing but
    // ResourceValuable_BM items into this list.
    for (IndexedItem* item : collections->ResourceValuablesCollection->Collection)
        families.insert(static_cast<ResourceValuable_BM*>(item)->ResourceType);
    // The count is of distinct families in use, so adding or dropping a resource family in the
    // content means changing this number.
    EXPECT_EQ(families.size(), 11u);
    // Initialize is handed the basic config but not the collections, so these are put in Globals
    // first. The sub-lists checked next belong to the basic config.
    Globals::Config_collections = collections;
    Globals_BM::Initialize(basic, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {},
                           {}, {}, {}, nullptr);
    EXPECT_FALSE(basic->PlasticValuablesCollection->Collection.empty());
    EXPECT_FALSE(basic->OresCollection->Collection.empty());
    EXPECT_FALSE(basic->PlantsCollection->Collection.empty());

    // Every mechanism has a real instance: a decoding potion recipe, a held reusable recipe, a
    // single-use blueprint, an artefact charge, a product that turns into a currency.
    bool potionRecipe = false, heldRecipe = false, singleUse = false, charge = false;
    // The flags gather over the whole list, and one blueprint may set several. In terms of the
    // small catalogue, TonicRecipe would count as a potion recipe, while JarCharge would count as
    // a charge and not as a held recipe, although it is reusable.
    for (IndexedItem* item : collections->BlueprintsCollection->Collection) {
        const auto* b = static_cast<Blueprint*>(item);
        potionRecipe = potionRecipe || (b->Reusable && b->Potion);
        heldRecipe = heldRecipe || (b->Reusable && !b->Potion && !b->ArtefactToBeCharged);
        singleUse = singleUse || !b->Reusable;
        charge = charge || b->ArtefactToBeCharged;
    }
    EXPECT_TRUE(potionRecipe && heldRecipe && singleUse && charge);
    bool converts = false;
    for (IndexedItem* item : collections->ProductValuablesCollection->Collection)
        converts = converts || static_cast<ProductValuable_BM*>(item)->ConvertToCurrency;
    EXPECT_TRUE(converts);

    // Every item has an icon and both keys; every key has ten translations, not copies.
    std::string problems;
    const auto texts = ReadItemTexts(problems);
    EXPECT_TRUE(problems.empty()) << problems;
    // The set is used in both directions: its keys must be in the table, and at the end the
    // table's keys must be in it. Any new source of displayed names has to be added here, or its
    // rows will be reported as unused.
    std::set<std::string> keys;
    for (IndexedItemCollection* list :
         {collections->CurrenciesCollection, collections->ResourceValuablesCollection,
          collections->ProductValuablesCollection, collections->PotionValuablesCollection,
          collections->NPIItemsCollection, collections->BlueprintsCollection, collections->ArtefactsCollection}) {
        for (const IndexedItem* item : list->Collection) {
            EXPECT_FALSE(item->IconName.empty()) << item->name();
            EXPECT_FALSE(item->LocalisedKey.empty()) << item->name();
            EXPECT_FALSE(item->LocalisedDesc.empty()) << item->name();
            keys.insert(item->LocalisedKey);
            keys.insert(item->LocalisedDesc);
        }
    }
    // Boost properties are not items of a collection, so they are reached through the registry.
    for (const BoostPropertyDefinition* property : engine::AssetRegistry::Instance().All<BoostPropertyDefinition>())
        keys.insert(property->LocalizationKey);
    // The heroes' equipment is named in the same table (enemies' items are never shown).
    ASSERT_TRUE(ProjectilesLoader::LoadFile(ProjectilesLoader::DefaultPath(), {}).Ok());
    // Projectiles are loaded and asserted just before, and the equipment goes into the same
    // collections object, which fills the player lists checked below.
    const ContentReport equipment = EquipmentLoader_BM::LoadItems(EquipmentLoader_BM::DefaultFolder(), *collections);
    ASSERT_TRUE(equipment.Ok()) << equipment.Message();
    // Equipment without a key is passed over here. The loop after this one demands a key from the
    // items in the player lists, so a hero's item cannot slip through.
    for (const EquipmentDefinition_BM* item : engine::AssetRegistry::Instance().All<EquipmentDefinition_BM>())
        if (!item->LocalisedKey.empty()) keys.insert(item->LocalisedKey);
    for (IndexedItemCollection* list : {collections->WeaponsCollectionPlayers, collections->ArmorsCollectionPlayers,
                                        collections->HelmetsCollectionPlayers, collections->ShieldsCollectionPlayers,
                                        collections->ArrowsCollectionPlayers})
        for (const IndexedItem* item : list->Collection) EXPECT_FALSE(item->LocalisedKey.empty()) << item->name();
    for (const ArmorType* type : engine::AssetRegistry::Instance().All<ArmorType>()) keys.insert(type->NameKey);
    for (const std::string& key : keys) {
        auto it = texts.find(key);
        if (it == texts.end()) {
            ADD_FAILURE() << "no translation for " << key;
            continue;
        }
        const auto& row = it->second;
        // An empty text in the middle of a row still counts as a field when the table is read, so
        // it is caught here and not by the field count.
        EXPECT_TRUE(std::none_of(row.begin(), row.end(), [](const std::string& t) { return t.empty(); })) << key;
        // The other nine texts are compared with the first, and only a row in which all ten agree
        // fails. A word that is the same in some of the languages is accepted.
        EXPECT_FALSE(std::all_of(row.begin() + 1, row.end(), [&](const std::string& t) { return t == row[0]; }))
            << key << " is not translated";
    }
    // A row that nothing refers to fails, so an item's texts must be removed or renamed together
    // with the item.
    for (const auto& [key, row] : texts) EXPECT_TRUE(keys.contains(key)) << key << " is used by no item";
}

}  // namespace
