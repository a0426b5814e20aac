// A wave from spawning to its end through the real unit objects, pools and channels.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_enemies_BM.h"
#include "Scripts_BM/Managers/EnemyManager_BM.h"
#include "Scripts_BM/Managers/EnemySpawner.h"
#include "Scripts_BM/SharedAssets/CharactersPool_BM.h"
#include "Scripts_BM/SharedAssets/CharactersStatsGroups.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/UnitsSceneFixture.h"

namespace {

// Builds a manager and a spawner over real pools and sends the unit channels back to the manager,
// so a test can start a wave with StartWave and follow it until the units return to their pools.
// The roster leaves the draws a single outcome, so the make-up of a wave is known in advance.
class EnemyWavesTest : public UnitsSceneFixture {
protected:
    void BuildScene(engine::Scene& s) override {
        auto& r = engine::AssetRegistry::Instance();
        engine::GameObject* templates = s.CreateObject("templates");
        // Switched off before the templates are built beneath it, so the templates do not act as
        // units of the scene themselves.
        templates->SetActive(false);
        auto pool = [&](const char* name, UnitTemplates::Kind kind) {
            auto* p = r.Create<CharactersPool_BM>(name);
            p->Template = UnitTemplates::Build(s, kind, &templates->transform());
            p->HowManyInit = 2;
            // Every instance has to be wired to the channels when it is made, or the manager would
            // hear nothing of its walk or death. The hook is set before Initialize runs, and it
            // also covers units made later: a test asks for 24 from a pool set up with 2.
            p->InstanceCreated = [this](Character_BM& u) { UnitTemplates::Wire(u, EnemyChannels()); };
            return p;
        };
        engine::GameObject* controller = s.CreateObject("controller");
        manager = controller->AddComponent<EnemyManager_BM>();
        spawner = controller->AddComponent<EnemySpawner>();
        // The manager and the spawner must share the same pools and the same set of active
        // enemies, since one puts units into play and the other follows them and takes them back.
        manager->EnemiesPool = spawner->EnemiesPool = pool("EnemiesPool", UnitTemplates::Kind::Enemy);
        manager->BossesPool = spawner->BossesPool = pool("BossesPool", UnitTemplates::Kind::Boss);
        manager->Root = &s.CreateObject("root")->transform();
        manager->ActiveEnemies = spawner->ActiveEnemies = a->activeEnemies;
        manager->EnemySpawner = spawner;
        manager->AllEnemiesDied = a->allEnemiesDied;
        manager->AllEnemiesFinishedMoving = a->allEnemiesFinishedMoving;
        spawner->EnemyEquipmentGroups = a->enemyEquipmentGroups;
        // Called once the pools, the root, the set and the channels are in place.
        manager->Initialize();

        // These listeners carry each channel to the matching manager method. The walking channel
        // passes the base type, so the cast gives null for anything that is not a Character_BM.
        finished.AddListener([this](CharacterControl* c) { manager->EnemyFinishedMoving(dynamic_cast<Character_BM*>(c)); });
        death.AddListener([this](Character_BM* u, Character_BM* k, float d) { manager->EnemyDeath(u, k, d); });
        deathFinished.AddListener([this](Character_BM* u, Character_BM* k, float d) { manager->EnemyDeathFinished(u, k, d); });
        spirit.AddListener([this](Character_BM* u, float d) { manager->SpiritLink(u, d); });
        a->enemyFinishedMoving->RegisterListener(&finished);
        a->enemyDeath->RegisterListener(&death);
        a->enemyDeathFinished->RegisterListener(&deathFinished);
        a->enemiesSpiritLink->RegisterListener(&spirit);
        diedCount = Count(a->allEnemiesDied);
        walkedCount = Count(a->allEnemiesFinishedMoving);

        enemy = r.Find<CharacterDefinition_BM>("BogBoggart");
        plastic = r.Find<CharacterDefinition_BM>("BagBlob");
        boss = r.Find<CharacterDefinition_BM>("MuckBadger");
        solo = r.Create<CharactersStatsGroups>("Solo");
        trio = r.Create<CharactersStatsGroups>("Trio");
        // Equal limits fix the group at three units. The solo group keeps its defaults, and the
        // composition cases show that it gives one unit for each one counted.
        trio->NumberOfGeneratedMin = trio->NumberOfGeneratedMax = 3;
        roster = r.Create<EnemiesForLocation>("TestRoster");
        // With a probability of zero only the ordinary enemy appears. Tests that need a plastic
        // monster either raise this to 1 or change a unit's definition after spawning.
        roster->PlasticProbability = 0.0f;
        // Each list holds a single entry, so a weighted draw from it has only one possible result.
        roster->StatsGroups = {{solo, 1}};
        roster->MeleeEnemies = {{enemy, 1}};
        roster->MeleeEnemiesWeight = 1;
        roster->MeleePlastics = {{plastic, 1}};
        roster->MeleePlasticsWeight = 1;
        waves = r.Create<EnemyWavesDefinition>("TestWaves");
        waves->EnemiesDefinition = roster;
        location = r.Create<Location_BM>("TestLocation");
        location->Index = 5;
        location->EnemyWavesDefinition = waves;
        location->Boss = boss;
        Globals_BM::SetActualLocation(location);
        Globals_BM::lastLocationMainStory = location;
    }

    // Wave `wave` of `total`, each counted unit of `counted`.
    void StartWave(int counted, int wave = 1, int total = 3) {
        // Every wave gets the same details and the list is as long as the total, so any wave
        // number from 1 to the total has an entry. The globals must be set before the spawning
        // call.
        waves->WavesDeailsList.assign(static_cast<std::size_t>(total), EnemiesWaveDetails{counted});
        Globals_BM::waveActual = wave;
        Globals_BM::wavesTotal = total;
        manager->SpawnEnemiesStart();
    }
    // Returns a copy of the set, so a test can keep the line and walk through it while units leave
    // the set.
    std::vector<Character_BM*> Active() const { return a->activeEnemies->Collection; }
    // A unit without a definition counts as not being a boss.
    static bool IsBoss(const Character_BM* u) { return u->ActualDefinition() && u->ActualDefinition()->Boss; }

    EnemyManager_BM* manager = nullptr;
    EnemySpawner* spawner = nullptr;
    // The channels keep the addresses of these lists, so they are members and not locals of
    // BuildScene.
    CharacterResponseList finished;
    CharacterCharacterResponseList death, deathFinished;
    CharacterFloatResponseList spirit;
    int* diedCount = nullptr;
    int* walkedCount = nullptr;
    CharacterDefinition_BM *enemy = nullptr, *plastic = nullptr, *boss = nullptr;
    CharactersStatsGroups *solo = nullptr, *trio = nullptr;
    EnemiesForLocation* roster = nullptr;
    EnemyWavesDefinition* waves = nullptr;
    Location_BM* location = nullptr;
};

// One wave and what it should bring. The flags go straight into the globals before spawning,
// except trios, which swaps the stats group, and lastWave, which picks wave 3 of 3 instead of 2 of
// 3.
struct CompositionCase {
    const char* what;
    int counted;
    bool trios, testMode, replaying, sublocation, lastWave;
    int expected;  // units in the line, the boss included
    bool boss;
};

class EnemyWaveCompositionTest : public EnemyWavesTest, public ::testing::WithParamInterface<CompositionCase> {};

TEST_P(EnemyWaveCompositionTest, CountsEachUnitWithItsGroupAndBringsTheBossLastOnlyOnAFirstPlay) {
    const CompositionCase& c = GetParam();
    if (c.trios) roster->StatsGroups = {{trio, 1}};
    Globals::TestMode = c.testMode;
    Globals_BM::ReplayingLocation = c.replaying;
    Globals_BM::PlayingSublocation = c.sublocation;
    StartWave(c.counted, c.lastWave ? 3 : 2, 3);
    const std::vector<Character_BM*> line = Active();
    ASSERT_EQ(static_cast<int>(line.size()), c.expected);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool last = i + 1 == line.size();
        // The boss may stand only in the last place, and only when the case expects one. In every
        // other place a boss is an error.
        EXPECT_EQ(IsBoss(line[i]), c.boss && last) << "unit " << i;
        EXPECT_EQ(line[i]->ActualDefinition(), IsBoss(line[i]) ? boss : enemy);
        EXPECT_TRUE(line[i]->IsAlive());
        EXPECT_EQ(line[i]->ActualState(), CHARACTER_STATE_BM::Moving) << "the AI sent it walking";
        EXPECT_FLOAT_EQ(line[i]->Target->ActualHealth(), line[i]->Target->FullHealth());
        EXPECT_GT(line[i]->Target->FullHealth(), 0.0f);
    }
}

// The expected size is the counted units times the group size, plus one for a boss. Two trios give
// 6. Test mode lowers the count of 5 to one but keeps the group, giving 1 or 3. The last wave of a
// first play with two counted gives 3, while a replay or a sublocation gives 2.
INSTANTIATE_TEST_SUITE_P(
    Waves, EnemyWaveCompositionTest,
    ::testing::Values(CompositionCase{"ThreeSingles", 3, false, false, false, false, false, 3, false},
                      CompositionCase{"TwoTrios", 2, true, false, false, false, false, 6, false},
                      CompositionCase{"TestModeCountsOne", 5, false, true, false, false, false, 1, false},
                      CompositionCase{"TestModeKeepsTheGroup", 5, true, true, false, false, false, 3, false},
                      CompositionCase{"NoneCounted", 0, false, false, false, false, false, 0, false},
                      CompositionCase{"LastWaveOfAFirstPlay", 2, false, false, false, false, true, 3, true},
                      CompositionCase{"BossEvenWithNoneCounted", 0, false, false, false, false, true, 1, true},
                      CompositionCase{"LastWaveOfAReplay", 2, false, false, true, false, true, 2, false},
                      CompositionCase{"LastWaveOfASublocation", 2, false, false, false, true, true, 2, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EnemyWavesTest, TheLineStandsBeyondTheEdgeInGroupsOfTwoToFourThenThreeToSix) {
    // The formation step is the middle of the allowed gap range. It is subtracted from the
    // measured distances below, so that only the gap added by the placement is left.
    const float step = (a->enemies->GapBetweenEnemiesMin + a->enemies->GapBetweenEnemiesMax) * 0.5f;
    // The gaps and group sizes are random, so the rules are checked on six different lines, each
    // of which can be repeated from its seed.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // Sends the previous line back to the pool. The return takes a tenth of a second and seven
        // frames last about 0.117 s, so the next wave starts from an empty set.
        manager->ReturnToPoolWithDelay(nullptr, true);
        Frames(7);
        // Seeded after those frames, so that nothing drawn while they ran can shift the numbers
        // the new line is made from.
        engine::Random::Global().Seed(seed);
        StartWave(24);
        const std::vector<Character_BM*> line = Active();
        ASSERT_EQ(line.size(), 24u);
        // Unit 0 has no gap before it, so it is counted here as the first member of the first
        // group.
        std::vector<int> groups{1};
        for (std::size_t i = 0; i < line.size(); ++i) {
            EXPECT_NEAR(line[i]->PositionOffset().x, static_cast<float>(i) * step, 1e-4f) << "formation step";
            if (i == 0) {
                EXPECT_NEAR(line[i]->transform().position().x, a->enemies->SpawnPositionOffsetX, 1e-4f);
                continue;
            }
            // What the placement added, without the formation step.
            const float gap = line[i]->transform().position().x - line[i - 1]->transform().position().x - step;
            // A gap within the range between enemies adds the unit to the current group, and a
            // wider one must lie in the group range and starts a new group. The small margins take
            // up rounding from subtracting positions.
            if (gap <= a->enemies->GapBetweenEnemiesMax + 1e-4f) {
                EXPECT_GE(gap, a->enemies->GapBetweenEnemiesMin - 1e-4f);
                ++groups.back();
            } else {
                EXPECT_GE(gap, a->enemies->GroupGapMin - 1e-4f);
                EXPECT_LE(gap, a->enemies->GroupGapMax + 1e-4f);
                groups.push_back(1);
            }
        }
        // Groups of at most 4 and then 6 cannot hold 24 units in four groups, since 4 + 6 + 6 + 6
        // is 22. Asking for three makes sure that the loop below has a middle group to check.
        ASSERT_GE(groups.size(), 3u);
        EXPECT_GE(groups.front(), 2);
        EXPECT_LE(groups.front(), 4);
        for (std::size_t g = 1; g + 1 < groups.size(); ++g) {  // the last group may be cut short
            EXPECT_GE(groups[g], 3) << "group " << g;
            EXPECT_LE(groups[g], 6) << "group " << g;
        }
    }
}

// Describes how each unit of a wave leaves, in line order. The last entry decides which exit
// empties the set, and so which report must come first.
struct EndCase {
    const char* what;
    std::vector<bool> walksOff;  // per unit: walks off the screen, else dies
    const char* first;           // the report the level hears first
};

class EnemyWaveEndTest : public EnemyWavesTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EnemyWaveEndTest, TheExitThatEmptiesTheSetIsReportedFirst) {
    const EndCase& c = GetParam();
    std::vector<std::string> reports;
    GameResponseList died, walked;
    // Local lists of their own are used instead of the fixture's counters, because the order of
    // the two reports matters and counters do not keep it.
    died.AddListener([&] { reports.push_back("died"); });
    walked.AddListener([&] { reports.push_back("walked"); });
    a->allEnemiesDied->RegisterListener(&died);
    a->allEnemiesFinishedMoving->RegisterListener(&walked);
    StartWave(static_cast<int>(c.walksOff.size()));
    const std::vector<Character_BM*> line = Active();
    // The loop below indexes walksOff by unit, so the line must have exactly as many units as the
    // case describes.
    ASSERT_EQ(line.size(), c.walksOff.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // No frame passes between the units, so they leave strictly in line order. The damage of a
        // million is meant to exceed any health, so one hit kills.
        if (c.walksOff[i])
            line[i]->FinishedMoving();
        else
            line[i]->Target->HitTarget(1e6f, nullptr);  // its hit box reports the death to the unit
    }
    Frames(120);  // every death knock-back ends
    EXPECT_TRUE(Active().empty());
    ASSERT_FALSE(reports.empty());
    // Only the first report is fixed. With two deaths followed by a walk, the walk empties the set
    // and "walked" must come before any report of a death.
    EXPECT_EQ(reports.front(), c.first);
    // A unit whose walk ended never reports a death, and the other way round.
    const auto walkers = std::count(c.walksOff.begin(), c.walksOff.end(), true);
    // "walked" is heard once when the last unit walks off, and not at all when the last one dies,
    // even though two units walked off before it.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "walked"), walkers == 3 || c.walksOff.back() ? 1 : 0);
    // An upper limit, not an exact count: there can be at most one report for each unit that died,
    // so three walkers allow none.
    EXPECT_LE(std::count(reports.begin(), reports.end(), "died"), 3 - walkers);
    // The channels hold the addresses of these local lists, so they are taken off before the lists
    // go out of scope.
    a->allEnemiesDied->UnregisterListener(&died);
    a->allEnemiesFinishedMoving->UnregisterListener(&walked);
    for (Character_BM* u : line) EXPECT_EQ(u->ActualState(), CHARACTER_STATE_BM::Inactive) << "back in its pool";
}

INSTANTIATE_TEST_SUITE_P(Waves, EnemyWaveEndTest,
                         ::testing::Values(EndCase{"AllWalkOff", {true, true, true}, "walked"},
                                           EndCase{"AllDie", {false, false, false}, "died"},
                                           EndCase{"LastOneWalksOff", {false, false, true}, "walked"},
                                           EndCase{"LastOneDies", {true, true, false}, "died"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EnemyWavesTest, EnteringTheMenuMidWaveParksEveryUnitAndReturnsItATenthOfASecondLater) {
    // The last wave of a first play, so the three counted enemies are followed by the boss and
    // both pools have a unit to take back.
    StartWave(3, 3, 3);
    const std::vector<Character_BM*> line = Active();
    ASSERT_EQ(line.size(), 4u);
    ASSERT_TRUE(IsBoss(line.back()));
    // The way out of a wave is the pause menu: in-game time stands, real time runs on.
    a->inGameTime->SetTimeCoef(0.0f);
    // In-game time was stopped just above, so the units can only come back if their return is
    // counted in real time.
    Globals::ActualGameState = GAME_STATE::MAIN_MENU;
    manager->MainMenuInit(GAME_STATE::MAIN_MENU);
    for (Character_BM* u : line) {
        // Each unit keeps its own formation offset while parked: the first stands at -1000 and the
        // others at their offsets from it.
        EXPECT_NEAR(u->transform().position().x, -1000.0f + u->PositionOffset().x, 1e-3f);
        EXPECT_NEAR(u->transform().position().y, u->PositionOffset().y, 1e-3f);
    }
    auto available = [](CharactersPool_BM* pool) {
        return std::count_if(pool->Pool.begin(), pool->Pool.end(), [](const auto& e) { return e->Available; });
    };
    // Counted after the units are parked but before any frame runs, so the later differences come
    // only from their return.
    const long enemiesAvailable = available(manager->EnemiesPool);
    const long bossesAvailable = available(manager->BossesPool);
    Frames(5);  // 0.083 s
    for (Character_BM* u : line) EXPECT_NE(u->ActualState(), CHARACTER_STATE_BM::Inactive) << "still parked";
    EXPECT_EQ(available(manager->EnemiesPool), enemiesAvailable);
    EXPECT_EQ(available(manager->BossesPool), bossesAvailable);
    // Seven frames in all, about 0.117 s, which is just past the tenth of a second that five
    // frames did not reach.
    Frames(2);
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(available(manager->EnemiesPool), enemiesAvailable + 3);
    EXPECT_EQ(available(manager->BossesPool), bossesAvailable + 1) << "the boss went back to the bosses' pool";
    for (Character_BM* u : line) EXPECT_EQ(u->ActualState(), CHARACTER_STATE_BM::Inactive);
    // Leaving through the menu must not look like a wave that was beaten, so the report that all
    // enemies died stays silent.
    EXPECT_EQ(*diedCount, 0);
}

struct CatchCase {
    const char* what;
    bool plasticsOnly;
    // A direct hit is passed to the manager as the unit itself, and -1 is passed as null, so the
    // manager has to look around the catcher's position.
    int hit;         // the unit hit directly, or -1
    float catcherX;  // relative to unit 0
    int caught;      // -1: none
    int reward;      // quantity of the first drop's item
};

class EnemyCatchTest : public EnemyWavesTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(EnemyCatchTest, TheRopePrefersAPlasticMonsterWithinReachAndNeverABoss) {
    const CatchCase& c = GetParam();
    // Units 0 (enemy) and 1 (plastic) stand 0.74 apart, the boss (2) on unit 0's spot.
    StartWave(2, 3, 3);
    // Two counted enemies and the boss of the last wave. The plastic probability is zero, so unit
    // 1 starts as an ordinary enemy and is changed below.
    std::vector<Character_BM*> line = Active();
    ASSERT_EQ(line.size(), 3u);
    line[1]->RefreshDefinition(plastic, nullptr, true, true);
    line[0]->MoveTo(10.0f, 0.0f, 0.0f, true, true, false);
    line[1]->MoveTo(10.74f, 0.0f, 0.0f, true, true, false);
    // The boss stands as close to the catcher as unit 0 does, so a search that failed to leave
    // bosses out could pick it.
    line[2]->MoveTo(10.0f, 0.0f, 0.0f, true, true, false);
    // Starts with a quantity of 99 so that an untouched reward would be noticed. When nothing is
    // caught, or only an ordinary enemy, the quantity must be set back to 0.
    ProcessedIndexedItem reward(nullptr, 99);
    Character_BM* caught = manager->FindCatchableEnemy(c.hit < 0 ? nullptr : line[static_cast<std::size_t>(c.hit)],
                                                       {10.0f + c.catcherX, 0, 0}, c.plasticsOnly, reward);
    if (c.caught < 0) {
        EXPECT_EQ(caught, nullptr);
        EXPECT_EQ(Active().size(), 3u);
    } else {
        ASSERT_EQ(caught, line[static_cast<std::size_t>(c.caught)]);
        // A caught unit is already dying and out of the active set when the call returns; no frame
        // has to run first.
        EXPECT_EQ(caught->ActualState(), CHARACTER_STATE_BM::Die);
        const std::vector<Character_BM*> left = Active();
        EXPECT_EQ(std::count(left.begin(), left.end(), caught), 0);
    }
    // A plastic monster with one drop entry pays the multiplier of 3 times 1, which is 3. Its item
    // is that of the first entry, and without a payment the item must be null.
    EXPECT_EQ(reward.Quantity, c.reward);
    EXPECT_EQ(reward.IndexedItem, c.reward ? plastic->DroppedObjects.DroppedItems.front().IndexedItem : nullptr);
}

// The two catcher positions bracket the reach. At 0 the plastic monster is 0.74 away and is
// caught; at -0.01 it is 0.75 away and is not. A catcher at -50 is far from everyone, so only the
// unit hit directly can matter there.
INSTANTIATE_TEST_SUITE_P(
    Catching, EnemyCatchTest,
    ::testing::Values(CatchCase{"PlasticWithinReachBeatsTheNearerEnemy", false, -1, 0.0f, 1, 3},
                      CatchCase{"PlasticJustOutOfReach", true, -1, -0.01f, -1, 0},
                      CatchCase{"EnemyWhenThePlasticIsOutOfReach", false, -1, -0.01f, 0, 0},
                      CatchCase{"PlasticHitDirectlyWhereverItStands", true, 1, -50.0f, 1, 3},
                      CatchCase{"EnemyHitDirectlyWithPlasticsOnlyLooksAround", true, 0, 0.0f, 1, 3},
                      CatchCase{"BossHitDirectlyIsNeverCaught", false, 2, -50.0f, -1, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EnemyWavesTest, ACaughtPlasticMonsterPaysTheMultiplierTimesItsDropEntriesAndMayEndTheWave) {
    // A second entry with a quantity of 40 shows that the reward counts the entries and not their
    // quantities: 3 times 2 entries is 6.
    plastic->DroppedObjects.DroppedItems.push_back(ProcessedIndexedItem(nullptr, 40));
    // Set before spawning, so the single unit of the wave comes out as a plastic monster and can
    // be caught although only plastics are allowed.
    roster->PlasticProbability = 1.0f;
    StartWave(1);
    ASSERT_EQ(Active().size(), 1u);
    Character_BM* unit = Active().front();
    ProcessedIndexedItem reward;
    EXPECT_EQ(manager->FindCatchableEnemy(unit, {0, 0, 0}, true, reward), unit);
    EXPECT_EQ(reward.Quantity, GlobalParameters::CaughtPlasticRewardMultiplier * 2);
    // The literal fixes the multiplier itself. The line above would still hold if the constant
    // changed.
    EXPECT_EQ(reward.Quantity, 6);
    // The report comes during the catch, before any frame runs, while the unit goes back to its
    // pool only after the frames below.
    EXPECT_EQ(*diedCount, 1) << "the catch emptied the wave";
    Frames(7);
    EXPECT_EQ(unit->ActualState(), CHARACTER_STATE_BM::Inactive);
}

TEST_F(EnemyWavesTest, ASpiritLinkedHitIsSharedByEveryOtherActiveEnemy) {
    StartWave(3);
    const std::vector<Character_BM*> line = Active();
    ASSERT_EQ(line.size(), 3u);
    const float full = line[0]->Target->FullHealth();
    line[0]->CharacterStats->SpiritLink = true;
    // Raised on the channel, as a linked unit would do it, so the path through the fixture's
    // listener to the manager is covered as well.
    a->enemiesSpiritLink->Raise(line[0], 2.0f);
    // The unit that raised the link must not be hit again by the sharing. Nothing else damages it
    // here, so it keeps its full health while each of the others loses the whole 2 points, not a
    // divided share.
    EXPECT_FLOAT_EQ(line[0]->Target->ActualHealth(), full);
    EXPECT_FLOAT_EQ(line[1]->Target->ActualHealth(), full - 2.0f);
    EXPECT_FLOAT_EQ(line[2]->Target->ActualHealth(), line[2]->Target->FullHealth() - 2.0f);
}

}  // namespace
