// The older ability kinds: what each casts, throws, places or shoots, from where and at
// which level, and that a template of such a kind builds from the ability content.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "Scripts/Equipment/Projectiles/ProjectileMotionThrow.h"
#include "Scripts_BM/Abilities/AbilitiesLoader_BM.h"
#include "Scripts_BM/Abilities/AbilityController_retired.h"
#include "Scripts_BM/Abilities/AbilityDefinition_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterThrow_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "game/Scripts_BM/Abilities/AbilityFixture.h"

namespace {

// One recorded start. The place is copied at that moment, so later movement of the spell does not
// change what the test compares.
struct SpellStart {
    int level;
    engine::Vec3 at;
};

// Remembers the level and place of every start of any of its copies.
class PlacedSpell : public SpellController {
public:
    // Shared by all copies, because the spell that starts is a copy the test holds no pointer to.
    // While it is null, starts go unrecorded.
    static inline std::vector<SpellStart>* starts = nullptr;
    void OnStartSpell(int _level) override {
        if (starts) starts->push_back({_level, StartPos()});
    }
};

// Adds a record of spell starts with their places to the ability fixture. The base is set up first
// and torn down last, so the record is connected only while the scene and manager exist.
class RetiredAbilitiesTest : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        PlacedSpell::starts = &starts;
    }
    void TearDown() override {
        // The pointer leads into this fixture object, so it has to be cleared before the object
        // goes away; otherwise a start in a later test would write to freed memory.
        PlacedSpell::starts = nullptr;
        AbilityFixture::TearDown();
    }
    std::vector<SpellStart> starts;
};

// Each caster casts its spell at the ability's own saved level, whatever it was fired at, at
// its own place relative to the unit.
TEST_F(RetiredAbilitiesTest, CastersCastAtTheirOwnLevelAndPlace) {
    // `offset` is where the spell should start relative to the unit; only its x and y are
    // compared.
    struct Case {
        const char* kind;
        std::function<AbilityController_BM*(SpellController*)> make;
        engine::Vec3 offset;
    };
    int index = 0;
    // Turns a binder into a factory for one ability kind. The kind comes from the binder's return
    // type: the call with two nulls stands inside decltype, so it is only typed and not run. The
    // factory then makes the ability and lets the binder put the spell into the field which that
    // kind uses.
    auto with = [&](auto bind) {
        return [this, &index, bind](SpellController* spell) -> AbilityController_BM* {
            using Kind = std::remove_pointer_t<decltype(bind(nullptr, nullptr))>;
            // `index` is captured by reference, so each case takes the next number, 1 to 7. The
            // saved level is 3 for all of them.
            auto* ability = MakeAbility<Kind>(++index, 3);
            bind(ability, spell);
            // No frame runs between the firing and the checks, so the spell has to start within
            // the FireAbility call.
            ability->Instant = true;
            return ability;
        };
    };
    // Three kinds cast 0.75 above the unit, three at its own position and the last one 6 ahead.
    // With the unit at (2, 1), that means starts at (2, 1.75), (2, 1) and (8, 1).
    const Case cases[] = {
        {"Aegis_of_Warding", with([](AbilityController_Aegis_of_Warding* a, SpellController* s) { if (a) a->SpellShield = s; return a; }), {0, 0.75f, 0}},
        {"Magic_Barrier", with([](AbilityController_Magic_Barrier* a, SpellController* s) { if (a) a->SpellShield = s; return a; }), {0, 0.75f, 0}},
        {"Arcane_Blessing", with([](AbilityController_Arcane_Blessing* a, SpellController* s) { if (a) a->Spell = s; return a; }), {0, 0.75f, 0}},
        {"heal", with([](AbilityController_heal* a, SpellController* s) { if (a) a->SpellHeal = s; return a; }), {0, 0, 0}},
        {"heal_rune", with([](AbilityController_heal_rune* a, SpellController* s) { if (a) a->SpellHealInTime = s; return a; }), {0, 0, 0}},
        {"time_distortion", with([](AbilityController_time_distortion* a, SpellController* s) { if (a) a->TimeDistortionSpell = s; return a; }), {0, 0, 0}},
        {"skyfirestorm", with([](AbilityController_skyfirestorm* a, SpellController* s) { if (a) a->SpellController = s; return a; }), {6.0f, 0, 0}},
    };
    for (const Case& c : cases) {
        starts.clear();
        // The spell is numbered before the factory raises `index`, so the spells run from 100
        // upwards while the abilities run from 1, and the two ranges stay apart.
        auto* spell = MakeSpell<PlacedSpell>(index + 100, 5.0f);
        AbilityController_BM* ability = c.make(spell);
        Character_BM* unit = Fighter(heroes, 2.0f, nullptr);
        // A position away from the origin on both axes makes a cast at a fixed world point fail
        // the check.
        unit->transform().SetPosition({2.0f, 1.0f, 0.0f});
        // Fired at level 1 while 3 is saved, so the level check below can tell which of the two
        // reached the spell.
        unit->FireAbility(ability, 1);
        ASSERT_EQ(starts.size(), 1u) << c.kind;
        EXPECT_EQ(starts[0].level, 3) << c.kind;
        EXPECT_FLOAT_EQ(starts[0].at.x, 2.0f + c.offset.x) << c.kind;
        EXPECT_FLOAT_EQ(starts[0].at.y, 1.0f + c.offset.y) << c.kind;
    }
}

// The throwers: a throw from the striker toward 1 further (the rolling bomb a quarter ahead
// toward 1.25 further), carrying their percent; the projectile leaves at the clip's release.
TEST_F(RetiredAbilitiesTest, ThrowersThrowAheadWithTheirPercent) {
    // `fromDx` and `toDx` are measured along x from the striker, not from the world origin. For
    // the rolling bomb they are 0.25 and 0.25 + 1.25 = 1.5.
    struct Case {
        const char* kind;
        std::function<AbilityController_BM*(ProjectileControllersPool*)> make;
        float percent, fromDx, toDx;
    };
    int index = 0;
    // Each row needs its own factory because the kinds keep their pool in differently named
    // fields. The flasks with percent 0 show that the value is set by the kind and is not one
    // shared constant.
    const Case cases[] = {
        {"acid_haze", [&](ProjectileControllersPool* p) { auto* a = MakeAbility<AbilityController_acid_haze>(++index, 1); a->ThrowFlaskPool = p; return a; }, 0.0f, 0.0f, 1.0f},
        {"poison_flask", [&](ProjectileControllersPool* p) { auto* a = MakeAbility<AbilityController_poison_flask>(++index, 1); a->ThrowFlaskPool = p; return a; }, 0.0f, 0.0f, 1.0f},
        {"dry_acid_ice", [&](ProjectileControllersPool* p) { auto* a = MakeAbility<AbilityController_dry_acid_ice>(++index, 1); a->ThrowFlaskPool = p; return a; }, 30.0f, 0.0f, 1.0f},
        {"freezer_boomerang", [&](ProjectileControllersPool* p) { auto* a = MakeAbility<AbilityController_freezer_boomerang>(++index, 1); a->BoomerangsPool = p; return a; }, 20.0f, 0.0f, 1.0f},
        {"timed_bomb", [&](ProjectileControllersPool* p) { auto* a = MakeAbility<AbilityController_timed_bomb>(++index, 1); a->RollingBomb = p; return a; }, 30.0f, 0.25f, 1.5f},
    };
    for (const Case& c : cases) {
        shots.clear();
        AbilityController_BM* ability = c.make(RecordingPool());
        Character_BM* unit = Fighter(heroes, 0.0f, nullptr);
        unit->transform().SetPosition({4.0f, 0.0f, 0.0f});
        // Firing only begins the throw: the unit enters its throwing state and the percent is
        // already stored, but no projectile has left yet.
        unit->FireAbility(ability, 2);
        EXPECT_EQ(unit->ActualState(), CHARACTER_STATE_BM::Throwing) << c.kind;
        EXPECT_FLOAT_EQ(unit->CharacterThrow->DamagePercent, c.percent) << c.kind;
        EXPECT_TRUE(shots.empty()) << c.kind;
        // Stands in for the clip's release event, since no animation is played here. The pool's
        // listener records the shot during this call.
        unit->OnThrowProjectile();
        ASSERT_EQ(shots.size(), 1u) << c.kind;
        // The unit's own position serves as the reference when it has no striker.
        const float strikerX =
            (unit->Striker ? unit->Striker->transform().position() : unit->transform().position()).x;
        EXPECT_FLOAT_EQ(shots[0].from.x - strikerX, c.fromDx) << c.kind;
        EXPECT_FLOAT_EQ(shots[0].to.x - strikerX, c.toDx) << c.kind;
    }
}

// The two buffing kinds skip the base firing: the copy keeps no firer. Unset buffs are skipped.
TEST_F(RetiredAbilitiesTest, BuffersPlaceWhatIsSetWithoutTheBaseFiring) {
    // The three buffs carry different numbers, so each can be looked up on the unit separately and
    // a missing one is named in the failure message.
    auto* arrows = MakeAbility<AbilityController_alt_arrows_explosive>(1, 4);
    arrows->BuffAltProjectile = MakeBuff(91);
    auto* rage = MakeAbility<AbilityController_rage_of_Harrogast>(2, 4);
    rage->BuffSpeed = MakeBuff(92);
    rage->BuffInvulnerability = MakeBuff(93);
    Character_BM* unit = Fighter(heroes, 0.0f, nullptr);
    unit->FireAbility(arrows, 4);
    unit->FireAbility(rage, 4);
    for (int buff : {91, 92, 93}) EXPECT_TRUE(HasBuff(unit, buff)) << buff;
    // The templates are not what gets fired, so the firer is looked for on the copies that the
    // manager keeps.
    for (AbilityController_BM* copy : manager->AbilityInstances) EXPECT_EQ(copy->FiredByCharacter, nullptr);
}

// The two volleys shoot like the live volley: three shots from 1 above, 8, 10 and 12 ahead;
// the multi arrows carry the unit's equipment damage, the poison arrows only their percent.
TEST_F(RetiredAbilitiesTest, VolleysShootAheadAtTheirSpacing) {
    auto* multi = MakeAbility<AbilityController_multi_arrows>(1, 1);
    // Each volley gets a pool of its own, but both pools record into the same `shots` list, which
    // is why the list is cleared between the two firings.
    multi->ArrowsPool = RecordingPool();
    auto* poison = MakeAbility<AbilityController_poison_arrows>(2, 1);
    poison->ArrowsPool = RecordingPool();
    // With a count of zero, the poison volley goes through the same firing and release but must
    // send nothing.
    poison->NumberOfShots = 0;
    Character_BM* archer = Fighter(heroes, 1.0f, nullptr);
    archer->FireAbility(multi, 1);
    EXPECT_TRUE(shots.empty());
    // As with the throws, the ability only prepares the volley, and the arrows leave when the
    // release is called.
    archer->OnFireProjectile();
    ASSERT_EQ(shots.size(), 3u);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // The archer stands at x = 1, so the targets 8, 10 and 12 ahead are at x = 9, 11 and 13.
        // Recording order matters here: the nearest shot has to come first.
        EXPECT_FLOAT_EQ(shots[i].to.x, 9.0f + 2.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(shots[i].from.y, shots[i].to.y + 1.0f);
    }
    shots.clear();
    archer->FireAbility(poison, 1);
    archer->OnFireProjectile();
    EXPECT_TRUE(shots.empty());
}

// The hot stones replace the ordinary throw: at the release each stone leaves from 1 above
// the unit at its own random angle and speed, each later one falling steeper.
TEST_F(RetiredAbilitiesTest, HotStonesLeaveAtTheReleaseEachAtItsOwnArc) {
    ProjectileControllersPool* pool = RecordingPool();
    // RecordingPool has already filled the pool with copies that have no motion and so end at
    // once. The motion is added to the template afterwards, so the pool has to be initialized
    // again before its copies carry it.
    auto* motion = pool->Template->AddComponent<ProjectileMotionThrow>();
    pool->Template->GetComponent<ProjectileController>()->MotionScript = motion;
    pool->Initialize(nullptr);  // copies that fly
    // Lists the projectiles the pool has handed out and not yet taken back. It reads the pool
    // directly, because the test also needs each stone's motion and not just its line.
    auto inFlight = [pool] {
        std::vector<ProjectileController*> flying;
        for (const auto& entry : pool->Pool)
            if (!entry->Available) flying.push_back(entry->ObjectInPool);
        return flying;
    };
    auto* stones = MakeAbility<AbilityController_hot_stones>(1, 2);
    stones->StonesPool = pool;
    Character_BM* unit = Fighter(heroes, 0.0f, nullptr);
    unit->transform().SetPosition({3.0f, 0.0f, 0.0f});
    unit->FireAbility(stones, 2);
    EXPECT_EQ(unit->ActualState(), CHARACTER_STATE_BM::Throwing);
    EXPECT_TRUE(inFlight().empty());
    unit->OnThrowProjectile();
    // No frame has run since the release, so all the stones are still in flight and can be
    // inspected at their starting values.
    const std::vector<ProjectileController*> flying = inFlight();
    ASSERT_EQ(flying.size(), 3u);
    std::vector<float> descents;
    for (ProjectileController* stone : flying) {
        auto* arc = dynamic_cast<ProjectileMotionThrow*>(stone->MotionScript);
        ASSERT_NE(arc, nullptr);
        // The angle and speed are random, so only their ranges can be checked: 27 to 40 for the
        // angle and 10 to 16 for the speed.
        EXPECT_GE(arc->StartAngle, 27.0f);
        EXPECT_LE(arc->StartAngle, 40.0f);
        EXPECT_GE(arc->BaseSpeed, 10.0f);
        EXPECT_LE(arc->BaseSpeed, 16.0f);
        descents.push_back(arc->DescendCoef);
        EXPECT_FLOAT_EQ(stone->StartPos().x, 3.0f);
        EXPECT_FLOAT_EQ(stone->StartPos().y, 1.0f);
        EXPECT_FLOAT_EQ(stone->TargetPos().x, 4.0f);
        EXPECT_EQ(stone->FiredByCharacter, unit);
    }
    // Sorted so that the check does not depend on the order in which the pool handed out its
    // entries. The steps are 0.4, 0.4 + 0.2 = 0.6 and 0.6 + 0.2 = 0.8.
    std::sort(descents.begin(), descents.end());
    EXPECT_FLOAT_EQ(descents[0], 0.4f);
    EXPECT_FLOAT_EQ(descents[1], 0.6f);
    EXPECT_FLOAT_EQ(descents[2], 0.8f);
    // The next ordinary throw is the unit's own again: one more projectile, not three.
    unit->ThrowProjectile({0, 0, 0}, {1, 0, 0}, 0.0f, 0.0f, 1, pool);
    unit->OnThrowProjectile();
    // The three stones are still out, so one ordinary projectile makes four. Six would mean that
    // the stones' replacement was still in place for this throw.
    EXPECT_EQ(inFlight().size(), 4u);
}

// Two broken contents have to be reported by the name of the field they lack; then two definitions
// are built directly, without going through the loader.
TEST_F(RetiredAbilitiesTest, AnOlderKindBuildsFromTheAbilityContent) {
    const ContentReport bad = AbilitiesLoader_BM::LoadText(
        "old.json", R"([{"Name": "OldStorm", "Kind": "skyfirestorm", "Index": 901, "LocalisedName": "A", "Upgradable": false}])");
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.Message().find("needs a \"Spell\""), std::string::npos) << bad.Message();

    const ContentReport noProjectile = AbilitiesLoader_BM::LoadText(
        "old.json", R"([{"Name": "OldStones", "Kind": "hot_stones", "Index": 902, "LocalisedName": "A", "Upgradable": false,
                         "Projectile": "", "Values": {"NumberOfShots": 5, "AngleTo": 33}},
                        {"Name": "OldLife", "Kind": "resurrection", "Index": 903, "LocalisedName": "A", "Upgradable": false, "Resurrection": true}])");
    // The stones name no projectile: the kind needs one, which the report says.
    EXPECT_NE(noProjectile.Message().find("needs a \"Projectile\""), std::string::npos) << noProjectile.Message();

    // Only two values are given. The count and the upper angle must take them, while the lower
    // angle keeps its default of 27, which shows that a partial list does not reset the rest.
    AbilityDefinition_BM definition;
    definition.Kind = "hot_stones";
    definition.Values = {{"NumberOfShots", 5.0f}, {"AngleTo", 33.0f}};
    auto* built = dynamic_cast<AbilityController_hot_stones*>(definition.Build(*scene, nullptr, {}));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->NumberOfShots, 5);
    EXPECT_FLOAT_EQ(built->AngleTo, 33.0f);
    EXPECT_FLOAT_EQ(built->AngleFrom, 27.0f);
    // The same definition is used again, so the values meant for the stones are still in it; the
    // other kind has to build in spite of them.
    definition.Kind = "resurrection";
    definition.Resurrection = true;
    AbilityController_BM* life = definition.Build(*scene, nullptr, {});
    EXPECT_NE(dynamic_cast<AbilityController_resurrection*>(life), nullptr);
    EXPECT_TRUE(life->Resurrection);
}

}  // namespace
