/*
 * Checks the equipment content from three sides: the shipped game data, small texts with one fault
 * at a time, and shots flown in a running scene. Items load first, then the sets and enemy groups
 * that refer to them by name, and the results are read from the asset registry, the collections
 * and the unit definitions. A faulty load is judged by its report, which has to name the cause.
 * Registry and globals are shared by the whole process, so the tests reset them around their work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/Characters/Definition/CharacterControl.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/Equipment/Projectiles/ProjectilesLoader.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EnemyEquipmentGroups.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentLoader_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/WeaponProjectilesPool_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// Loads the complete game assets, so a fault here lies in the shipped data or in how it is joined
// together, not in a made-up text.
TEST(EquipmentLoader_BMTest, TheShippedEquipmentDressesEveryHeroAndEveryFightingEnemy) {
    testsupport::ResetAllStatics();
    GameAssets::Reset();
    GameAssets& a = GameAssets::Create();
    // The checks below follow pointers between assets, so the test stops here when the content did
    // not load.
    ASSERT_TRUE(a.contentOk) << a.contentMessage;
    auto& r = engine::AssetRegistry::Instance();

    // Heroes start with their first allowed weapon (and arrow), and every item they may wear
    // is in the players' collections with a picture and a name.
    for (CharacterDefinition* each : a.collections->PlayersDefsCollection->Collection) {
        auto* hero = static_cast<CharacterDefinition_BM*>(each);
        SCOPED_TRACE(hero->name());
        ASSERT_FALSE(hero->AllowedWeapons.empty());
        // The definition holds a base pointer, so the cast also verifies that the loader attached
        // a set of the expected type.
        auto* set = dynamic_cast<EquipmentSet_BM*>(hero->EquipmentSet);
        ASSERT_NE(set, nullptr);
        // The whole list is compared, so a second starting weapon would fail as well as a wrong
        // one.
        EXPECT_EQ(set->Weapon, std::vector<Weapon_BM*>{hero->AllowedWeapons.front()});
        // Arrows go together with the hero's allowed arrows: a hero without them must not start
        // with one, and a hero with them must not start without.
        EXPECT_EQ(set->Arrow.empty(), hero->AllowedArrows.empty());
        for (const Weapon_BM* weapon : hero->AllowedWeapons) {
            // A weapon attacking in another way than its hero would be allowed in name but wrong
            // in use, so the two types must agree.
            EXPECT_EQ(weapon->AttackType, hero->AttackType) << weapon->name();
            EXPECT_NE(a.collections->WeaponsCollectionPlayers->GetItemByIndex(weapon->Index), nullptr);
            EXPECT_NE(weapon->Sprite, nullptr);
            EXPECT_FALSE(weapon->LocalisedKey.empty());
        }
    }
    // Every bow and staff shoots from a pool shared by the weapons of the same projectile.
    std::set<const ProjectileControllersPool*> pools;
    int shooters = 0;
    for (const Weapon_BM* weapon : r.All<Weapon_BM>()) {
        // Weapons that shoot nothing need no pool and must not count among the shooters.
        if (!weapon->IsProjectileWeapon()) continue;
        ++shooters;
        EXPECT_NE(weapon->ProjectilesPool, nullptr) << weapon->name();
        pools.insert(weapon->ProjectilesPool);
    }
    EXPECT_GT(shooters, 4);
    // With a pool of its own for each weapon the two counts would be equal, so fewer distinct
    // pools than shooters proves that at least two weapons share one.
    EXPECT_LT(pools.size(), static_cast<std::size_t>(shooters));
    // The enemies' groups climb from weakest to strongest.
    auto* groups = r.Find<EnemyEquipmentGroups>("EnemyEquipmentGroups");
    ASSERT_NE(groups, nullptr);
    // Enemy draws turn difficulty into a position in these lists, so a later entry must not have a
    // lower class than the one before it. Equal classes may stand side by side.
    for (const auto* list : {&groups->MeleeWeapons, &groups->RangedWeapons, &groups->MagicWeapons}) {
        // Two entries are the least that give the loop below a pair to compare.
        ASSERT_GE(list->size(), 2u);
        for (std::size_t i = 1; i < list->size(); ++i) EXPECT_LE((*list)[i - 1]->Class, (*list)[i]->Class);
    }
    EXPECT_FALSE(groups->MeleeHelmets.empty());
    GameAssets::Reset();
    testsupport::ResetAllStatics();
}

// Sets up the smallest sound content: one resource, one projectile and a text for each equipment
// file. A test changes a single text and so knows where a fault comes from.
class EquipmentFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        auto& r = engine::AssetRegistry::Instance();
        collections = r.Create<Config_collections>("Config_collections");
        resources = r.Create<IndexedItemCollection>("Resources");
        // The bow's requirement names this resource, so it has to exist before the item texts are
        // loaded.
        resources->Collection = {r.Create<ResourceValuable_BM>("Iron")};
        collections->ResourceValuablesCollection = resources;
        // The projectile comes before the items too, because the bow and the darts refer to it by
        // name.
        ASSERT_TRUE(ProjectilesLoader::LoadText("p.json", R"([{"Name": "Dart", "Index": 1, "Weapon": "ARROW", "Sprite": "arrow",
            "Motion": {"Kind": "Straight", "BaseSpeed": 10, "MaxDistance": 5}}])").Ok());
        // The texts are keyed by file name, and the loader quotes that name in its report. The
        // jerkin refers to the armour type "Hide" from the first text. The club names neither a
        // projectile nor an attack type, which is sound for a blunt weapon.
        texts = {{"armortypes.json", R"([{"Name": "Hide"}])"},
                 {"weapons.json", R"([{"Name": "Bow", "Index": 1, "PrimaryStat": "STRENGTH", "WeaponType": "BOW",
                                       "AttackType": "RANGED", "Projectile": "Dart",
                                       "ResourceRequirements": [{"Item": "Iron", "BasicQuantity": 1}]},
                                      {"Name": "Club", "Index": 2, "PrimaryStat": "STRENGTH", "WeaponType": "BLUNT"}])"},
                 {"armors.json", R"([{"Name": "Jerkin", "Index": 1, "PrimaryStat": "DEFENCE", "ArmorType": "Hide"}])"},
                 {"helmets.json", R"([{"Name": "Cap", "Index": 1, "PrimaryStat": "MAXHP"}])"},
                 {"shields.json", R"([{"Name": "Buckler", "Index": 1, "PrimaryStat": "DEFENCE"}])"},
                 {"arrows.json", R"([{"Name": "Darts", "Index": 1, "PrimaryStat": "STRENGTH", "ArrowProjectile": "Dart"}])"},
                 {"wings.json", R"([{"Name": "Moth", "Index": 1, "PrimaryStat": "DEXTERITY"}])"}};
    }
    void TearDown() override { testsupport::ResetAllStatics(); }
    // SetUp assigns both pointers again after a reset; the registry creates the objects and the
    // fixture does not delete them.
    Config_collections* collections = nullptr;
    IndexedItemCollection* resources = nullptr;
    EquipmentLoader_BM::Texts texts;
};

TEST_F(EquipmentFaultTest, SoundItemsFillThePlayersCollectionsAndShareOnePoolPerProjectile) {
    const ContentReport report = EquipmentLoader_BM::LoadItemTexts(texts, *collections);
    ASSERT_TRUE(report.Ok()) << report.Message();
    ASSERT_NE(collections->WeaponsCollectionPlayers, nullptr);
    // The two weapons are the bow and the club.
    EXPECT_EQ(collections->WeaponsCollectionPlayers->Collection.size(), 2u);
    auto* bow = engine::AssetRegistry::Instance().Find<Weapon_BM>("Bow");
    ASSERT_NE(bow, nullptr);
    ASSERT_NE(bow->ProjectilesPool, nullptr);
    // Comparing pointers shows that the name "Iron" was resolved to the very object in the
    // resources collection, not to a new one.
    EXPECT_EQ(bow->ResourceRequirements.at(0).IndexedItem, resources->Collection[0]);
    EXPECT_EQ(engine::AssetRegistry::Instance().Find<Arrow_BM>("Darts")->ArrowProjectile->name(), "Dart");
}

TEST_F(EquipmentFaultTest, AFaultNamesTheFileAndEntryAndFillsNothing) {
    // A projectile is demanded on two grounds, each with its own row: the weapon type BOW even
    // without an attack type, and the attack type MAGICAL even on a SWORD. The numeric rows sit
    // just outside the limits: Index 0, MaxLevel 0 and class 7.
    const struct {
        const char* what;
        const char* file;
        const char* text;
        const char* fault;
    } cases[] = {
        {"a bow without a projectile", "weapons.json",
         R"([{"Name": "Bow", "Index": 1, "PrimaryStat": "STRENGTH", "WeaponType": "BOW"}])", "needs a \"Projectile\""},
        {"a magic weapon without one", "weapons.json",
         R"([{"Name": "Rod", "Index": 1, "PrimaryStat": "STRENGTH", "WeaponType": "SWORD", "AttackType": "MAGICAL"}])",
         "needs a \"Projectile\""},
        {"an unknown projectile", "weapons.json",
         R"([{"Name": "Bow", "Index": 1, "PrimaryStat": "STRENGTH", "WeaponType": "BOW", "Projectile": "Nope"}])",
         "\"Nope\""},
        {"a taken Index", "helmets.json",
         R"([{"Name": "A", "Index": 1, "PrimaryStat": "MAXHP"}, {"Name": "B", "Index": 1, "PrimaryStat": "MAXHP"}])",
         "Index 1 is taken"},
        {"Index 0", "shields.json", R"([{"Name": "A", "Index": 0, "PrimaryStat": "DEFENCE"}])", "\"Index\""},
        {"MaxLevel 0", "shields.json", R"([{"Name": "A", "Index": 1, "PrimaryStat": "DEFENCE", "MaxLevel": 0}])",
         "\"MaxLevel\""},
        {"class 7", "shields.json", R"([{"Name": "A", "Index": 1, "PrimaryStat": "DEFENCE", "Class": 7}])",
         "\"Class\" must be 1 to 6"},
        {"an unknown stat", "shields.json", R"([{"Name": "A", "Index": 1, "PrimaryStat": "LUCK"}])", "LUCK"},
        {"a requirement that resolves to nothing", "armors.json",
         R"([{"Name": "A", "Index": 1, "PrimaryStat": "DEFENCE", "ResourceRequirements": [{"Item": "Gold"}]}])",
         "\"Gold\""},
        {"a missing picture", "wings.json",
         R"([{"Name": "Moth", "Index": 1, "PrimaryStat": "DEXTERITY", "Sprite": "no_such_picture"}])",
         "no_such_picture.svg does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh registry and sound texts; otherwise the names and the
        // replaced text of the case before would still be there.
        testsupport::ResetAllStatics();
        SetUp();
        texts[c.file] = c.text;
        // The sprites folder is passed for the missing-picture case: the loader adds .svg to the
        // "Sprite" name and reports that no such picture exists.
        const ContentReport report = EquipmentLoader_BM::LoadItemTexts(texts, *collections,
                                                                       EquipmentLoader_BM::DefaultSpritesFolder());
        ASSERT_FALSE(report.Ok());
        // The report must name the file as well as the cause, since a content author has to find
        // the entry from the message alone.
        EXPECT_NE(report.Message().find(c.file), std::string::npos) << report.Message();
        EXPECT_NE(report.Message().find(c.fault), std::string::npos) << report.Message();
        // Loading is all or nothing: the weapons collection stays unset even when the weapons text
        // is sound and the fault lies in the shields or the wings.
        EXPECT_EQ(collections->WeaponsCollectionPlayers, nullptr);
    }
}

TEST_F(EquipmentFaultTest, SetsNameRealUnitsOnceAndGroupsHoldTheirOwnKind) {
    ASSERT_TRUE(EquipmentLoader_BM::LoadItemTexts(texts, *collections).Ok());
    auto& r = engine::AssetRegistry::Instance();
    // Sets name their units, so the archer has to be in the registry before the set texts are
    // loaded.
    auto* archer = r.Create<CharacterDefinition_BM>("Archer");
    // The attack type makes the archer a fighting unit that needs a weapon of its own kind. The
    // bow fits; the club, which has no RANGED type, does not.
    archer->AttackType = ATTACK_TYPE::RANGED;
    // Sound groups, used again by the cases that test the sets. The bow also fills MagicWeapons
    // although it is RANGED, and that loads: a group asks for weapons, not for a matching attack
    // type.
    const std::string groups =
        R"([{"Name": "EnemyEquipmentGroups", "MeleeWeapons": ["Club"], "RangedWeapons": ["Bow"], "MagicWeapons": ["Bow"],
             "MeleeHelmets": ["Cap"]}])";
    const ContentReport sound = EquipmentLoader_BM::LoadSetTexts(
        {{"sets.json", R"([{"Name": "ArcherSet", "Units": ["Archer"], "Weapon": ["Bow"], "Arrow": ["Darts"]}])"},
         {"enemygroups.json", groups}});
    ASSERT_TRUE(sound.Ok()) << sound.Message();
    // The loader attaches the set to the unit's definition, so the link is read from the archer
    // and not from the set.
    auto* set = dynamic_cast<EquipmentSet_BM*>(archer->EquipmentSet);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Arrow.at(0)->name(), "Darts");

    // A row without groups text uses the sound one above, so its fault can come from the sets
    // alone.
    const struct {
        const char* what;
        const char* sets;
        const char* groups;
        const char* fault;
    } cases[] = {
        {"an unknown unit", R"([{"Name": "S", "Units": ["Archer", "Ghost"], "Weapon": ["Bow"]}])", nullptr,
         "no unit \"Ghost\""},
        {"a unit dressed twice",
         R"([{"Name": "S", "Units": ["Archer"], "Weapon": ["Bow"]}, {"Name": "T", "Units": ["Archer"], "Weapon": ["Bow"]}])",
         nullptr, "already dressed"},
        {"a fighting unit without a weapon", R"([{"Name": "S", "Units": ["Archer"], "Helmet": ["Cap"]}])", nullptr,
         "no equipment set gives it a weapon"},
        {"a weapon of another kind", R"([{"Name": "S", "Units": ["Archer"], "Weapon": ["Club"]}])", nullptr,
         "does not attack as the unit does"},
        {"a helmet among weapons", R"([{"Name": "S", "Units": ["Archer"], "Weapon": ["Bow"]}])",
         R"([{"Name": "G", "MeleeWeapons": ["Cap"], "RangedWeapons": ["Bow"], "MagicWeapons": ["Bow"]}])",
         "not a weapon"},
        {"an empty weapon group", R"([{"Name": "S", "Units": ["Archer"], "Weapon": ["Bow"]}])",
         R"([{"Name": "G", "MeleeWeapons": ["Club"], "RangedWeapons": [], "MagicWeapons": ["Bow"]}])",
         "RangedWeapons: an enemy of every kind needs a weapon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sound load left a set on the archer. Clearing it gives each case an undressed unit,
        // so "already dressed" can come just from a text that names the unit twice.
        archer->EquipmentSet = nullptr;
        const ContentReport report =
            EquipmentLoader_BM::LoadSetTexts({{"sets.json", c.sets}, {"enemygroups.json", c.groups ? c.groups : groups}});
        ASSERT_FALSE(report.Ok());
        EXPECT_NE(report.Message().find(c.fault), std::string::npos) << report.Message();
    }
}

// Units stand on rows a little above and below the ground line and shoot along them: every
// shot a shooting weapon fires from its row must pass through the hit box of a unit it aims
// at on any row, near or at the weapon's reach, to either side.
TEST(EquipmentLoader_BMTest, EveryWeaponsShotPassesThroughTheUnitItAimsAtOnAnyRow) {
    testsupport::ResetAllStatics();
    GameAssets::Reset();
    GameAssets& a = GameAssets::Create();
    ASSERT_TRUE(a.contentOk) << a.contentMessage;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    // The callback hands the scene out when it is loaded. The pending load therefore has to be
    // processed before the pointer is used below.
    engine.scenes().Register(0, "t", [&](engine::Scene& s) { scene = &s; });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    CustomTime inGame;
    // The global points at a local clock, which must live as long as the engine steps.
    Globals::InGameTime = &inGame;
    auto* shooter = scene->CreateObject("shooter")->AddComponent<CharacterControl>();

    constexpr float SmallestHitBox = 0.35f;  // the narrowest unit's hit-box radius
    // Three rows to shoot from, three to aim at and four distances make 36 shots per weapon.
    const float rows[] = {-0.5f, 0.0f, 0.375f};
    int shotsChecked = 0;
    for (const Weapon_BM* weapon : engine::AssetRegistry::Instance().All<Weapon_BM>()) {
        // A weapon without a pool gives null here too, so weapons that do not shoot are skipped by
        // the same test.
        const auto* pool = dynamic_cast<const WeaponProjectilesPool_BM*>(weapon->ProjectilesPool);
        if (!pool) continue;
        ASSERT_NE(pool->Source, nullptr) << weapon->name();
        const ProjectileTemplate& t = *pool->Source;
        // One projectile is built per weapon and fired again for each shot, so Fire has to start
        // it afresh every time.
        auto* p = t.Build(*scene)->GetComponent<ProjectileController>();
        for (const float from : rows)
            for (const float to : rows)
                for (const float gap : {2.0f, weapon->BasicRange, -2.0f, -weapon->BasicRange}) {
                    const engine::Vec3 start{0, from, 0};
                    const engine::Vec3 aim{gap, to, 0};
                    shooter->transform().SetPosition(start);
                    // The projectile reports its end through this flag, which stops the stepping
                    // below.
                    bool done = false;
                    p->Fire(shooter, start, aim, 5, 0, 1, nullptr, [&] { done = true; });
                    float nearest = 1e9f;
                    // The limit of 1200 steps turns a shot that does not land into a failed
                    // expectation instead of an endless loop.
                    for (int frames = 0; !done && frames < 60 * 20; ++frames) {
                        const engine::Vec3 at = p->transform().position();
                        // The position is taken before the step, so the starting point counts and
                        // the closest approach is the smallest distance over the sampled frames.
                        nearest = std::min(nearest, std::hypot(at.x - aim.x, at.y - aim.y));
                        engine.Step();
                    }
                    EXPECT_TRUE(done) << weapon->name() << " never landed";
                    // Two circles touch when their centres are no further apart than the sum of
                    // their radii. With a hit radius of 0.1, for example, the shot may pass at
                    // most 0.45 from the aim.
                    EXPECT_LE(nearest, t.HitRadius + SmallestHitBox)
                        << weapon->name() << "'s " << t.name() << " from row " << from << " misses a unit " << gap
                        << " away on row " << to << " by " << nearest;
                    ++shotsChecked;
                }
    }
    // Without this the test would pass even if no weapon had a pool to check.
    EXPECT_GT(shotsChecked, 0);
    GameAssets::Reset();
    testsupport::ResetAllStatics();
}

}  // namespace
