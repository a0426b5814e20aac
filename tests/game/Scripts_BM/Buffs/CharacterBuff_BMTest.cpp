/*
 * Checks buffs from template to effect: how long they last, how they change the unit's stats, what
 * they show and what ends them. Placing a template gives the unit its own copy, which runs on the
 * in-game clock until its time is up or the manager stops it. Only the first way runs the finish
 * callback, but both refresh the stats, which in turn drive the icon row. The last tests cover
 * reading buff definitions from JSON and building templates from them.
 */
#include <gtest/gtest.h>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts_BM/Buffs/BuffController_armor_powerup.h"
#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/BuffController_weapons_powerup_FIRE.h"
#include "Scripts_BM/Buffs/BuffDefinition_BM.h"
#include "Scripts_BM/Buffs/BuffStatInfo_BM.h"
#include "Scripts_BM/Buffs/BuffsInfo_BM.h"
#include "Scripts_BM/Buffs/BuffsLoader_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/Definition/BodyPartRenderer_BM.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "BuffFixture.h"

namespace {

using T = BUFF_STAT_TYPES;
using C = BUFF_CALCULATION_TYPE;

// Every test gets a fresh fixture, so the counters start at zero and the unit carries no buffs.
class CharacterBuffTest : public BuffFixture {};

TEST_F(CharacterBuffTest, DurationGrowsInPercentOrInSecondsByCalculationType) {
    // The gain counts from the second level on. At level 3 the additive case gives 4 + 2 * 0.5 = 5
    // s and the percent case 4 * (1 + 2 * 10 / 100) = 4.8 s. A gain of -60 percent would give a
    // negative time and is cut to 0.
    const struct {
        C type;
        float base, gain;
        int level;
        float seconds;
    } cases[] = {
        {C::ADDON, 4.0f, 0.5f, 3, 5.0f},
        {C::PERCENT, 4.0f, 10.0f, 3, 4.8f},
        {C::ADDON, 0.2f, 0.1f, 1, 1.0f},     // an additive duration is never below 1 s
        {C::PERCENT, 0.2f, 0.0f, 1, 0.2f},   // a percent one may be
        {C::PERCENT, 4.0f, -60.0f, 3, 0.0f}, // and never negative
        {C::ADDON, 4.0f, -5.0f, 3, 1.0f},
    };
    for (const auto& c : cases) {
        BuffController buff;
        buff.CalculationType = c.type;
        buff.DefaultDuration = c.base;
        buff.DurationGainPerLevel = c.gain;
        EXPECT_FLOAT_EQ(buff.ActualDuration(c.level), c.seconds) << int(c.type) << " " << c.base << " " << c.level;
    }
}

TEST_F(CharacterBuffTest, ARunningBuffKeepsItsTimeAndLevelAndSharesItsIndex) {
    BuffController* strength = MakeBuff(4, T::STR, C::ADDON, 10.0f, 2.0f);
    strength->PercentGainPerLevel = 5.0f;
    BuffController* copy = Place(strength, 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, strength) << "the unit carries a copy, not the template";
    // Level 2 adds one gain to the base: 10 + 5 = 15.
    EXPECT_EQ(stats->StrengthBonus.AddOn, 15.0f);
    RunSeconds(1.0f);

    // Differs in stat, strength and duration, so anything taken over from it would show in the
    // checks below.
    BuffController* sameIndex = MakeBuff(4, T::SPEED, C::PERCENT, 50.0f, 9.0f);
    EXPECT_EQ(Place(sameIndex, 5), copy) << "one copy per Index";
    EXPECT_EQ(Place(strength, 7), copy);
    EXPECT_EQ(buffs->ActualBuffs.size(), 1u);
    EXPECT_EQ(starts, 3) << "every placement refreshes the stats";
    EXPECT_EQ(copy->Level(), 2);
    EXPECT_EQ(stats->StrengthBonus.AddOn, 15.0f);
    EXPECT_EQ(stats->SpeedBonus.Percent, 0.0f);

    // 2.1 s since the first placement: past its 2 s, but far short of the 9 s the second template
    // asked for.
    RunSeconds(1.1f);
    EXPECT_FALSE(copy->Active()) << "the first placement's time ran out";
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(stats->StrengthBonus.AddOn, 0.0f);

    // The copy has stopped but is still kept, so placing the template revives it instead of making
    // another.
    Place(strength, 3);
    EXPECT_TRUE(copy->Active());
    EXPECT_EQ(copy->Level(), 3) << "a stopped copy starts again at the new level";
    EXPECT_EQ(copy->T(), 0.0f);
}

TEST_F(CharacterBuffTest, ACopyPlaysItsOwnEffectsWhileItRuns) {
    BuffController* shield = MakeBuff(1, T::SHIELD_MAGIC, C::ADDON, 1.0f, 1.0f);
    shield->EffectPS = shield->gameObject().AddComponent<engine::ParticleEffect>();
    BuffController* copy = Place(shield);
    ASSERT_NE(copy->EffectPS, nullptr);
    // The copy must refer to its own effect; sharing the template's would play it on the parked
    // object.
    EXPECT_NE(copy->EffectPS, shield->EffectPS);
    EXPECT_TRUE(copy->EffectPS->IsPlaying());
    EXPECT_FALSE(shield->EffectPS->IsPlaying());
    RunSeconds(1.1f);
    EXPECT_FALSE(copy->EffectPS->IsPlaying());
}

TEST_F(CharacterBuffTest, PowerUpsShowOnTheUnitsBodyWhileTheyRun) {
    CharacterBuilder_BM* builder = unit->gameObject().AddComponent<CharacterBuilder_BM>();
    unit->CharacterBuilder = builder;
    builder->bodyPartBody = unit->gameObject().AddComponent<BodyPartRenderer_BM>();
    builder->bodyPartBody->IceEffect = unit->gameObject().AddComponent<SpriteIceEffect>();
    builder->PowerupFire = scene->CreateObject("fire", &unit->transform())->AddComponent<engine::ParticleEffect>();

    // The two durations differ, 1 s and 2 s, so each effect is seen to end with its own buff and
    // not with the other.
    Place(MakeBuff<BuffController_armor_powerup>(1, T::ARMOR_POWERUP, C::ADDON, 1.0f, 1.0f));
    Place(MakeBuff<BuffController_weapons_powerup_FIRE>(2, T::WEAPONS_POWERUP_FIRE, C::ADDON, 1.0f, 2.0f));
    EXPECT_TRUE(builder->bodyPartBody->IceEffect->IsOn());
    EXPECT_TRUE(builder->PowerupFire->IsPlaying());
    RunSeconds(1.1f);
    EXPECT_FALSE(builder->bodyPartBody->IceEffect->IsOn());
    EXPECT_TRUE(builder->PowerupFire->IsPlaying());
    RunSeconds(1.0f);
    EXPECT_FALSE(builder->PowerupFire->IsPlaying());
}

TEST_F(CharacterBuffTest, BuffsRunOnTheInGameClock) {
    CustomTime inGame;
    // Set before the buff is placed and in force for the whole test.
    Globals::InGameTime = &inGame;
    BuffController* copy = Place(MakeBuff(1, T::STR, C::ADDON, 1.0f, 1.0f));
    inGame.SetTimeCoef(0.0f);  // the pause dialog
    // Three seconds of frames pass for a 1 s buff, yet with the coefficient at 0 none of them
    // count towards its time.
    RunSeconds(3.0f);
    EXPECT_TRUE(copy->Active());
    EXPECT_EQ(finishes, 0);
    inGame.SetTimeCoef(1.0f);
    RunSeconds(1.1f);
    EXPECT_FALSE(copy->Active());
    EXPECT_EQ(finishes, 1);
}

TEST_F(CharacterBuffTest, ManagerStopsEndBuffsWithoutTheirCallbackAndRefreshTheStats) {
    BuffController* onHit = MakeBuff(1, T::STR, C::ADDON, 5.0f);
    onHit->StopBuffOnHit = true;
    BuffController* debuff = MakeBuff(2, T::SPEED, C::PERCENT, -30.0f);
    debuff->IsDebuff = true;
    BuffController* debuff2 = MakeBuff(3, T::SILENCE, C::ADDON, 0.0f);
    debuff2->IsDebuff = true;
    BuffController* plain = MakeBuff(4, T::SHIELD_MELEE, C::ADDON, 5.0f);
    // The start callback is null, so placing alone leaves the stats as they were; only a stop by
    // the manager brings them up to date.
    for (BuffController* b : {onHit, debuff, debuff2, plain})
        buffs->PlaceBuffOnCharacter(b, 1, nullptr, [&] { ++finishes; });
    EXPECT_EQ(stats->StrengthBonus.AddOn, 0.0f) << "placed without a start callback: not yet refreshed";

    buffs->StopBuffsOnHit();
    EXPECT_FALSE(buffs->GetBuffInstance(onHit)->Active());
    EXPECT_TRUE(buffs->GetBuffInstance(plain)->Active());
    EXPECT_EQ(stats->StrengthBonus.AddOn, 0.0f) << "the stats were refreshed";
    // This is the real proof of the refresh: the strength bonus was 0 before the stop too, while
    // the shield of the buff still running appears only now.
    EXPECT_EQ(stats->ShieldMeleeBonus.AddOn, 5.0f);

    // The result is the number of debuffs stopped, so a second call finds none and returns 0.
    EXPECT_EQ(buffs->StopAllDebuffs(), 2);
    EXPECT_EQ(stats->SpeedBonus.Percent, 0.0f);
    EXPECT_FALSE(stats->Silence);
    EXPECT_EQ(buffs->StopAllDebuffs(), 0);
    EXPECT_EQ(finishes, 0) << "stops by the manager run no finish callback";
}

TEST_F(CharacterBuffTest, OnlyLeavingTheFightEndsAllBuffs) {
    using S = CHARACTER_STATE_BM;
    // One row per state, plus the raw value 12, which ends buffs as well. FinishedMoving ends them
    // although Moving does not.
    const struct {
        S state;
        bool stops;
    } cases[] = {{S::Inactive, true}, {S::AI, true},      {S::Idle, false},     {S::Moving, false},
                 {S::FinishedMoving, true}, {S::Hit, false}, {S::Die, true},      {S::Attack, false},
                 {S::Casting, false}, {S::Throwing, false}, {S::Charge, false}, {S::Waiting, false},
                 {static_cast<S>(12), true}};
    BuffController* strength = MakeBuff(1, T::STR, C::ADDON, 5.0f);
    for (const auto& c : cases) {
        // After a state that ended the buff this starts the copy again; after one that did not, it
        // leaves the running copy alone. Either way the buff is active before SetState. No frames
        // run, so it can't end by time.
        BuffController* copy = Place(strength);
        buffs->SetState(c.state);
        EXPECT_EQ(copy->Active(), !c.stops) << int(c.state);
        EXPECT_EQ(stats->StrengthBonus.AddOn, c.stops ? 0.0f : 5.0f) << int(c.state);
    }
    EXPECT_EQ(finishes, 0);
}

TEST_F(CharacterBuffTest, HealOverTimeHealsItsValueInPercentEveryInterval) {
    // Starts at 100 of 200 health, which leaves room for the heals without reaching the maximum.
    target->NewGameInit(200.0f, 100.0f, false);
    target->SetState(TARGET_STATE::ACTIVE);
    auto* heal = MakeBuff<BuffController_heal_over_time>(1, T::NONE, C::ADDON, 2.0f, 10.0f);
    Place(heal);
    // 15 frames make exactly 0.25 s, which is not yet past the interval, hence 16. Heals fall on
    // frames 16, 32 and 48, so 60 frames hold three.
    RunSeconds(1.0f);  // 60 frames: a heal once t2 passes 0.25 s, i.e. every 16 frames
    EXPECT_FLOAT_EQ(target->ActualHealth(), 100.0f + 3 * 4.0f) << "2 % of 200 per heal";
    auto* copy = static_cast<BuffController_heal_over_time*>(buffs->GetBuffInstance(heal));
    // The flag flips with each heal, so an odd number of heals leaves it true.
    EXPECT_TRUE(copy->soundEveryOther) << "three heals: no sound, sound, no sound";

    target->NewGameInit(200.0f, 100.0f, false);
    auto* none = MakeBuff<BuffController_heal_over_time>(2, T::NONE, C::ADDON, 0.0f, 10.0f);
    auto* drain = MakeBuff<BuffController_heal_over_time>(3, T::NONE, C::ADDON, -5.0f, 10.0f);
    // Ends the first heal, whose 10 s are not over and which would otherwise keep adding health.
    buffs->StopAllBuffs();
    Place(none);
    Place(drain);
    RunSeconds(1.0f);
    // Neither a zero nor a negative value changes health: the negative one does not drain. The
    // flag below shows that a zero value doesn't count as a heal for the sound either.
    EXPECT_EQ(target->ActualHealth(), 100.0f);
    EXPECT_FALSE(static_cast<BuffController_heal_over_time*>(buffs->GetBuffInstance(none))->soundEveryOther);
}

TEST_F(CharacterBuffTest, IconRowCentresOnTheCountedIcons) {
    engine::GameObject* row = scene->CreateObject("row");
    auto* info = row->AddComponent<BuffsInfo_BM>();
    info->Canvas = row->AddComponent<engine::Canvas>();
    // An icon given a particle effect is drawn by that effect and takes no place in the row.
    auto icon = [&](const char* name, bool drawnByEffect) {
        engine::GameObject* o = scene->CreateObject(name, &row->transform());
        auto* i = o->AddComponent<BuffStatInfo_BM>();
        i->rt = o->AddComponent<engine::RectTransform>();
        i->StatInfoImage = o->AddComponent<engine::Image>();
        if (drawnByEffect) i->StatPSPositive = o->AddComponent<engine::ParticleEffect>();
        return i;
    };
    info->StatInfoStrentgth = icon("strength", false);
    info->StatInfoSpeed = icon("speed", true);
    info->SilenceDebuff = icon("silence", false);
    info->VampiricTouchDebuff = icon("damage taken", false);
    // Links the row to the stats, so the refresh done by Place also updates the icons.
    stats->BuffsInfo = info;
    info->Initialize(unit);

    Place(MakeBuff(1, T::STR, C::PERCENT, 10.0f));
    EXPECT_TRUE(info->Canvas->enabled());
    EXPECT_EQ(info->iconsShown, 1);
    // A single icon sits in the middle, at 0.
    EXPECT_EQ(info->StatInfoStrentgth->rt->anchoredPosition.x, 0.0f);

    Place(MakeBuff(2, T::SILENCE, C::ADDON, 0.0f));
    Place(MakeBuff(3, T::SPEED, C::PERCENT, 10.0f));  // drawn by its effect: played, not counted
    EXPECT_EQ(info->iconsShown, 2);
    // Two counted icons stand 90 apart, at -45 and 45. Were the speed icon counted as well, the
    // row would be centred on three and these positions would differ.
    EXPECT_EQ(info->StatInfoStrentgth->rt->anchoredPosition.x, -45.0f);
    EXPECT_EQ(info->SilenceDebuff->rt->anchoredPosition.x, 45.0f);
    EXPECT_TRUE(info->StatInfoSpeed->StatPSPositive->IsPlaying());
    EXPECT_FALSE(info->StatInfoSpeed->IconShown());

    // Any distinct address will do, as the test compares the pointer and does not read through it.
    const engine::Sprite* bad = reinterpret_cast<const engine::Sprite*>(&info);  // only compared, never drawn
    info->VampiricTouchDebuff->StatSpriteNegative = bad;
    // The value is positive, yet it harms the unit, so the sign alone does not decide which sprite
    // is shown.
    Place(MakeBuff(4, T::INCREASED_DAMAGE, C::PERCENT, 20.0f));
    EXPECT_EQ(info->VampiricTouchDebuff->StatInfoImage->sprite, bad) << "more damage taken shows the negative variant";

    // No callback is involved here; the manager's own refresh empties the row and hides its
    // canvas.
    buffs->StopAllBuffs();
    EXPECT_EQ(info->iconsShown, 0);
    EXPECT_FALSE(info->Canvas->enabled());
    EXPECT_FALSE(info->StatInfoStrentgth->StatInfoImage->enabled());
}

TEST(BuffsLoaderTest, TheGamesBuffsLoadAndBadEntriesAreFaults) {
    // Not based on the fixture, so this test resets the statics itself, before loading and again
    // at the end.
    testsupport::ResetAllStatics();
    std::vector<BuffDefinition_BM*> loaded;
    const ContentReport report = BuffsLoader_BM::LoadFile(BuffsLoader_BM::DefaultPath(), &loaded);
    EXPECT_TRUE(report.Ok()) << report.Message();
    EXPECT_TRUE(report.warnings.empty());
    ASSERT_FALSE(loaded.empty());

    // Only A is valid. B repeats A's Index, C names an unknown stat, D an unknown calculation
    // type, E uses Index 0 and F has a heal interval of 0. Each gives one fault, and one bad entry
    // does not stop the others from being checked.
    const ContentReport bad = BuffsLoader_BM::LoadText("buffs.json", R"([
        {"Name": "A", "Index": 1, "ImpactedStat": "STR"},
        {"Name": "B", "Index": 1, "ImpactedStat": "SPEED"},
        {"Name": "C", "Index": 2, "ImpactedStat": "LUCK"},
        {"Name": "D", "Index": 3, "ImpactedStat": "STR", "CalculationType": "HALF"},
        {"Name": "E", "Index": 0, "ImpactedStat": "STR"},
        {"Name": "F", "Index": 4, "ImpactedStat": "NONE", "Kind": "HEAL_OVER_TIME", "HealInterval": 0}
    ])");
    const std::string message = bad.Message();
    EXPECT_EQ(bad.faults.size(), 5u) << message;
    // The message must name each rejected entry, so that it can be found in the file.
    for (const char* entry : {"\"B\"", "\"C\"", "\"D\"", "\"E\"", "\"F\""})
        EXPECT_NE(message.find(entry), std::string::npos) << entry << "\n" << message;
    testsupport::ResetAllStatics();
}

TEST_F(CharacterBuffTest, ADefinitionBuildsATemplateOfItsKind) {
    BuffDefinition_BM definition;
    definition.Kind = BUFF_KIND::HEAL_OVER_TIME;
    definition.Index = 6;
    definition.ImpactedStat = T::NONE;
    definition.BasePercentValue = 2.0f;
    definition.HealInterval = 0.5f;
    definition.IsDebuff = true;
    engine::GameObject* holder = scene->CreateObject("template");
    // The cast succeeds only if AddTo created the class that belongs to the Kind; a plain
    // BuffController would give null here.
    auto* heal = dynamic_cast<BuffController_heal_over_time*>(definition.AddTo(*holder));
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->Index, 6);
    EXPECT_EQ(heal->healInterval, 0.5f);
    EXPECT_TRUE(heal->IsDebuff);
    // AddTo leaves the component disabled, so the holder object can stay in the scene without the
    // buff acting.
    EXPECT_FALSE(heal->enabled()) << "a template does not run";
}

}  // namespace
