// Blueprints: what receiving one does by kind, decoding and its status values, the shop
// flag, decoding times and levels, and the quiet unlock of reusable recipes at start.

#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Managers/GameInitializer_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "ValuableFixture.h"

namespace {

// Three blueprints cover the main branches: reusable with a target, reusable without one, and
// single use. Their Index values 1 to 3 match elements 0 to 2 of the record's arrays and the key
// endings _001 to _003.
class BlueprintTest : public ValuableFixture {
protected:
    void SetUp() override {
        // The base creates the registry's collections, so it has to run before Add can append to
        // them.
        ValuableFixture::SetUp();
        potion = Add<PotionValuable_BM>(collections->PotionValuablesCollection, 1);
        recipe = Add<Blueprint>(collections->BlueprintsCollection, 1, "Recipe");
        recipe->Reusable = true;
        recipe->Potion = potion;
        scroll = Add<Blueprint>(collections->BlueprintsCollection, 2, "Scroll");
        scroll->Reusable = true;
        plans = Add<Blueprint>(collections->BlueprintsCollection, 3, "Plans");
    }

    PotionValuable_BM* potion = nullptr;
    Blueprint* recipe = nullptr;  // reusable, raises the potion
    Blueprint* scroll = nullptr;  // reusable, no target
    Blueprint* plans = nullptr;   // single use
    // These two serve just as targets for a blueprint to point at. They are plain members and are
    // not listed in a collection.
    Airship_BM airship;
    AbilityController_BM ability;
};

TEST_F(BlueprintTest, AReusableRecipeThatRaisesAPotionIsDecodedOnReceiptAndNotHeld) {
    GameStats& stats = Load();
    stats.PotionLevels[0] = 1;
    // The quantity becomes potion levels, one for each copy: 1 + 3 = 4. The copies are used up by
    // this, so the holding stays 0 and its key is never written.
    recipe->Receive(3);
    EXPECT_EQ(potion->Level(), 4);
    EXPECT_EQ(store.GetInt("PotionLevels_001", -99), 4);
    EXPECT_EQ(recipe->Holding(), 0);
    EXPECT_FALSE(store.HasKey("BlueprintsQuantity_001"));
    EXPECT_EQ(recipe->Status(), Blueprint::StatusUnlocked) << "a reusable recipe stays unlocked";
    EXPECT_EQ(store.GetInt("BlueprintsStatus_001", -99), 1);

    // Nothing to decode for a quantity below 1: the recipe is acquired instead.
    recipe->Receive(0);
    EXPECT_EQ(potion->Level(), 4);
    EXPECT_FALSE(store.HasKey("BlueprintsQuantity_001"));
}

TEST_F(BlueprintTest, AReusableBlueprintWithoutPotionOrAbilityIsHeld) {
    Load();
    // Taken after loading, so the check below counts just the flush made by the receipt.
    const int flushes = store.FlushCount();
    scroll->Receive(3);
    EXPECT_EQ(scroll->Holding(), 3);
    EXPECT_EQ(store.GetInt("BlueprintsQuantity_002", -99), 3);
    // The stored length is that of the whole array, one element for each of the three blueprints.
    // It equals the quantity here by coincidence.
    EXPECT_EQ(store.GetInt("BlueprintsQuantity_LENGTH", -99), 3);
    EXPECT_EQ(store.FlushCount(), flushes + 1);
    // A negative quantity takes copies away: 3 - 1 = 2.
    scroll->Receive(-1);
    EXPECT_EQ(scroll->Holding(), 2);
    EXPECT_EQ(scroll->Status(), Blueprint::StatusLocked) << "acquiring does not change the status";
}

TEST_F(BlueprintTest, ASingleUseBlueprintIsUnlockedAndMarkedNewestUnlessItIsUnlockedAlready) {
    GameStats& stats = Load();
    struct Case {
        int status;
        int expectedStatus;
        int expectedNewest;
    };
    // Columns are the status before, the status after and the newest mark. Statuses 98 (being
    // decoded) and 99 (decoded) go back to 1 like a 0 does, and the mark becomes this blueprint's
    // Index, 3. From status 1 nothing changes, so the mark keeps the 0 set in the loop.
    const Case cases[] = {{0, 1, 3}, {98, 1, 3}, {99, 1, 3}, {1, 1, 0}};
    for (const Case& c : cases) {
        stats.BlueprintsStatus[2] = c.status;
        stats.NewBlueprintFound = 0;
        plans->Receive(5);
        EXPECT_EQ(plans->Status(), c.expectedStatus) << "from status " << c.status;
        EXPECT_EQ(stats.NewBlueprintFound, c.expectedNewest) << "from status " << c.status;
        EXPECT_EQ(plans->Holding(), 0) << "the quantity is not used";
    }
    EXPECT_EQ(store.GetInt("BlueprintsStatus_003", -99), 1);
    // The last case leaves the mark at 0 in memory, but the store still has 3 from the case
    // before. Assigning to the record directly doesn't write to the store.
    EXPECT_EQ(store.GetInt("NewBlueprintFound", -99), 3);
}

TEST_F(BlueprintTest, DecodingSetsTheFinalStatusAndAppliesThePotion) {
    GameStats& stats = Load();
    plans->StartDecoding();
    EXPECT_TRUE(plans->BeingDecoded());
    EXPECT_EQ(store.GetInt("BlueprintsStatus_003", -99), 98);

    // A potion, an ability and an artefact are set together to show that Decode serves all of them
    // and doesn't stop at the first.
    plans->Potion = potion;
    plans->Ability = &ability;
    Artefact charged;
    charged.Ability = &ability;
    plans->ArtefactToBeCharged = &charged;
    // The fixture fills no ability list, so the ability arrays are given their elements by hand
    // before Decode touches them.
    stats.AbilityLevels.assign(2, 0);
    stats.AbilityCharges.assign(2, 0);
    plans->Decode();
    EXPECT_EQ(ability.Level(), 1) << "the ability it names is upgraded once";
    EXPECT_EQ(ability.Charges(), ability.DefaultCharges + 1) << "the charged artefact's ability gains a charge";
    EXPECT_TRUE(plans->Decoded());
    EXPECT_FALSE(plans->Unlocked());
    // A single-use blueprint ends at 99, which counts as decoded and no longer as unlocked. The
    // reusable scroll below goes from 98 back to 1 and can be used again.
    EXPECT_EQ(store.GetInt("BlueprintsStatus_003", -99), 99);
    EXPECT_EQ(potion->Level(), 1) << "an ability target does not stop the potion's";

    // An airship target alone changes only the status.
    scroll->Airship = &airship;
    stats.BlueprintsStatus[1] = 98;
    scroll->Decode();
    EXPECT_EQ(scroll->Status(), Blueprint::StatusUnlocked);
    EXPECT_EQ(potion->Level(), 1);
}

TEST_F(BlueprintTest, UnlockingForTheShopSetsTheFlagAndTheShopsNewest) {
    GameStats& stats = Load();
    EXPECT_FALSE(plans->UnlockedForShop());
    plans->UnlockForShop();
    EXPECT_TRUE(plans->UnlockedForShop());
    EXPECT_EQ(stats.NewBlueprintUnlockedForShop, 3);
    EXPECT_EQ(store.GetInt("BlueprintsUnlockedForShop_003", -99), 1);
    EXPECT_EQ(store.GetInt("NewBlueprintUnlockedForShop", -99), 3);
}

// Targets are added from the weakest to the strongest, so each step shows the new one overriding
// the last. Time looks at airship, then potion, then ability; level looks at ability before
// potion.
TEST_F(BlueprintTest, DecodeTimeAndLevelFollowTheFirstTargetSet) {
    GlobalParameters::BlueprintAirshipBaseDecodeTime = 400;
    GlobalParameters::BlueprintPotionBaseDecodeTime = 300;
    GlobalParameters::BlueprintAbilityBaseDecodeTime = 200;
    GameStats& stats = Load();
    stats.PotionLevels[0] = 3;
    Blueprint blueprint;
    blueprint.DecodeTimeAddon = 30;
    // Without a target the addon stands alone. Each target then adds its own base to the 30: 200
    // gives 230, 300 gives 330 and 400 gives 430. The bases replace each other and are not summed.
    EXPECT_EQ(blueprint.TotalDecodeTime(), 30);
    EXPECT_EQ(blueprint.Level(), 1);
    blueprint.Ability = &ability;
    EXPECT_EQ(blueprint.TotalDecodeTime(), 230);
    blueprint.Potion = potion;
    EXPECT_EQ(blueprint.TotalDecodeTime(), 330);
    blueprint.Airship = &airship;
    EXPECT_EQ(blueprint.TotalDecodeTime(), 430);

    stats.AbilityLevels.assign(2, 0);
    // Potion and airship are still set here, yet the level read is the ability's 4. The potion's 3
    // shows once the ability is removed.
    stats.AbilityLevels[0] = 4;
    EXPECT_EQ(blueprint.Level(), 4) << "an ability recipe is priced at the ability's level";
    blueprint.Ability = nullptr;
    EXPECT_EQ(blueprint.Level(), 3) << "a potion recipe is priced at the potion's level";
}

TEST_F(BlueprintTest, AtStartReusableRecipesStillLockedAreUnlockedWithoutTheNewMark) {
    GameInitializer_BM initializer;
    // Load is not called in this test: the initializer itself has to set up the record that is
    // read from Globals below.
    initializer.InitializeAtAwake();
    const GameStats& stats = *Globals::GameStats;
    EXPECT_TRUE(recipe->Unlocked());
    EXPECT_TRUE(scroll->Unlocked());
    EXPECT_EQ(plans->Status(), Blueprint::StatusLocked);
    EXPECT_EQ(stats.NewBlueprintFound, 0);
    EXPECT_EQ(store.GetInt("BlueprintsStatus_001", -99), 1);
    // Checking for the key is stricter than checking for 0, as it shows the mark was not written
    // at all.
    EXPECT_FALSE(store.HasKey("NewBlueprintFound"));
}

}  // namespace
