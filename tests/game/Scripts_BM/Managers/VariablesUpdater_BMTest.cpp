// The trackers: the party's front, rear and centre every frame, the target sets' front and
// rear every 0.3 s of frame time.

#include <gtest/gtest.h>

#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Managers/VariablesUpdater_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "game/Scripts_BM/Characters/UnitFixture.h"

namespace {

// Heroes are added only to the party, yet the second test reads their Targets from the target set,
// so the link through ActiveTargetsWalking must be in place before the first Hero call.
class VariablesUpdater_BMTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        auto& r = engine::AssetRegistry::Instance();
        party = r.Create<CharactersRuntimeSet_BM>("ActivePlayers");
        targets = r.Create<TargetsRuntimeSet_BM>("EnemiesTargets");
        party->ActiveTargetsWalking = targets;
        updater = scene->CreateObject("VariablesUpdater")->AddComponent<VariablesUpdater_BM>();
        updater->ActivePlayers = party;
        updater->TargetsEnemies = {targets};
        // Disabled, so that no frame runs the trackers unasked: the first test calls UpdatePlayers
        // by hand, the second switches the updater on through StartUpdating.
        updater->SetEnabled(false);
    }
    Character_BM* Hero(float x) {
        Character_BM* unit = MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), x);
        party->Add(unit);
        return unit;
    }
    static void Put(Character_BM* unit, float x) { unit->transform().SetPosition({x, 0, 0}); }

    CharactersRuntimeSet_BM* party = nullptr;
    TargetsRuntimeSet_BM* targets = nullptr;
    VariablesUpdater_BM* updater = nullptr;
};

TEST_F(VariablesUpdater_BMTest, ThePartysEndsAndCentreFollowItsHeroesAsTheyMoveAndFall) {
    Character_BM* a = Hero(2.0f);
    updater->UpdatePlayers();
    EXPECT_EQ(Globals_BM::FrontMostPlayer, a) << "a party of one is its own front, rear and centre";
    EXPECT_EQ(Globals_BM::RearMostPlayer, a);
    EXPECT_FLOAT_EQ(Globals_BM::PlayersCenter, 2.0f);

    Character_BM* b = Hero(5.0f);
    Character_BM* c = Hero(-1.0f);
    Character_BM* d = Hero(5.0f);  // level with b: the first found stays in front
    // The front is the greatest x, the rear the least, and the centre is the midpoint of those
    // two, not the mean of the party. In the first row (5 + -1) / 2 = 2, where the mean would be
    // 2.75. On a tie the earlier member keeps the place, so with everyone at 3 hero a is both
    // front and rear.
    const struct {
        float xa, xb, xc, xd;
        Character_BM* front;
        Character_BM* rear;
        float centre;
    } cases[] = {
        {2, 5, -1, 5, b, c, 2.0f},
        {9, 5, -1, 5, a, c, 4.0f},
        {2, 5, 6, 5, c, a, 4.0f},
        {3, 3, 3, 3, a, a, 3.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.centre);
        Put(a, k.xa), Put(b, k.xb), Put(c, k.xc), Put(d, k.xd);
        updater->UpdatePlayers();
        EXPECT_EQ(Globals_BM::FrontMostPlayer, k.front);
        EXPECT_EQ(Globals_BM::RearMostPlayer, k.rear);
        EXPECT_FLOAT_EQ(Globals_BM::PlayersCenter, k.centre);
    }
    // The front hero falls and leaves the party.
    Put(a, 2), Put(b, 5), Put(c, -1), Put(d, 4);
    // Without b the ends are d at 4 and c at -1, so the centre is (4 + -1) / 2 = 1.5; with b still
    // counted at 5 it would be 2.
    party->Remove(b);
    updater->UpdatePlayers();
    EXPECT_EQ(Globals_BM::FrontMostPlayer, d);
    EXPECT_FLOAT_EQ(Globals_BM::PlayersCenter, 1.5f);
    // A party with nobody left keeps the last values.
    party->Clear();
    updater->UpdatePlayers();
    EXPECT_EQ(Globals_BM::FrontMostPlayer, d);
    EXPECT_EQ(Globals_BM::RearMostPlayer, c);
    EXPECT_FLOAT_EQ(Globals_BM::PlayersCenter, 1.5f);
}

TEST_F(VariablesUpdater_BMTest, TargetSetsUpdateAtTheStartAndThenOnlyEveryIntervalWhileRunning) {
    // The direction turns round the order inside the target set only. Hero far, at 7, is still the
    // party's front while near, at 3, leads the set.
    targets->Direction = DIRECTION_1D::LEFT;
    Character_BM* near = Hero(3.0f);
    Character_BM* far = Hero(7.0f);
    updater->StartUpdating();
    EXPECT_TRUE(updater->enabled());
    EXPECT_EQ(targets->FrontMostTarget(), near->Target) << "facing left, the least x leads";
    EXPECT_EQ(targets->RearMostTarget(), far->Target);

    // The two swap places: the party's values follow at once, the target set only after
    // more than 0.3 s.
    Put(near, 9.0f);
    // A frame is 1/60 s. The steps below add up to 1, 15 and 20 frames, that is 0.02, 0.25 and
    // 0.33 s, so the last one passes the 0.3 s interval by two frames.
    Frames(1);
    EXPECT_EQ(Globals_BM::FrontMostPlayer, near);
    EXPECT_EQ(targets->FrontMostTarget(), near->Target);
    Frames(14);
    EXPECT_EQ(targets->FrontMostTarget(), near->Target) << "a quarter of a second in";
    Frames(5);
    EXPECT_EQ(targets->FrontMostTarget(), far->Target);
    EXPECT_EQ(targets->RearMostTarget(), near->Target);

    updater->ReturnToMenu();
    EXPECT_FALSE(updater->enabled());
    // Starting anew must drop the members as well as the remembered front, or the set would go on
    // pointing at units of the earlier run.
    updater->Initialize();
    EXPECT_TRUE(targets->Collection.empty());
    EXPECT_EQ(targets->FrontMostTarget(), nullptr);
}

}  // namespace
