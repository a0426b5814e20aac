// What a player reads of a fight on the real unit objects: the health bar over a hurt unit,
// the numbers that rise from hits, "Evaded!", the buff row and the hit and destroy bursts.

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/Localization/LocalisationInit.h"
#include "Scripts/SharedAssets/ParticlesPool.h"
#include "Scripts/UI/FilledImageFiller.h"
#include "Scripts/UI/HealthBar.h"
#include "Scripts_BM/Buffs/BuffStatInfo_BM.h"
#include "Scripts_BM/Buffs/BuffsInfo_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Striker_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "Scripts_BM/SharedAssets/CharactersPool_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/UnitsSceneFixture.h"

namespace {

// Builds a small scene with a camera, texts, effect pools, a party and an enemy pool, then lets
// each test strike, heal or buff units directly and step frames to watch the readouts. Both sides
// draw on the same effects, so a number or puff from either is found in the same pools. Nothing
// moves, fades or runs out until a test calls Seconds.
class FightReadoutTest : public UnitsSceneFixture {
protected:
    // The order matters: the camera is published in Globals before any unit exists, because the
    // tests expect every bar, number and row canvas to hold it, and the effects are built before
    // the party and the enemy template that take them.
    void BuildScene(engine::Scene& s) override {
        camera = s.CreateObject("GameCamera")->AddComponent<engine::Camera>();
        Globals::GameCamera = camera;
        auto* texts = s.CreateObject("texts")->AddComponent<LocalisationInit>();
        texts->LocalisationFiles = {BM_SOURCE_DIR "/assets/localization/texts.txt"};
        texts->LocalisationFileDialogs = BM_SOURCE_DIR "/assets/localization/dialogs.txt";
        texts->Initialize();

        engine::GameObject* templates = s.CreateObject("templates");
        // Switched off before anything is built beneath it, so the templates stay inactive in the
        // hierarchy and only copies placed elsewhere take part in the scene.
        templates->SetActive(false);
        effects = UnitTemplates::BuildEffects(s, &templates->transform());
        UnitTemplates::InitializeEffects(effects, &s.CreateObject("effects")->transform());
        party = BuildParty(s, effects);

        enemies = engine::AssetRegistry::Instance().Create<CharactersPool_BM>("EnemiesPool");
        enemies->Template = UnitTemplates::Build(s, UnitTemplates::Kind::Enemy, &templates->transform(), effects);
        enemies->HowManyInit = 1;
        // Set before Initialize, since a hook added afterwards would miss the copies made during
        // it and leave them without their channels.
        enemies->InstanceCreated = [this](Character_BM& u) { UnitTemplates::Wire(u, EnemyChannels()); };
        enemies->Initialize(&s.CreateObject("enemies")->transform());
    }
    // The base set-up has to run first, as party is used straight after it. The hero ends at 200
    // of 200 health, the figure that the bar shares and the damage sums in the tests are worked
    // out from.
    void SetUp() override {
        UnitsSceneFixture::SetUp();
        Globals::GameStats->PlayersLevels[0] = 1;
        Globals::GameStats->FirstGameStart = false;
        party->Initialize();
        hero = party->HeroInstances[0];
        hero->Target->NewGameInit(200.0f, 200.0f, false);
    }

    // A copy out of the enemies' pool, set up as a wave's unit is, at full health.
    Character_BM* Enemy() {
        bool created = false;
        Character_BM* unit = enemies->GetInstance(created)->ObjectInPool;
        auto* kind = engine::AssetRegistry::Instance().Find<CharacterDefinition_BM>("BogBoggart");
        // A non-fatal check, because the fatal asserts can only be used in functions that return
        // void.
        EXPECT_NE(kind, nullptr);
        // The definition goes in before the total health is read from the stats on the next line,
        // so the unit starts full for its own kind.
        unit->RefreshDefinition(kind, nullptr, true, true);
        unit->NewGameInit(unit->CharacterStats->TotalHealthPoints());
        unit->Activate();
        return unit;
    }

    // Steps 60 frames for each second. The added half rounds to the nearest frame instead of
    // cutting down: 0.15 s gives about 9, then 9.5, then 9 frames, even if the float product falls
    // just short of 9.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // An entry that is not Available has been handed out, which is what counts as shown here. The
    // pointers still belong to the pool, and a number may be back in it after the next frames.
    std::vector<HitInfo_BM*> ShownNumbers() const {
        std::vector<HitInfo_BM*> shown;
        for (const auto& entry : effects.hitInfo->Pool)
            if (!entry->Available) shown.push_back(entry->ObjectInPool);
        return shown;
    }

    // A buff template, parked inactive as scene data would be.
    BuffController* Buff(int index, BUFF_STAT_TYPES stat, BUFF_CALCULATION_TYPE type, float value, float seconds,
                         bool debuff = false) {
        engine::GameObject* holder = scene->CreateObject("buff " + std::to_string(index));
        auto* buff = holder->AddComponent<BuffController>();
        buff->Index = index;
        buff->ImpactedStat = stat;
        buff->CalculationType = type;
        buff->BasePercentValue = value;
        buff->DefaultDuration = seconds;
        // With no gain per level, a buff lasts exactly the seconds passed in, whatever level it is
        // placed at.
        buff->DurationGainPerLevel = 0.0f;
        // The flag is separate from the sign of the value: a negative value without it is still
        // placed as an ordinary buff.
        buff->IsDebuff = debuff;
        holder->SetActive(false);
        return buff;
    }

    // The raw pointers are filled in by BuildScene, apart from hero, which SetUp takes from the
    // party once that is initialized.
    engine::Camera* camera = nullptr;
    UnitTemplates::Effects effects;
    PlayersManager_BM* party = nullptr;
    CharactersPool_BM* enemies = nullptr;
    Character_BM* hero = nullptr;
};

struct BarCase {
    float damage;  // of 200
    engine::Color colour;
};
// The test compares these for exact equality, so each component has to match the bar's own colour
// to the last digit.
constexpr engine::Color Green{0, 1, 0, 1}, Yellow{1, 0.92156863f, 0.015686275f, 1}, Red{1, 0, 0, 1};

class HealthBarShareTest : public FightReadoutTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HealthBarShareTest, AHurtUnitsBarFillsToItsShareInItsColourAndHidesAgainAtFullHealth) {
    HealthBar* bar = hero->Target->HealthBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->HealthBarCanvas, nullptr);
    EXPECT_FALSE(bar->HealthBarCanvas->enabled()) << "a unit at full health shows no bar";
    EXPECT_EQ(bar->HealthBarCanvas->worldCamera, camera) << "the bar is laid out through the game camera";

    hero->Target->HitTarget(GetParam().damage, nullptr);
    // The share left of 200: a hit of 150 leaves 50, so the fill should settle at 0.25.
    const float share = (200.0f - GetParam().damage) / 200.0f;
    Seconds(0.3f);  // the fill's move
    EXPECT_TRUE(bar->HealthBarCanvas->enabled());
    EXPECT_TRUE(bar->healthBarBgr->enabled());
    EXPECT_TRUE(bar->healthBarImage->enabled());
    EXPECT_NEAR(bar->healthBarImage->fillAmount, share, 1e-4f);
    EXPECT_EQ(bar->healthBarImage->color, GetParam().colour);

    // Heals 200 whatever was lost, so in each case it is more than enough; after a hit of 40 the
    // fill must still stop at 1 and not run past it.
    hero->Target->Heal(200.0f, false, false);
    Seconds(0.3f);
    EXPECT_FALSE(bar->HealthBarCanvas->enabled()) << "healed to full, the bar hides";
    EXPECT_NEAR(bar->healthBarImage->fillAmount, 1.0f, 1e-4f) << "and its fill still moved back to full";
}

// The values sit on both sides of each colour change. 100 leaves exactly half and is still green,
// 101 leaves 0.495 and turns yellow; 150 leaves exactly a quarter and is still yellow, 151 leaves
// 0.245 and turns red.
INSTANTIATE_TEST_SUITE_P(Shares, HealthBarShareTest,
                         ::testing::Values(BarCase{40, Green}, BarCase{100, Green}, BarCase{101, Yellow},
                                           BarCase{150, Yellow}, BarCase{151, Red}, BarCase{199, Red}),
                         [](const auto& info) { return "Damage" + std::to_string(static_cast<int>(info.param.damage)); });

TEST_F(FightReadoutTest, TheBarOfAFallenUnitHidesAndAMirroredUnitsBarIsNotMirrored) {
    HealthBar* bar = hero->Target->HealthBar;
    hero->Target->HitTarget(50.0f, nullptr);
    ASSERT_TRUE(bar->HealthBarCanvas->enabled());
    // A hero faces right: its rig is mirrored, the bar above it is not.
    ASSERT_LT(hero->CharacterBuilder->ScaleTransform->lossyScale().x, 0.0f);
    // The world scale multiplies in every parent's, so a bar hung under the mirrored rig would
    // come out negative in x here.
    const engine::Vec3 scale = bar->transform().lossyScale();
    EXPECT_GT(scale.x, 0.0f);
    EXPECT_GT(scale.y, 0.0f);
    const engine::Vec3 at = bar->transform().position() - hero->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_GT(at.y, 0.8f) << "over the head, not over the body";

    // With the 50 already taken, this brings 200 down to exactly 0.
    hero->Target->HitTarget(150.0f, nullptr);
    EXPECT_FLOAT_EQ(hero->Target->ActualHealth(), 0.0f);
    Seconds(0.3f);
    EXPECT_FALSE(bar->HealthBarCanvas->enabled()) << "a fallen unit shows no bar";
    EXPECT_NEAR(bar->healthBarImage->fillAmount, 0.0f, 1e-4f);
}

TEST_F(FightReadoutTest, AnEnemyCopiedFromItsPoolDrawsItsOwnBarAndRow) {
    Character_BM* enemy = Enemy();
    HealthBar* bar = enemy->Target->HealthBar;
    ASSERT_NE(bar, nullptr);
    // Addresses are compared, not values: a reference still pointing into the template would look
    // right but draw on the wrong object. The same goes for the filler's image, the row and its
    // icons below.
    EXPECT_EQ(&bar->gameObject().transform().parent()->gameObject(), &enemy->gameObject()) << "the copy's own bar";
    EXPECT_EQ(&bar->ImageFiller->filledImage->gameObject(), &bar->healthBarImage->gameObject());
    EXPECT_EQ(bar->HealthBarCanvas->worldCamera, camera);
    BuffsInfo_BM* row = enemy->CharacterStats->BuffsInfo;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(&row->gameObject().transform().parent()->gameObject(), &enemy->gameObject()) << "the copy's own row";
    EXPECT_EQ(row->Player, enemy);
    EXPECT_EQ(&row->StatInfoSpeed->gameObject().transform().parent()->gameObject(), &row->gameObject());
    EXPECT_EQ(row->StatInfoSpeed->rt, row->StatInfoSpeed->GetComponent<engine::RectTransform>());

    const float full = enemy->Target->FullHealth();
    // Taking 0.8 of full health leaves a share of 0.2, under the quarter where the bar turns red,
    // whatever this kind's total is.
    enemy->Target->HitTarget(full * 0.8f, nullptr);
    Seconds(0.3f);
    EXPECT_TRUE(bar->HealthBarCanvas->enabled());
    EXPECT_NEAR(bar->healthBarImage->fillAmount, 0.2f, 1e-3f);
    EXPECT_EQ(bar->healthBarImage->color, Red);
    EXPECT_FALSE(hero->Target->HealthBar->HealthBarCanvas->enabled()) << "the hero's bar is untouched";
}

// The name only labels the generated test; the damage and the text expected for it are what is
// checked.
struct NumberCase {
    const char* name;
    float damage;
    const char* shown;  // nothing when the hit rounds to 0
};

class HitNumberTest : public FightReadoutTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(HitNumberTest, AHitShowsItsRoundedDamageRisingFromTheTargetThenTheNumberGoesBack) {
    const std::size_t poolSize = effects.hitInfo->Pool.size();
    ASSERT_GT(poolSize, 0u);
    hero->Target->HitTarget(GetParam().damage, nullptr);
    const std::vector<HitInfo_BM*> shown = ShownNumbers();
    // An empty expected text means that no number may be taken from the pool at all, so the rest
    // of the test does not apply.
    if (!*GetParam().shown) {
        EXPECT_TRUE(shown.empty()) << "a hit that rounds to 0 shows no number";
        return;
    }
    ASSERT_EQ(shown.size(), 1u);
    HitInfo_BM* number = shown[0];
    EXPECT_EQ(number->hitInfoText->text, GetParam().shown);
    EXPECT_EQ(number->hitInfoText->color, hero->Target->HitInfoColor);
    EXPECT_TRUE(number->HitInfoCanvas->enabled());
    EXPECT_EQ(number->HitInfoCanvas->worldCamera, camera);
    // The dark copy under it reads the same.
    ASSERT_NE(number->hitInfoOutline->copy, nullptr);
    EXPECT_EQ(number->hitInfoOutline->copy->text, GetParam().shown);
    EXPECT_TRUE(number->hitInfoOutline->copy->enabled());
    EXPECT_LT(number->hitInfoOutline->copy->color.r, 0.2f);
    // No frame has run since the hit, so the number must still be exactly where it started, on the
    // target.
    const engine::Vec3 from = hero->Target->transform().position();
    EXPECT_NEAR(number->transform().position().x, from.x, 1e-4f);
    EXPECT_NEAR(number->transform().position().y, from.y, 1e-4f);

    Seconds(0.4f);
    EXPECT_GT(number->transform().position().y, from.y + 0.5f) << "it rose";
    EXPECT_LT(number->hitInfoText->color.a, 0.9f) << "and fades";
    EXPECT_FLOAT_EQ(number->hitInfoOutline->copy->color.a, number->hitInfoText->color.a);
    // Together with the 0.4 s above this makes 33 frames, or 0.55 s, just past the number's half
    // second.
    Seconds(0.15f);
    EXPECT_TRUE(ShownNumbers().empty()) << "back in its pool after half a second";
    EXPECT_FALSE(number->HitInfoCanvas->enabled());
    EXPECT_FALSE(number->hitInfoOutline->copy->enabled());
    EXPECT_EQ(effects.hitInfo->Pool.size(), poolSize);
}

// Halves go to the nearest even whole number: 2.5 gives 2 and 1.5 also gives 2, where rounding
// halves up would show 3 for the first. 0.5 goes to 0, so nothing is shown.
INSTANTIATE_TEST_SUITE_P(Damage, HitNumberTest,
                         ::testing::Values(NumberCase{"TwelvePointSix", 12.6f, "-13"},
                                           NumberCase{"TwoAndAHalfToEven", 2.5f, "-2"},
                                           NumberCase{"OneAndAHalfToEven", 1.5f, "-2"}, NumberCase{"AHalf", 0.5f, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FightReadoutTest, ManyHitsReuseThePoolsNumbersAndBursts) {
    Character_BM* enemy = Enemy();
    const std::size_t numbers = effects.hitInfo->Pool.size();
    const std::size_t flashes = effects.hitFlashes->Pool.size();
    // A blow every 0.6 s: each number and burst is back before the next.
    for (int i = 0; i < 20; ++i) {
        // Called by hand in place of a physics contact. It brings the flash, while the number
        // comes from HitTarget on the next line, so the two pools are worked separately.
        hero->Striker->OnTriggerEnter2D(enemy->Target->gameObject());
        enemy->Target->HitTarget(1.0f, hero->Striker);
        EXPECT_EQ(ShownNumbers().size(), 1u);
        Seconds(0.6f);
        // Healing after each blow keeps the unit standing through all 20, however little health
        // its kind has.
        enemy->Target->Heal(enemy->Target->FullHealth(), false, false);
    }
    EXPECT_EQ(effects.hitInfo->Pool.size(), numbers) << "the pool did not grow";
    EXPECT_EQ(effects.hitFlashes->Pool.size(), flashes);
    // Hits of one frame each take a number of their own.
    for (int i = 0; i < 3; ++i) enemy->Target->HitTarget(1.0f, nullptr);
    // No frame ran between the three hits, so none of the numbers could have gone back to be used
    // again.
    EXPECT_EQ(ShownNumbers().size(), 3u);
}

TEST_F(FightReadoutTest, ABlowFlashesWhereItLandsTheTargetSparksAndAFallenUnitPuffsGreyFromThePool) {
    Character_BM* enemy = Enemy();
    auto playing = [](const ParticlesPool* pool) {
        std::vector<const engine::ParticleEffect*> on;
        for (const auto& entry : pool->Pool)
            if (entry->ObjectInPool->IsPlaying()) on.push_back(entry->ObjectInPool);
        return on;
    };
    hero->Striker->OnTriggerEnter2D(enemy->Target->gameObject());
    ASSERT_EQ(playing(effects.hitFlashes).size(), 1u);
    // The flash belongs at the striker's own position, not at the middle of the target.
    EXPECT_NEAR(playing(effects.hitFlashes)[0]->transform().position().x, hero->Striker->transform().position().x, 1e-4f);

    engine::ParticleEffect* sparks = enemy->Target->HitEffectPS;
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(&sparks->gameObject(), &enemy->Target->gameObject()) << "the copy's own sparks";
    enemy->Target->HitTarget(0.4f, nullptr);
    EXPECT_FALSE(sparks->IsPlaying()) << "a hit that rounds to 0 does not spark";
    enemy->Target->HitTarget(3.0f, nullptr);
    EXPECT_TRUE(sparks->IsPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(sparks->IsPlaying()) << "a burst ends by itself";
    EXPECT_TRUE(playing(effects.hitFlashes).empty());

    // Five points more than what is left, so the unit falls whatever the earlier hits took.
    enemy->Target->HitTarget(enemy->Target->ActualHealth() + 5.0f, nullptr);
    const auto puffs = playing(effects.destroyPuffs);
    ASSERT_EQ(puffs.size(), 1u);
    const engine::Vec3 where = enemy->Target->transform().position();
    EXPECT_NEAR(puffs[0]->transform().position().x, where.x, 1e-4f);
    EXPECT_NEAR(puffs[0]->transform().position().y, where.y, 1e-4f);
    // Grey is tested as red and blue being nearly equal, orange as red exceeding blue by more than
    // a half, so small changes of shade still pass.
    const engine::Color grey = puffs[0]->color, orange = sparks->color;
    EXPECT_NEAR(grey.r, grey.b, 0.1f) << "grey";
    EXPECT_GT(orange.r, orange.b + 0.5f) << "orange";
    Seconds(1.0f);
    EXPECT_TRUE(playing(effects.destroyPuffs).empty());
}

TEST_F(FightReadoutTest, AnEvadedDebuffSaysSoAboveTheUnitInWhite) {
    // The shield has to be in place first: at 100 percent the debuff that follows is certain to be
    // evaded, so the test does not hang on chance.
    hero->PlaceBuffOnCharacter(Buff(1, BUFF_STAT_TYPES::SHIELD_DEBUFFS, BUFF_CALCULATION_TYPE::PERCENT, 100, 10), 1);
    ASSERT_GE(hero->CharacterStats->ShieldDebuffsBonus.Percent, 100.0f);
    ASSERT_TRUE(ShownNumbers().empty());

    // Flagged as a debuff, which is what the shield acts on. Had it taken, the speed bonus would
    // read -50 instead of 0.
    hero->PlaceBuffOnCharacter(Buff(2, BUFF_STAT_TYPES::SPEED, BUFF_CALCULATION_TYPE::PERCENT, -50, 10, true), 1);
    EXPECT_FLOAT_EQ(hero->CharacterStats->SpeedBonus.Percent, 0.0f) << "the debuff did not take";
    const std::vector<HitInfo_BM*> shown = ShownNumbers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->hitInfoText->text, "Evaded!");
    EXPECT_EQ(shown[0]->hitInfoText->color, engine::Color(1, 1, 1, 1));
    // The message starts one unit above the unit's own origin, unlike a hit number, which starts
    // at the target.
    EXPECT_NEAR(shown[0]->transform().position().y, hero->transform().position().y + 1.0f, 1e-4f);
}

TEST_F(FightReadoutTest, ABuffShowsItsIconCentredInTheRowAndTheRowEmptiesWhenItEnds) {
    BuffsInfo_BM* row = hero->CharacterStats->BuffsInfo;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Canvas->worldCamera, camera);
    EXPECT_FALSE(row->Canvas->enabled()) << "no buff, no row";
    auto sprite = [](const BuffStatInfo_BM* icon) { return icon->StatInfoImage->sprite; };

    hero->PlaceBuffOnCharacter(Buff(1, BUFF_STAT_TYPES::STR, BUFF_CALCULATION_TYPE::ADDON, 5, 1), 1);
    EXPECT_TRUE(row->Canvas->enabled());
    EXPECT_TRUE(row->StatInfoStrentgth->StatInfoImage->enabled());
    // A single icon sits in the middle. With two, they move to -45 and 45, so they stand 90 apart
    // and stay centred on the unit.
    EXPECT_FLOAT_EQ(row->StatInfoStrentgth->rt->anchoredPosition.x, 0.0f);
    ASSERT_NE(sprite(row->StatInfoStrentgth), nullptr);
    EXPECT_EQ(sprite(row->StatInfoStrentgth)->path, "sprites/buffs/strength_positive.svg");
    EXPECT_FALSE(row->StatInfoSpeed->StatInfoImage->enabled());

    // A slowing buff beside it: two icons either side of the unit, the slow one negative.
    hero->PlaceBuffOnCharacter(Buff(2, BUFF_STAT_TYPES::SPEED, BUFF_CALCULATION_TYPE::PERCENT, -30, 3), 1);
    EXPECT_TRUE(row->StatInfoSpeed->StatInfoImage->enabled());
    // This buff was not flagged as a debuff, so the negative picture follows from its value of
    // -30.
    EXPECT_EQ(sprite(row->StatInfoSpeed)->path, "sprites/buffs/speed_negative.svg");
    EXPECT_FLOAT_EQ(row->StatInfoStrentgth->rt->anchoredPosition.x, -45.0f);
    EXPECT_FLOAT_EQ(row->StatInfoSpeed->rt->anchoredPosition.x, 45.0f);

    // Strength lasts 1 s and speed 3 s, so at 1.5 s only speed is left. The further 2 s below
    // bring the total to 3.5 s, past the end of both.
    Seconds(1.5f);
    EXPECT_FALSE(row->StatInfoStrentgth->StatInfoImage->enabled()) << "the strength buff ran out";
    EXPECT_FLOAT_EQ(row->StatInfoSpeed->rt->anchoredPosition.x, 0.0f) << "the row closed up";
    EXPECT_TRUE(row->Canvas->enabled());
    Seconds(2.0f);
    EXPECT_FALSE(row->StatInfoSpeed->StatInfoImage->enabled());
    EXPECT_FALSE(row->Canvas->enabled()) << "the row is empty";
}

}  // namespace
