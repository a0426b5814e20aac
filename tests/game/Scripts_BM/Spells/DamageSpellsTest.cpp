/*
 * Runs damaging, throwing and clock-slowing spells on units placed along the x axis and compares
 * health, buffs and clock pace with numbers worked out by hand. A test makes a template, links it
 * to the shared set of enemies or heroes, casts it and, where needed, lets time pass, because some
 * effects land within the cast and others wait for a half-second check. Cast hands back the
 * running copy, so later state is read from that and not from the template. Clock and pool are
 * shared by the casts of a test, so overlapping spells can affect one another.
 */
#include <gtest/gtest.h>

#include "Scripts/Characters/Striker.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/StrikerTargetEvent.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterThrow_BM.h"
#include "Scripts_BM/Spells/SpellController_acid_arrow_cloud.h"
#include "Scripts_BM/Spells/SpellController_damage_over_time.h"
#include "Scripts_BM/Spells/SpellController_firestorm.h"
#include "Scripts_BM/Spells/SpellController_frostfire_volcano.h"
#include "Scripts_BM/Spells/SpellController_hit_targets_by_distance.h"
#include "Scripts_BM/Spells/SpellController_lightning_strike.h"
#include "Scripts_BM/Spells/SpellController_resin_reprisal.h"
#include "Scripts_BM/Spells/SpellController_throw_projectile.h"
#include "Scripts_BM/Spells/SpellController_time_distortion.h"
#include "engine/physics/CircleShape.h"
#include "game/Scripts_BM/Spells/SpellFixture.h"

namespace {

using C = BUFF_CALCULATION_TYPE;

// Enemy and Hero take a position on x, then full health and current health, and the new unit joins
// the matching set. Without health arguments a unit has 100 of 100, which lets points be read as
// percent in several tests below.
class DamageSpellsTest : public SpellFixture {};

TEST_F(DamageSpellsTest, AcidCloudHitsByFalloffOfFullHealthAndGivesItsBuffsOncePerCast) {
    // Range 3 and 30 % of full health: at the centre 200 x 0.3 = 60 is lost, at 1.5 the falloff is
    // 1 - 1.5 / 3 = 0.5 and 30 is lost, and at 3 nothing is.
    auto* cloud = MakeSpell<SpellController_acid_arrow_cloud>(1, 3.0f, 30.0f);
    cloud->ApplyOnCharacters = enemies;
    cloud->Buffs = {MakeBuff(50, true)};
    Character_BM* centre = Enemy(10.0f, 200.0f);
    Character_BM* near = Enemy(11.5f, 200.0f, 100.0f);  // 1.5 away, half of its health left
    Character_BM* edge = Enemy(13.0f, 200.0f);          // exactly at the range: out
    Character_BM* hero = Hero(10.0f, 200.0f);           // not of the set
    Cast(cloud, 1, {10, 0, 0});
    EXPECT_FLOAT_EQ(Health(centre), 200.0f - 60.0f) << "full value at the centre";
    EXPECT_FLOAT_EQ(Health(near), 100.0f - 30.0f) << "30 x 0.5 x 200 x 0.01, whatever the current health";
    EXPECT_FLOAT_EQ(Health(edge), 200.0f);
    EXPECT_FLOAT_EQ(Health(hero), 200.0f);

    EXPECT_FALSE(HasBuff(centre, 50)) << "the buffs wait for the first check";
    Seconds(0.55f);
    EXPECT_TRUE(HasBuff(centre, 50));
    EXPECT_TRUE(HasBuff(near, 50));
    // The line above has already shown that the near unit has the buff, so this comes down to the
    // edge unit having none.
    EXPECT_FALSE(HasBuff(near, 50) && HasBuff(edge, 50)) << "DistanceX 2 keeps the unit at 3 out";
    // Once per cast: a unit whose buff was purged does not get it again from the same cloud.
    near->CharacterBuff->StopAllDebuffs();
    Seconds(1.0f);
    EXPECT_FALSE(HasBuff(near, 50));
}

TEST_F(DamageSpellsTest, DamageFieldHitsEveryHalfSecondByPointsOrByCurrentHealth) {
    for (C type : {C::PERCENT, C::ADDON}) {
        // Hits fall at about 0.5 s and 1.0 s; a third at 1.5 s would lie past the duration of 1.2
        // s.
        auto* field = MakeSpell<SpellController_damage_over_time>(static_cast<int>(type) + 1, 1.2f, 30.0f);
        field->CalculationType = type;
        field->ApplyOnCharacters = enemies;
        // The pair straddles the field's reach of 2, which is strict: 1.9 is in and 2.0 is out.
        Character_BM* inside = Enemy(1.9f, 1000.0f);
        Character_BM* outside = Enemy(2.0f, 1000.0f);
        Cast(field, 1, {0, 0, 0});
        EXPECT_FLOAT_EQ(Health(inside), 1000.0f) << "no hit at the start";
        Seconds(0.55f);
        // PERCENT takes its share of current health: 1000 x 0.3 = 300, then 700 x 0.3 = 210. ADDON
        // takes 30 points each time, whatever is left.
        const float first = 1000.0f - Health(inside);
        Seconds(0.55f);
        const float second = 1000.0f - first - Health(inside);
        Seconds(1.0f);
        if (type == C::PERCENT) {
            EXPECT_FLOAT_EQ(first, 300.0f);
            EXPECT_FLOAT_EQ(second, 210.0f) << "30 % of what is left";
        } else {
            EXPECT_FLOAT_EQ(first, 30.0f);
            EXPECT_FLOAT_EQ(second, 30.0f);
        }
        EXPECT_FLOAT_EQ(1000.0f - first - second, Health(inside)) << "stopped after its duration";
        EXPECT_FLOAT_EQ(Health(outside), 1000.0f);
        // Empties the set so that the next pass works on its own two units and not on the
        // worn-down ones of this pass.
        enemies->Clear();
    }
}

TEST_F(DamageSpellsTest, FirestormFiresItsShotsAheadOfTheStartWithTheSpellsDamage) {
    auto* storm = MakeSpell<SpellController_firestorm>(1, 1.0f, 12.0f);
    const int shotsByLevel[] = {3, 3, 4, 5, 5, 5, 6};
    for (int level = 1; level <= 7; ++level) EXPECT_EQ(storm->GetNumberOfShots(level), shotsByLevel[level - 1]) << level;

    ProjectileTemplate meteor;
    meteor.MotionKind = PROJECTILE_MOTION_KIND::Skyfall;
    engine::GameObject* projectile = meteor.Build(*scene, &holder->transform());
    auto* sky = engine::AssetRegistry::Instance().Create<ProjectileControllersPool>("Sky");
    sky->Template = projectile;
    // With nothing made in advance, the pool grows only as shots are fired, so its size after the
    // cast is the number of shots: 3 at level 2.
    sky->HowManyInit = 0;
    sky->Initialize(nullptr);
    storm->SkyFirestormPool = sky;
    storm->CalculationType = C::ADDON;
    Cast(storm, 2, {10, 0, 0});
    ASSERT_EQ(sky->Pool.size(), 3u);
    for (const auto& entry : sky->Pool) {
        const engine::Vec3 at = entry->ObjectInPool->StartPos();
        // The spell starts at x = 10, so shots from 1 to 12 ahead begin between 11 and 22. The
        // positions vary within these bounds, which is why a range is checked and not a value.
        EXPECT_GE(at.x, 11.0f);
        EXPECT_LE(at.x, 22.0f) << "1 to 12 ahead at level 2";
        EXPECT_GE(at.y, 5.0f);
        EXPECT_LE(at.y, 9.0f);
        EXPECT_EQ(entry->ObjectInPool->BuffsSpellLevel, 2);
        // The cast named no caster, and the shots carry none either.
        EXPECT_EQ(entry->ObjectInPool->FiredByCharacter, nullptr);
    }
}

TEST_F(DamageSpellsTest, FrostfireBuffsOnceAndHitsEveryPulse) {
    auto* volcano = MakeSpell<SpellController_frostfire_volcano>(1, 1.2f, 5.0f);
    volcano->CalculationType = C::ADDON;
    volcano->ApplyOnCharacters = enemies;
    volcano->Buffs = {MakeBuff(51, true)};
    Character_BM* enemy = Enemy(0.5f, 100.0f);
    Cast(volcano, 1, {0, 0, 0});
    EXPECT_FLOAT_EQ(Health(enemy), 100.0f);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(Health(enemy), 95.0f);
    EXPECT_TRUE(HasBuff(enemy, 51));
    // Removing the buff between the two pulses is what makes the last check tell: had the second
    // pulse buffed again, the buff would be back.
    enemy->CharacterBuff->StopAllDebuffs();
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(Health(enemy), 90.0f);
    EXPECT_FALSE(HasBuff(enemy, 51)) << "buffed once per cast";
}

TEST_F(DamageSpellsTest, BlastWeakensWithDistanceInPointsThenBuffsEveryoneInReach) {
    auto* blast = MakeSpell<SpellController_hit_targets_by_distance>(1, 0.0f, 30.0f);
    blast->CalculationType = C::PERCENT;  // plays no part: always points
    blast->HitCharacters = enemies;
    blast->Buffs = {MakeBuff(52, true)};
    // The blast reaches 3 and its 30 points shrink linearly: all 30 at the centre, 30 x (1 - 1 /
    // 3) = 20 at distance 1, and 0 at distance 3, where the buff is withheld too.
    Character_BM* centre = Enemy(5.0f);
    Character_BM* third = Enemy(6.0f);
    Character_BM* edge = Enemy(2.0f);
    // No time passes after this cast, so both the damage and the buffs must be complete when it
    // returns.
    Cast(blast, 1, {5, 0, 0});
    EXPECT_FLOAT_EQ(Health(centre), 70.0f);
    EXPECT_FLOAT_EQ(Health(third), 80.0f);
    EXPECT_FLOAT_EQ(Health(edge), 100.0f);
    EXPECT_TRUE(HasBuff(centre, 52));
    EXPECT_TRUE(HasBuff(third, 52));
    EXPECT_FALSE(HasBuff(edge, 52));
}

TEST_F(DamageSpellsTest, LightningStrikesTheFirstActiveTargetThroughItsStriker) {
    auto* bolt = MakeSpell<SpellController_lightning_strike>(1, 0.5f);
    auto* shape = bolt->gameObject().AddComponent<engine::CircleShape>();
    auto* striker = bolt->gameObject().AddComponent<Striker>();
    striker->StrikerCollider2D = shape;
    striker->DamageType = DAMAGE_TYPE::MAGIC;
    // The striker deals 10 points plus 20 % of the target's current health, as the sum for the
    // expected damage below spells out.
    striker->Refresh(nullptr, 10.0f, 20.0f);
    bolt->Striker = striker;
    bolt->ActiveCharacters = enemies;

    // The inactive unit joins the set first, so the bolt has to pass over it to reach the one at
    // 4.
    Character_BM* parked = Enemy(1.0f);
    parked->Target->SetState(TARGET_STATE::INACTIVE);
    Character_BM* struck = Enemy(4.0f, 100.0f, 50.0f);
    Character_BM* spared = Enemy(5.0f);
    // Fighting units' targets are live.
    struck->Target->SetState(TARGET_STATE::ACTIVE);
    spared->Target->SetState(TARGET_STATE::ACTIVE);
    // Armour and shields apply: a magic shield of 4 points.
    struck->Target->RefreshBonuses(false, 0, 0, 0, 0, 4.0f, 0, false, 0, 0);
    // Current health is 50 of 100, so the raw damage is 10 + 50 x 0.2 = 20 before the shield. It
    // is worked out ahead of the cast, while the target still has those 50.
    const float full = struck->Target->FinalDamage(10.0f + 50.0f * 0.2f, DAMAGE_TYPE::MAGIC);
    SpellController* copy = Cast(bolt, 1, {0, 0, 0});
    EXPECT_FLOAT_EQ(Health(parked), 100.0f);
    EXPECT_FLOAT_EQ(Health(struck), 50.0f - full);
    EXPECT_LT(full, 20.0f) << "the shield took its share";
    EXPECT_FLOAT_EQ(Health(spared), 100.0f) << "one unit per cast";
    // The copy has moved from its start at 0 to the unit it struck, and its striker is already off
    // again.
    EXPECT_FLOAT_EQ(copy->transform().position().x, 4.0f);
    EXPECT_FALSE(static_cast<SpellController_lightning_strike*>(copy)->Striker->Active());

    // With no active target it strikes nothing.
    for (Character_BM* unit : enemies->Collection) unit->Target->SetState(TARGET_STATE::INACTIVE);
    // Longer than the bolt's 0.5 s, so the first copy has run out before the next cast.
    Seconds(0.6f);
    const float before = Health(spared);
    Cast(bolt, 1, {0, 0, 0});
    EXPECT_FLOAT_EQ(Health(spared), before);
}

TEST_F(DamageSpellsTest, ResinHitsAndBuffsOnlyPlasticMonstersUnlessToldOtherwise) {
    for (bool plasticsOnly : {true, false}) {
        auto* resin = MakeSpell<SpellController_resin_reprisal>(plasticsOnly ? 1 : 2, 1.0f, 50.0f);
        resin->PlasticsOnly = plasticsOnly;
        resin->ApplyOnCharacters = enemies;
        resin->Buffs = {MakeBuff(53, true)};
        Character_BM* plastic = Enemy(0.0f);
        // The flag is set on the unit's definition before the cast, because the damage is dealt
        // within the cast itself.
        plastic->actualDefinition->Plastic = true;
        Character_BM* ordinary = Enemy(1.0f);
        Cast(resin, 1, {0, 0, 0});
        EXPECT_FLOAT_EQ(Health(plastic), 50.0f) << "half of its current health at once";
        EXPECT_FLOAT_EQ(Health(ordinary), plasticsOnly ? 100.0f : 50.0f);
        // The damage came at once, but the buffs wait for the first half-second check.
        Seconds(0.55f);
        EXPECT_TRUE(HasBuff(plastic, 53));
        EXPECT_EQ(HasBuff(ordinary, 53), !plasticsOnly);
        // Brings the total to 1.55 s, past the spell's 1 s, so this pass has ended before the set
        // is emptied for the next one.
        Seconds(1.0f);
        enemies->Clear();
    }
}

TEST_F(DamageSpellsTest, ThrowProjectileMakesTheCasterThrowAheadOfItsStriker) {
    auto* throwSpell = MakeSpell<SpellController_throw_projectile>(1, 0.0f);
    auto* flasks = engine::AssetRegistry::Instance().Create<ProjectileControllersPool>("Flasks");
    throwSpell->ThrowFlaskPool = flasks;
    Character_BM* hero = Hero(3.0f);
    Cast(throwSpell, 4, {3, 0, 0}, hero);
    EXPECT_EQ(hero->ActualState(), CHARACTER_STATE_BM::Throwing);
    EXPECT_EQ(hero->CharacterThrow->ProjectilesPool, flasks);
    EXPECT_EQ(hero->CharacterThrow->BuffsLevel, 4);
    // Only the difference is checked: the throw aims 1 further along x than the point it leaves
    // from, wherever on the unit that is.
    EXPECT_FLOAT_EQ(hero->CharacterThrow->TargetPos.x - hero->CharacterThrow->StartPos.x, 1.0f);
    EXPECT_FLOAT_EQ(hero->CharacterThrow->DamagePoints, 0.0f);
    // Without a unit as caster nothing throws (and nothing breaks).
    Cast(throwSpell, 1, {3, 0, 0}, nullptr);
}

TEST_F(DamageSpellsTest, TimeDistortionSlowsTheClockUntilTheLastOneEnds) {
    auto* distortion = MakeSpell<SpellController_time_distortion>(1, 1.0f);
    distortion->ActivePlayers = heroes;
    Character_BM* hero = Hero(0.0f);
    // Taken before the first cast, as the slowed and the restored speed are both measured against
    // it.
    const float normal = hero->CharacterAnimation->actualAnimationSpeed;
    SpellController* first = Cast(distortion, 1, {});
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 0.5f);
    EXPECT_FLOAT_EQ(hero->CharacterAnimation->actualAnimationSpeed, 0.5f * normal);
    // At half pace a duration of 1 s takes 2 s of test time. The first runs from 0 to 2 s and the
    // second from 1 to 3 s, so they overlap for a second.
    Seconds(1.0f);  // half of the first one's in-game second
    SpellController* second = Cast(distortion, 1, {});
    ASSERT_NE(first, second);
    // Now at 2.1 s: the first has ended and the second has about 0.9 s to go.
    Seconds(1.1f);
    EXPECT_FALSE(first->Active());
    EXPECT_TRUE(second->Active());
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 0.5f) << "the end of one must not speed up the other";
    EXPECT_FLOAT_EQ(hero->CharacterAnimation->actualAnimationSpeed, 0.5f * normal);
    // A copy made meanwhile (the pool grows) does not reset the clock either.
    pool->CreateNewInstance(distortion);
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 0.5f);
    // Now at 3.1 s, past the end of the second, so nothing slows the clock any more.
    Seconds(1.0f);
    EXPECT_FALSE(second->Active());
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 1.0f);
    EXPECT_FLOAT_EQ(hero->CharacterAnimation->actualAnimationSpeed, normal);

    // One of no duration slows nothing, instead of slowing the level for good.
    auto* none = MakeSpell<SpellController_time_distortion>(2, 0.0f);
    none->ActivePlayers = heroes;
    // A zero duration ends within the cast, so the returned copy is already inactive.
    SpellController* instant = Cast(none, 1, {});
    EXPECT_FALSE(instant->Active());
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 1.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 1.0f);

    // The way back to the menu ends a running one.
    Cast(distortion, 1, {});
    ASSERT_FLOAT_EQ(clock->TimeCoef(), 0.5f);
    // Clearing the pool has to end the running copy at once, with no frame in between, and bring
    // the running count back to 0.
    pool->ClearPool();
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 1.0f);
    EXPECT_EQ(SpellController_time_distortion::Running(), 0);

    // A running one that goes with its scene holds the clock no longer.
    SpellController* lost = Cast(distortion, 1, {});
    // Destroyed without Stop, so its hold on the clock must go with the object; the frame that
    // follows gives the removal time to happen.
    engine::GameObject::Destroy(&lost->gameObject());
    Frames(1);
    SpellController* next = Cast(distortion, 1, {});
    // The new distortion needs 2 s at half pace. Were the destroyed one still counted, the clock
    // would stay at 0.5 after that.
    Seconds(2.2f);
    EXPECT_FALSE(next->Active());
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 1.0f);
}

TEST_F(DamageSpellsTest, AProjectileReleasesItsSpellWhereItEnds) {
    auto* blast = MakeSpell<SpellController_hit_targets_by_distance>(1, 0.0f, 40.0f);
    blast->CalculationType = C::ADDON;
    blast->HitCharacters = enemies;
    Character_BM* enemy = Enemy(6.0f);
    Character_BM* thrower = Hero(0.0f);
    ProjectileTemplate bomb;
    bomb.MotionKind = PROJECTILE_MOTION_KIND::Skyfall;
    // With no striker of its own the bomb does no damage, so the health the enemy loses comes from
    // the released spell.
    bomb.HasStriker = false;
    auto* bombs = engine::AssetRegistry::Instance().Create<ProjectileControllersPool>("Bombs");
    bombs->Template = bomb.Build(*scene, &holder->transform());
    // Set on the template before the pool makes its copies, so that the shot taken from the pool
    // carries the spell.
    bombs->Template->GetComponent<ProjectileController>()->SpellOnFinish = blast;
    bombs->Initialize(nullptr);
    bool created = false;
    ProjectileController* shot = bombs->GetInstance(created)->ObjectInPool;
    shot->Fire(thrower, {6, 0.05f, 0}, {6, 0, 0}, 0.0f, 0.0f, 2, bombs, nullptr);
    // The 600 frames are a limit, not the expected flight time; the assertion after the loop
    // catches a shot that never ends.
    for (int i = 0; i < 600 && shot->InFlightOrEnding(); ++i) Frames(1);
    ASSERT_FALSE(shot->InFlightOrEnding());
    EXPECT_LT(Health(enemy), 100.0f) << "the blast went off where the bomb came down";
    ASSERT_FALSE(pool->Pool.empty());
    // The newest pool entry is the copy the bomb released. Its level 2 and its caster are those
    // handed to Fire.
    SpellController* released = pool->Pool.back().Get();
    EXPECT_EQ(released->Level(), 2);
    EXPECT_EQ(released->FiredByCharacter(), thrower);
    EXPECT_NEAR(released->StartPos().x, 6.0f, 0.5f);
}

TEST_F(DamageSpellsTest, AUnitThatLeavesItsSetWhenKilledDoesNotShieldTheNextOne) {
    auto* blast = MakeSpell<SpellController_hit_targets_by_distance>(1, 0.0f, 300.0f);
    blast->CalculationType = C::ADDON;
    blast->HitCharacters = enemies;
    auto* deaths = engine::AssetRegistry::Instance().Create<CharacterCharacterEvent>("Deaths");
    CharacterCharacterResponseList leave;
    // Runs while the blast is still working through the set, so the set shrinks from 2 units to 1
    // in the middle of the hits. A walk that trusted its old position would miss the second unit.
    leave.AddListener([this](Character_BM* unit, Character_BM*, float) { enemies->Remove(unit); });
    deaths->RegisterListener(&leave);
    Character_BM* first = Enemy(0.0f, 10.0f);
    Character_BM* second = Enemy(0.5f, 1000.0f);
    first->OnCharacterDeath = deaths;
    // The unit hears its own death through its target, as the scene wires it.
    auto* destroyed = engine::AssetRegistry::Instance().Create<StrikerTargetEvent>("Destroyed");
    StrikerTargetResponseList die;
    // The chain is: health gone, target destroyed, Die, death event, removal from the set. The
    // response lists are locals registered by address, so they have to outlive the cast.
    die.AddListener([first](Striker* s, Target* t, float d) { first->Die(s, t, d); });
    destroyed->RegisterListener(&die);
    first->Target->OnTargetDestroy = destroyed;
    Cast(blast, 1, {0, 0, 0});
    EXPECT_EQ(enemies->Collection.size(), 1u);
    // By the blast's falloff the second unit loses 300 x (1 - 0.5 / 3) = 250, far less than its
    // 1000, so it survives and its loss can be read.
    EXPECT_LT(Health(second), 1000.0f) << "the second unit is still hit";
}

}  // namespace

namespace {
class TimeDistortionUnderPauseTest : public SpellFixture {};
}  // namespace

TEST_F(TimeDistortionUnderPauseTest, ADistortionAndAPauseNeverUndoEachOther) {
    auto* distortion = MakeSpell<SpellController_time_distortion>(1, 1.0f);
    distortion->ActivePlayers = heroes;
    // The distortion ends while the game is paused: the pause stays stopped, and continuing
    // gives full pace, not the slowed one.
    SpellController* spell = Cast(distortion, 1, {});
    // Pause and distortion are separate holds on the one clock: while both last it reads 0, and
    // releasing one must leave the other in force.
    clock->Hold(CustomTime::HoldPause, 0.0f);
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 0.0f);
    spell->Stop();
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 0.0f) << "the spell's end must not run a paused game";
    clock->Release(CustomTime::HoldPause);
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 1.0f);

    // A pause over a running distortion gives the slowed pace back when it ends.
    spell = Cast(distortion, 1, {});
    clock->Hold(CustomTime::HoldPause, 0.0f);
    clock->Release(CustomTime::HoldPause);
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 0.5f);
    spell->Stop();
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 1.0f);
}
