/*
 * Tests what happens when a unit puts an item on: the item goes into its slot, the builder's part
 * renderers draw it, and a hero's choice is saved in GameStats and the preference store. Equipping
 * can also change the unit's attack type, armour type and health, and raise events. The last test
 * covers the badge that reports a better item or a possible upgrade. The tests share global state:
 * SetUp resets the equipment records, and a test that points a global config at a local object
 * clears that pointer before it ends.
 */
#include <gtest/gtest.h>

#include "Scripts/SharedAssets/Configs/Config_collections.h"

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"

#include "Scripts/Characters/SharedAssets/ArmorType.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/EquipmentEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"
#include "Scripts_BM/Characters/Definition/BodyPartRenderer_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/UI/CharacterNotification_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Scripts_BM/Characters/Attached/BodyRigFixture.h"

namespace {

// A rigged unit whose body set has a sprite of its own for every part the armour and the
// helmet replace, and a progress record for two heroes.
class CharacterEquip_BMTest : public BodyRigFixture {
protected:
    void SetUp() override {
        BodyRigFixture::SetUp();
        // The in-memory store goes in before the stats are loaded. Saves made by the tests end up
        // in it too, which is why they can read keys such as EquippedWeapon_002 back.
        LoadSaveTools::SetStore(&store);
        GameStats& stats = Globals::GameStatsOrCreate();
        stats.LoadAll();
        // Two entries stand for two heroes, and 0 means nothing saved. Hero number n uses entry n
        // - 1, so hero 2 saving item 3 gives {0, 3}.
        for (auto* array : {&stats.EquippedWeapon, &stats.EquippedArmor, &stats.EquippedHelmet, &stats.EquippedShield,
                            &stats.EquippedArrow})
            *array = {0, 0};
        stats.WeaponsLevels = {0, 0, 0};
        // This is the armour type the target is expected to report once the unit's armour is taken
        // off.
        characters.DefaultArmorType = &defaultArmour;
        unit = MakeRiggedUnit(ATTACK_TYPE::MELEE, WEAPON_TYPE::UNKNOWN);
        BodySet_BM* set = unit->CharacterBuilder->ActualBodySet();
        // The first entry names std::pair to fix the element type of the list, and the braced
        // entries after it are converted to that type. The body and head_normal lists are not
        // filled here, yet Own reads their first sprite as well, so the fixture's body set must
        // already have one in both.
        for (auto [list, name] : {std::pair{&BodySet_BM::arm_left, "arm_left"}, {&BodySet_BM::arm_right, "arm_right"},
                                  {&BodySet_BM::leg_left, "leg_left"}, {&BodySet_BM::leg_right, "leg_right"},
                                  {&BodySet_BM::glove_left, "glove_left"}, {&BodySet_BM::glove_right, "glove_right"},
                                  {&BodySet_BM::head_equipped, "head_equipped"}}) {
            engine::Sprite sprite;
            sprite.path = name;
            (set->*list).push_back(set->AddSprite(sprite));
        }
        builder = unit->CharacterBuilder;
        // An item without a Sprite is neither drawn nor saved, so the shared items get one. It is
        // the same picture for all of them: a match with it proves that a part draws an item, but
        // not which item.
        for (EquipmentDefinition_BM* item : std::initializer_list<EquipmentDefinition_BM*>{
                 &sword, &bow, &staff, &armour, &helmet, &shield, &arrows})
            item->Sprite = &picture;
    }
    // A disabled renderer counts as showing nothing even if it still holds a sprite, so nullptr
    // covers both ways a part can be empty.
    static const engine::Sprite* Shown(const BodyPartRenderer_BM* part) {
        return part->SpriteRenderer->enabled() ? part->SpriteRenderer->sprite : nullptr;
    }
    // Takes the first sprite of the list, which must not be empty. The argument is a pointer to
    // member, so one helper serves all the part lists.
    const engine::Sprite* Own(BodySet_BM::SpriteList BodySet_BM::*list) const {
        return (builder->ActualBodySet()->*list).front();
    }
    void MakeHero(int index) { unit->SetIndex(index); }

    engine::MemoryPreferences store;
    ArmorType defaultArmour, mail;
    engine::Sprite picture, armBack;
    Character_BM* unit = nullptr;
    CharacterBuilder_BM* builder = nullptr;
    Weapon_BM sword, bow, staff;
    Armor_BM armour;
    Helmet_BM helmet;
    Shield_BM shield;
    Arrow_BM arrows;
};

// The armour has a main Sprite and an ArmFront and nothing else, so the body and the front arm
// change while the other parts fall back to the body set. The left-hand lists feed the back arm
// and leg 0, and the right-hand lists feed the front arm and front glove.
TEST_F(CharacterEquip_BMTest, ArmourDrawsItsOwnPartsAndKeepsTheBodySetsWhereItHasNone) {
    armour.ArmorType = &mail;
    armour.ArmFront = &armBack;
    unit->CharacterEquip->EquipArmor(&armour);
    EXPECT_EQ(Shown(builder->bodyPartBody), &picture);
    EXPECT_EQ(Shown(builder->bodyPartArmFront), &armBack);
    EXPECT_EQ(Shown(builder->bodyPartArmBack), Own(&BodySet_BM::arm_left)) << "no ArmBack: the body's own arm";
    EXPECT_EQ(Shown(builder->bodyPartLeg0), Own(&BodySet_BM::leg_left));
    EXPECT_EQ(Shown(builder->bodyPartGloveFront), Own(&BodySet_BM::glove_right));
    EXPECT_EQ(unit->Target->ArmorType(), &mail);

    // Equipping nullptr is how a slot is emptied. The body set's sprites return and the armour
    // type goes back to the default.
    unit->CharacterEquip->EquipArmor(nullptr);
    EXPECT_EQ(unit->EquippedArmor(), nullptr);
    EXPECT_EQ(Shown(builder->bodyPartBody), Own(&BodySet_BM::body));
    EXPECT_EQ(Shown(builder->bodyPartArmFront), Own(&BodySet_BM::arm_right));
    EXPECT_EQ(unit->Target->ArmorType(), &defaultArmour);
}

TEST_F(CharacterEquip_BMTest, AHeroSavesWhatItWearsAnEnemyNothingAndAPictureLessItemIsAnEmptySlot) {
    sword.Index = 3;
    unit->SetIndex(0);  // an enemy
    unit->CharacterEquip->EquipWeapon(&sword);
    EXPECT_EQ(unit->EquippedWeapon(), &sword);
    EXPECT_EQ(Globals::GameStats->EquippedWeapon, (std::vector<int>{0, 0}));
    // An enemy does not claim the item either: EquippedByCharacter is set when a hero puts it on.
    EXPECT_EQ(sword.EquippedByCharacter(), nullptr);

    MakeHero(2);
    unit->CharacterEquip->EquipWeapon(&sword);
    EXPECT_EQ(Globals::GameStats->EquippedWeapon, (std::vector<int>{0, 3}));
    EXPECT_EQ(store.GetInt("EquippedWeapon_002", -1), 3);
    EXPECT_EQ(sword.EquippedByCharacter(), unit);

    // This follows a saved sword, so a wrongly saved blank would show as 1 in place of the 3 that
    // has to remain.
    Weapon_BM blank;  // no picture
    blank.Index = 1;
    unit->CharacterEquip->EquipWeapon(&blank);
    EXPECT_EQ(unit->EquippedWeapon(), &blank) << "kept in its slot";
    EXPECT_EQ(Globals::GameStats->EquippedWeapon[1], 3) << "but not saved";
    EXPECT_EQ(Shown(builder->bodyPartSwordBack), nullptr) << "nor drawn";
}

TEST_F(CharacterEquip_BMTest, AnEnemyNumberedLikeAHeroLeavesThatHerosSavedGearAlone) {
    // The unit is dressed from a definition numbered 2, like the second hero, but it is
    // not one of the heroes' definitions.
    Config_collections collections;
    CharacterDefsCollection heroes;
    CharacterDefinition_BM heroDefinition;
    heroes.Collection = {&heroDefinition};
    collections.PlayersDefsCollection = &heroes;
    Globals::Config_collections = &collections;
    sword.Index = 3;
    unit->ActualDefinition()->Index = 2;
    // The unit takes its number from the definition during the refresh, so the Index has to be
    // changed first.
    unit->RefreshDefinition(unit->ActualDefinition(), nullptr, false, false);
    // If the unit were still numbered 0, nothing would be saved for that reason alone and the
    // checks below would prove nothing.
    ASSERT_EQ(unit->Index(), 2);
    unit->CharacterEquip->EquipWeapon(&sword);
    unit->CharacterEquip->EquipHelmet(&helmet);
    EXPECT_EQ(unit->EquippedWeapon(), &sword) << "it still wears it";
    EXPECT_EQ(Globals::GameStats->EquippedWeapon, (std::vector<int>{0, 0}));
    EXPECT_EQ(Globals::GameStats->EquippedHelmet, (std::vector<int>{0, 0}));
    // The -1 is the default handed to GetInt, so getting it back means the key was never written.
    EXPECT_EQ(store.GetInt("EquippedWeapon_002", -1), -1) << "nothing written";

    heroes.Collection.push_back(unit->ActualDefinition());  // now it is a hero's
    // The sword is already worn, yet equipping it again must still save it now that the definition
    // is listed among the heroes'.
    unit->CharacterEquip->EquipWeapon(&sword);
    EXPECT_EQ(store.GetInt("EquippedWeapon_002", -1), 3);
    // The collections live on this test's stack, so the global must not keep pointing at them.
    Globals::Config_collections = nullptr;
}

TEST_F(CharacterEquip_BMTest, EachWeaponKindHasItsRendererAndOnlyABowKeepsTheArrow) {
    bow.WeaponType = WEAPON_TYPE::BOW;
    bow.AttackType = ATTACK_TYPE::RANGED;
    bow.BasicRange = 5.5f;
    bow.ElementsPosOffset = {0.25f, -0.5f};
    staff.WeaponType = WEAPON_TYPE::STAFF;
    sword.WeaponType = WEAPON_TYPE::SWORD;
    // The arrow goes on before the bow, so the check below shows that changing to a bow leaves an
    // equipped arrow in view.
    unit->CharacterEquip->EquipdArrow(&arrows);
    unit->CharacterEquip->EquipWeapon(&bow);
    EXPECT_EQ(Shown(builder->bodyPartBow0), &picture);
    EXPECT_EQ(Shown(builder->bodyPartArrow), &picture) << "the quiver stays with a bow";
    // The bow's two-dimensional offset becomes the local position of ElementsRoot, with z at 0.
    EXPECT_TRUE(engine::NearlyEqual(builder->ElementsRoot->localPosition(), {0.25f, -0.5f, 0.0f}));
    EXPECT_EQ(unit->AttackType(), ATTACK_TYPE::RANGED) << "the unit attacks as its weapon does";
    EXPECT_EQ(unit->CharacterAnimation->ActualWeaponType(), WEAPON_TYPE::BOW);

    unit->CharacterEquip->EquipWeapon(&staff);
    EXPECT_EQ(Shown(builder->bodyPartBow0), nullptr);
    EXPECT_EQ(Shown(builder->bodyPartStaff), &picture);
    EXPECT_EQ(Shown(builder->bodyPartArrow), nullptr) << "any other weapon puts the arrow away";

    unit->CharacterEquip->EquipWeapon(&sword);
    EXPECT_EQ(Shown(builder->bodyPartStaff), nullptr);
    EXPECT_EQ(Shown(builder->bodyPartSwordBack), &picture);
    // With no weapon in hand the unit falls back to the attack type NONE.
    unit->CharacterEquip->EquipWeapon(nullptr);
    EXPECT_EQ(Shown(builder->bodyPartSwordBack), nullptr);
    EXPECT_EQ(unit->AttackType(), ATTACK_TYPE::NONE);
}

TEST_F(CharacterEquip_BMTest, AHelmetOnAUnitThatMayWearNoneIsKeptButNeitherDrawnNorSaved) {
    MakeHero(1);
    helmet.Index = 2;
    // The flag affects drawing and saving, not the slot: EquippedHelmet still returns the helmet,
    // while the normal head stays and the saved entry remains 0.
    unit->ActualDefinition()->HelmetAllowed = false;
    unit->CharacterEquip->EquipHelmet(&helmet);
    EXPECT_EQ(unit->EquippedHelmet(), &helmet);
    EXPECT_EQ(Shown(builder->bodyPartHelm), nullptr);
    EXPECT_EQ(Shown(builder->bodyPartHead), Own(&BodySet_BM::head_normal));
    EXPECT_EQ(Globals::GameStats->EquippedHelmet[0], 0);

    unit->ActualDefinition()->HelmetAllowed = true;
    // The flag is looked at while equipping, so the helmet is put on again after the change.
    unit->CharacterEquip->EquipHelmet(&helmet);
    EXPECT_EQ(Shown(builder->bodyPartHelm), &picture);
    EXPECT_EQ(Shown(builder->bodyPartHead), Own(&BodySet_BM::head_equipped));
    EXPECT_EQ(Globals::GameStats->EquippedHelmet[0], 2);
    // This decides which head goes under the helmet. It is on by default, as the head_equipped
    // check above shows, and turning it off brings back the normal head.
    helmet.UseHeadEquipped = false;
    unit->CharacterEquip->EquipHelmet(&helmet);
    EXPECT_EQ(Shown(builder->bodyPartHead), Own(&BodySet_BM::head_normal));
}

TEST_F(CharacterEquip_BMTest, ASetGivesOneItemPerSlotAndEmptiesTheSlotsItHasNothingFor) {
    EquipmentSet_BM set;
    // The slots of a set are lists. With a single entry the result is certain, however an item is
    // picked from the list.
    set.Weapon = {&sword};
    set.Shield = {&shield};
    // The armour is worn beforehand so that the set, which has none, has something to take off.
    unit->CharacterEquip->EquipArmor(&armour);
    unit->EquipSet(&set);
    EXPECT_EQ(unit->EquippedWeapon(), &sword);
    EXPECT_EQ(unit->EquippedShield(), &shield);
    EXPECT_EQ(Shown(builder->bodyPartShield), &picture);
    EXPECT_EQ(unit->EquippedArmor(), nullptr);
    unit->EquipSet(nullptr);  // no set: nothing changes
    EXPECT_EQ(unit->EquippedWeapon(), &sword);
}

// Stats whose equipment health is 30 while the unit wears armour.
class ArmouredStats : public CharacterStats {
public:
    float CharacterHealthPoints() const override { return 10.0f; }
    // Character_BM here is the inherited pointer to the unit and not the type of that name. The
    // null test covers calls made before Initialize has set it.
    float EquipmentHealthPoints() const override {
        return Character_BM && Character_BM->EquippedArmor() ? 30.0f : 0.0f;
    }
};

TEST_F(CharacterEquip_BMTest, EquippingAHealthItemKeepsTheHealthRatioAndAnnouncesTheItem) {
    auto* stats = unit->gameObject().AddComponent<ArmouredStats>();
    unit->CharacterStats = stats;
    stats->Initialize(unit, nullptr);
    // Health starts at 5 of 10, a ratio of one half. The armour raises the full health to 10 + 30
    // = 40, so the same ratio gives 20.
    unit->Target->RefreshBasicStats(10.0f, 5.0f);
    Config_events events;
    GlobalMessageEvent messages;
    EquipmentEvent equipped;
    events.GlobalMessageEvent = &messages;
    events.EquipmentEquippedEvent = &equipped;
    Globals::Config_events = &events;
    std::vector<std::string> shown;
    std::vector<EquipmentDefinition*> announced;
    GlobalMessageResponseList onMessage;
    onMessage.AddListener([&](const std::string& text, ProcessedIndexedItem*) { shown.push_back(text); });
    messages.RegisterListener(&onMessage);
    EquipmentResponseList onEquipped;
    onEquipped.AddListener([&](EquipmentDefinition* item) { announced.push_back(item); });
    equipped.RegisterListener(&onEquipped);

    // Constitution is the stat that makes equipping refresh the health; the strength sword further
    // down leaves it alone.
    armour.PrimaryStat = STATS_TYPE::CONSTITUTION;
    armour.LocalisedKey = "Tunic";
    unit->Equip(&armour, true);
    EXPECT_EQ(unit->EquippedArmor(), &armour);
    EXPECT_FLOAT_EQ(unit->Target->FullHealth(), 40.0f);
    EXPECT_FLOAT_EQ(unit->Target->ActualHealth(), 20.0f) << "half before, half after";
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 can match at the very start or not at all, so this tests
    // that the message begins with the item's name and leaves the rest of the text open.
    EXPECT_EQ(shown[0].rfind(armour.LocalisedName() + " ", 0), 0u) << shown[0];
    EXPECT_EQ(announced, std::vector<EquipmentDefinition*>{&armour});

    // A strength item leaves health alone; without raising events nothing is announced.
    sword.PrimaryStat = STATS_TYPE::STRENGTH;
    unit->Target->RefreshBasicStats(40.0f, 8.0f);
    unit->Equip(&sword, false);
    EXPECT_EQ(unit->EquippedWeapon(), &sword);
    EXPECT_FLOAT_EQ(unit->Target->ActualHealth(), 8.0f);
    EXPECT_EQ(shown.size(), 1u);
    // The events and listeners are local to this test, so the global pointer is cleared before
    // they go.
    Globals::Config_events = nullptr;
}

// A resource whose holding the test sets.
class HeldResource : public Valuable {
public:
    int held = 0;
    int Holding() const override { return held; }
};

TEST_F(CharacterEquip_BMTest, TheBadgeShowsTheHighestWaitingGrade) {
    MakeHero(1);
    auto* tools = unit->gameObject().AddComponent<CharacterTools_BM>();
    auto* badge = unit->gameObject().AddComponent<CharacterNotification_BM>();
    // The badge is connected before Initialize, because that call initialises it too.
    tools->Notification = badge;
    unit->CharacterTools = tools;
    tools->Initialize(unit);
    EXPECT_EQ(badge->Initialized, 1);

    Weapon_BM worn, better;
    worn.Index = 1;
    worn.Class = 2;
    better.Index = 2;
    better.Class = 3;
    for (Weapon_BM* w : {&worn, &better}) {
        w->Sprite = &picture;
        w->Icon = &picture;
        w->MaxLevel = 5;
    }
    HeldResource ore;
    // The worn weapon needs one ore for its next level, so ore.held switches the upgrade on and
    // off in the cases below.
    worn.ResourceRequirements = {{&ore, 1, 0.0f}};
    unit->ActualDefinition()->AllowedWeapons = {&worn, &better};
    // Weapon levels are stored at Index - 1: the worn weapon is at level 1, and the better one is
    // at level 0, which counts as not found yet.
    Globals::GameStats->WeaponsLevels = {1, 0, 0};
    unit->CharacterEquip->EquipWeapon(&worn);

    // Grade 0 means nothing is waiting, 1 an upgrade of the worn item, and 2 a found item of a
    // higher class. The last case offers both, and the higher grade has to win.
    const struct {
        const char* what;
        int betterLevel, held;
        int grade;
    } cases[] = {
        {"nothing waiting", 0, 0, 0},
        {"the worn weapon can be upgraded", 0, 1, 1},
        {"a found weapon of a higher class wins over an upgrade", 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::GameStats->WeaponsLevels[1] = c.betterLevel;
        ore.held = c.held;
        EXPECT_EQ(tools->CharacterNotificationEquipment(EQUIPMENT_CATEGORIES::WEAPON), c.grade);
        // NONE asks about all categories together. Nothing is waiting in the others, so the answer
        // equals the weapon's.
        EXPECT_EQ(tools->CharacterNotificationEquipment(EQUIPMENT_CATEGORIES::NONE), c.grade);
        tools->RefreshNotification();
        EXPECT_EQ(badge->Shown, c.grade > 0);
        if (c.grade > 0) {
            EXPECT_EQ(badge->Colour, Helpers_BM::ColorForNotifGrade(c.grade));
        }
    }
    // Wearing the better one at its top level: nothing of a higher class is left to find
    // and nothing to upgrade.
    Globals::GameStats->WeaponsLevels = {1, 1, 0};
    // At level 1 of 1 the better weapon has no level left to gain, and the other weapon's class 2
    // is below its class 3, so neither reason for a badge remains.
    better.MaxLevel = 1;
    ore.held = 0;
    unit->CharacterEquip->EquipWeapon(&better);
    EXPECT_EQ(tools->CharacterNotificationEquipment(EQUIPMENT_CATEGORIES::WEAPON), 0);
    EquipmentDefinition_BM* equipped = nullptr;
    // The list holds both allowed weapons, the worn one included, and the worn one is also handed
    // back through the second argument.
    EXPECT_EQ(tools->GetAllowedEquipment(EQUIPMENT_CATEGORIES::WEAPON, equipped).size(), 2u);
    EXPECT_EQ(equipped, &better);
    EXPECT_TRUE(tools->GetAllowedEquipment(EQUIPMENT_CATEGORIES::WINGS, equipped).empty());
    // The argument still pointed at the better weapon from the call before, so a category without
    // items has to reset it.
    EXPECT_EQ(equipped, nullptr);
}

}  // namespace
