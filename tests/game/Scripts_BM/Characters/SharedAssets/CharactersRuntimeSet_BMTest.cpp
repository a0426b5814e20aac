/*
 * Checks the set of active characters and the set of targets tied to it. Fill makes units at x 0,
 * 1, 2 and so on and adds them; adding or removing a unit does the same with its target.
 * ReorganizeSpritesOrder deals each unit a slot, from which its sorting base and its height in the
 * formation follow, so it has to run before RefreshPositionOffsetsY, while the x offsets follow
 * list order instead. Front and rear are worked out from positions and the direction of advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "engine/core/Random.h"
#include "game/Scripts_BM/Characters/UnitFixture.h"

namespace {

class CharactersRuntimeSet_BMTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        auto& r = engine::AssetRegistry::Instance();
        set = r.Create<CharactersRuntimeSet_BM>("ActivePlayers");
        targets = r.Create<TargetsRuntimeSet_BM>("PlayersTargets");
        // This link is what makes Add and Remove reach the targets; it must be set before Fill.
        set->ActiveTargetsWalking = targets;
    }
    std::vector<Character_BM*> Fill(int n) {
        std::vector<Character_BM*> units;
        for (int i = 0; i < n; ++i) {
            units.push_back(MakeUnit<EnemyAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), static_cast<float>(i)));
            set->Add(units.back());
        }
        return units;
    }
    CharactersRuntimeSet_BM* set = nullptr;
    TargetsRuntimeSet_BM* targets = nullptr;
};

TEST_F(CharactersRuntimeSet_BMTest, AUnitsTargetFollowsItInAndOutAndIndexLookupFindsTheFirstLiveMember) {
    std::vector<Character_BM*> units = Fill(3);
    // A second Add of the same unit is ignored: the count stays 3 and its target is not listed
    // twice.
    set->Add(units[1]);
    EXPECT_EQ(set->Collection.size(), 3u);
    EXPECT_EQ(targets->Collection, (std::vector<Target_BM*>{units[0]->Target, units[1]->Target, units[2]->Target}));
    set->Remove(units[1]);
    EXPECT_EQ(targets->Collection, (std::vector<Target_BM*>{units[0]->Target, units[2]->Target}));
    EXPECT_EQ(set->GetCharacterByIndex(units[2]->Index()), units[2]);
    EXPECT_EQ(set->GetCharacterByIndex(units[1]->Index()), nullptr);
    EXPECT_EQ(set->GetCharacterByIndex(99), nullptr);
}

TEST_F(CharactersRuntimeSet_BMTest, SlotsAreARandomPermutationAroundZeroWithTheirSortingBases) {
    // The slots run up from -(n div 2): 4 units get -2 to 1, 3 units get -1 to 1.
    const struct {
        int n;
        std::vector<int> slots;
    } cases[] = {{1, {0}}, {3, {-1, 0, 1}}, {4, {-2, -1, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // The set is shared by the cases, so the units of the last one have to leave first.
        set->Clear();
        std::vector<Character_BM*> units = Fill(c.n);
        std::set<std::vector<int>> orders;
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            // Fixed seeds make the dealing repeat from run to run.
            engine::Random::Global().Seed(seed);
            set->ReorganizeSpritesOrder();
            std::vector<int> slots;
            for (Character_BM* u : units) {
                slots.push_back(CharactersRuntimeSet_BM::SlotOf(u));
                // One slot is worth 18 sorting steps: slot -1 gives 1518, slot 1 gives 1482.
                EXPECT_EQ(u->SpritesSortingBase(), 1500 - 18 * slots.back());
            }
            // Stored before the sort, which would make all orders equal.
            orders.insert(slots);
            std::sort(slots.begin(), slots.end());
            EXPECT_EQ(slots, c.slots);
        }
        if (c.n > 2) {
            EXPECT_GT(orders.size(), 3u) << "the slots are dealt at random";
        }
    }
}

TEST_F(CharactersRuntimeSet_BMTest, FormationOffsetsAlongXInListOrder) {
    std::vector<Character_BM*> units = Fill(4);
    // Without alternate, x is sign x gap x k: the third enemy (k = 2) stands at 1.6. With
    // alternate, a is sign x k and s switches between +1 and -1, so for sign -1 and k = 3: a div 2
    // = -1, and -1 x (-1 - 1) = 2.
    const struct {
        float gap;
        int sign;
        bool alternate;
        std::vector<float> x;
    } cases[] = {
        {1.0f, -1, false, {0, -1, -2, -3}},       // the party
        {0.8f, +1, false, {0, 0.8f, 1.6f, 2.4f}},  // a wave of enemies
        {1.0f, +1, true, {-1, 1, 0, -0}},          // a = k: s x ((a div 2) x gap - 1)
        {1.0f, -1, true, {-1, 1, -2, 2}},          // division toward zero: -1 div 2 = 0
    };
    for (const auto& c : cases) {
        // The 9 shows that x is replaced, not added to.
        units[0]->SetPositionOffset({9, 0.5f});
        set->RefreshPositionOffsetsX(c.gap, c.sign, c.alternate);
        for (std::size_t k = 0; k < units.size(); ++k) EXPECT_NEAR(units[k]->PositionOffset().x, c.x[k], 1e-5f) << k;
        EXPECT_FLOAT_EQ(units[0]->PositionOffset().y, 0.5f) << "the height stays";
    }
}

TEST_F(CharactersRuntimeSet_BMTest, FormationHeightIsTheSpanOverTheCountTimesTheSlot) {
    std::vector<Character_BM*> units = Fill(4);
    set->RefreshPositionOffsetsX(1.0f, -1, false);
    set->ReorganizeSpritesOrder();
    set->RefreshPositionOffsetsY();
    std::vector<float> ys;
    for (Character_BM* u : units) {
        ys.push_back(u->PositionOffset().y);
        // Span 1 over 4 units is 0.25 per slot, so slot -2 stands at -0.5.
        EXPECT_FLOAT_EQ(u->PositionOffset().y, 0.25f * static_cast<float>(CharactersRuntimeSet_BM::SlotOf(u)));
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<float>{-0.5f, -0.25f, 0.0f, 0.25f}));
    EXPECT_FLOAT_EQ(units[3]->PositionOffset().x, -3.0f) << "the offset x stays";
    characters.VerticalPositionsSpan = 2.0f;
    set->RefreshPositionOffsetsY();
    EXPECT_FLOAT_EQ(units[0]->PositionOffset().y, 0.5f * static_cast<float>(CharactersRuntimeSet_BM::SlotOf(units[0])));
}

TEST_F(CharactersRuntimeSet_BMTest, FrontAndRearFollowTheDirectionOfAdvanceAndALeaverIsNoLongerFront) {
    std::vector<Character_BM*> units = Fill(3);  // at x 0, 1, 2
    targets->RecomputeFrontAndRear();
    EXPECT_EQ(targets->FrontMostTarget(), units[0]->Target) << "advancing LEFT, the smallest x leads";
    EXPECT_EQ(targets->RearMostTarget(), units[2]->Target);
    targets->Direction = DIRECTION_1D::RIGHT;
    targets->RecomputeFrontAndRear();
    EXPECT_EQ(targets->FrontMostTarget(), units[2]->Target);
    EXPECT_EQ(targets->RearMostTarget(), units[0]->Target);
    set->Remove(units[2]);
    // Remove alone moves the front to the next unit; no RecomputeFrontAndRear is called in
    // between.
    EXPECT_EQ(targets->FrontMostTarget(), units[1]->Target);
    set->Clear();
    targets->Clear();
    targets->RecomputeFrontAndRear();
    EXPECT_EQ(targets->FrontMostTarget(), nullptr);
    EXPECT_EQ(targets->RearMostTarget(), nullptr);
}

}  // namespace
