// The valuable kinds: where each keeps its count and level in the progress record, what
// receiving writes to the store, and the potions', artefacts' and boost cards' own rules.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "ValuableFixture.h"
#include "engine/core/Log.h"

namespace {

class ValuablesTest : public ValuableFixture {};

// One counting kind: how to make its item at Index 2, and where its count lives.
struct CountingKind {
    const char* name;
    // Takes the fixture as an argument because the parameters are built before a fixture exists.
    // The item is then made in the collections of the running test.
    std::function<Valuable*(ValuableFixture&)> make;
    // A pointer to member lets one test body reach the right array of whichever record is loaded.
    std::vector<int> GameStats::*array;
    // The start of the store keys: "_002" is added for the element and "_LENGTH" for the array's
    // size.
    const char* key;
};

// The test framework finds this by argument lookup and uses it to print a parameter. Without it a
// failure would show the struct's raw bytes.
void PrintTo(const CountingKind& kind, std::ostream* out) { *out << kind.name; }

class CountingKindsTest : public ValuableFixture, public ::testing::WithParamInterface<CountingKind> {};

TEST_P(CountingKindsTest, ReceivingAddsToTheKindsElementAndWritesThatKeyWithAFlush) {
    const CountingKind& kind = GetParam();
    // The item must be listed before Load, because the record's arrays are sized from the
    // collections at that moment.
    Valuable* item = kind.make(*this);
    Add<Valuable>(collections->CurrenciesCollection, 3, "Spare");  // the record's arrays differ in length
    GameStats& stats = Load();
    // Already unlocked where the kind has a level, so only the count changes.
    if (!stats.PotionLevels.empty()) stats.PotionLevels[1] = 1;
    // The level array may be empty, hence the check before indexing. A boost card at level 0 would
    // be raised to 1 on receipt and write a second key, which would blur what this test measures.
    if (!stats.NPIItemsLevel.empty()) stats.NPIItemsLevel[1] = 1;
    (stats.*kind.array)[1] = 5;
    Listen(*item);
    const int flushes = store.FlushCount();
    // Held as a string so that the endings can be joined to it with +.
    const std::string key = kind.key;

    item->Receive(0);
    EXPECT_FALSE(store.HasKey(key + "_002")) << "receiving 0 writes nothing";
    EXPECT_TRUE(received.empty()) << "and raises no notice";

    // From the 5 set above, 5 - 2 = 3 is held and stored. The notice carries the change, -2, and
    // not the new total.
    item->Receive(-2);
    EXPECT_EQ(item->Holding(), 3);
    EXPECT_EQ(store.GetInt(key + "_002", -99), 3);
    EXPECT_EQ(store.GetInt(key + "_LENGTH", -99), static_cast<int>((stats.*kind.array).size()));
    EXPECT_FALSE(store.HasKey(key + "_001")) << "only the one element";
    // The element and the length are written together under a single flush.
    EXPECT_EQ(store.FlushCount(), flushes + 1);
    EXPECT_EQ(received, std::vector<int>{-2});
}

// Runs the test once for each kind. The last argument turns the kind's name into the end of the
// test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CountingKindsTest,
    ::testing::Values(
        CountingKind{"Currency",
                     [](ValuableFixture& t) { return t.Add<Currency>(t.collections->CurrenciesCollection, 2); },
                     &GameStats::Currencies, "Currencies"},
        CountingKind{"Resource",
                     [](ValuableFixture& t) {
                         return t.Add<ResourceValuable_BM>(t.collections->ResourceValuablesCollection, 2);
                     },
                     &GameStats::ResourceValuables, "ResourceValuables"},
        CountingKind{"Product",
                     [](ValuableFixture& t) {
                         return t.Add<ProductValuable_BM>(t.collections->ProductValuablesCollection, 2);
                     },
                     &GameStats::ProductValuables, "ProductValuables"},
        CountingKind{"Potion",
                     [](ValuableFixture& t) {
                         return t.Add<PotionValuable_BM>(t.collections->PotionValuablesCollection, 2);
                     },
                     &GameStats::PotionValuables, "PotionValuables"},
        CountingKind{"BoostCard",
                     [](ValuableFixture& t) { return t.Add<NPIItem>(t.collections->NPIItemsCollection, 2); },
                     &GameStats::NPIItems, "NPIItems"}),
    [](const ::testing::TestParamInfo<CountingKind>& info) { return std::string(info.param.name); });

TEST_F(ValuablesTest, AnItemWithoutAnElementInTheRecordHoldsNothingAndStoresNothing) {
    auto* stray = Add<Currency>(collections->CurrenciesCollection, 1);
    GameStats& stats = Load();
    // Changed after Load on purpose: the array keeps its one element, while Index 4 would need
    // element 3.
    stray->Index = 4;  // past the end of the array
    Listen(*stray);
    // Has to exist before the call, as it can capture just what is logged during its lifetime.
    engine::LogCapture log;
    stray->Receive(3);
    EXPECT_EQ(stray->Holding(), 0);
    EXPECT_EQ(stats.Currencies, std::vector<int>{0});
    EXPECT_FALSE(store.HasKey("Currencies_004"));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.Contains("Index 4"));

    // Index 0 would point at element -1, so Holding must answer without touching the array.
    auto* unplaced = Add<ResourceValuable_BM>(collections->ResourceValuablesCollection, 0);
    EXPECT_EQ(unplaced->Holding(), 0) << "a resource of Index 0 holds nothing";
}

TEST_F(ValuablesTest, OnlyBagsCupsAndBottlesArePlastics) {
    ResourceValuable_BM resource;
    // Walks the enum by number. The first three values, 0 to 2, are the plastics and 3 to 10 are
    // not.
    for (int type = 0; type <= 10; ++type) {
        resource.ResourceType = static_cast<RESOURCE_TYPE_BM>(type);
        EXPECT_EQ(resource.IsPlastic(), type < 3) << ToString(resource.ResourceType);
    }
}

TEST_F(ValuablesTest, AProductsTimeAndDescriptionFollowItsOwnRules) {
    GlobalParameters::ProductBaseCraftingTime = 240;
    auto* product = Add<ProductValuable_BM>(collections->ProductValuablesCollection, 1, "BogLantern");
    product->ProductionTimeAddon = 60;
    // The base time of the kind plus the item's addon: 240 + 60 = 300.
    EXPECT_EQ(product->TotalUpgradeTime(), 300);
    Valuable_BM plain;
    plain.ProductionTimeAddon = 60;
    EXPECT_EQ(plain.TotalUpgradeTime(), 60) << "other kinds take the addon alone";

    // Unlike the base, a product tests the translation, not the key.
    LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Untranslated", "");
    LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Lantern_Desc", "Lights the way.");
    product->LocalisedDesc = "Untranslated";
    // The key is set but its translation is empty, so the item's own name is shown instead.
    EXPECT_EQ(product->LocalisedDescription(), "BogLantern");
    product->LocalisedDesc = "Lantern_Desc";
    EXPECT_EQ(product->LocalisedDescription(), "Lights the way.");
}

TEST_F(ValuablesTest, ReceivingALockedPotionUnlocksItFirst) {
    auto* potion = Add<PotionValuable_BM>(collections->PotionValuablesCollection, 1);
    GameStats& stats = Load();
    EXPECT_FALSE(potion->Unlocked());
    // Level 0 means locked. The receipt first raises the level to 1 and then adds the 2 copies,
    // and both values reach the store.
    potion->Receive(2);
    EXPECT_EQ(potion->Level(), 1);
    EXPECT_EQ(store.GetInt("PotionLevels_001", -99), 1);
    EXPECT_EQ(potion->Holding(), 2);
    EXPECT_EQ(store.GetInt("PotionValuables_001", -99), 2);

    // Any level above 0 counts as unlocked. Starting from 3 shows that neither Receive nor Unlock
    // sets the level back to 1, while Upgrade adds one to it.
    stats.PotionLevels[0] = 3;
    potion->Receive(1);
    EXPECT_EQ(potion->Level(), 3) << "an unlocked potion keeps its level";

    potion->Unlock();
    EXPECT_EQ(potion->Level(), 3) << "Unlock acts only at level 0";
    potion->Upgrade();
    EXPECT_EQ(potion->Level(), 4);
    EXPECT_EQ(store.GetInt("PotionLevels_001", -99), 4);
}

TEST_F(ValuablesTest, APotionsSubpointsGrowByAShareOfTheBasePerLevelRoundedHalfToEven) {
    auto* potion = Add<PotionValuable_BM>(collections->PotionValuablesCollection, 1);
    GameStats& stats = Load();
    struct Case {
        float base;
        float percentPerLevel;
        int level;
        float bonus;
        int subpoints;
    };
    // The bonus is the percentage times the levels above 1, and the subpoints are the base raised
    // by that bonus. For base 10, 20 % and level 3, the bonus is 40 and the result 14. The halves
    // tell the rounding modes apart: rounding half up would give 13, 5 and 3 where 12, 4 and 2 are
    // expected.
    const Case cases[] = {
        {10, 20, 1, 0, 10},     // level 1 gives the base
        {10, 20, 3, 40, 14},    // each further level 20 % of the base more
        {10, 25, 2, 25, 12},    // 12.5 rounds to the even 12
        {3, 50, 2, 50, 4},      // 4.5 rounds down to the even 4
        {5, 50, 2, 50, 8},      // 7.5 rounds up to the even 8
        {2.5f, 20, 1, 0, 2},    // 2.5 rounds to 2
    };
    for (const Case& c : cases) {
        GlobalParameters::PotionSubpointsAddedToStatBase = c.base;
        GlobalParameters::PotionSubpointsAddedToStatPercentPerLevel = c.percentPerLevel;
        stats.PotionLevels[0] = c.level;
        EXPECT_FLOAT_EQ(potion->ActualBonusPercent(), c.bonus);
        EXPECT_EQ(potion->SubpointsAddedToStat(), c.subpoints) << c.base << " at level " << c.level;
    }
}

TEST_F(ValuablesTest, APotionShowsItsBadgeWhenUnlockedAndHeld) {
    GlobalParameters::PotionBaseCraftingTime = 360;
    auto* potion = Add<PotionValuable_BM>(collections->PotionValuablesCollection, 1);
    potion->ProductionTimeAddon = 20;
    EXPECT_EQ(potion->TotalUpgradeTime(), 380);
    GameStats& stats = Load();
    // The badge needs both a level above 0 and at least one copy. Each condition is tried without
    // the other, and both together give 3.
    stats.PotionValuables[0] = 2;
    EXPECT_EQ(potion->Notification(), 0) << "held but locked";
    stats.PotionLevels[0] = 1;
    EXPECT_EQ(potion->Notification(), 3);
    stats.PotionValuables[0] = 0;
    EXPECT_EQ(potion->Notification(), 0) << "unlocked but none held";
}

TEST_F(ValuablesTest, ABoostCardNeverOwnedGetsLevelOneWithoutAFlushOfItsOwn) {
    auto* card = Add<NPIItem>(collections->NPIItemsCollection, 1);
    Load();
    const int flushes = store.FlushCount();
    // The level and the count are two separate writes, but the flush count rises by one. The
    // level's write relies on the flush that follows the count.
    card->Receive(4);
    EXPECT_EQ(card->Level(), 1);
    EXPECT_EQ(store.GetInt("NPIItemsLevel_001", -99), 1);
    EXPECT_EQ(card->Holding(), 4);
    EXPECT_EQ(store.FlushCount(), flushes + 1) << "one flush, with the copies";

    // The card now has a level, so this receipt leaves it at 1 and just adds copies: 4 + 2 = 6.
    card->Receive(2);
    EXPECT_EQ(card->Level(), 1);
    EXPECT_EQ(card->Holding(), 6);
}

TEST_F(ValuablesTest, ABoostPropertyMultipliesByItsBonusPercent) {
    BoostPropertyDefinition property;
    // With no percentage set the factor is 1, so multiplying by it changes nothing. With 35 it is
    // 1 + 35 / 100 = 1.35.
    EXPECT_FLOAT_EQ(property.BoostCoef(), 1.0f);
    property.SetBoostPercent(35);
    EXPECT_FLOAT_EQ(property.BoostCoef(), 1.35f);
}

TEST_F(ValuablesTest, AnArtefactIsFoundOnceAndMarkedAsTheNewestWhenAsked) {
    auto* jar = Add<Artefact>(collections->ArtefactsCollection, 1);
    auto* lantern = Add<Artefact>(collections->ArtefactsCollection, 2);
    GameStats& stats = Load();
    Listen(*jar);

    // Unlike potions and boost cards, an artefact is not unlocked by being received. That takes a
    // separate call to Unlock.
    jar->Receive(1);
    EXPECT_EQ(received, std::vector<int>{1}) << "receiving only raises the notice";
    EXPECT_FALSE(jar->Unlocked());

    // With false the level is raised and stored, but the newest mark stays at 0.
    lantern->Unlock(false);
    EXPECT_TRUE(lantern->Unlocked());
    EXPECT_EQ(store.GetInt("ArtefactLevels_002", -99), 1);
    EXPECT_EQ(stats.NewArtefactFound, 0);

    jar->Unlock(true);
    EXPECT_EQ(jar->Level(), 1);
    EXPECT_EQ(stats.NewArtefactFound, 1);
    EXPECT_EQ(store.GetInt("NewArtefactFound", -99), 1);
    // The grade follows the newest mark: the jar, whose Index is in the mark, gets 2, while the
    // lantern gets 0 although it is unlocked too.
    EXPECT_EQ(jar->GetNotificationGrade(), 2);
    EXPECT_EQ(lantern->GetNotificationGrade(), 0);

    stats.ArtefactLevels[1] = 3;
    // Asking for the mark has no effect on an artefact already found. The level stays 3 and the
    // mark keeps the jar's Index 1 instead of moving to 2.
    lantern->Unlock(true);
    EXPECT_EQ(lantern->Level(), 3) << "an artefact already found stays as it is";
    EXPECT_EQ(stats.NewArtefactFound, 1);
}

TEST_F(ValuablesTest, AnArtefactOfIndexZeroIsAlwaysThereAtLevelOne) {
    auto* always = Add<Artefact>(collections->ArtefactsCollection, 1);
    GameStats& stats = Load();
    // Set after Load, so the array has an element that a wrong write could reach. The last check
    // shows it is still 0 after SetLevel(5).
    always->Index = 0;
    EXPECT_EQ(always->Level(), 1);
    EXPECT_TRUE(always->Unlocked());
    always->SetLevel(5);
    EXPECT_EQ(always->Level(), 1);
    EXPECT_EQ(stats.ArtefactLevels, std::vector<int>{0});
}

}  // namespace
