// The shop in the whole game, headless, on a store past the location that opens it: the
// offers it renews and stores, the deals of its dialog and what a restart keeps.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/LocationChestContents.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/Shop/ShopAction.h"
#include "Scripts_BM/Shop/ShopPointerMove_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "engine/core/Asset.h"
#include "Scripts_BM/Shop/ShopOffer_AdReward.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "Scripts_BM/Shop/ShopOffersCreator.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "support/HeadlessGame.h"
#include "support/ShopStore.h"
#include "support/WholeGameTest.h"

namespace {

// A by-value copy of what a shop slot offers. The defaulted equality lets whole lists be compared,
// and a copy taken before a restart stays usable after it.
struct Offer {
    bool active;
    int type, index, quantity, price, discount;
    bool operator==(const Offer&) const = default;
};

// Holds one running game at a time on the store and clock of the base fixture, which outlive each
// restart. Values a test wants loaded go into the store before StartToMenu; changes to the live
// GameStats come after it.
class ShopFlowTest : public testsupport::WholeGameTest {
protected:
    void SetUp() override {
        WholeGameTest::SetUp();
        testsupport::PrepareStorePastShopUnlock(store, 500);
    }
    void TearDown() override {
        // The game has to go first, while the store and clock it runs on are still set up.
        game.reset();
        WholeGameTest::TearDown();
    }

    // A start (or a restart) of the game on the store, up to the main menu.
    void StartToMenu() {
        // The old game is destroyed before the statics are reset, so it never shuts down on
        // cleared ones. Pointers and references into the old game or Globals are dead from here
        // on; shop is fetched again below, and tests must do the same with theirs.
        game.reset();
        testsupport::ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
        // Each start gets another seed, 11 for the first and 12 for the next. Offers that are
        // equal after a restart therefore come from the store and not from a repeated random
        // sequence.
        game = std::make_unique<testsupport::HeadlessGame>(store, ++seed);
        game->Start();
        ASSERT_TRUE(game->RunUntilState(GAME_STATE::MAIN_MENU, 3000));
        shop = Shop_BM::instance;
        ASSERT_NE(shop, nullptr);
    }
    void OpenShop() {
        // These arguments do not decide the tab that is shown; the tab test below opens the shop
        // with others and still lands on the remembered tab.
        GameManager_BM::instance->ShowShop(4, -1);
        game->RunFrames(90);  // the window slides in
        ASSERT_TRUE(shop->IsOpen());
    }
    void CloseShop() {
        // Hiding takes time as well, so the closed state is checked only after the frames have
        // run.
        shop->Hide();
        game->RunFrames(90);
        ASSERT_FALSE(shop->IsOpen());
    }

    // The live slots in order, inactive ones included, so that the result lines up with
    // StoredOffers entry by entry.
    std::vector<Offer> Offers() const {
        std::vector<Offer> offers;
        for (const ItemsOfferedInShop& o : Globals::GameStats->ItemsOfferedInShop)
            offers.push_back({o.Active, o.ItemType, o.ItemIndex, o.Quantity, o.UnitPrice, o.DiscountPercent});
        return offers;
    }
    // Reads the slots back from the store into temporary objects, leaving the live ones alone.
    // Stored slots count from 1 to 23, so entry 0 of the live list is stored slot 1 and entry 22
    // is slot 23.
    std::vector<Offer> StoredOffers() const {
        std::vector<Offer> offers;
        for (int i = 1; i <= 23; ++i) {
            ItemsOfferedInShop slot;
            slot.LoadFromPrefs(i);
            offers.push_back({slot.Active, slot.ItemType, slot.ItemIndex, slot.Quantity, slot.UnitPrice,
                              slot.DiscountPercent});
        }
        return offers;
    }
    // A slot the renewal never makes: a renewal has run exactly when it is gone.
    void PlantMarkerOffer() {
        // The last live slot is stored slot 23, the one MarkerOfferStored reads back.
        ItemsOfferedInShop& last = Globals::GameStats->ItemsOfferedInShop.back();
        // The arguments are item type, selling, item index, quantity, unit price and discount; the
        // index 9999 is what marks the slot.
        last.AddItem(1, false, 9999, 1, 1, 0);
        // Saved at once, because the check looks at the store and the marker has to outlive a
        // restart.
        last.SaveToPrefs(true, true);
    }
    // Asks the store and not the live list, so it gives the same answer before and after a
    // restart. A slot that was merely switched off counts as gone too.
    bool MarkerOfferStored() const {
        ItemsOfferedInShop slot;
        slot.LoadFromPrefs(23);
        return slot.Active && slot.ItemIndex == 9999;
    }
    // Gold is the first currency, the same one that tests set through Currencies[0]. The
    // collection comes from Globals, so a game must have been started.
    static Currency* Gold() {
        return static_cast<Currency*>(Globals::Config_collections->CurrenciesCollection->Collection.front());
    }

    std::unique_ptr<testsupport::HeadlessGame> game;
    Shop_BM* shop = nullptr;
    std::uint64_t seed = 10;
};

// Opens the shop once on a fresh countdown and checks every active slot against the rules for its
// item type, then the number of offers of each type. The potion chance is raised to 100 so that
// the potion count is certain whatever the seed.
TEST_F(ShopFlowTest, TheFirstOpeningRenewsTheOffersFromTheLastLocationThePartyAndOnePlasticiumOffer) {
    GlobalParameters::ShopProbabilityPotions = 100;
    StartToMenu();
    GlobalParameters::ShopProbabilityPotions = 100;  // the start put back the tuning values
    PlantMarkerOffer();
    OpenShop();
    ASSERT_FALSE(MarkerOfferStored()) << "a fresh store's countdown has run out, so the first opening renews";

    const Location_BM* location =
        Globals_BM::GetLastFinishedLocation(Globals::Config_collections->LocationsCollections.front());
    ASSERT_NE(location, nullptr);
    // The items a resource offer may come from: the union of the last finished location's chest
    // and the equipment resources. A set counts an item found in both chests once, which the upper
    // limit below relies on.
    std::set<int> candidates;
    for (const ChestContents* chest :
         {location->ChestsFirstPlay.ChestResourcesPotion, LocationChestContents::GetChestResourcesEquipment()})
        if (chest)
            for (const ProcessedIndexedItem& entry : chest->ProcessedItems)
                if (entry.IndexedItem) candidates.insert(entry.IndexedItem->Index);

    int resources = 0, potions = 0, plasticium = 0;
    for (const ItemsOfferedInShop& o : Globals::GameStats->ItemsOfferedInShop) {
        // An inactive slot is no offer, so whatever its other fields hold is not checked.
        if (!o.Active) continue;
        SCOPED_TRACE("slot " + std::to_string(o.Index));
        EXPECT_FALSE(o.Selling) << "every renewed offer is one the player buys";
        EXPECT_TRUE(o.DiscountPercent == 0 || o.DiscountPercent == 20 || o.DiscountPercent == 35 ||
                    o.DiscountPercent == 50);
        IndexedItem* item = Helpers_BM::GetItemByIndex(o.ItemType, o.ItemIndex);
        ASSERT_NE(item, nullptr);
        // The unit price is stored in full, with the discount kept beside it; the dialog takes it
        // off only when it works out the total.
        EXPECT_EQ(o.UnitPrice, Globals::Config_basic->Calculations->ItemPurchasePrice(*item));
        switch (o.ItemType) {
        case 1:
            ++resources;
            EXPECT_TRUE(candidates.count(o.ItemIndex)) << item->name() << " is not from the location's chests";
            EXPECT_GE(o.Quantity, 1);
            EXPECT_LE(o.Quantity, 3);
            break;
        case 2:
            ++potions;
            EXPECT_GE(o.Quantity, 1);
            EXPECT_LE(o.Quantity, 2);
            break;
        case 10:
            ++plasticium;
            EXPECT_EQ(item, Globals::Config_collections->CurrenciesCollection->Collection[2]) << "never gold or gems";
            EXPECT_GE(o.Quantity, 8);
            EXPECT_LE(o.Quantity, 15);
            EXPECT_GT(o.DiscountPercent, 0) << "the plasticium offer is always discounted";
            break;
        default: ADD_FAILURE() << "offer of item type " << o.ItemType;
        }
    }
    EXPECT_GE(resources, 1);
    // There can be no more resource offers than different candidates: with 6 candidates the limit
    // is 6, with 20 it is 14.
    EXPECT_LE(resources, std::min<int>(14, static_cast<int>(candidates.size())));
    EXPECT_EQ(potions, 2) << "both heroes' potions at a chance of 100 %";
    EXPECT_EQ(plasticium, 1);
    // Compares all the slots, so an inactive slot must be stored as inactive as well.
    EXPECT_EQ(StoredOffers(), Offers()) << "the renewal stores every slot";
}

// Follows one countdown across two restarts. The marker in the last slot shows whether a renewal
// ran, which comparing offers could not prove, since a renewal might happen to make equal ones.
TEST_F(ShopFlowTest, OffersSurviveARestartAndRenewOnlyWhenTheCountdownEnds) {
    StartToMenu();
    OpenShop();
    CloseShop();
    const std::vector<Offer> first = Offers();

    // The clock belongs to the fixture, so the hour passes while the game is down and up alike.
    clock.Advance(std::chrono::hours(1));
    StartToMenu();
    EXPECT_EQ(Offers(), first) << "the restart loads the stored offers";
    // Planted only after the comparison, since it overwrites the last slot.
    PlantMarkerOffer();
    OpenShop();
    EXPECT_TRUE(MarkerOfferStored()) << "an hour into the four-hour countdown nothing renews";
    CloseShop();

    // With the hour above this makes 4 h 1 s since the renewal, just past the four-hour countdown.
    // The marker is still in the store at this point, so its absence after the opening can only
    // come from a renewal.
    clock.Advance(std::chrono::hours(3) + std::chrono::seconds(1));
    StartToMenu();
    OpenShop();
    EXPECT_FALSE(MarkerOfferStored()) << "the countdown ended while the game was closed";
}

TEST_F(ShopFlowTest, ARenewalPaidByAnAdvertSurvivesARestartBeforeItRan) {
    StartToMenu();
    OpenShop();
    CloseShop();
    PlantMarkerOffer();
    // No frame runs between this call and the restart, so the renewal is only asked for and has to
    // be remembered in the store.
    shop->AdSuccessfullyShown();  // the advert was watched with the offer window closed
    StartToMenu();               // the game closed before the countdown looked again
    // The start alone does not renew; the offers change when the shop opens.
    EXPECT_TRUE(MarkerOfferStored());
    OpenShop();
    EXPECT_FALSE(MarkerOfferStored()) << "the advert's renewal was kept in the store";
}

// The dialog on a stored offer: the deal moves exactly the shown price and the quantity,
// and the offer keeps the rest.
TEST_F(ShopFlowTest, BuyingAnOfferPaysTheShownTotalAndKeepsTheRestOfTheOffer) {
    StartToMenu();
    OpenShop();  // the first opening renews, so the offer is placed after it
    // Entry 4 is the fifth slot. The reference is good only until the restart at the end, where
    // the slot is looked up again.
    ItemsOfferedInShop& offer = Globals::GameStats->ItemsOfferedInShop[4];
    IndexedItem* potion = Globals::Config_collections->PotionValuablesCollection->Collection.front();
    offer.AddItem(2, false, potion->Index, 5, 12, 35);
    offer.SaveToPrefs(true, true);

    ShopAction* action = shop->ShopAction;
    action->PurchaseItem(nullptr, &offer);
    game->RunFrames(60);
    // The dialog opens at the whole quantity on offer, as the gold covers 5 x 12 less 35 %, which
    // is 39.
    ASSERT_EQ(action->shoppedProcessedItem.Quantity, 5);
    action->AdjustQuantity(-1);
    action->AdjustQuantity(-1);
    // Two steps down leave 3 pieces. The discount is taken from the total and the fraction
    // dropped: 36 less 35 % is 23.4, so 23. Rounding each piece first, 7.8 to 8, would give 24.
    const int total = action->currencyProcessedItem.Quantity;
    EXPECT_EQ(total, 23) << "3 x 12 less 35 % is 23.4";
    EXPECT_EQ(action->TotalPriceText->text, "23");
    // Both holdings are read before the tap, so the checks measure exactly what the deal moved.
    const int gold = Gold()->Holding(), held = potion->Holding();
    action->BuyButtonTapped();
    EXPECT_EQ(Gold()->Holding(), gold - total);
    EXPECT_EQ(potion->Holding(), held + 3);
    EXPECT_EQ(offer.Quantity, 2);
    EXPECT_TRUE(offer.Active);

    StartToMenu();
    EXPECT_EQ(Globals::GameStats->ItemsOfferedInShop[4].Quantity, 2) << "the reduced offer is stored";
}

// Changes the holdings between the opening of the dialog and the tap, so the deal has to be
// checked again at the tap. A refused deal must leave both sides as they were. The last part sells
// for real, to show that the refusals did not block the dialog.
TEST_F(ShopFlowTest, ARefusedPaymentOrARefusedSaleGivesNothing) {
    // Stored elements count from 1, so this key fills ProductValuables[0], the first product.
    store.SetInt(LoadSaveTools::ElementKey("ProductValuables", 1), 3);
    StartToMenu();
    OpenShop();
    ItemsOfferedInShop& offer = Globals::GameStats->ItemsOfferedInShop[0];
    IndexedItem* potion = Globals::Config_collections->PotionValuablesCollection->Collection.front();
    IndexedItem* product = Globals::Config_collections->ProductValuablesCollection->Collection.front();
    offer.AddItem(2, false, potion->Index, 4, 50, 0);
    ShopAction* action = shop->ShopAction;

    // The player could pay when the dialog opened, but the gold went elsewhere before the tap.
    action->PurchaseItem(nullptr, &offer);
    // Four pieces at 50 cost 200, and opening at the full 4 shows that the player could pay at
    // that moment.
    ASSERT_EQ(action->shoppedProcessedItem.Quantity, 4);
    // 120 would still pay for two pieces, but the deal is refused as a whole and not cut down to
    // what is affordable.
    Globals::GameStats->Currencies[0] = 120;
    const int held = potion->Holding();
    action->BuyButtonTapped();
    EXPECT_EQ(Gold()->Holding(), 120);
    EXPECT_EQ(potion->Holding(), held) << "no goods for a refused payment";
    EXPECT_EQ(offer.Quantity, 4);

    // The same for a sale whose goods went before the tap.
    action->MenuWindow->Hide();
    game->RunFrames(60);
    ProcessedIndexedItem sold(product, 3);
    action->SellItem(&sold, nullptr);
    ASSERT_EQ(action->shoppedProcessedItem.Quantity, 3);
    // One product is left for a sale of three. The sale must not go through for the one that
    // remains.
    Globals::GameStats->ProductValuables[0] = 1;
    action->SellButtonTapped();
    EXPECT_EQ(Gold()->Holding(), 120) << "no money for goods that are not there";
    EXPECT_EQ(product->Holding(), 1);

    // A sale that goes through: the goods first, then the sale price times the quantity.
    action->MenuWindow->Hide();
    game->RunFrames(60);
    // Matches the single product still held, so this time the goods are there.
    sold.Quantity = 1;
    action->SellItem(&sold, nullptr);
    action->SellButtonTapped();
    EXPECT_EQ(product->Holding(), 0);
    EXPECT_EQ(Gold()->Holding(), 120 + Globals::Config_basic->Calculations->ItemSalePrice(*product));
}

// The stepper has three limits: never below one, never above the offer or the holding, and for a
// purchase never above what the gold pays for. Each button is expected to be off exactly where its
// direction has reached a limit.
TEST_F(ShopFlowTest, TheQuantityStepperStaysWithinTheOfferTheHoldingAndWhatThePlayerCanPay) {
    // Holdings are set in the store before the start, which loads them: 25 gold and three
    // products.
    store.SetInt(LoadSaveTools::ElementKey("Currencies", 1), 25);
    store.SetInt(LoadSaveTools::ElementKey("ProductValuables", 1), 3);
    StartToMenu();
    OpenShop();
    ShopAction* action = shop->ShopAction;
    IndexedItem* potion = Globals::Config_collections->PotionValuablesCollection->Collection.front();
    IndexedItem* product = Globals::Config_collections->ProductValuablesCollection->Collection.front();
    ItemsOfferedInShop& offer = Globals::GameStats->ItemsOfferedInShop[0];
    // Five pieces at 12 without a discount. 25 gold pays for two of them, 24 in all, so the gold
    // is the limit here and not the offer.
    offer.AddItem(2, false, potion->Index, 5, 12, 0);

    struct Case {
        const char* what;
        bool sell;
        int step;
        int expected;
        bool plus, minus;
    };
    // The order matters, as a case with a step goes on from the quantity the case before it left.
    // The purchase runs 2, 2, 1 and the sale 3, 3, 1.
    const Case cases[] = {
        {"opening cuts to what 25 gold pays at 12", false, 0, 2, false, true},
        {"plus past what can be paid", false, +5, 2, false, true},
        {"minus past one", false, -9, 1, true, false},
        {"a sale opens at the holding", true, 0, 3, false, true},
        {"plus past the holding", true, +4, 3, false, true},
        {"minus past one", true, -7, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessedIndexedItem sold(product, 3);
        // Step 0 stands for opening the dialog; the other cases keep using the one already open.
        if (c.step == 0) {
            if (c.sell)
                action->SellItem(&sold, nullptr);
            else
                action->PurchaseItem(nullptr, &offer);
        }
        // After an opening this is a step of 0, which must leave the quantity and the buttons as
        // they are.
        action->AdjustQuantity(c.step);
        EXPECT_EQ(action->shoppedProcessedItem.Quantity, c.expected);
        EXPECT_EQ(action->PlusButton->interactable, c.plus);
        EXPECT_EQ(action->MinusButton->interactable, c.minus);
        ASSERT_NE(action->QuantityBgrImage, nullptr);
        EXPECT_TRUE(action->QuantityBgrImage->gameObject().activeSelf()) << "the quantity sits in its box";
    }
}

// Places a known set of offers, taps through the tabs and checks for each the entries listed, the
// slide of the pointer and the tab buttons. At the end the shop is closed and opened again to see
// which tab it remembers.
TEST_F(ShopFlowTest, TheShopOpensOnItsLastTabAndTheTabsListWhatTheyShow) {
    store.SetInt(LoadSaveTools::ElementKey("ProductValuables", 1), 2);
    StartToMenu();
    OpenShop();
    ShopCategory_BM* all = shop->ShopCategories[0];
    ShopCategory_BM* regular = shop->ShopCategories[1];
    ShopCategory_BM* soon = shop->ShopCategories[2];
    ASSERT_EQ(shop->ActualCategory(), all) << "the first tab after a start, whatever the caller asked for";
    // Discounted offers are listed on the first tab only; the product to sell on both.
    ItemsOfferedInShop& discounted = Globals::GameStats->ItemsOfferedInShop[0];
    ItemsOfferedInShop& regularPrice = Globals::GameStats->ItemsOfferedInShop[1];
    IndexedItem* potion = Globals::Config_collections->PotionValuablesCollection->Collection.front();
    // Switches off everything the opening renewed, so only the two offers placed next and the
    // product to sell can be listed.
    for (ItemsOfferedInShop& o : Globals::GameStats->ItemsOfferedInShop) o.Active = false;
    discounted.AddItem(2, false, potion->Index, 2, 10, 20);
    regularPrice.AddItem(2, false, potion->Index, 1, 10, 0);
    // Collects the indices of the visible entries in list order. An offer's entry carries its slot
    // number counted from 1, so the slots 0 and 1 used here appear as 1 and 2, while a product to
    // sell carries its item index.
    const auto listed = [&] {
        std::vector<int> indices;
        for (const auto& entry : shop->OffersScrollViewTwoRows->ItemsToBeShown)
            if (entry->Shown()) indices.push_back(entry->Index);
        return indices;
    };
    const int product = Globals::Config_collections->ProductValuablesCollection->Collection.front()->Index;
    // The tab tapped and the tab expected afterwards are separate, because a tap on a tab with
    // nothing to show leaves the current one in place.
    struct Case {
        const char* what;
        ShopCategory_BM* tapped;
        ShopCategory_BM* current;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {"every offer", all, all, {product, 1, 2}},
        {"regular prices only", regular, regular, {product, 2}},
        {"a tab with nothing yet changes nothing", soon, regular, {product, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the tap, as the start of the slide.
        const float pointerBefore = shop->PointerRootMove->Pointer->anchoredPosition.x;
        c.tapped->ShowCategory();
        EXPECT_EQ(shop->ActualCategory(), c.current);
        const float target =
            c.current->ContentButton->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x;
        // The first case taps the tab already open and the last one changes nothing, so where the
        // pointer is already at its target there is no slide to check.
        if (target != pointerBefore) {
            game->RunFrames(3);  // partway along its 0.15 s
            const float x = shop->PointerRootMove->Pointer->anchoredPosition.x;
            // The product is positive only strictly between the two ends, in either direction.
            // From 100 to 200 at 140 it is 40 x 60; a pointer that has not moved gives 0, and one
            // that overshot to 210 gives 110 x -10.
            EXPECT_TRUE((x - pointerBefore) * (target - x) > 0)
                << "the pointer slides, " << pointerBefore << " to " << target << " at " << x;
        }
        game->RunFrames(12);
        EXPECT_EQ(shop->PointerRootMove->Pointer->anchoredPosition.x, target);
        EXPECT_EQ(listed(), c.entries);
        for (ShopCategory_BM* tab : shop->ShopCategories)
            if (tab->ContentButton) {
                // The current tab's button is off and the others stay on, so the open tab cannot
                // be tapped again.
                EXPECT_EQ(tab->ContentButton->interactable, tab != c.current);
            }
    }
    CloseShop();
    // Other arguments than in OpenShop, and no restart in between: the remembered tab wins over
    // what the caller passes.
    GameManager_BM::instance->ShowShop(1, 5);
    game->RunFrames(90);
    EXPECT_EQ(shop->ActualCategory(), regular) << "it opens on the tab it was closed on";
}

// Takes a weapon through its whole time in the shop: made available, announced by the badge,
// listed, bought and gone from the list. The second half does the same for the gold advert, from
// offered to taken to offered again after a renewal.
TEST_F(ShopFlowTest, EquipmentMadeAvailableInTheShopIsListedUntilBoughtAndTheGoldAdvertPaysOncePerRenewal) {
    StartToMenu();
    OpenShop();  // the first opening's renewal lists again after the markers are cleared
    CloseShop();
    const IndexedItemCollection* weapons = Globals::Config_collections->WeaponsCollectionPlayers;
    EquipmentDefinition_BM* weapon = nullptr;
    for (IndexedItem* item : weapons->Collection)
        if (auto* w = dynamic_cast<EquipmentDefinition_BM*>(item); w && w->BelongsToHero() && !w->Unlocked())
            weapon = w;
    ASSERT_NE(weapon, nullptr) << "a hero's weapon not owned yet";
    // Two separate things are set: the weapon's own status puts it on the list, while the marker
    // in GameStats drives the badge and the grade of its entry.
    weapon->SetStatusForShop(true);
    Globals::GameStats->NewWeaponUnlockedForShop = weapon->Index;
    ASSERT_NE(shop->Notification, nullptr) << "the shop tab has a badge";
    shop->RefreshNotification();
    EXPECT_TRUE(shop->Notification->shown) << "something new waits in the shop";
    OpenShop();
    ScrollViewEntry* listed = nullptr;
    for (const auto& entry : shop->OffersScrollViewTwoRows->ItemsToBeShown)
        if (entry->Shown() && entry->ProcessedItem.IndexedItem == weapon) listed = entry.get();
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->NotificationGrade, 1) << "the newest of its kind";
    // Listing the weapon clears the marker, and the badge then goes when the shop closes.
    EXPECT_EQ(Globals::GameStats->NewWeaponUnlockedForShop, 0) << "seen once listed";
    CloseShop();
    EXPECT_FALSE(shop->Notification->shown) << "the badge goes once the list was seen";
    OpenShop();

    const int gold = Gold()->Holding();
    const int price = Globals::Config_basic->Calculations->ItemPurchasePrice(*weapon);
    ASSERT_LE(price, gold);
    // Equipment is bought as an item without a stored offer, so the goods go in the first argument
    // and the offer is null, the reverse of the purchases from a slot above.
    ProcessedIndexedItem goods(weapon, 1);
    shop->ShopAction->PurchaseItem(&goods, nullptr);
    shop->ShopAction->BuyButtonTapped();
    game->RunFrames(60);
    EXPECT_TRUE(weapon->Unlocked());
    EXPECT_EQ(Gold()->Holding(), gold - price);
    // The shop stays open after the deal, so the list has to be rebuilt by the purchase itself.
    for (const auto& entry : shop->OffersScrollViewTwoRows->ItemsToBeShown)
        if (entry->Shown()) {
            EXPECT_NE(entry->ProcessedItem.IndexedItem, weapon) << "an owned item leaves the list";
        }

    // The gold advert: once per renewal period.
    auto* freeGold = dynamic_cast<ShopCategory_4_BM*>(shop->ShopCategories[3]);
    ASSERT_NE(freeGold, nullptr);
    freeGold->ShowCategory();
    ASSERT_EQ(freeGold->AdRewardOffers.size(), 2u);
    ShopOffer_AdReward* goldOffer = freeGold->AdRewardOffers[0];
    ShopOffer_AdReward* unused = freeGold->AdRewardOffers[1];
    EXPECT_EQ(goldOffer->rt->anchoredPosition, (engine::Vec2{110, 40})) << "the first used offer";
    EXPECT_EQ(unused->rt->anchoredPosition, (engine::Vec2{10000, 10000})) << "an offer of no reward is parked";
    EXPECT_FALSE(goldOffer->ShownImage->gameObject().activeSelf());
    const int before = Gold()->Holding();
    // Calls the handler's success callback directly, so no advert has to run; the reward is
    // checked two frames later.
    goldOffer->AdShowHandler->AdSuccessfullyShown();  // the advert was watched to its end
    game->RunFrames(2);
    EXPECT_EQ(Gold()->Holding(), before + GlobalParameters::GoldRewardedForAd_01);
    EXPECT_TRUE(Globals::GameStats->AdRewardShown_01);
    EXPECT_FALSE(goldOffer->AdShowHandler->AdButton->interactable) << "taken until the next renewal";
    EXPECT_TRUE(goldOffer->ShownImage->gameObject().activeSelf()) << "marked as taken";
    freeGold->ShowCategory();
    game->RunFrames(30);
    EXPECT_FALSE(goldOffer->AdShowHandler->AdButton->interactable) << "still taken when the tab is opened again";
    // Runs the renewal directly instead of waiting for the countdown. It clears the taken flag,
    // and the open tab picks that up in the frames that follow without another tap.
    shop->RenewItemsInShop(1);
    EXPECT_FALSE(Globals::GameStats->AdRewardShown_01);
    game->RunFrames(30);
    EXPECT_FALSE(goldOffer->ShownImage->gameObject().activeSelf()) << "offered again after the renewal";
}

// Covers the three conditions one by one: both blueprints are made available in the shop, the
// reusable one must be left out, and the other must vanish once it has been received.
TEST_F(ShopFlowTest, OnlyBlueprintsMadeAvailableInTheShopThatAreNotReusableAndNotYetReceivedAreOfferedForSale) {
    StartToMenu();
    auto* collection = Globals::Config_collections->BlueprintsCollection;
    Blueprint* plans = nullptr;
    Blueprint* recipe = nullptr;
    for (IndexedItem* item : collection->Collection)
        if (auto* blueprint = dynamic_cast<Blueprint*>(item)) {
            if (!blueprint->Reusable && !plans) plans = blueprint;
            if (blueprint->Reusable && !recipe) recipe = blueprint;
        }
    ASSERT_TRUE(plans && recipe);
    // Locked first, so both start from the same status whatever the store held.
    plans->SetStatus(Blueprint::StatusLocked);
    plans->UnlockForShop();
    recipe->SetStatus(Blueprint::StatusLocked);
    recipe->UnlockForShop();
    ScrollViewController* list = shop->OffersScrollViewTwoRows;
    // Empties the list and runs only the step that adds blueprints, so other offers cannot get
    // into the count. The list owns the entries, and the pointers are to be used before the next
    // call rebuilds it.
    auto offered = [&] {
        std::vector<const ScrollViewEntry*> shown;
        list->Reset();
        shop->ShopOffersCreator->CreateOfferBlueprintsUnlockedForShop(list);
        for (const auto& entry : list->ItemsToBeShown)
            if (entry->Shown()) shown.push_back(entry.get());
        return shown;
    };
    std::vector<const ScrollViewEntry*> shown = offered();
    // Exactly one also means that none of the blueprints this test left alone is offered.
    ASSERT_EQ(shown.size(), 1u) << "the reusable recipe is not sold";
    EXPECT_EQ(shown[0]->ProcessedItem.IndexedItem, plans);
    EXPECT_EQ(shown[0]->ProcessedItem.Quantity, 1);
    EXPECT_EQ(shown[0]->Text2, LocalizationManager::Localize("Buy"));
    plans->SetStatus(Blueprint::StatusUnlocked);
    EXPECT_TRUE(offered().empty()) << "a blueprint already received is not offered";
}

}  // namespace

namespace {

// The menu badges keep the shop tab's: it follows what waits in the shop once the shop has
// hidden and whenever the menu shows, not only when the shop itself refreshes it.
TEST_F(ShopFlowTest, TheShopTabBadgeFollowsTheMarkersWhenTheShopHasHiddenAndWhenTheMenuShows) {
    StartToMenu();
    OpenShop();
    CloseShop();  // the markers are seen and the badge goes
    ASSERT_NE(shop->Notification, nullptr);
    ASSERT_FALSE(shop->Notification->shown);
    // Raising the event by itself stands for a shop that has hidden. Really opening the shop would
    // list its contents and clear the marker under test.
    auto* hidden = engine::AssetRegistry::Instance().Find<GameEvent>("HideShopFinished");
    ASSERT_NE(hidden, nullptr);
    NofiticationManager* badges = NofiticationManager::instance;
    ASSERT_NE(badges, nullptr);
    // The badge manager must point at the same shop, or the checks below would watch a badge it
    // does not refresh.
    ASSERT_EQ(badges->Shop, shop);

    Globals::GameStats->NewWeaponUnlockedForShop = 1;
    EXPECT_FALSE(shop->Notification->shown) << "nothing refreshed it yet";
    // No frame runs before the check, so the badge has to be refreshed within the event call.
    hidden->Raise();
    EXPECT_TRUE(shop->Notification->shown);

    // The other way round and by the other route: the marker is cleared by hand, and showing the
    // menu must take the badge away.
    Globals::GameStats->NewWeaponUnlockedForShop = 0;
    badges->MainMenuShow();
    game->RunFrames(30);
    EXPECT_FALSE(shop->Notification->shown);
}

}  // namespace
