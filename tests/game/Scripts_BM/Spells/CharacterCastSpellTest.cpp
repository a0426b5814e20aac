/*
 * Follows a spell from a character's CastSpell to the pooled copy that runs it. The fixture puts
 * the template under an inactive holder, publishes a config that owns the spell pool, and gives
 * the caster's casting clip an event that releases the spell. A normal cast has to wait for that
 * event, while an immediate one starts within the call. Both tests find the running copy by
 * scanning the pool for one that has started.
 */
#include <gtest/gtest.h>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Spells/SpellController.h"
#include "Scripts_BM/Spells/SpellsPool_BM.h"
#include "game/Scripts_BM/Characters/Attached/BodyRigFixture.h"

namespace {

using S = CHARACTER_STATE_BM;

// A spell that counts its starts and keeps what the last one was given.
class CountingSpell : public SpellController {
public:
    int starts = 0;
    void StartSpell(int _level, CharacterControl* caster, engine::Vec3 at, engine::Vec3 target) override {
        // The base runs first, so level, caster and positions are set before the count marks this
        // copy as started.
        SpellController::StartSpell(_level, caster, at, target);
        ++starts;
    }
};

class CharacterCastSpellTest : public BodyRigFixture {
protected:
    void SetUp() override {
        BodyRigFixture::SetUp();
        auto& r = engine::AssetRegistry::Instance();
        basic = r.Create<Config_basic>("Config_basic");
        basic->SpellsPool = r.Create<SpellsPool_BM>("SpellsPool_BM");
        Globals::Config_basic = basic;
        engine::GameObject* holder = scene->CreateObject("SpellTemplates");
        holder->SetActive(false);
        spell = scene->CreateObject("Spell", &holder->transform())->AddComponent<CountingSpell>();
        spell->Index = 1;
        spell->Duration = 2.0f;
        basic->SpellsPool->Initialize(&scene->CreateObject("Spells")->transform());
    }
    // A caster whose casting clip releases the spell 0.3 s in.
    Character_BM* Caster() {
        Character_BM* unit = MakeRiggedUnit(ATTACK_TYPE::MAGICAL, WEAPON_TYPE::STAFF);
        // The event goes on the clip that is found by name; if no clip had that name, no event
        // would be added and the cast would have no release point.
        for (auto& clip : static_cast<BodySet_BM*>(unit->ActualDefinition()->BodySet)->Clips)
            if (clip->name() == "anim_staff_casting") clip->AddEvent({0.3f, "OnCastSpell", {}});
        return unit;
    }
    // Pool entries that have not started are skipped, so null means that no cast has reached its
    // release yet.
    CountingSpell* LiveCopy() const {
        for (const auto& entry : basic->SpellsPool->Pool)
            if (auto* copy = dynamic_cast<CountingSpell*>(entry.Get()); copy && copy->starts > 0) return copy;
        return nullptr;
    }

    Config_basic* basic = nullptr;
    CountingSpell* spell = nullptr;
};

TEST_F(CharacterCastSpellTest, TheCastingClipsEventStartsTheSpellFromThePool) {
    Character_BM* caster = Caster();
    caster->CastSpell(spell, 3, false, {4, 1, 0}, {4, 1, 0});
    EXPECT_EQ(caster->ActualState(), S::Casting);
    EXPECT_EQ(LiveCopy(), nullptr) << "nothing before the release point";
    // Stops at the first started copy and gives up after 120 frames, so a missing release fails at
    // the assertion below instead of looping for ever.
    for (int i = 0; i < 120 && !LiveCopy(); ++i) Frames(1);
    CountingSpell* copy = LiveCopy();
    ASSERT_NE(copy, nullptr) << "the clip's casting event released the spell";
    EXPECT_NE(copy, spell) << "a pooled copy runs, never the template";
    EXPECT_EQ(copy->starts, 1);
    EXPECT_EQ(copy->Level(), 3);
    EXPECT_EQ(copy->FiredByCharacter(), caster);
    EXPECT_FLOAT_EQ(copy->StartPos().x, 4.0f);
    EXPECT_TRUE(copy->Active());
    EXPECT_EQ(spell->starts, 0);
    Seconds(1.0f);
    EXPECT_NE(caster->ActualState(), S::Casting) << "the cast timer ended and handed back to the AI";
    EXPECT_EQ(copy->starts, 1) << "one release per cast";
}

TEST_F(CharacterCastSpellTest, AnImmediateCastStartsAtOnceWithoutEnteringCasting) {
    Character_BM* caster = Caster();
    const S before = caster->ActualState();
    caster->CastSpell(spell, 2, true, {0, 0, 0}, {0, 0, 0});
    CountingSpell* copy = LiveCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Level(), 2);
    EXPECT_EQ(caster->ActualState(), before);

    // A cast without a spell only runs its timer.
    caster->CastSpell(nullptr, 1, false, {0, 0, 0}, {0, 0, 0});
    Seconds(1.0f);
    // The cast without a spell adds neither a start nor a pool entry; the copy of the immediate
    // cast is still the only one.
    EXPECT_EQ(copy->starts, 1);
    EXPECT_EQ(basic->SpellsPool->Pool.size(), 1u);
}

}  // namespace
