/*
 * Exercises airships from unlocking to destruction, with real vessels under a real manager. The
 * fixture makes inactive level templates and stores progress in memory; the manager copies a
 * template when its level is first needed and moves, shows or hides the copy. Tests drive this
 * through the manager's area, game-start and menu calls, then run frames and read the vessel. The
 * current airship, the area, the party and the operating hero are shared globals, so they have to
 * be set before the calls that read them. The last tests follow the projectiles that leave an
 * airship.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Characters/ContactLayers.h"
#include "Scripts/Characters/Striker.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipFly_BM.h"
#include "Scripts_BM/Airship/AirshipSync_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Net/AirshipNet.h"
#include "Scripts_BM/Effects/SpritesAnimator.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsCollection_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Airship/EncounterAirships.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Rope/RopeDefinition.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/physics/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/RopeScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// Three airship types (3, 1 and 2 levels) whose level templates sit inactive in one scene,
// over an in-memory store, with the airship manager and a record of the destroyed channel.
class AirshipTest : public ::testing::Test {
protected:
    // The order matters: the store is set before progress is loaded from it, the scene is built
    // before the manager is used, and the collection and configuration are in place before the
    // manager is initialized.
    void SetUp() override {
        testsupport::ResetAllStatics();
        GameAssets::Reset();
        a = &GameAssets::Create();
        LoadSaveTools::SetStore(&store);
        engine.scenes().Register(0, "t", [this](engine::Scene& s) { Build(s); });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        Globals::Initialize(nullptr, nullptr, a->basic, a->collections, a->events, a->audio, a->inGameTime, a->uiTime,
                            nullptr);
        Globals_BM::Config_airships_BM = a->airships;
        GlobalParameters::Initialize(*a->basic->Calculations);
        a->basic->AirshipsCollection = &collection;
        // Counts each raise and passes it on to the manager, so a test can check the number of
        // raises and still see the manager react.
        destroyed.AddListener([this] {
            ++destroyedRaises;
            manager->AirshipDestroyed();
        });
        a->airships->ActualAirshipDestroyed->RegisterListener(&destroyed);
        Globals::GameStatsOrCreate().LoadAll();
        manager->Initialize();
    }
    void TearDown() override {
        // The channel holds a pointer to the fixture's listener, so it is removed before the
        // fixture is destroyed.
        a->airships->ActualAirshipDestroyed->UnregisterListener(&destroyed);
        testsupport::ResetAllStatics();
    }

    void Build(engine::Scene& s) {
        scene = &s;
        // One entry per type: type 1 gets three level templates, type 2 one and type 3 two.
        const int levels[] = {3, 1, 2};
        for (int t = 0; t < 3; ++t) {
            auto type = std::make_unique<Airship_BM>();
            type->Index = t + 1;
            for (int l = 1; l <= levels[t]; ++l) {
                engine::GameObject* object = s.CreateObject("airship" + std::to_string(t + 1) + "_" + std::to_string(l));
                auto* vessel = object->AddComponent<AirshipVessel>();
                // Levels count from 1 while the template list counts from 0, so level 1 is
                // AirshipTemplates[0].
                vessel->Index = l;
                vessel->AirshipFly = object->AddComponent<AirshipFly_BM>();
                vessel->AirshipSync = object->AddComponent<AirshipSync_BM>();
                vessel->Target = object->AddComponent<Target_BM>();
                // The templates stay inactive and outside the manager's root, so what appears
                // under the root is a copy.
                object->SetActive(false);
                type->AirshipTemplates.push_back(vessel);
            }
            // The raw pointer is taken before the move on the next line, which leaves `type`
            // empty. `types` owns the objects and the collection only refers to them.
            collection.Collection.push_back(type.get());
            types.push_back(std::move(type));
        }
        engine::GameObject* root = s.CreateObject("airships");
        manager = root->AddComponent<AirshipsManager_BM>();
        manager->Root = &root->transform();
    }

    // Takes the index as the game counts it, from 1: Type(3) is types[2].
    Airship_BM* Type(int index) { return types[static_cast<std::size_t>(index - 1)].get(); }
    static GameStats& Stats() { return *Globals::GameStats; }
    Area_BM* AreaWith(int airshipIndex) {
        // Areas are held through unique_ptr, so an area pointer given out earlier stays valid when
        // the vector grows. An index of 0 makes an area without an airship.
        areas.push_back(std::make_unique<Area_BM>());
        areas.back()->Airship = airshipIndex > 0 ? Type(airshipIndex) : nullptr;
        return areas.back().get();
    }
    // Each level object is created under the manager's root, so this counts how many copies have
    // been made.
    int ObjectsUnderRoot() const { return static_cast<int>(manager->Root->childCount()); }

    engine::MemoryPreferences store;
    engine::Engine engine;
    GameAssets* a = nullptr;
    engine::Scene* scene = nullptr;
    AirshipsCollection_BM collection;
    std::vector<std::unique_ptr<Airship_BM>> types;
    std::vector<std::unique_ptr<Area_BM>> areas;
    AirshipsManager_BM* manager = nullptr;
    ResponseList<> destroyed;
    int destroyedRaises = 0;
};

TEST_F(AirshipTest, UnlockingAndLevelChoiceAreStoredAndSurviveAReload) {
    Airship_BM* three = Type(1);  // three levels
    EXPECT_FALSE(three->Unlocked());
    EXPECT_FALSE(AirshipsManager_BM::AirshipsUnlocked());

    // A locked type unlocks its first level and selects it.
    three->UnlockNextLevel();
    EXPECT_EQ(three->Level(), 1);
    EXPECT_EQ(three->SelectedLevel(), 1);
    EXPECT_TRUE(AirshipsManager_BM::AirshipsUnlocked());
    // Further levels do not move the selection; the last template is the ceiling.
    for (int i = 0; i < 4; ++i) three->UnlockNextLevel();
    // Five unlocks were asked for in all, and the level stops at 3, the number of templates.
    EXPECT_EQ(three->Level(), 3);
    EXPECT_EQ(three->SelectedLevel(), 1);

    struct Case {
        int asked, selectedAfter;
    };
    // With three levels unlocked, 0, 4 and -1 are out of range and leave the selection at 1. The
    // accepted choices come last, 3 and then 2, and 2 is what the reload below has to find.
    for (const Case c : {Case{0, 1}, Case{4, 1}, Case{-1, 1}, Case{3, 3}, Case{2, 2}}) {
        three->SelectLevel(c.asked);
        EXPECT_EQ(three->SelectedLevel(), c.selectedAfter) << "asked " << c.asked;
    }

    // Unlocking by index: once at level 1, and never again over a higher level.
    const int flushes = store.FlushCount();
    AirshipsManager_BM::UnlockAirship(3);
    // The level and the selection are written together: one unlock costs one flush of the store.
    EXPECT_EQ(store.FlushCount(), flushes + 1);
    EXPECT_EQ(Type(3)->Level(), 1);
    EXPECT_EQ(Type(3)->SelectedLevel(), 1);
    Type(3)->UnlockNextLevel();
    // The type is at level 2 by now, so an unlock that simply wrote level 1 would lower it.
    AirshipsManager_BM::UnlockAirship(3);
    EXPECT_EQ(Type(3)->Level(), 2);
    three->SetRecycling(true);

    // A second record reads the same store, so only what was really saved can appear in it. Type 2
    // was not touched and keeps its zeros.
    GameStats reloaded;
    reloaded.LoadAll();
    EXPECT_EQ(reloaded.AirshipsLevels, (std::vector<int>{3, 0, 2}));
    EXPECT_EQ(reloaded.AirshipsLevelSelected, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(reloaded.AirshipsRecyclingEnabled.at(0), 1);
}

TEST_F(AirshipTest, TheAreaDecidesTheAirshipAndEachLevelObjectIsMadeOnce) {
    // The first type waits for its encounter; a later one is unlocked by its area.
    manager->ActivateAirshipByArea(AreaWith(1));
    // The type is still locked, and its area alone does not unlock it, so no airship is current.
    EXPECT_EQ(Globals_BM::actualAirship, nullptr);
    manager->ActivateAirshipByArea(AreaWith(3));
    ASSERT_EQ(Globals_BM::actualAirship, Type(3));
    EXPECT_EQ(Type(3)->Level(), 1);
    AirshipVessel* first = Type(3)->ActualInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->airship, Type(3));
    EXPECT_EQ(ObjectsUnderRoot(), 1);

    // A second level flies: its own object; going back reuses the first one.
    Type(3)->UnlockNextLevel();
    Type(3)->SelectLevel(2);
    // Asking for the instance is what follows the newly selected level and creates its object.
    EXPECT_EQ(manager->GetAirshipInstance(3)->ActualInstance()->Index, 2);
    Type(3)->SelectLevel(1);
    EXPECT_EQ(manager->GetAirshipInstance(3)->ActualInstance(), first);
    // Levels 1 and 2 have each been asked for, level 1 twice, and there are still just two
    // objects.
    EXPECT_EQ(ObjectsUnderRoot(), 2);

    // Another area hides the old airship at once and brings its own.
    manager->ActivateAirshipByArea(AreaWith(3));  // the same area keeps it
    EXPECT_EQ(Globals_BM::actualAirship, Type(3));
    Type(3)->Show(0.0f, 0.0f, false, nullptr);
    EXPECT_TRUE(first->gameObject().activeSelf());
    // Once it is unlocked by other means, the first type is brought by its area like any other.
    AirshipsManager_BM::UnlockAirship(1);
    manager->ActivateAirshipByArea(AreaWith(1));
    EXPECT_EQ(Globals_BM::actualAirship, Type(1));
    EXPECT_FALSE(first->gameObject().activeSelf());
    manager->ActivateAirshipByArea(AreaWith(0));
    EXPECT_EQ(Globals_BM::actualAirship, nullptr);
    // Only three types exist, so an index past the end gives null.
    EXPECT_EQ(manager->GetAirshipInstance(9), nullptr);
}

TEST_F(AirshipTest, AFlightEndsExactlyOnItsPointAndSpeedZeroPlacesAtOnce) {
    AirshipsManager_BM::UnlockAirship(2);
    Airship_BM* type = manager->GetAirshipInstance(2);
    AirshipVessel* v = type->ActualInstance();
    v->Show();
    int calls = 0;
    // With speed zero the vessel stands at x = 7 on the air elevation before any frame has run.
    // The callback belongs to flights and is not called, even after further frames.
    v->MoveTo(7.0f, 0.0f, false, [&] { ++calls; });
    EXPECT_EQ(v->transform().position(), (engine::Vec3{7.0f, a->airships->ElevationAir, 0.0f}));
    engine.RunFrames(3);
    EXPECT_EQ(calls, 0);

    // Back to x = 0 on the same height, so the next flight covers exactly 4 along x.
    v->transform().SetPosition({0, a->airships->ElevationAir, 0});
    v->MoveTo(4.0f, 2.0f, false, [&] { ++calls; });
    const float dt = a->inGameTime->DeltaTime() > 0 ? a->inGameTime->DeltaTime() : 1.0f / 60.0f;
    // Four units at 2 a second take 2 s, which is about 120 frames at one sixtieth of a second.
    const int framesToArrive = static_cast<int>(2.0f / dt);  // at 2 s it has not passed yet
    // One frame short of the expected arrival: the vessel has to be still on its way and the
    // callback silent.
    engine.RunFrames(framesToArrive - 1);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(v->transform().position().x, 4.0f);
    // The few extra frames allow for rounding in the sum of the frame times.
    engine.RunFrames(3);
    EXPECT_EQ(calls, 1);
    // Compared exactly, without a tolerance: the flight has to end on the point itself and not one
    // step past it.
    EXPECT_EQ(v->transform().position().x, 4.0f);
    // More frames after the arrival show that the callback is not repeated.
    engine.RunFrames(10);
    EXPECT_EQ(calls, 1);

    // A flight at a speed stops the following, and following stops the flight.
    v->StartSyncing();
    EXPECT_TRUE(v->AirshipSync->Syncing());
    // Flight and following both write the vessel's position, so only one may be active at a time.
    v->MoveTo(10.0f, 1.0f, false, nullptr);
    EXPECT_FALSE(v->AirshipSync->Syncing());
    v->StartSyncing();
    EXPECT_FALSE(v->AirshipFly->Flying());
}

TEST_F(AirshipTest, InALevelItFollowsThePartyClosingPartOfTheGapEachFrame) {
    AirshipsManager_BM::UnlockAirship(2);
    // The start calls receive only a game state, so the area has to be in the shared globals
    // before them.
    Globals_BM::ActualArea = AreaWith(2);
    manager->NewGameInit(GAME_STATE::GAME_ON);
    manager->NewGameStart(GAME_STATE::GAME_ON);
    AirshipVessel* v = Type(2)->ActualInstance();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->gameObject().activeInHierarchy());
    // The starting place is counted from the left edge of the screen, so it moves with the view
    // instead of being a fixed point.
    EXPECT_FLOAT_EQ(v->transform().position().x, Globals_BM::ScreenEdgeLeftX() + a->airships->StartGameOffsetX);
    EXPECT_TRUE(v->Target->Active());
    EXPECT_TRUE(Globals_BM::IsAirshipAvailableAndAlive());

    // With no front player, the party's centre is what the airship follows. The goal is 5 plus the
    // configured offset.
    Globals_BM::FrontMostPlayer = nullptr;
    Globals_BM::PlayersCenter = 5.0f;
    const float goal = 5.0f + a->airships->AirshipPosOffsetX;
    const float y = v->transform().position().y;
    float gap = goal - v->transform().position().x;
    // Stepped one frame at a time to compare neighbouring frames: the gap has to shrink on each
    // and stay above zero.
    for (int i = 0; i < 30; ++i) {
        engine.Step();
        const float now = goal - v->transform().position().x;
        EXPECT_GT(now, 0.0f);  // never overshoots
        EXPECT_LT(now, gap);
        gap = now;
    }
    // Following works along x only; the height is compared exactly.
    EXPECT_EQ(v->transform().position().y, y);
    // Closing a part of the gap each time slows down near the goal, so about 20 s are allowed and
    // a distance of 0.01 is accepted.
    engine.RunFrames(1200);
    EXPECT_NEAR(v->transform().position().x, goal, 0.01f);
}

TEST_F(AirshipTest, ADestroyedAirshipIsHiddenOnceAndHealedAtTheNextMenu) {
    AirshipsManager_BM::UnlockAirship(2);
    Globals_BM::ActualArea = AreaWith(2);
    manager->NewGameInit(GAME_STATE::GAME_ON);
    manager->NewGameStart(GAME_STATE::GAME_ON);
    AirshipVessel* v = Type(2)->ActualInstance();
    ASSERT_NE(v, nullptr);
    // The index is changed for a moment to show that total health depends on it, 63 at index 10,
    // and is set back before the fight so that the damage is measured against level 1.
    v->Index = 10;
    EXPECT_FLOAT_EQ(v->TotalHealthPoints(), 63.0f);
    v->Index = 1;
    const float full = v->TotalHealthPoints();
    EXPECT_FLOAT_EQ(v->Target->ActualHealth(), full);

    // Leaves one point of health, the edge just before destruction. The next hit of 5 takes more
    // than what is left.
    v->Target->HitTarget(full - 1.0f, nullptr);
    engine.Step();
    EXPECT_EQ(destroyedRaises, 0);
    v->Target->HitTarget(5.0f, nullptr);
    engine.Step();
    EXPECT_EQ(destroyedRaises, 1);
    EXPECT_FALSE(Globals_BM::IsAirshipAvailableAndAlive());
    EXPECT_TRUE(v->gameObject().activeSelf());  // the destruction plays first
    // Half a second is enough for the destruction to play and for the object to be hidden; the
    // raise must not repeat meanwhile.
    engine.RunFrames(30);
    EXPECT_FALSE(v->gameObject().activeSelf());
    EXPECT_EQ(destroyedRaises, 1);
    // The destroyed airship stays the current one, and that is how the menu finds it again to heal
    // it.
    EXPECT_EQ(Globals_BM::actualAirship, Type(2));

    manager->MainMenuInit(GAME_STATE::MAIN_MENU);
    EXPECT_TRUE(v->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(v->Target->ActualHealth(), full);
    // In the menu it is visible and at full health, but its target stays inactive, unlike in a
    // level.
    EXPECT_FALSE(v->Target->Active());
    EXPECT_FLOAT_EQ(v->transform().position().x, a->airships->AirshipMainMenuXInit);
    // About 10 s for the flight in from the starting point to the resting place of the menu.
    engine.RunFrames(600);
    EXPECT_FLOAT_EQ(v->transform().position().x, a->airships->AirshipMainMenuX);
}

TEST_F(AirshipTest, TheEncountersUnlockTheFirstAirshipAndUpgradeTheCurrentOne) {
    EncounterAirships airships;
    airships.UnlockAirship(1);
    EXPECT_EQ(Type(1)->Level(), 1);
    EXPECT_EQ(Type(1)->SelectedLevel(), 1);
    airships.UnlockNextLevel(Type(1));
    // Unlocking a level does not move the selection, so the encounter has to select the newly
    // reached level itself.
    airships.SelectLevel(Type(1), airships.Level(Type(1)));
    EXPECT_EQ(Type(1)->SelectedLevel(), 2);
    airships.UnlockNextLevel(nullptr);  // no current airship: nothing to upgrade
    EXPECT_EQ(airships.calls.size(), 4u);

    manager->EncounterAirshipShow(1);
    ASSERT_EQ(Globals_BM::actualAirship, Type(1));
    AirshipVessel* v = Type(1)->ActualInstance();
    // The instance shown is the one for the selected level 2, not the first template.
    EXPECT_EQ(v->Index, 2);
    EXPECT_TRUE(v->AirshipSync->Syncing());
    // An encounter brings it in from 2 units outside the left edge of the screen, already
    // following.
    EXPECT_FLOAT_EQ(v->transform().position().x, Globals_BM::ScreenEdgeLeftX() - 2.0f);
}

// The operator is the configured hero, chosen in the store, unlocked, in the party and alive,
// of an airship that lives and carries a tool; any one condition missing leaves nobody.
TEST_F(AirshipTest, TheOperatorIsTheChosenHeroOnlyWhileEveryConditionHolds) {
    CharacterDefinition_BM pilotDef, otherDef;
    pilotDef.Index = 2;
    otherDef.Index = 1;
    Config_players_BM players;
    players.HeroOperatingAirshipDef = &pilotDef;
    // The global points at a local object, so it is valid only until this test ends; TearDown
    // resets the statics afterwards.
    Globals_BM::Config_players_BM = &players;
    CharactersRuntimeSet_BM party;
    manager->ActivePlayers = &party;
    // A unit with just what the check reads: a definition to recognise the hero by and a target
    // with 10 of 10 health, so it counts as alive.
    auto hero = [this](CharacterDefinition_BM* def) {
        engine::GameObject* object = scene->CreateObject("hero");
        auto* unit = object->AddComponent<Character_BM>();
        unit->Target = object->AddComponent<Target_BM>();
        unit->Target->RefreshBasicStats(10, 10);
        unit->actualDefinition = def;
        return unit;
    };
    Character_BM* pilot = hero(&pilotDef);
    Character_BM* other = hero(&otherDef);
    Stats().PlayersLevels.assign(2, 1);
    AirshipsManager_BM::UnlockAirship(2);
    static const RopeDefinition rope;
    // Set on the template before the first instance is made. The static rope outlives the copies
    // that point to it.
    Type(2)->AirshipTemplates[0]->RopeDefinition = &rope;
    Globals_BM::ActualArea = AreaWith(2);

    struct Case {
        const char* what;
        int chosen, pilotLevel;
        bool inParty, pilotAlive, rope, airshipAlive;
        bool operates;
    };
    // The first row meets every condition, and each later row breaks just one of them, so a
    // failure names the condition that was not looked at.
    const Case cases[] = {
        {"every condition", 2, 1, true, true, true, true, true},
        {"nobody chosen", 0, 1, true, true, true, true, false},
        {"another hero chosen", 1, 1, true, true, true, true, false},
        {"the hero is locked", 2, 0, true, true, true, true, false},
        {"the hero is not in the party", 2, 1, false, true, true, true, false},
        {"the hero has fallen", 2, 1, true, false, true, true, false},
        {"the airship has no tool", 2, 1, true, true, false, true, false},
        {"the airship is destroyed", 2, 1, true, true, true, false, false},
    };
    // All rows share one scene and one saved record, so each pass sets every condition anew
    // instead of relying on the row before.
    for (const Case& c : cases) {
        Stats().AirshipOperatedByHero = c.chosen;
        // Hero 2 is entry 1, since the list of levels counts from 0.
        Stats().PlayersLevels[1] = c.pilotLevel;
        party.Collection.clear();
        // The other hero is in the party in every row, so an empty result cannot be explained by
        // an empty party.
        party.Collection.push_back(other);
        if (c.inParty) party.Collection.push_back(pilot);
        pilot->Target->RefreshBasicStats(10, c.pilotAlive ? 10.0f : 0.0f);
        manager->NewGameInit(GAME_STATE::GAME_ON);
        AirshipVessel* v = Type(2)->ActualInstance();
        ASSERT_NE(v, nullptr);
        // The tool and the health are changed on the flying instance after the level has been
        // prepared. The operator therefore has to be worked out again below before it is read.
        v->RopeDefinition = c.rope ? &rope : nullptr;
        if (!c.airshipAlive) v->Target->RefreshBasicStats(v->TotalHealthPoints(), 0);
        AirshipsManager_BM::RefreshAirshipOperatorStatus();
        EXPECT_EQ(Globals_BM::heroOperatingAirship, c.operates ? pilot : nullptr) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(AirshipTest, AnAimedShotLeavesTheAbilityOriginFiredByNobodyOnTheHeroesWeaponSide) {
    ProjectileControllersPool* pool = AirshipProjectilePool(*scene, "AirshipShot", nullptr);
    ASSERT_NE(pool, nullptr) << "the airship's shot is a projectile of the game";
    pool->Initialize(&scene->CreateObject("shots")->transform());
    // The pool goes onto the template, because the instance is copied from it when the area is
    // activated.
    Type(2)->AirshipTemplates[0]->ProjectilePool = pool;
    AirshipsManager_BM::UnlockAirship(2);
    manager->ActivateAirshipByArea(AreaWith(2));
    AirshipVessel* vessel = Type(2)->ActualInstance();
    ASSERT_NE(vessel, nullptr);
    vessel->Show();
    vessel->Target->RefreshBasicStats(10, 10);
    vessel->transform().SetPosition({1.0f, 4.0f, 0.0f});
    // Collects what the pool has given out and not taken back; no frame runs in this test, so a
    // fired shot is still out.
    auto handedOut = [pool] {
        std::vector<ProjectileController*> out;
        for (const auto& entry : pool->Pool)
            if (!entry->Available) out.push_back(entry->ObjectInPool);
        return out;
    };

    // Takes the aimed point only. The start comes from the vessel, which was moved to (1, 4) so
    // that its origin differs from the aim in both x and y.
    manager->AimingFinished({6.0f, 0.5f, 0.0f});
    const std::vector<ProjectileController*> shots = handedOut();
    ASSERT_EQ(shots.size(), 1u);
    const engine::Shape* box = shots[0]->Striker->StrikerCollider2D;
    ASSERT_NE(box, nullptr);
    // There is no firing unit to take a side from, so the layer shows which side the shot was
    // given: it meets enemy bodies and passes heroes.
    EXPECT_EQ(box->layer, ContactLayers::HeroWeapon);
    EXPECT_TRUE(box->layerMask & ContactLayers::Bit(ContactLayers::EnemyBody)) << "it meets the enemies' hit boxes";
    EXPECT_FALSE(box->layerMask & ContactLayers::Bit(ContactLayers::HeroBody));
    EXPECT_EQ(shots[0]->StartPos(), vessel->AbilityOrigin());
    EXPECT_EQ(shots[0]->TargetPos(), (engine::Vec3{6.0f, 0.5f, 0.0f}));

    // A destroyed airship fires nothing more.
    vessel->Target->RefreshBasicStats(10, 0);
    manager->AimingFinished({6.0f, 0.5f, 0.0f});
    // The count stays at one: the first shot is still out and the second call added none.
    EXPECT_EQ(handedOut().size(), 1u);
}

}  // namespace

namespace {

TEST_F(AirshipTest, TheExplosiveFallsFromTheAbilityOriginOnlyWhenAnAirshipDropsIt) {
    ProjectileControllersPool* bombs = AirshipProjectilePool(*scene, "AirshipBomb", nullptr);
    ASSERT_NE(bombs, nullptr);
    bombs->Initialize(&scene->CreateObject("bombs")->transform());
    auto* drop = scene->CreateObject("drop")->AddComponent<AIRSHIP_drop_explosive>();
    drop->ExplosivesPool01 = bombs;
    // The template itself serves as the dropping airship, since the ability needs only a vessel
    // with a position and not a flying instance.
    AirshipVessel* vessel = Type(1)->AirshipTemplates[0];
    vessel->transform().SetPosition({2.0f, 4.0f, 0.0f});
    auto out = [bombs] {
        std::vector<ProjectileController*> found;
        for (const auto& entry : bombs->Pool)
            if (!entry->Available) found.push_back(entry->ObjectInPool);
        return found;
    };
    // Without a vessel there is no origin to drop from, and the call has to return without taking
    // a bomb from the pool.
    drop->FireAbility(nullptr, nullptr, 1);
    EXPECT_TRUE(out().empty()) << "no airship, no bomb";
    // The line of fall is the same at both levels. The first bomb is still out when the second is
    // dropped, so the last entry found is the new one.
    for (int level : {1, 5}) {
        drop->FireAbility(nullptr, vessel, level);
        ASSERT_FALSE(out().empty());
        const ProjectileController* bomb = out().back();
        const engine::Vec3 origin = vessel->AbilityOrigin();
        EXPECT_EQ(bomb->StartPos(), origin) << "level " << level;
        // The target is 1 ahead at the same height, so it gives a direction and not the place
        // where the bomb lands.
        EXPECT_EQ(bomb->TargetPos(), (engine::Vec3{origin.x + 1.0f, origin.y, origin.z})) << "level " << level;
        EXPECT_EQ(bomb->Striker->StrikerCollider2D->layer, ContactLayers::HeroWeapon) << "fired by no unit";
    }
    EXPECT_EQ(out().size(), 2u);
}

}  // namespace

namespace {

TEST_F(AirshipTest, TheNetsFramesPlayForTheNetProjectilesFlightAndHideAtItsEnd) {
    ProjectileControllersPool* pool = AirshipProjectilePool(*scene, "AirshipShot", nullptr);
    ASSERT_NE(pool, nullptr);
    pool->Initialize(&scene->CreateObject("shots")->transform());
    bool made = false;
    ProjectileController* shot = pool->GetInstance(made)->ObjectInPool;
    // The net's timing is read from a projectile that is really in flight, so the shot is fired
    // first. Its line is level and 6 long, which makes the distance easy to divide.
    shot->Fire(nullptr, {0.0f, 3.0f, 0.0f}, {6.0f, 3.0f, 0.0f}, 0, 0, 1, pool, nullptr);
    ASSERT_NE(shot->MotionScript, nullptr);
    engine::GameObject* object = scene->CreateObject("net");
    auto* animator = object->AddComponent<NetAnimator>();
    animator->NetProjectile = shot;
    auto* frames = object->AddComponent<SpritesAnimator>();
    animator->SpritesAnimator = frames;
    frames->SpriteRenderer = object->AddComponent<engine::SpriteRenderer>();
    // Hidden beforehand, so the visibility check shows that starting the animation is what makes
    // the net appear.
    frames->SpriteRenderer->visible = false;
    const engine::Sprite pictures[3];
    frames->AnimatedSprites = {&pictures[0], &pictures[1], &pictures[2]};

    animator->AnimateNet();
    // The flight lasts the distance divided by the speed, and the three pictures share that time
    // evenly.
    const float flight = 6.0f / shot->MotionScript->ActualSpeed();
    EXPECT_NEAR(frames->duration, flight, 1e-4f);
    EXPECT_TRUE(frames->SpriteRenderer->visible);
    EXPECT_EQ(frames->SpriteRenderer->sprite, &pictures[0]);
    // Each picture covers a third of the flight. Half way, at 0.5, lies between 1/3 and 2/3, so
    // the second picture has to be showing.
    engine.RunFrames(static_cast<long long>(flight * 0.5f * 60.0f));
    EXPECT_EQ(frames->SpriteRenderer->sprite, &pictures[1]) << "half way through the flight";
    // The end is reported by hand with the flight only half done, so the net has to hide on the
    // report and not when its own time runs out.
    animator->OnprojectileFinish(shot->StartPos(), shot->TargetPos());
    EXPECT_FALSE(frames->SpriteRenderer->visible);
    EXPECT_FALSE(frames->enabled());
}

}  // namespace
