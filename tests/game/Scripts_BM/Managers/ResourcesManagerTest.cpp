// The resources list of the party's next equipment and stat potions.

#include <gtest/gtest.h>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Managers/ResourcesManager.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "engine/core/Asset.h"
#include "support/StaticsReset.h"

namespace {

// Each source of a wrong count is planted here: older and locked weapons, unlisted resource types,
// a locked hero and a hero without a definition. Only one hero should contribute, giving ore for
// equipment and plant for the potion.
TEST(ResourcesManagerTest, ListsTheRawResourcesOfEachUnlockedHerosLastUnlockedItemsAndPotion) {
    testsupport::ResetAllStatics();
    auto& r = engine::AssetRegistry::Instance();
    auto resource = [&](const char* name, RESOURCE_TYPE_BM type) {
        auto* item = r.Create<ResourceValuable_BM>(name);
        item->ResourceType = type;
        return item;
    };
    ResourceValuable_BM* ore = resource("Ore", RESOURCE_TYPE_BM::ORE);
    ResourceValuable_BM* plant = resource("Plant", RESOURCE_TYPE_BM::PLANT);
    ResourceValuable_BM* bag = resource("Bag", RESOURCE_TYPE_BM::PLA_BAG);      // plastics are not listed
    ResourceValuable_BM* other = resource("Other", RESOURCE_TYPE_BM::OTHER);  // nor other resources

    // Found items are those with a saved level above 0.
    GameStats& stats = Globals::GameStatsOrCreate();
    // Levels are stored by Index minus 1, so swords 1 and 2 are found and sword 3 is not. The new
    // sword is therefore the last unlocked one, although the locked sword stands after it in the
    // hero's list.
    stats.WeaponsLevels = {1, 1, 0};
    stats.ArmorsLevels = {1};
    Weapon_BM oldSword, newSword, lockedSword;
    oldSword.Index = 1;
    newSword.Index = 2;
    lockedSword.Index = 3;
    // Both passed-over swords need plant, which the expected sword does not, so choosing either
    // would put plant in the equipment list.
    oldSword.ResourceRequirements = {{plant, 1, 0}};
    newSword.ResourceRequirements = {{ore, 1, 0}, {bag, 1, 0}, {other, 1, 0}};
    lockedSword.ResourceRequirements = {{plant, 1, 0}};
    Armor_BM armour;
    // The armour asks for 2 ore and the sword for 1. The expected quantity of 2 counts the two
    // items; adding up their amounts would give 3.
    armour.ResourceRequirements = {{ore, 2, 0}};
    auto* potion = r.Create<PotionValuable_BM>("Potion");
    potion->ResourceRequirements = {{plant, 1, 0}};

    // Stats whose unlocked state the test sets.
    struct HeroStats : CharacterStats {
        bool unlocked = false;
        bool Unlocked() const override { return unlocked; }
    };
    HeroStats unlocked, locked;
    unlocked.unlocked = true;
    // The lists come from each hero's definition; a hero without one adds nothing.
    CharacterDefinition_BM heroDefinition, lockedDefinition;
    heroDefinition.AllowedWeapons = {&oldSword, &newSword, &lockedSword};
    heroDefinition.AllowedArmor = {&armour};
    heroDefinition.StatsPotion = potion;
    // The locked hero shares the other hero's armour and potion, so counting him would raise the
    // ore and plant quantities.
    lockedDefinition.AllowedArmor = {&armour};
    lockedDefinition.StatsPotion = potion;
    Character_BM hero, lockedHero, undefinedHero;
    hero.CharacterStats = &unlocked;
    hero.actualDefinition = &heroDefinition;
    lockedHero.CharacterStats = &locked;
    lockedHero.actualDefinition = &lockedDefinition;
    // This hero is unlocked, so it is the absent definition alone that must keep him from adding
    // anything.
    undefinedHero.CharacterStats = &unlocked;
    auto* party = r.Create<CharactersRuntimeSet_BM>("ActivePlayers");
    party->Add(&hero);
    party->Add(&lockedHero);
    party->Add(&undefinedHero);

    ResourcesManager manager;
    manager.ActivePlayers = party;
    manager.Initialize();
    // Both lists have their full 15 slots straight after Initialize. The size stays fixed through
    // a refresh, and a null item marks an unused slot.
    ASSERT_EQ(manager.ActualResourcesEquipment.size(), 15u);
    ASSERT_EQ(manager.ActualResourcesPotions.size(), 15u);
    for (int refresh = 0; refresh < 2; ++refresh) {  // a refresh starts from empty lists
        // Running it twice shows that quantities do not pile up: without the clearing, ore would
        // go from 2 to 4.
        manager.RefreshActualResources();
        EXPECT_EQ(manager.ActualResourcesEquipment.size(), 15u);
        EXPECT_EQ(manager.ActualResourcesEquipment[0].IndexedItem, ore);
        EXPECT_EQ(manager.ActualResourcesEquipment[0].Quantity, 2) << "one per item needing it: armour and sword";
        EXPECT_EQ(manager.ActualResourcesEquipment[1].IndexedItem, nullptr);
        EXPECT_EQ(manager.ActualResourcesPotions[0].IndexedItem, plant);
        EXPECT_EQ(manager.ActualResourcesPotions[0].Quantity, 1);
        EXPECT_EQ(manager.ActualResourcesPotions[1].IndexedItem, nullptr);
    }
    // The party asset points at heroes on this function's stack, so the statics are reset while
    // those heroes still exist.
    testsupport::ResetAllStatics();
}

}  // namespace
