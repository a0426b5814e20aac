/*
 * Checks the life of a spell copy: how its value is worked out, how it runs on the in-game clock,
 * and how the pool hands copies out, reuses them and stops them. Cast() in the fixture takes a
 * copy from the pool and starts it, and the tests then run frames and look at the copy. A copy is
 * free again once it is inactive, so a spell of zero duration can be recast at once while a
 * lasting one forces the pool to grow.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Scripts_BM/Spells/SpellFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Records what the base hands a kind.
class ProbeSpell : public SpellController {
public:
    // Both lists grow together in OnUpdate, so the same position in each describes the same
    // update.
    std::vector<float> updates;
    std::vector<bool> activeAtUpdate;
    int stops = 0;
    void OnUpdate(float time) override {
        updates.push_back(time);
        activeAtUpdate.push_back(Active());
    }
    void Stop() override {
        SpellController::Stop();
        ++stops;
    }
};

class SpellsPool_BMTest : public SpellFixture {};

TEST_F(SpellsPool_BMTest, ValueByLevelAndItsText) {
    struct Case {
        BUFF_CALCULATION_TYPE type;
        float base, gain;
        int level;
        float value;
        const char* text;
    };
    using C = BUFF_CALCULATION_TYPE;
    // The value is the base plus the gain for each level above the first: 10 + 2.5 * (3 - 1) = 15.
    // With base 2, gain -3 and level 4 the sum is 2 - 9 = -7, which an add-on raises to 1 and a
    // percent keeps.
    const Case cases[] = {
        {C::PERCENT, 30, 0, 1, 30, "30.0%"},    {C::PERCENT, 30, 0, 7, 30, "30.0%"},
        {C::PERCENT, 10, 2.5f, 3, 15, "15.0%"}, {C::ADDON, 12, 0, 1, 12, "12.0 pts"},
        {C::ADDON, 2, -3, 4, 1, "1.0 pts"},      // an add-on never falls below 1
        {C::PERCENT, 2, -3, 4, -7, "7.0%"},      // a percent may; the text shows its size
        {C::PERCENT, 0, 0, 1, 0, "0.0%"},
    };
    auto* spell = MakeSpell<SpellController>(1, 0.0f);
    for (const Case& c : cases) {
        spell->CalculationType = c.type;
        spell->BaseValue = c.base;
        spell->GainPerLevel = c.gain;
        EXPECT_FLOAT_EQ(spell->ActualValue(c.level), c.value) << c.text;
        EXPECT_EQ(spell->ActualValueDesc(c.level), c.text);
    }
}

TEST_F(SpellsPool_BMTest, ASpellRunsItsDurationOnTheInGameClockAndUpdatesInItsLastFrame) {
    auto* spellTemplate = MakeSpell<ProbeSpell>(1, 2.0f);
    auto* image = spellTemplate->gameObject().AddComponent<engine::SpriteRenderer>();
    // Hidden on the template, so a visible picture on the copy can only come from the start of the
    // spell.
    image->SetEnabled(false);
    spellTemplate->SpellImage = image;
    auto* copy = static_cast<ProbeSpell*>(Cast(spellTemplate, 1, {3, 1, 0}));
    ASSERT_NE(copy, spellTemplate);
    EXPECT_TRUE(copy->Active());
    EXPECT_TRUE(copy->SpellImage->enabled()) << "the copy shows its own picture";
    EXPECT_FALSE(image->enabled()) << "the template's stays hidden";

    Frames(120);  // t = 2.0 (give or take float steps): not beyond 2 yet, or just
    Frames(2);
    EXPECT_FALSE(copy->Active());
    EXPECT_FALSE(copy->SpellImage->enabled());
    ASSERT_FALSE(copy->updates.empty());
    // The spell ends in the first frame whose time is beyond the duration, not equal to it. That
    // frame stops the spell first and then updates it, which is why the last recorded state is
    // inactive.
    EXPECT_GT(copy->updates.back(), 2.0f);
    EXPECT_FALSE(copy->activeAtUpdate.back()) << "the stopping frame still updates";
    const std::size_t updates = copy->updates.size();
    Frames(10);
    EXPECT_EQ(copy->updates.size(), updates) << "a stopped spell no longer updates";

    // Paused, an active spell neither advances nor stops but still updates.
    copy = static_cast<ProbeSpell*>(Cast(spellTemplate, 1, {0, 0, 0}));
    // Half a second in, well short of the 2 seconds, so the spell is still active when the clock
    // is stopped.
    Frames(30);
    clock->SetTimeCoef(0.0f);
    const float frozen = copy->T();
    // Cleared so that the count below is just the paused frames, one update for each.
    copy->updates.clear();
    Frames(600);
    EXPECT_TRUE(copy->Active());
    EXPECT_EQ(copy->updates.size(), 600u);
    EXPECT_FLOAT_EQ(copy->updates.back(), frozen);
    clock->SetTimeCoef(1.0f);
    // 0.5 s before the pause and 2 s after it make 2.5 s, beyond the duration.
    Frames(120);
    EXPECT_FALSE(copy->Active());
}

TEST_F(SpellsPool_BMTest, CopiesAreReusedByIndexAndGrowOnlyWhenAllAreBusy) {
    auto* instant = MakeSpell<ProbeSpell>(1, 0.0f);
    auto* lasting = MakeSpell<ProbeSpell>(2, 1.0f);
    pool->InitPool = {instant, lasting};
    pool->Initialize(poolRoot);
    ASSERT_EQ(pool->Pool.size(), 2u);
    for (const auto& entry : pool->Pool) EXPECT_FALSE(entry.Get()->Active()) << "copies start stopped";

    SpellController* first = Cast(instant, 1, {});
    EXPECT_FALSE(first->Active()) << "an instant spell is done when its start returns";
    EXPECT_EQ(Cast(instant, 1, {}), first) << "and the very next cast reuses it";

    SpellController* a = Cast(lasting, 1, {});
    SpellController* b = Cast(lasting, 1, {});
    EXPECT_NE(a, b) << "a busy copy is not handed out again";
    EXPECT_TRUE(a->Active());
    // Two copies came from InitPool and one was made for the second lasting cast, as the first was
    // still busy.
    EXPECT_EQ(pool->Pool.size(), 3u);
    // Longer than the 1 s duration, so both lasting copies are finished and the pool has a choice
    // between them.
    Seconds(1.2f);
    EXPECT_EQ(Cast(lasting, 1, {}), a) << "a finished copy comes back, the oldest first";
    EXPECT_EQ(pool->Pool.size(), 3u) << "nothing more was made";

    // The pool stops every copy on the way back to the menu and skips one that is gone.
    auto* c = static_cast<ProbeSpell*>(Cast(lasting, 1, {}));
    ASSERT_TRUE(c->Active());
    // After this object is gone its entry stays in the pool and gives null from Get(), which
    // ClearPool and the loop below must pass over.
    engine::GameObject::Destroy(&pool->Pool[0].Get()->gameObject());
    Frames(1);
    pool->ClearPool();
    EXPECT_FALSE(c->Active());
    for (const auto& entry : pool->Pool)
        if (SpellController* spell = entry.Get()) {
            EXPECT_FALSE(spell->Active());
        }
}

TEST_F(SpellsPool_BMTest, EachCastStartsFromItsOwnCasterLevelAndPlace) {
    auto* spellTemplate = MakeSpell<ProbeSpell>(1, 0.0f);
    Character_BM* hero = Hero(0.0f);
    SpellController* copy = Cast(spellTemplate, 5, {1, 2, 0}, hero);
    EXPECT_EQ(copy->Level(), 5);
    EXPECT_EQ(copy->FiredByCharacter(), hero);
    // An enemy's projectile releasing the same copy later brings none of the hero's cast.
    SpellController* again = Cast(spellTemplate, 1, {7, 0, 0}, nullptr);
    // The checks that follow mean something only if the very same copy came back; a new one would
    // have no old caster, level or place to lose.
    ASSERT_EQ(again, copy);
    EXPECT_EQ(again->Level(), 1);
    EXPECT_EQ(again->FiredByCharacter(), nullptr);
    EXPECT_FLOAT_EQ(again->StartPos().x, 7.0f);
    EXPECT_FLOAT_EQ(again->T(), 0.0f);
}

}  // namespace
