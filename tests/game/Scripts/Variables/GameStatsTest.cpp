/*
 * Checks how the player's progress record is loaded, saved and repaired, using an in-memory store
 * that logs every write and, for one round trip, an SQLite file. The fixture builds a small
 * catalogue and run state in Globals first, because LoadAll takes the array lengths from there. A
 * filler then gives the fields recognisable values and a comparer walks the same field table, so a
 * new field is covered as soon as it is in that table. Production lists need one more step after
 * LoadAll: their own Initialize, without which they are not saved. ReviewStoredValues is likewise
 * a separate call after loading.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Scripts/Characters/SharedAssets/CharacterDefinition.h"
#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/EquipmentDefinition.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Timers/Timer.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Airship/AirshipsCollection_BM.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Preferences.h"
#include "support/FakeWallClock.h"
#include "support/StaticsReset.h"

// Dates print as their kind and ticks in failure messages.
static void PrintTo(const DateTime& date, std::ostream* os) {
    *os << "DateTime{" << static_cast<int>(date.kind) << ", " << date.utcTicks << "}";
}

namespace {

namespace fs = std::filesystem;
using Field = GameStats::Field;
using FieldInfo = GameStats::FieldInfo;

// A store that remembers which keys were written, in order, and lists its contents.
class RecordingStore final : public engine::Preferences {
public:
    // A value stored as text counts as absent here and gives the default, without conversion.
    // GetString treats a stored integer the same way.
    int GetInt(std::string_view key, int defaultValue = 0) const override {
        const auto it = values.find(key);
        return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        const auto it = values.find(key);
        return it != values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                     : std::string(defaultValue);
    }
    // Each write is logged even when the value does not change, so a test can tell that a key was
    // rewritten and not merely that it holds the right value.
    void SetInt(std::string_view key, int value) override {
        values[std::string(key)] = value;
        writes.emplace_back(key);
    }
    void SetString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
        writes.emplace_back(key);
    }
    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    // Deletions are not logged: writes covers SetInt and SetString, so WrittenKeys can name a key
    // that no longer exists.
    void DeleteKey(std::string_view key) override {
        const auto it = values.find(key);
        if (it != values.end()) values.erase(it);
    }
    void DeleteAll() override { values.clear(); }
    // NotifyFlushed belongs to the base class, and this override has to call it itself for a flush
    // to be announced.
    void Flush() override {
        ++flushes;
        NotifyFlushed();
    }

    // One line per key in key order: "key=INTEGER:value" or "key=TEXT:value".
    std::string Listing() const {
        // The map iterates in byte order of its keys, so equal contents give the same text
        // whatever order they were written in. The kind is part of the line, so a number that
        // starts being saved as text shows as a change.
        std::ostringstream out;
        for (const auto& [key, value] : values) {
            if (std::holds_alternative<int>(value))
                out << key << "=INTEGER:" << std::get<int>(value) << "\n";
            else
                out << key << "=TEXT:" << std::get<std::string>(value) << "\n";
        }
        return out.str();
    }
    // The set drops order and repeats: a key written twice appears once.
    std::set<std::string> WrittenKeys() const { return {writes.begin(), writes.end()}; }
    // Clears the log and the flush count but keeps the stored values, so a later save can be
    // judged alone against a store that is already filled.
    void ForgetWrites() {
        writes.clear();
        flushes = 0;
    }

    // The transparent comparator std::less<> lets find take a string_view directly, without
    // building a string for each lookup.
    std::map<std::string, std::variant<int, std::string>, std::less<>> values;
    std::vector<std::string> writes;
    int flushes = 0;
};

// Lines only in `expected` ("- ") and only in `actual` ("+ ").
std::string LineDiff(const std::string& expected, const std::string& actual) {
    // Sets ignore line order and repeats, so this serves to explain a mismatch. The verdict itself
    // comes from comparing the whole texts.
    auto lines = [](const std::string& text) {
        std::set<std::string> set;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) set.insert(line);
        return set;
    };
    const auto e = lines(expected), a = lines(actual);
    std::ostringstream out;
    for (const auto& line : e)
        if (!a.count(line)) out << "- " << line << "\n";
    for (const auto& line : a)
        if (!e.count(line)) out << "+ " << line << "\n";
    return out.str();
}

// Gives every field a value of its own, made from its place in the table, so that a value
// written under another field's key, or lost on the way, shows. Arrays keep the length
// LoadAll gave them.
class Filler {
public:
    // The base is a fixed moment from which every date is counted, so two dates of different
    // fields differ by whole minutes.
    explicit Filler(DateTime base) : base_(base) {}

    // The table walk passes each field's description and member pointer, and overload resolution
    // picks the Set for its type. The number n is the field's enum value plus 1, so it starts at 1
    // for the first field and differs between fields.
    void operator()(GameStats& stats) const {
        GameStats::ForEachField(
            [&](const FieldInfo& info, auto member) { Set(stats.*member, info, static_cast<int>(info.field) + 1); });
    }

private:
    // Language needs a value from 1 to 10, since LoadAll replaces others by 1 and the round trip
    // would then fail. The remaining integers get 1000 + n, well away from defaults such as 0, 1,
    // 25 or 50.
    void Set(int& value, const FieldInfo& info, int n) const { value = info.field == Field::Language ? 7 : 1000 + n; }
    // A flag has just two values, so it alternates by place: n = 4 gives true, n = 5 false.
    // Swapped keys of neighbouring flags therefore show.
    void Set(bool& value, const FieldInfo&, int n) const { value = n % 2 == 0; }
    void Set(DateTime& value, const FieldInfo&, int n) const { value = base_.AddSeconds(60.0 * n); }
    // For n = 3 the elements become 301, 302, 303 and so on. Elements of different fields stay
    // apart as long as an array has at most 99 of them.
    void Set(std::vector<int>& values, const FieldInfo&, int n) const {
        for (std::size_t j = 0; j < values.size(); ++j) values[j] = n * 100 + static_cast<int>(j) + 1;
    }
    // Each name ends in a two-byte UTF-8 character, so a store that damages text outside ASCII is
    // noticed.
    void Set(std::vector<std::string>& values, const FieldInfo&, int n) const {
        for (std::size_t j = 0; j < values.size(); ++j)
            values[j] = "Hero " + std::to_string(n) + "-" + std::to_string(j + 1) + " \xC3\xB3";
    }
    // The field chooses the minute and the element the second within it, which keeps elements
    // apart for arrays of up to 60.
    void Set(std::vector<DateTime>& values, const FieldInfo&, int n) const {
        for (std::size_t j = 0; j < values.size(); ++j) values[j] = base_.AddSeconds(60.0 * n + static_cast<double>(j));
    }
    // The tens digit is the factory and the last digit the perk: for n = 4 two factories with two
    // perks get 400, 401 and 410, 411. Swapping the two levels would show.
    void Set(std::vector<std::vector<int>>& perFactory, const FieldInfo&, int n) const {
        for (std::size_t f = 0; f < perFactory.size(); ++f)
            for (std::size_t j = 0; j < perFactory[f].size(); ++j)
                perFactory[f][j] = n * 100 + static_cast<int>(f * 10 + j);
    }
    // Each list as its factory sets it up, with an inactive entry between two active ones.
    void Set(std::vector<std::unique_ptr<FactoryItemsList_BM>>& lists, const FieldInfo& info, int n) const {
        for (const auto& list : lists) {
            if (!list) continue;
            // Initialize comes before the entries because it loads the stored rows into the list,
            // and because a list that has not been set up is skipped when saving.
            list->Initialize(10, std::string(info.key));
            // The products, n * 10 plus a small number, have to stay below 1000 and the
            // collections within 0 to 2, or the fixture's factories would not make them and the
            // rows would be dropped on loading.
            list->FactoryItems = {Entry(true, 1, n * 10 + list->factoryIndex, 2, 240), Entry(false, 9, 9, 9, 9),
                                  Entry(true, 2, n * 10 + 5, 1, 360)};
        }
    }
    void Set(std::vector<QuestParameters>& slots, const FieldInfo&, int n) const {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            QuestParameters& q = slots[i];
            // With k = n * 10 + i, field 3 gives its second slot k = 31, and the numbers below
            // follow as 31, 32, 33 and so on. Two members saved under each other's keys would
            // therefore come back exchanged.
            const int k = n * 10 + static_cast<int>(i);
            q.Active = i % 2 == 0;
            q.QuestType = 1 + static_cast<int>(i) % 3;
            q.LocationIndex = k;
            // 1.25, 2.25 and the like are exact in binary, so the comparison after loading can use
            // plain equality.
            q.EnemyStatsValue = 1.25f + static_cast<float>(i);
            q.Sublocations = 1;
            q.Waves = k + 1;
            q.MinEnemiesInWave = k + 2;
            q.MaxEnemiesInWave = k + 3;
            q.ReputationGained = k + 4;
            q.RewardQuantity = k + 5;
            // Keeps the number within 1 to 13 and starts again at 1 for the fourteenth slot.
            q.DescLocalisedKeyIndex = 1 + static_cast<int>(i) % 13;
        }
    }
    void Set(std::vector<ItemsOfferedInShop>& slots, const FieldInfo&, int n) const {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            ItemsOfferedInShop& s = slots[i];
            const int k = n * 10 + static_cast<int>(i);
            s.Active = true;
            // The even slots buy with a discount of 35 and the odd ones sell without any, so both
            // values of the flag and both kinds of discount pass through the store.
            s.Selling = i % 2 == 1;
            s.ItemType = 1 + static_cast<int>(i);
            s.ItemIndex = k;
            s.Quantity = k + 1;
            s.UnitPrice = k + 2;
            s.DiscountPercent = i % 2 == 0 ? 35 : 0;
        }
    }
    void Set(std::vector<std::unique_ptr<TimerPrefs>>& records, const FieldInfo&, int n) const {
        bool running = true;  // alternately running and idle
        for (const auto& record : records) {
            // Null elements stand for timer indices nobody uses. They are skipped without flipping
            // running, so the existing timers alternate strictly: Index 1 runs and Index 3 is
            // idle.
            if (!record) continue;
            record->ExpirationTime = base_.AddSeconds(60.0 * n + record->Index);
            record->State = running ? TIMER_STATE::RUNNING : TIMER_STATE::IDLE;
            running = !running;
        }
    }

    // The product number goes into two members, ProductionItemIndex and IndexedItemIndex. The
    // comparison reads only the first of them.
    static FactoryProductionItem_BM Entry(bool active, int collection, int product, int quantity, int seconds) {
        FactoryProductionItem_BM entry;
        entry.active = active;
        entry.CollectionIndex = collection;
        entry.ProductionItemIndex = product;
        entry.IndexedItemIndex = product;
        entry.Quantity = quantity;
        entry.ProductionTimeSeconds = seconds;
        return entry;
    }

    DateTime base_;
};

// Field-by-field comparison of two records, walking the same table.
class RecordComparer {
public:
    void operator()(const GameStats& expected, const GameStats& actual) const {
        // The trace adds the field's name to every failure below it, since the generic comparison
        // sees nothing but two values.
        GameStats::ForEachField([&](const FieldInfo& info, auto member) {
            SCOPED_TRACE(std::string(info.name));
            Same(expected.*member, actual.*member);
        });
    }

private:
    // Takes the types that have a usable ==. The overloads below win for their own types, because
    // C++ prefers a non-template function when both match equally well.
    template <class T>
    static void Same(const T& expected, const T& actual) {
        EXPECT_EQ(expected, actual);
    }
    // Comparing vectors of unique_ptr with == would compare addresses, which differ between two
    // records. This overload looks at the lists behind the pointers.
    static void Same(const std::vector<std::unique_ptr<FactoryItemsList_BM>>& expected,
                     const std::vector<std::unique_ptr<FactoryItemsList_BM>>& actual) {
        // A failed ASSERT leaves just this overload, so the indexing below stays within both
        // vectors and the walk goes on with the next field.
        ASSERT_EQ(expected.size(), actual.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(expected[i] == nullptr, actual[i] == nullptr) << "list " << i;
            if (!expected[i]) continue;
            EXPECT_EQ(expected[i]->factoryIndex, actual[i]->factoryIndex);
            // Inactive entries are left out on both sides: the filled list has three entries and
            // the reloaded one two, yet the rows are equal.
            EXPECT_EQ(Rows(*expected[i]), Rows(*actual[i])) << "list " << i;
        }
    }
    static void Same(const std::vector<QuestParameters>& expected, const std::vector<QuestParameters>& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const QuestParameters &e = expected[i], &a = actual[i];
            // std::tie binds the members by reference and compares them in order, so a member
            // added to QuestParameters is compared only once it is named on both sides.
            EXPECT_EQ(std::tie(e.Index, e.Active, e.QuestType, e.LocationIndex, e.EnemyStatsValue, e.Sublocations,
                               e.Waves, e.MinEnemiesInWave, e.MaxEnemiesInWave, e.ReputationGained, e.RewardQuantity,
                               e.DescLocalisedKeyIndex),
                      std::tie(a.Index, a.Active, a.QuestType, a.LocationIndex, a.EnemyStatsValue, a.Sublocations,
                               a.Waves, a.MinEnemiesInWave, a.MaxEnemiesInWave, a.ReputationGained, a.RewardQuantity,
                               a.DescLocalisedKeyIndex))
                << "quest slot " << i + 1;
        }
    }
    static void Same(const std::vector<ItemsOfferedInShop>& expected, const std::vector<ItemsOfferedInShop>& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ItemsOfferedInShop &e = expected[i], &a = actual[i];
            EXPECT_EQ(std::tie(e.Index, e.Active, e.Selling, e.ItemType, e.ItemIndex, e.Quantity, e.UnitPrice,
                               e.DiscountPercent),
                      std::tie(a.Index, a.Active, a.Selling, a.ItemType, a.ItemIndex, a.Quantity, a.UnitPrice,
                               a.DiscountPercent))
                << "offer slot " << i + 1;
        }
    }
    static void Same(const std::vector<std::unique_ptr<TimerPrefs>>& expected,
                     const std::vector<std::unique_ptr<TimerPrefs>>& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The gaps must match too: a record that appears where the other has none is an error,
            // and the check also guards the dereferences below.
            ASSERT_EQ(expected[i] == nullptr, actual[i] == nullptr) << "timer element " << i;
            if (!expected[i]) continue;
            EXPECT_EQ(expected[i]->Index, actual[i]->Index);
            EXPECT_EQ(expected[i]->ExpirationTime, actual[i]->ExpirationTime);
            EXPECT_EQ(expected[i]->State, actual[i]->State);
        }
    }
    // The stored part of a list: its active entries.
    static std::vector<std::vector<int>> Rows(const FactoryItemsList_BM& list) {
        // The key for the list comparison leaves out IndexedItemIndex, so a difference in that
        // member alone passes unnoticed.
        std::vector<std::vector<int>> rows;
        for (const auto& e : list.FactoryItems)
            if (e.Active())
                rows.push_back({e.CollectionIndex, e.ProductionItemIndex, e.Quantity, e.ProductionTimeSeconds});
        return rows;
    }
};

// What a factory does at its start: its lists read their stored rows.
void InitialiseProductionLists(GameStats& stats) {
    // The lambda is instantiated for every field type, and if constexpr discards the body for
    // those that are not production lists, where it would not compile. The field's key from the
    // table becomes the prefix of the stored rows.
    GameStats::ForEachField([&](const FieldInfo& info, auto member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(stats.*member)>,
                                     std::vector<std::unique_ptr<FactoryItemsList_BM>>>) {
            for (const auto& list : stats.*member)
                if (list) list->Initialize(10, std::string(info.key));
        }
    });
}

// A small catalogue: 3 currencies, 2 heroes, one location chain, 2 factories with 2 perks,
// 1 airship, timers with Index 1 and 3, a tutorial sequence with Index 2, one ability; 2 quest
// slots and 2 shop-offer slots. Every other collection is missing. The wall clock stands still.
class GameStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics are reset before anything is installed, or the reset would undo the clock and
        // the store set next.
        testsupport::ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
        LoadSaveTools::SetStore(&store);
        auto& r = engine::AssetRegistry::Instance();
        collections = r.Create<Config_collections>("Config_collections");
        basic = r.Create<Config_basic>("Config_basic");
        factoriesConfig = r.Create<Config_factories_BM>("Config_factories_BM");
        heroes = r.Create<CharacterDefsCollection>("Heroes");
        collections->PlayersDefsCollection = heroes;
        // The heroes have to be in the catalogue before LoadAll, which sizes the per-hero arrays
        // from them.
        SetHeroCount(2);
        collections->CurrenciesCollection = Catalogue("Currencies", {1, 2, 3});
        story = Catalogue("Story", {});
        story->Index = 1;  // chains are numbered 1, 2, ... when the run state is set up
        collections->LocationsCollections = {story};
        factoriesConfig->PerksCollection = Catalogue("Perks", {1, 2});
        basic->AirshipsCollection = r.Create<AirshipsCollection_BM>("Airships");
        basic->AirshipsCollection->Collection = {r.Create<Airship_BM>("Airship1")};
        // A factory's Index is its place in Factories plus 1. Entry saves go by this number, which
        // is why a factory with Index 3 is refused further down.
        factories[0].Index = 1;
        factories[1].Index = 2;
        // Stored production rows are kept only when their factory makes the product: these
        // two make every product numbered below 1000 in collections 0 to 2.
        for (Factory_BM& factory : factories)
            for (int collection = 0; collection <= 2; ++collection)
                for (int product = 0; product < 1000; ++product) {
                    FactoryProductionItem_BM row;
                    row.active = true;
                    row.CollectionIndex = collection;
                    row.ProductionItemIndex = product;
                    row.Quantity = 1;
                    factory.ProducedItems.push_back(row);
                }
        // The hole at Index 2 is wanted: TimersPrefs becomes as long as the highest Index, 3, with
        // a null element in the middle.
        timers[0].Index = 1;
        timers[1].Index = 3;
        // A single sequence with Index 2 makes the tutorial array two elements long, which tells
        // sizing by highest Index from sizing by count.
        tutorial.Index = 2;
        ability.Index = 1;
        Globals::Config_collections = collections;
        Globals::Config_basic = basic;
        Globals_BM::Config_factories_BM = factoriesConfig;
        Globals_BM::Factories = {&factories[0], &factories[1]};
        Globals_BM::Timers = {&timers[0], &timers[1]};
        Globals_BM::TutorialSequences = {&tutorial};
        Globals_BM::AllAbilities = {&ability};
        Globals::MaxNumberOfQuests = 2;
        // The two shop limits add up, 1 + 1, to the 2 offer slots that the tests count on.
        Globals::MaxItemsInShopResources = 1;
        Globals::MaxItemsInShopOther = 1;
    }
    // Globals hold addresses of this fixture's members, and the clock and store are members as
    // well. The reset has to run here, before the members are destroyed.
    void TearDown() override { testsupport::ResetAllStatics(); }

    // The indices are taken as given, gaps included: Catalogue("Blueprints", {1, 2, 5}) holds
    // three items whose highest Index is 5. Each asset is named after the collection and its
    // Index, such as Perks2.
    IndexedItemCollection* Catalogue(const std::string& name, std::initializer_list<int> indices) {
        auto& r = engine::AssetRegistry::Instance();
        auto* collection = r.Create<IndexedItemCollection>(name);
        for (int index : indices) {
            auto* item = r.Create<IndexedItem>(name + std::to_string(index));
            item->Index = index;
            collection->Collection.push_back(item);
        }
        return collection;
    }
    // Replaces the whole hero list with the numbers 1 to count. A record that is already loaded
    // keeps its old array lengths until its next LoadAll.
    void SetHeroCount(int count) {
        auto& r = engine::AssetRegistry::Instance();
        heroes->Collection.clear();
        for (int i = 1; i <= count; ++i) {
            auto* hero = r.Create<CharacterDefinition>("Hero" + std::to_string(i));
            hero->Index = i;
            heroes->Collection.push_back(hero);
        }
    }
    DateTime Now() const { return DateTime::Now(); }

    testsupport::FakeWallClock clock;
    RecordingStore store;
    Config_collections* collections = nullptr;
    Config_basic* basic = nullptr;
    Config_factories_BM* factoriesConfig = nullptr;
    CharacterDefsCollection* heroes = nullptr;
    IndexedItemCollection* story = nullptr;
    Factory_BM factories[2];
    Timer timers[2];
    TutorialSequence tutorial;
    AbilityController_BM ability;
};

// ---- The stored format, whole ----

// The golden listing holds every key SaveAll writes for the filled fixture record, with its
// kind and value. After a deliberate change of the stored format, regenerate it with
//   BM_REGENERATE_GOLDEN=1 ./build/dev/tests/game_tests --gtest_filter='GameStatsTest.SaveAll*'
// and review the file's diff before it goes in: every changed line is a change to players' saves.
TEST_F(GameStatsTest, SaveAllWritesTheGoldenListing) {
    GameStats stats;
    stats.LoadAll();
    // The filler comes after LoadAll because it keeps the array lengths and fills only slot
    // records that exist. On a freshly constructed record it would find the arrays empty.
    Filler filler(Now());
    filler(stats);
    ASSERT_TRUE(store.values.empty()) << "loading and setting up the lists write nothing";

    stats.SaveAll();
    EXPECT_EQ(store.flushes, 1) << "one flush, at the end";

    const fs::path golden = fs::path(BM_SOURCE_DIR) / "tests/game/Scripts/Variables/golden/SaveAll.txt";
    const std::string actual = store.Listing();
    // With the variable set, the new text is written and the test is skipped, so a regenerating
    // run does not count as a pass.
    if (std::getenv("BM_REGENERATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << actual;
        GTEST_SKIP() << "regenerated " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << golden;
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Comparing inside EXPECT_TRUE keeps gtest from printing both listings in full. The diff names
    // the changed lines alone.
    EXPECT_TRUE(actual == expected) << "SaveAll no longer writes the golden listing:\n" << LineDiff(expected, actual);
}

TEST_F(GameStatsTest, EveryFieldSurvivesSaveAllAndLoadAllThroughTheDiskStore) {
    // The process id in the name keeps runs going on at the same time apart. The directory is
    // removed first as well, in case an earlier run with the same id left it behind.
    const fs::path dir = fs::temp_directory_path() / ("brindlemoor-gamestats-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "preferences.sqlite3";
    // Declared outside the block so that the filled record outlives the first database object and
    // can be compared after the second load.
    GameStats saved;
    {
        engine::SqlitePreferences disk(file);
        ASSERT_TRUE(disk.IsOpen());
        LoadSaveTools::SetStore(&disk);
        saved.LoadAll();
        Filler filler(Now());
        filler(saved);
        saved.SaveAll();
        // The store is detached before disk goes out of scope, since LoadSaveTools would otherwise
        // keep a pointer to a destroyed object. Ending the block closes the file, so the second
        // half reads what really reached the disk.
        LoadSaveTools::SetStore(nullptr);
    }
    clock.Advance(std::chrono::hours(30));  // every load default would now differ
    {
        engine::SqlitePreferences disk(file);
        LoadSaveTools::SetStore(&disk);
        GameStats loaded;
        loaded.LoadAll();
        // LoadAll leaves the production lists empty, so without this step they would be compared
        // with the filled ones before reading their rows.
        InitialiseProductionLists(loaded);
        RecordComparer()(saved, loaded);
        LoadSaveTools::SetStore(nullptr);
    }
    fs::remove_all(dir);
}

// ---- Loading ----

TEST_F(GameStatsTest, AnEmptyStoreGivesAFreshStart) {
    // Both limits are set before loading because they serve as defaults: 6 comes back as
    // ReplenishPotionsCount and 4 as FactoryBoostersActive.
    Globals::MaxReplenishPotionsCount = 6;
    Globals::FactoryBoostersCount = 4;
    const GameStats constructed;
    GameStats stats;
    stats.LoadAll();

    struct Case {
        const char* field;
        std::function<int(const GameStats&)> value;
        int constructed;
        int loaded;
    };
    // The two number columns are the value after construction and the value after LoadAll. They
    // differ for fields whose default depends on loading: BoostCardsFirstSummon goes from 0 to 1
    // and ReputationNeededForChest from 0 to 25.
    const Case scalars[] = {
        {"Language", [](const GameStats& s) { return s.Language; }, 1, 1},
        {"MusicVolume", [](const GameStats& s) { return s.MusicVolume; }, 50, 50},
        {"SoundsVolume", [](const GameStats& s) { return s.SoundsVolume; }, 50, 50},
        {"Rated", [](const GameStats& s) { return int(s.Rated); }, 0, 0},
        {"IntroShown", [](const GameStats& s) { return int(s.IntroShown); }, 0, 0},
        {"FirstGameStart", [](const GameStats& s) { return int(s.FirstGameStart); }, 1, 1},
        {"TutorialEnabled", [](const GameStats& s) { return int(s.TutorialEnabled); }, 1, 1},
        {"AirshipOperatorInfoEnabled", [](const GameStats& s) { return int(s.AirshipOperatorInfoEnabled); }, 1, 1},
        {"BoostCardsFirstSummon", [](const GameStats& s) { return int(s.BoostCardsFirstSummon); }, 0, 1},
        {"PlayerSelectEnabled", [](const GameStats& s) { return int(s.PlayerSelectEnabled); }, 0, 0},
        {"AdRewardShown_01", [](const GameStats& s) { return int(s.AdRewardShown_01); }, 0, 0},
        {"ReputationNeededForChest", [](const GameStats& s) { return s.ReputationNeededForChest; }, 0, 25},
        {"ReplenishPotionsCount", [](const GameStats& s) { return s.ReplenishPotionsCount; }, 0, 6},
        {"FactoryBoostersActive", [](const GameStats& s) { return s.FactoryBoostersActive; }, 0, 4},
        {"ExperiencePoints", [](const GameStats& s) { return s.ExperiencePoints; }, 0, 0},
        {"ShopLevel", [](const GameStats& s) { return s.ShopLevel; }, 0, 0},
        {"AirshipOperatedByHero", [](const GameStats& s) { return s.AirshipOperatedByHero; }, 0, 0},
    };
    for (const Case& c : scalars) {
        EXPECT_EQ(c.value(constructed), c.constructed) << c.field << " as constructed";
        EXPECT_EQ(c.value(stats), c.loaded) << c.field << " from an empty store";
    }

    // Arrays: sized by the catalogue and the run state, filled with their element defaults.
    const std::pair<const char*, std::pair<const std::vector<int>*, std::vector<int>>> arrays[] = {
        {"Currencies", {&stats.Currencies, {0, 0, 0}}},
        {"PlayersSTRENGTH", {&stats.PlayersSTRENGTH, {1, 1}}},
        {"PlayersDEXTERITY", {&stats.PlayersDEXTERITY, {1, 1}}},
        {"PlayersCONSTITUTION", {&stats.PlayersCONSTITUTION, {1, 1}}},
        {"SubpointsCONSTITUTION", {&stats.SubpointsCONSTITUTION, {0, 0}}},
        {"PlayersActualHP", {&stats.PlayersActualHP, {-1, -1, -1, -1}}},
        {"SelectedPlayers", {&stats.SelectedPlayers, {0, 0, 0, 0}}},
        {"FinishedLocations", {&stats.FinishedLocations, {0}}},
        {"TutorialSequencesFinished", {&stats.TutorialSequencesFinished, {0, 0}}},
        {"AbilityCharges", {&stats.AbilityCharges, {0}}},
        {"FactoryStates", {&stats.FactoryStates, {0, 0}}},
        {"AirshipsRecyclingEnabled", {&stats.AirshipsRecyclingEnabled, {1}}},
        {"AirshipsLevels", {&stats.AirshipsLevels, {0}}},
        {"BlueprintsStatus (no collection)", {&stats.BlueprintsStatus, {}}},
    };
    // The lengths follow different rules. Health and selected players have four elements although
    // there are two heroes, the tutorial array follows the highest Index, and a missing collection
    // gives an empty array instead of an error.
    for (const auto& [name, check] : arrays) EXPECT_EQ(*check.first, check.second) << name;
    EXPECT_EQ(stats.PlayersNames, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(stats.FactoryPerks, (std::vector<std::vector<int>>{{0, 0}, {0, 0}}));
    EXPECT_TRUE(constructed.Currencies.empty() && constructed.PlayersActualHP.empty() &&
                constructed.QuestParameters.empty() && constructed.TimersPrefs.empty())
        << "arrays exist only after LoadAll";

    // Dates: the loading moment; the replenish times one second before it.
    const DateTime now = Now();
    // Construction does not read the clock: the date stays at the zero value of DateTime until
    // LoadAll puts the present moment there.
    EXPECT_EQ(constructed.DateOfFirstGameStart, DateTime{});
    for (const DateTime& date : {stats.DateOfFirstGameStart, stats.FactoryBoostersNextRenewal, stats.QuestRefreshTime})
        EXPECT_EQ(date, now);
    EXPECT_EQ(stats.FactoryActualFinishTimes, std::vector<DateTime>(2, now));
    // Four elements for two heroes, as with the health values. Exact equality works because the
    // fixture's clock does not move between loading and checking.
    EXPECT_EQ(stats.PlayersLastReplenishTime, std::vector<DateTime>(4, now.AddSeconds(-1)));

    // The slot records: bound and loaded, nothing set up yet.
    ASSERT_EQ(stats.FactoryItemsInProduction.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Lists being produced and lists finished obey the same rule: bound to their factory by
        // number, but without key or rows until the factory calls Initialize.
        for (const auto* lists : {&stats.FactoryItemsInProduction, &stats.FactoryItemsFinished}) {
            const auto& list = (*lists)[static_cast<std::size_t>(i)];
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->factoryIndex, i + 1);
            EXPECT_TRUE(list->FactoryItems.empty());
            EXPECT_TRUE(list->PrefsKey.empty()) << "the factory sets its list up itself";
        }
    }
    ASSERT_EQ(stats.QuestParameters.size(), 2u);
    ASSERT_EQ(stats.ItemsOfferedInShop.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const QuestParameters& quest = stats.QuestParameters[static_cast<std::size_t>(i)];
        EXPECT_EQ(quest.Index, i + 1);
        EXPECT_FALSE(quest.Active);
        EXPECT_EQ(quest.DescLocalisedKeyIndex, 1);
        const ItemsOfferedInShop& offer = stats.ItemsOfferedInShop[static_cast<std::size_t>(i)];
        EXPECT_EQ(offer.Index, i + 1);
        EXPECT_FALSE(offer.Active);
        EXPECT_FALSE(offer.Selling);
    }
    ASSERT_EQ(stats.TimersPrefs.size(), 3u) << "as long as the highest timer Index";
    EXPECT_EQ(stats.TimersPrefs[1], nullptr) << "no timer uses Index 2";
    // Elements 0 and 2 belong to the timers with Index 1 and 3. An idle timer still gets a date,
    // the moment of loading.
    for (std::size_t i : {0u, 2u}) {
        ASSERT_NE(stats.TimersPrefs[i], nullptr);
        EXPECT_EQ(stats.TimersPrefs[i]->Index, static_cast<int>(i) + 1);
        EXPECT_EQ(stats.TimersPrefs[i]->State, TIMER_STATE::IDLE);
        EXPECT_EQ(stats.TimersPrefs[i]->ExpirationTime, now);
    }
    EXPECT_TRUE(store.writes.empty()) << "loading writes nothing";
}

TEST_F(GameStatsTest, AFlagIsTrueOnlyWhenItsStoredIntegerIsOne) {
    struct Case {
        const char* key;
        bool stored;
        int value;
        bool expected;
    };
    const Case cases[] = {
        {"TutorialEnabled", false, 0, true},
        {"TutorialEnabled", true, 1, true},
        {"TutorialEnabled", true, 2, false},
        {"TutorialEnabled", true, 0, false},
        {"TutorialEnabled", true, -1, false},
        {"Rated", false, 0, false},
        {"Rated", true, 1, true},
        {"Rated", true, 2, false},
        {"IntroShown", true, 2, false},
        {"PlayerSelect", true, 1, true},
    };
    for (const Case& c : cases) {
        // Every case gets an empty store of its own, so a flag stored for one case cannot
        // influence the next.
        RecordingStore local;
        LoadSaveTools::SetStore(&local);
        if (c.stored) local.SetInt(c.key, c.value);
        GameStats stats;
        stats.LoadAll();
        // The map is keyed by the stored names, which need not match the members:
        // PlayerSelectEnabled is kept under PlayerSelect.
        const std::map<std::string, bool> flags = {{"TutorialEnabled", stats.TutorialEnabled},
                                                   {"Rated", stats.Rated},
                                                   {"IntroShown", stats.IntroShown},
                                                   {"PlayerSelect", stats.PlayerSelectEnabled}};
        EXPECT_EQ(flags.at(c.key), c.expected)
            << c.key << (c.stored ? " stored as " + std::to_string(c.value) : " absent");
        // GetIntroShown is static and needs no record, so it has to apply the same rule to the
        // stored integer: 2 reads as false here too.
        if (std::string(c.key) == "IntroShown") {
            EXPECT_EQ(GameStats::GetIntroShown(), c.expected);
        }
    }
}

TEST_F(GameStatsTest, ArraysFollowTheCatalogueAndLeaveSurplusStoredElementsAlone) {
    collections->BlueprintsCollection = Catalogue("Blueprints", {1, 2, 5});  // a gap at 3 and 4
    // Currencies saved when there were five, blueprints when there were two.
    store.SetInt("Currencies_LENGTH", 5);
    for (int i = 1; i <= 5; ++i) store.SetInt("Currencies_00" + std::to_string(i), 10 + i);
    store.SetInt("BlueprintsStatus_LENGTH", 2);
    store.SetInt("BlueprintsStatus_001", 1);
    store.SetInt("BlueprintsStatus_002", 99);

    GameStats stats;
    stats.LoadAll();
    // The catalogue's length decides and not the stored one: 3 of the 5 saved currencies are read.
    EXPECT_EQ(stats.Currencies, (std::vector<int>{11, 12, 13}));
    // The highest Index is 5, so the array has 5 elements for 3 items. The two stored ones are
    // read, 99 unchanged, and the rest start at 0.
    EXPECT_EQ(stats.BlueprintsStatus, (std::vector<int>{1, 99, 0, 0, 0}));

    // Element 3 of the vector is Index 4, stored under the suffix 004.
    stats.BlueprintsStatus[3] = 4;
    stats.SaveBlueprintsStatusEntry(4, false);  // an Index in the gap is an element like any other
    EXPECT_EQ(store.GetInt("BlueprintsStatus_004", -1), 4);
    stats.SaveAll();
    // SaveAll writes the new length of 3 but does not delete the elements behind it. If the
    // catalogue grows back to five, LoadAll finds 14 and 15 again.
    EXPECT_EQ(store.GetInt("Currencies_LENGTH", -1), 3);
    EXPECT_EQ(store.GetInt("Currencies_004", -1), 14) << "beyond the catalogue: kept, not read";
    EXPECT_EQ(store.GetInt("Currencies_005", -1), 15);
    EXPECT_EQ(store.GetInt("BlueprintsStatus_LENGTH", -1), 5);
}

TEST_F(GameStatsTest, LoadAllSetsTheNextLocationOfTheStory) {
    auto& r = engine::AssetRegistry::Instance();
    for (int i = 1; i <= 3; ++i) {
        auto* location = r.Create<Location_BM>("Location" + std::to_string(i));
        location->Index = i;
        // A location has to know its collection as well as be listed in it, so both links are made
        // here.
        location->SetCollection(story);
        story->Collection.push_back(location);
    }
    store.SetInt("FinishedLocations_LENGTH", 1);
    store.SetInt("FinishedLocations_001", 2);
    // Loads the shared record in Globals and not a local one, since the next location is then
    // asked of Globals_BM.
    Globals::GameStatsOrCreate().LoadAll();
    ASSERT_NE(Globals_BM::ActualLocation(), nullptr);
    // The stored 2 means that location 2 is finished, so the party goes on to 3.
    EXPECT_EQ(Globals_BM::ActualLocation()->Index, 3);
}

// ---- Saving, key by key ----

TEST_F(GameStatsTest, EachSaveWritesOnlyItsOwnKeys) {
    GameStats stats;
    stats.LoadAll();
    struct Case {
        const char* call;
        std::function<void()> save;
        std::set<std::string> keys;
    };
    // The expected sets show the key patterns. An entry save also rewrites the array's length.
    // Number suffixes have three digits, except in PlayersNames_2 and the factory numbers. Timers
    // have no length key, and SaveTimersPrefs passes over the empty Index 2.
    const Case cases[] = {
        {"SaveCurrencyEntry(2)", [&] { stats.SaveCurrencyEntry(2, false); }, {"Currencies_LENGTH", "Currencies_002"}},
        {"SavePlayersNameEntry(2)",
         [&] { stats.SavePlayersNameEntry(2, false); },
         {"PlayersNames_LENGTH", "PlayersNames_2"}},
        {"SavePlayersLastReplenishTimeEntry(4)",
         [&] { stats.SavePlayersLastReplenishTimeEntry(4, false); },
         {"PlayersLastReplenishTime_LENGTH", "PlayersLastReplenishTime_004"}},
        {"SaveFinishedSublocationEntry1(1)",
         [&] { stats.SaveFinishedSublocationEntry1(1, false); },
         {"FinishedSublocations_LENGTH", "FinishedSublocations_001"}},
        {"SaveEquippedArtefactEntry(2)",
         [&] { stats.SaveEquippedArtefactEntry(2, false); },
         {"EquippedArtefact_LENGTH", "EquippedArtefact_002"}},
        {"SaveEquippedArrowEntry(1)",
         [&] { stats.SaveEquippedArrowEntry(1, false); },
         {"EquippedArrow_LENGTH", "EquippedArrow_001"}},
        {"SavePlayersNames",
         [&] { stats.SavePlayersNames(false); },
         {"PlayersNames_LENGTH", "PlayersNames_1", "PlayersNames_2"}},
        {"SavePlayerSelect", [&] { stats.SavePlayerSelect(false); }, {"PlayerSelect"}},
        {"SaveReplenishPotionsCount", [&] { stats.SaveReplenishPotionsCount(false); }, {"ReplenishPotionsCount"}},
        {"SaveFactoryPerks(factory 2)",
         [&] { stats.SaveFactoryPerks(&factories[1], false); },
         {"FactoryPerks_2_LENGTH", "FactoryPerks_2_001", "FactoryPerks_2_002"}},
        {"SaveActualFinishTimes(factory 2)",
         [&] { stats.SaveActualFinishTimes(&factories[1], false); },
         {"FactoryFinishTimes_2"}},
        {"SaveTimersPrefsEntry(3)",
         [&] { stats.SaveTimersPrefsEntry(3, false); },
         {"Timer_Expiration_003", "Timer_state003"}},
        {"SaveTimersPrefs",
         [&] { stats.SaveTimersPrefs(false); },
         {"Timer_Expiration_001", "Timer_state001", "Timer_Expiration_003", "Timer_state003"}},
        {"SaveFactoryBoostersNextRenewal",
         [&] { stats.SaveFactoryBoostersNextRenewal(false); },
         {"FactoryBoostersNextRenewal"}},
    };
    for (const Case& c : cases) {
        store.ForgetWrites();
        c.save();
        // Comparing whole sets fails in both directions: for a key that was left out and for one
        // that belongs to another field.
        EXPECT_EQ(store.WrittenKeys(), c.keys) << c.call;
        EXPECT_EQ(store.flushes, 0) << c.call << " without withSave";
    }
    // The last argument decides about the flush: the loop passed false and saw none, while true
    // causes exactly one.
    store.ForgetWrites();
    stats.SaveCurrencyEntry(1, true);
    EXPECT_EQ(store.flushes, 1);
}

TEST_F(GameStatsTest, ListsTheirFactoryHasNotSetUpAreNeverWrittenOverWhatIsStored) {
    store.SetInt("ItemsInProduction_1_Items_LENGTH", 1);
    store.SetInt("ItemsInProduction_1_Items_001", 4);
    GameStats stats;
    stats.LoadAll();
    // At this point the list in memory is empty because its factory has not read the stored row
    // yet. Writing it would replace the length 1 by 0 and lose the player's production.
    stats.SaveAll();
    stats.SaveItemsInProduction(&factories[0], true);
    EXPECT_EQ(store.GetInt("ItemsInProduction_1_Items_LENGTH", -1), 1);
    EXPECT_EQ(store.GetInt("ItemsInProduction_1_Items_001", -1), 4);

    // Initialize reads the stored row and gives the list its key. From here on the list speaks for
    // the stored data, so the next save writes the changed quantity.
    stats.FactoryItemsInProduction[0]->Initialize(10, "ItemsInProduction");
    ASSERT_EQ(stats.FactoryItemsInProduction[0]->FactoryItems.size(), 1u);
    stats.FactoryItemsInProduction[0]->FactoryItems[0].Quantity = 3;
    stats.SaveItemsInProduction(&factories[0], false);
    EXPECT_EQ(store.GetInt("ItemsInProduction_1_Quantities_001", -1), 3);
}

// ---- Faults that must not lose or corrupt progress ----

TEST_F(GameStatsTest, HeroesNumberedPastFourKeepTheirHealthAndReplenishTime) {
    // Five heroes exceed the four elements that these arrays have at least, so the arrays have to
    // grow with the catalogue. The count is changed before LoadAll, which does the sizing.
    SetHeroCount(5);
    GameStats stats;
    stats.LoadAll();
    EXPECT_EQ(stats.PlayersActualHP, std::vector<int>(5, -1));
    EXPECT_EQ(stats.PlayersLastReplenishTime.size(), 5u);

    // Hero 5 is element 4. With a fixed length of four this value would have no place and the save
    // below would be refused.
    stats.PlayersActualHP[4] = 37;
    stats.SavePlayersActualHPEntry(5, false);
    stats.SavePlayersLastReplenishTimeEntry(5, false);
    EXPECT_EQ(store.GetInt("PlayersActualHP_LENGTH", -1), 5);
    EXPECT_EQ(store.GetInt("PlayersActualHP_005", -1), 37);
    EXPECT_TRUE(store.HasKey("PlayersLastReplenishTime_005"));

    GameStats reloaded;
    reloaded.LoadAll();
    EXPECT_EQ(reloaded.PlayersActualHP[4], 37);
}

TEST_F(GameStatsTest, BeforeLoadAllOnlyTheIntroFlagIsSaved) {
    GameStats stats;  // as the intro scene finds it
    struct Case {
        const char* method;
        std::function<void()> save;
    };
    // Before LoadAll the record holds constructed defaults and empty arrays, so any of these saves
    // would put them over real progress. The table covers the single values, arrays, entries,
    // per-factory saves and SaveAll.
    const Case refused[] = {
        {"SaveMusicVolume", [&] { stats.SaveMusicVolume(true); }},
        {"SaveFirstGameStart", [&] { stats.SaveFirstGameStart(false); }},
        {"SaveDateOfFirstGameStart", [&] { stats.SaveDateOfFirstGameStart(false); }},
        {"SaveCurrencies", [&] { stats.SaveCurrencies(false); }},
        {"SaveCurrencyEntry", [&] { stats.SaveCurrencyEntry(1, false); }},
        {"SavePlayersNames", [&] { stats.SavePlayersNames(false); }},
        {"SavePlayersLastReplenishTime", [&] { stats.SavePlayersLastReplenishTime(false); }},
        {"SaveFactoryPerks", [&] { stats.SaveFactoryPerks(&factories[0], false); }},
        {"SaveItemsInProduction", [&] { stats.SaveItemsInProduction(&factories[0], false); }},
        {"SaveQuestParameters", [&] { stats.SaveQuestParameters(false); }},
        {"SaveItemsOfferedInShop", [&] { stats.SaveItemsOfferedInShop(false); }},
        {"SaveTimersPrefs", [&] { stats.SaveTimersPrefs(false); }},
        {"SaveAll", [&] { stats.SaveAll(); }},
    };
    for (const Case& c : refused) {
        engine::LogCapture log;
        c.save();
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(store.writes.empty()) << c.method << " wrote " << store.writes.front();
        // The log line has to name the refused method, since the caller gets no other sign that
        // nothing was saved.
        EXPECT_TRUE(log.Contains(c.method)) << c.method << " refused without a word";
    }
    // The intro plays before the record is loaded, so its flag must be saved at that point.
    // SaveIntroShown writes the one key and leaves all others alone.
    stats.IntroShown = true;
    stats.SaveIntroShown(true);
    EXPECT_EQ(store.WrittenKeys(), std::set<std::string>{"IntroShown"});
    EXPECT_EQ(store.GetInt("IntroShown", 0), 1);
}

TEST_F(GameStatsTest, AStoredLanguageOutOfRangeLoadsAsTheFirstAndStaysStored) {
    struct Case {
        int stored;
        int loaded;
    };
    // The valid languages are 1 to 10. The values 0 and 11 lie just outside and load as 1, while 1
    // and 10 are the accepted ends.
    for (const Case c : {Case{0, 1}, Case{11, 1}, Case{-3, 1}, Case{1, 1}, Case{10, 10}, Case{4, 4}}) {
        RecordingStore local;
        LoadSaveTools::SetStore(&local);
        local.SetInt("Language", c.stored);
        engine::LogCapture log;
        GameStats stats;
        stats.LoadAll();
        EXPECT_EQ(stats.Language, c.loaded) << "stored " << c.stored;
        EXPECT_EQ(log.Contains("language"), c.stored != c.loaded) << "stored " << c.stored;
        // Saving and flushing another setting must not carry the replaced language into the store:
        // 11 is still there afterwards although the record says 1.
        stats.SaveMusicVolume(true);
        EXPECT_EQ(local.GetInt("Language", 0), c.stored) << "the stored choice waits for the player";
    }
}

TEST_F(GameStatsTest, EntrySavesOutsideTheirArrayAreRefused) {
    GameStats stats;
    stats.LoadAll();
    // Its Index of 3 lies past the two factories the record was sized for, so there is no element
    // for it.
    Factory_BM stranger;
    stranger.Index = 3;
    struct Case {
        const char* call;
        std::function<void()> save;
    };
    // The limits follow from the fixture: 3 currencies, 2 heroes, 4 places for selected players
    // and replenish times, and no blueprints, so even entry 1 is refused there. Timer 4 lies
    // beyond the array, while timer 2 lies inside it but has no record.
    const Case cases[] = {
        {"SaveCurrencyEntry(0)", [&] { stats.SaveCurrencyEntry(0, true); }},
        {"SaveCurrencyEntry(4)", [&] { stats.SaveCurrencyEntry(4, true); }},
        {"SaveCurrencyEntry(-1)", [&] { stats.SaveCurrencyEntry(-1, false); }},
        {"SaveBlueprintsStatusEntry(1)", [&] { stats.SaveBlueprintsStatusEntry(1, false); }},
        {"SavePlayersNameEntry(3)", [&] { stats.SavePlayersNameEntry(3, false); }},
        {"SavePlayersLastReplenishTimeEntry(5)", [&] { stats.SavePlayersLastReplenishTimeEntry(5, false); }},
        {"SaveEquippedWeaponEntry(3)", [&] { stats.SaveEquippedWeaponEntry(3, false); }},
        {"SaveSelectedPlayerEntry(5)", [&] { stats.SaveSelectedPlayerEntry(5, false); }},
        {"SaveTimersPrefsEntry(4)", [&] { stats.SaveTimersPrefsEntry(4, false); }},
        {"SaveTimersPrefsEntry(2)", [&] { stats.SaveTimersPrefsEntry(2, false); }},
        {"SaveFactoryPerks(nullptr)", [&] { stats.SaveFactoryPerks(nullptr, false); }},
        {"SaveActualFinishTimes(factory 3)", [&] { stats.SaveActualFinishTimes(&stranger, false); }},
        {"SaveItemsFinished(factory 3)", [&] { stats.SaveItemsFinished(&stranger, false); }},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        c.save();
        EXPECT_TRUE(store.writes.empty()) << c.call << " wrote " << store.writes.front();
        // Any log line will do here, unlike the saves before LoadAll, where the method's name is
        // looked for.
        EXPECT_FALSE(log.Lines().empty()) << c.call << " refused without a word";
    }
}

TEST_F(GameStatsTest, UnreadableStoredDatesGiveTheirDefaults) {
    const char* keys[] = {"DateOfFirstGameStart", "QuestRefreshTime", "PlayersLastReplenishTime_002",
                          "FactoryFinishTimes_2", "Timer_Expiration_003"};
    // One key for each way a date is stored: single values, an array element, a factory's finish
    // time and a timer.
    for (const char* key : keys) store.SetString(key, "12:30 yesterday");
    GameStats stats;
    stats.LoadAll();
    const DateTime now = Now();
    EXPECT_EQ(stats.DateOfFirstGameStart, now);
    EXPECT_EQ(stats.QuestRefreshTime, now);
    // Each date falls back to its own default, so a replenish time becomes one second before now
    // and the others now. The element before it in the array is not needed for that.
    EXPECT_EQ(stats.PlayersLastReplenishTime[1], now.AddSeconds(-1));
    EXPECT_EQ(stats.FactoryActualFinishTimes[1], now);
    EXPECT_EQ(stats.TimersPrefs[2]->ExpirationTime, now);
}

// ---- Stored values that point nowhere ----

TEST_F(GameStatsTest, AFinishedLocationOutsideTheStoryIsBroughtIntoItWithALogLine) {
    // The story holds locations 1, 2 and 4 (a gap where 3 was).
    auto& r = engine::AssetRegistry::Instance();
    for (int i : {1, 2, 4}) {
        auto* location = r.Create<Location_BM>("Location" + std::to_string(i));
        location->Index = i;
        location->SetCollection(story);
        story->Collection.push_back(location);
    }
    struct Case {
        int stored;
        int loaded;
        int next;  // the location the party is sent to
    };
    // A stored 3 falls into the gap and steps down to 2, so the next location is 4. A stored 99
    // becomes 4, the last one, and the party stays there. Negative numbers become 0 and lead to
    // location 1, even close to the lowest int, where careless arithmetic could overflow.
    for (const Case c : {Case{0, 0, 1}, Case{2, 2, 4}, Case{4, 4, 4}, Case{-5, 0, 1}, Case{-2147483647, 0, 1},
                         Case{3, 2, 4}, Case{99, 4, 4}}) {
        RecordingStore local;
        LoadSaveTools::SetStore(&local);
        local.SetInt("FinishedLocations_001", c.stored);
        engine::LogCapture log;
        // The shared record is reused for all cases, so LoadAll must replace what the case before
        // left in it.
        GameStats& stats = Globals::GameStatsOrCreate();
        stats.LoadAll();
        stats.ReviewStoredValues();
        EXPECT_EQ(stats.FinishedLocations[0], c.loaded) << "stored " << c.stored;
        // The log line names the stored key and appears exactly when the value was changed, so a
        // healthy save loads in silence.
        EXPECT_EQ(log.Contains("FinishedLocations_001"), c.stored != c.loaded) << "stored " << c.stored;
        ASSERT_NE(Globals_BM::ActualLocation(), nullptr);
        EXPECT_EQ(Globals_BM::ActualLocation()->Index, c.next) << "stored " << c.stored;
    }
}

TEST_F(GameStatsTest, StoredHeroesItemsAndLevelsThatExistNowhereFallBackWithALogLine) {
    auto& r = engine::AssetRegistry::Instance();
    auto* weapons = r.Create<IndexedItemCollection>("Weapons");
    for (int i : {1, 2}) {
        auto* weapon = r.Create<EquipmentDefinition>("Weapon" + std::to_string(i));
        weapon->Index = i;
        // The cap for a weapon's level: the stored 50 comes down to this 10.
        weapon->MaxLevel = 10;
        weapons->Collection.push_back(weapon);
    }
    collections->WeaponsCollectionPlayers = weapons;
    struct Case {
        const char* key;
        int stored;
        std::function<int(const GameStats&)> loaded;
        int expected;
    };
    // Each row holds the key, the stored number, the member to read and the value after the
    // review. Unknown heroes and weapons become 0, meaning none, and negative levels become 0. A
    // hero's level of 40 stays as it is, since not every level has a cap here.
    const Case cases[] = {
        {"SelectedPlayers_001", 2, [](const GameStats& s) { return s.SelectedPlayers[0]; }, 2},
        {"SelectedPlayers_002", 2, [](const GameStats& s) { return s.SelectedPlayers[1]; }, 0},  // twice
        {"SelectedPlayers_003", 7, [](const GameStats& s) { return s.SelectedPlayers[2]; }, 0},
        {"SelectedPlayers_004", -1, [](const GameStats& s) { return s.SelectedPlayers[3]; }, 0},
        {"EquippedWeapon_001", 5, [](const GameStats& s) { return s.EquippedWeapon[0]; }, 0},
        {"EquippedWeapon_002", 2, [](const GameStats& s) { return s.EquippedWeapon[1]; }, 2},
        {"WeaponsLevels_001", 50, [](const GameStats& s) { return s.WeaponsLevels[0]; }, 10},
        {"WeaponsLevels_002", -4, [](const GameStats& s) { return s.WeaponsLevels[1]; }, 0},
        {"PlayersLevels_002", -3, [](const GameStats& s) { return s.PlayersLevels[1]; }, 0},
        {"PlayersLevels_001", 40, [](const GameStats& s) { return s.PlayersLevels[0]; }, 40},
        {"ShopLevel", -1, [](const GameStats& s) { return s.ShopLevel; }, 0},
        {"AirshipOperatedByHero", 9, [](const GameStats& s) { return s.AirshipOperatedByHero; }, 0},
    };
    // All values are stored together and reviewed in one pass. SelectedPlayers_002 depends on
    // this: hero 2 is valid alone and is dropped because the first place already holds him.
    for (const Case& c : cases) store.SetInt(c.key, c.stored);
    engine::LogCapture log;
    GameStats stats;
    stats.LoadAll();
    stats.ReviewStoredValues();
    for (const Case& c : cases) {
        EXPECT_EQ(c.loaded(stats), c.expected) << c.key;
        EXPECT_EQ(log.Contains(c.key), c.stored != c.expected) << c.key;
    }
}

TEST_F(GameStatsTest, DueDatesMoreThanOnePeriodAheadComeBackToNowPlusOnePeriod) {
    auto* quests = engine::AssetRegistry::Instance().Create<Config_quests>("Config_quests");
    // The period is ten minutes, so a refresh date may lie at most 600 s ahead of now.
    quests->RefreshTimeSeconds = 600;
    Globals_BM::Config_quests = quests;
    const DateTime now = Now();
    struct Case {
        const char* key;
        DateTime stored;
        std::function<DateTime(const GameStats&)> loaded;
        DateTime expected;
    };
    // The quest date ten days ahead returns to now + 600 s. A replenish time tells when something
    // last happened, so the one an hour ahead becomes now, and the one 50 s back is left alone.
    const Case cases[] = {
        // A clock that was ten days ahead.
        {"QuestRefreshTime", now.AddSeconds(864000), [](const GameStats& s) { return s.QuestRefreshTime; },
         now.AddSeconds(600)},
        {"PlayersLastReplenishTime_001", now.AddSeconds(3600),
         [](const GameStats& s) { return s.PlayersLastReplenishTime[0]; }, now},
        {"PlayersLastReplenishTime_002", now.AddSeconds(-50),
         [](const GameStats& s) { return s.PlayersLastReplenishTime[1]; }, now.AddSeconds(-50)},
    };
    // The dates go in through the game's own function, so they have the form that LoadAll reads.
    for (const Case& c : cases) LoadSaveTools::SaveDateTime(c.stored, c.key);
    {
        engine::LogCapture log;
        GameStats stats;
        stats.LoadAll();
        stats.ReviewStoredValues();
        for (const Case& c : cases) {
            EXPECT_EQ(c.loaded(stats), c.expected) << c.key;
            EXPECT_EQ(log.Contains(c.key), !(c.stored == c.expected)) << c.key;
            // Written back, so that a restart does not push the date on by a period each time.
            EXPECT_EQ(LoadSaveTools::LoadDateTime(c.key, DateTime{}), c.expected) << c.key;
        }
    }
    // Within one period the date stays as it was stored, to the tick.
    LoadSaveTools::SaveDateTime(now.AddSeconds(599), "QuestRefreshTime");
    GameStats stats;
    stats.LoadAll();
    stats.ReviewStoredValues();
    EXPECT_EQ(stats.QuestRefreshTime, now.AddSeconds(599));
}

}  // namespace
