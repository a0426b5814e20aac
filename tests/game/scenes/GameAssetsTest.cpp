/*
 * Loads the game content once and checks that it arrives whole and that the configurations point
 * at real entries of it.
 */
#include <gtest/gtest.h>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// The real content: the catalogue, the balance defaults and the configuration's references
// into the catalogue all load and resolve.
TEST(GameAssetsTest, TheShippedContentLoadsWholeAndEveryReferenceResolves) {
    testsupport::ResetAllStatics();
    GameAssets::Reset();
    GameAssets& a = GameAssets::Create();
    // EXPECT lets the test go on after a bad load, so later checks can still show which part is
    // absent.
    EXPECT_TRUE(a.contentOk) << a.contentMessage;
    EXPECT_NE(a.basic->Calculations, nullptr);
    ASSERT_NE(a.collections->PlayersDefsCollection, nullptr);
    EXPECT_FALSE(a.collections->PlayersDefsCollection->Collection.empty()) << "the heroes are read at start";
    ASSERT_FALSE(a.collections->LocationsCollections.empty());
    EXPECT_GE(a.collections->LocationsCollections[0]->Collection.size(), 30u) << "the story";
    ASSERT_NE(a.collections->CurrenciesCollection, nullptr);
    // Comparing addresses proves that the configuration refers to the catalogue's own object and
    // not to another one with the same index. The cast gives both sides one pointer type.
    EXPECT_EQ(static_cast<IndexedItem*>(a.basic->DefaultCurrency), a.collections->CurrenciesCollection->GetItemByIndex(1));
    EXPECT_EQ(static_cast<IndexedItem*>(a.basic->BoostGemsCurrency), a.collections->CurrenciesCollection->GetItemByIndex(2));
    EXPECT_NE(a.basic->PlasticResource, nullptr);
    EXPECT_NE(a.factories->CommonPlasticResource, nullptr);
    EXPECT_NE(a.factories->BlueprintPotionsRequired, nullptr);
    EXPECT_NE(a.factories->BlueprintAbilitiesRequired, nullptr);
    // Both resets are repeated at the end so that a later test in the same program does not start
    // with this content.
    GameAssets::Reset();
    testsupport::ResetAllStatics();
}

}  // namespace
