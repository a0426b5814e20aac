/*
 * Checks the static helpers of Helpers_BM one by one: item codes and lookups, notification colours
 * and requirement texts, list rows, fitting to the screen, highest indices, factory stock and lock
 * messages. The helpers read their configuration, catalogue and camera from global variables, so
 * several tests first call them with nothing set and then fill the globals in. Because of that
 * shared state the order of steps inside a test matters, and the fixture resets the statics around
 * each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/StaticsReset.h"

namespace {

using engine::Vec3;

// The statics are reset on both sides: before, so a test does not see what earlier ones left, and
// after, so its own globals do not reach the next.
class Helpers_BMTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override { testsupport::ResetAllStatics(); }

    template <class T> T* Item(const std::string& name, int index) {
        T* item = engine::AssetRegistry::Instance().Create<T>(name);
        item->Index = index;
        return item;
    }
    // Takes the list by value and moves it in. Null entries are allowed, and the lookup tests rely
    // on that.
    IndexedItemCollection* Collection(std::vector<IndexedItem*> items) {
        auto* c = engine::AssetRegistry::Instance().Create<IndexedItemCollection>("collection");
        c->Collection = std::move(items);
        return c;
    }
};

// Stands for a class derived further from a known item type; it must get the same code as its
// base, so the type test cannot be an exact match.
class SpecialResource : public ResourceValuable_BM {};

// Codes 1 to 11 name the kinds that have a catalogue list. An artefact, a plain item, a location
// and a null pointer all give 0.
TEST_F(Helpers_BMTest, ItemTypeCodesFollowTheTableOrder) {
    ResourceValuable_BM resource;
    SpecialResource special;
    PotionValuable_BM potion;
    Blueprint blueprint;
    ProductValuable_BM product;
    Weapon_BM weapon;
    Armor_BM armor;
    Shield_BM shield;
    Helmet_BM helmet;
    Arrow_BM arrow;
    Currency currency;
    NPIItem card;
    Artefact artefact;
    IndexedItem plain;
    Location_BM location;
    const struct {
        const IndexedItem* item;
        int code;
    } cases[] = {
        {&resource, 1}, {&special, 1}, {&potion, 2}, {&blueprint, 3}, {&product, 4}, {&weapon, 5},
        {&armor, 6},    {&shield, 7},  {&helmet, 8}, {&arrow, 9},     {&currency, 10}, {&card, 11},
        {&artefact, 0}, {&plain, 0},   {&location, 0}, {nullptr, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Helpers_BM::GetItemType(c.item), c.code) << c.code;
}

TEST_F(Helpers_BMTest, ItemsAreFoundByCodeAndIndexInTheirCatalogueList) {
    EXPECT_EQ(Helpers_BM::GetItemByIndex(1, 1), nullptr) << "no catalogue yet";

    auto* collections = engine::AssetRegistry::Instance().Create<Config_collections>("Config_collections");
    Globals::Config_collections = collections;
    // Pointers to the catalogue's own fields, in code order, so that code 1 is at position 0.
    // Reordering this table would break the match between codes and lists.
    IndexedItemCollection** lists[] = {
        &collections->ResourceValuablesCollection, &collections->PotionValuablesCollection,
        &collections->BlueprintsCollection,        &collections->ProductValuablesCollection,
        &collections->WeaponsCollectionPlayers,    &collections->ArmorsCollectionPlayers,
        &collections->ShieldsCollectionPlayers,    &collections->HelmetsCollectionPlayers,
        &collections->ArrowsCollectionPlayers,     &collections->CurrenciesCollection,
        &collections->NPIItemsCollection,
    };
    std::vector<IndexedItem*> expected;
    for (int code = 1; code <= 11; ++code) {
        IndexedItem* first = Item<IndexedItem>("first", 1);
        // Index 3 sits at position 2, behind a null. A lookup by position instead of by Index
        // would return this item for 2, where the test below expects nothing.
        IndexedItem* third = Item<IndexedItem>("third", 3);
        *lists[code - 1] = Collection({first, nullptr, third});
        expected.push_back(third);
    }
    // Runs only after all eleven lists are filled. Each list has its own item with Index 3, so a
    // code that reads another kind's list is caught by the pointer comparison.
    for (int code = 1; code <= 11; ++code) {
        EXPECT_EQ(Helpers_BM::GetItemByIndex(code, 3), expected[static_cast<std::size_t>(code) - 1]) << code;
        EXPECT_EQ(Helpers_BM::GetItemByIndex(code, 2), nullptr) << code;
    }
    // One below the first code, one past the last, and a negative one: each is answered with null.
    for (int code : {0, 12, -1}) EXPECT_EQ(Helpers_BM::GetItemByIndex(code, 1), nullptr) << code;

    collections->PotionValuablesCollection = nullptr;
    EXPECT_EQ(Helpers_BM::GetItemByIndex(2, 3), nullptr) << "a kind without a list has no items";
}

// Run first without a configuration, where the built-in colours apply, and then with one whose
// values differ from them.
TEST_F(Helpers_BMTest, NotificationGradesAndRequirementTextsUseTheBasicConfiguration) {
    EXPECT_EQ(Helpers_BM::ColorForNotifGrade(3), (engine::Color{1, 0, 0, 1})) << "built-in colours before the config";
    EXPECT_EQ(Helpers_BM::FormatValuableStat(5, 3), "<color=#B23A2E>5</color><size=7> </size>/<size=7> </size>3");

    auto* basic = engine::AssetRegistry::Instance().Create<Config_basic>("Config_basic");
    // The grades differ only in their red part, so comparing red is enough to tell which one was
    // taken.
    basic->ColorNotifGrade1 = {0.1f, 0, 0, 1};
    basic->ColorNotifGrade2 = {0.2f, 0, 0, 1};
    basic->ColorNotifGrade3 = {0.3f, 0, 0, 1};
    basic->ColorOK = "#ABC";
    basic->ColorError = "#DEF";
    Globals_BM::Config_basic = basic;

    // Only 2 and 3 have a colour of their own to pick; 1 and every number outside the range, such
    // as 0, 4 or -1, get the colour of grade 1.
    const struct {
        int grade;
        float red;
    } grades[] = {{3, 0.3f}, {2, 0.2f}, {1, 0.1f}, {0, 0.1f}, {4, 0.1f}, {-1, 0.1f}};
    for (const auto& g : grades) EXPECT_EQ(Helpers_BM::ColorForNotifGrade(g.grade).r, g.red) << g.grade;

    EXPECT_EQ(Helpers_BM::FormatValuableStat(5, 3), "<color=#DEF>5</color><size=7> </size>/<size=7> </size>3");
    // The first number is what is needed and the second what is there to meet it: 5 against 3
    // takes the error colour, while 3 against 3 is enough and takes the OK colour.
    EXPECT_EQ(Helpers_BM::FormatValuableStat(3, 3), "<color=#ABC>3</color><size=7> </size>/<size=7> </size>3");
    // Both numbers get a comma between thousands.
    EXPECT_EQ(Helpers_BM::FormatValuableStat(1234, 20000),
              "<color=#ABC>1,234</color><size=7> </size>/<size=7> </size>20,000");
}

TEST_F(Helpers_BMTest, AScrollViewEntryIsTakenAndFilled) {
    // A list with a single row that counts how often it is asked, so the test can see that the
    // helper takes exactly one entry.
    class OneRowList : public ScrollViewController {
    public:
        ScrollViewEntry row;
        int handedOut = 0;
        ScrollViewEntry* GetAvailableEntry() override {
            ++handedOut;
            return &row;
        }
    };
    OneRowList list;
    IndexedItem item;
    // 4 becomes the row's Index and 12 the quantity shown with the item.
    ScrollViewEntry* entry = Helpers_BM::GetScrollViewEntry(&list, &item, 4, 12);
    ASSERT_EQ(entry, &list.row);
    EXPECT_EQ(list.handedOut, 1);
    EXPECT_EQ(entry->Index, 4);
    EXPECT_EQ(entry->ProcessedItem.IndexedItem, &item);
    EXPECT_EQ(entry->ProcessedItem.Quantity, 12);
}

TEST_F(Helpers_BMTest, RectanglesAreKeptInsideTheScreen) {
    engine::Engine running;
    engine::Scene scene(0, "screen");
    engine::GameObject* canvasObject = scene.CreateObject("canvas");
    // Sizes on this canvas count half in the world, so the helpers must multiply by this scale
    // before they compare with the screen.
    canvasObject->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* rect = scene.CreateObject("tooltip", &canvasObject->transform())->AddComponent<engine::RectTransform>();
    // With no camera set the screen is centred on the origin and reaches from -8 to 8 across and
    // from -4.5 to 4.5 up.
    Globals_BM::ScreenWorldHalfWidth = 8;
    Globals_BM::ScreenWorldHalfHeight = 4.5f;

    // Size 4 x 2 on a half-scale canvas: 1 to the side and 0.5 up from a centred pivot.
    const struct {
        engine::Vec2 size, pivot;
        Vec3 pos, fitted;
    } cases[] = {
        {{4, 2}, {0.5f, 0.5f}, {0, 0, 0}, {0, 0, 0}},
        {{4, 2}, {0.5f, 0.5f}, {6.75f, 3.75f, 0}, {6.75f, 3.75f, 0}},   // touching the margins still fits
        {{4, 2}, {0.5f, 0.5f}, {7.5f, 0, 0}, {6.75f, 0, 0}},
        {{4, 2}, {0.5f, 0.5f}, {-7.5f, 0, 0}, {-6.75f, 0, 0}},
        {{4, 2}, {0.5f, 0.5f}, {0, 4.2f, 0}, {0, 3.75f, 0}},
        {{4, 2}, {0.5f, 0.5f}, {7.9f, -4.4f, 3}, {6.75f, -3.75f, 3}},
        {{40, 2}, {0.5f, 0.5f}, {0, 0, 0}, {-2.25f, 0, 0}},              // wider than the screen: right edge wins
        {{4, 2}, {0, 0.5f}, {6.5f, 0, 0}, {5.75f, 0, 0}},                 // pivot at the left: 2 to the right
        {{4, 2}, {0, 0.5f}, {-7, 0, 0}, {-5.75f, 0, 0}},                  // and the left test uses the same 2
    };
    for (const auto& c : cases) {
        rect->sizeDelta = c.size;
        rect->pivot = c.pivot;
        // With the margin of 0.25 the right limit is 8 - 0.25 = 7.75; less the half-width of 1
        // that leaves 6.75 for the pivot, and upwards 4.5 - 0.25 - 0.5 = 3.75. The rectangle 40
        // wide reaches 10 to each side, so the right limit gives 7.75 - 10 = -2.25. The z of the
        // position is passed through.
        const Vec3 fitted = Helpers_BM::FitRectTransformToScreen(*canvas, *rect, c.pos, 0.25f);
        EXPECT_TRUE(engine::NearlyEqual(fitted, c.fitted))
            << c.pos.x << ", " << c.pos.y << " -> " << fitted.x << ", " << fitted.y;
    }

    // The screen follows the game camera.
    engine::GameObject* cameraObject = scene.CreateObject("camera");
    cameraObject->transform().SetPosition({10, 0, 0});
    // The camera moves the screen to 2 to 18 across. The left limit is then 2.25, and with the
    // half-width of 1 a rectangle asked for at 0 ends up at 3.25.
    Globals::GameCamera = cameraObject->AddComponent<engine::Camera>();
    rect->sizeDelta = {4, 2};
    rect->pivot = {0.5f, 0.5f};
    EXPECT_TRUE(engine::NearlyEqual(Helpers_BM::FitRectTransformToScreen(*canvas, *rect, {0, 0, 0}, 0.25f),
                                    {3.25f, 0, 0}));

    // Window shifts: half-width 1 on this canvas, 0.5 from each border.
    EXPECT_FLOAT_EQ(Helpers_BM::GetWindowShiftToFitX(10, *canvas, 4, 0.5f), 0.0f);
    // The window reaches left to 3 - 1 = 2 and must stay at or right of 2 + 0.5 = 2.5, so it moves
    // by 0.5.
    EXPECT_FLOAT_EQ(Helpers_BM::GetWindowShiftToFitX(3, *canvas, 4, 0.5f), 0.5f);
    // The mirror case: the right edge is at 17 + 1 = 18, the limit at 18 - 0.5 = 17.5.
    EXPECT_FLOAT_EQ(Helpers_BM::GetWindowShiftToFitX(17, *canvas, 4, 0.5f), -0.5f);
}

// The search starts from 0, so an empty list and one with only negative numbers both give 0. Null
// items in a list are passed over.
TEST_F(Helpers_BMTest, HighestIndicesStartFromZero) {
    EXPECT_EQ(Helpers_BM::GetArrayHighestIndex(std::vector<int>{}), 0);
    EXPECT_EQ(Helpers_BM::GetArrayHighestIndex(std::vector<int>{-3, -1}), 0);
    EXPECT_EQ(Helpers_BM::GetArrayHighestIndex(std::vector<int>{2, 9, 4}), 9);

    IndexedItem a, b, c;
    a.Index = 1;
    b.Index = 5;
    c.Index = 2;
    EXPECT_EQ(Helpers_BM::GetArrayHighestIndex(std::vector<IndexedItem*>{&a, nullptr, &b, &c}), 5);

    AbilityController_BM first, second;
    first.Index = 7;
    second.Index = 3;
    EXPECT_EQ(Helpers_BM::GetArrayHighestIndex(std::vector<AbilityController_BM*>{&first, &second}), 7);
    EXPECT_EQ(Helpers_BM::GetArrayHighestIndex(std::vector<AbilityController_BM*>{}), 0);
}

TEST_F(Helpers_BMTest, PlasticsComeFromTheFactory) {
    // Overrides the count with a fixed 14, so the test needs no stocked factory. Without a factory
    // the helper answers 0.
    class StockedFactory : public Factory_BM {
    public:
        int AvailablePlasticsCount() const override { return 14; }
    };
    StockedFactory factory;
    EXPECT_EQ(Helpers_BM::PlasticsHolding(&factory), 14);
    EXPECT_EQ(Helpers_BM::PlasticsHolding(nullptr), 0);
}

// The message is the name of the location with that Index. It is looked up only in the first of
// the location collections, and any miss gives an empty text.
TEST_F(Helpers_BMTest, LockMessagesNameTheMainStoryLocation) {
    EXPECT_EQ(Helpers_BM::LockMessageByLocation(1), "") << "no catalogue yet";
    auto* collections = engine::AssetRegistry::Instance().Create<Config_collections>("Config_collections");
    Globals::Config_collections = collections;
    EXPECT_EQ(Helpers_BM::LockMessageByLocation(1), "") << "no location chains";

    // The first collection is the main story. Location 3 exists only in the second, so asking for
    // it must give nothing even though the item is there.
    auto* story = Collection({Item<Location_BM>("Harbour", 1), Item<Location_BM>("Old Mill", 2)});
    auto* side = Collection({Item<Location_BM>("Elsewhere", 3)});
    collections->LocationsCollections = {story, side};
    EXPECT_EQ(Helpers_BM::LockMessageByLocation(2), "Old Mill");
    EXPECT_EQ(Helpers_BM::LockMessageByLocation(3), "") << "only the main story counts";
}

}  // namespace
