// The shop at the window (Xvfb in CI), on a store past the location that opens it, driven
// only by mouse clicks: an offer is bought and a product sold through the offer list and
// the dialog, and an offer the player cannot pay for cannot be bought.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Shop/ItemsOfferedInShop.h"
#include "Scripts_BM/Shop/ShopAction.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlBackend.h"
#include "support/HeadlessGame.h"
#include "support/ShopStore.h"
#include "WindowGameTest.h"
#include "support/WholeGameTest.h"
#include "support/WindowClicks.h"
#include "tools/Autopilot.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "scenes/GameAssets.h"
#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Shop/ShopOffer_AdReward.h"
#include "engine/ui/Text.h"

namespace {

class ShopByPointerTest : public testsupport::WindowGameTest {
protected:
    void KeepPicture(const char* name) {
        const char* keep = std::getenv("BM_KEEP_SCREENSHOTS");
        if (!keep) return;
        backend->Render(game->engine().scenes());
        EXPECT_TRUE(backend->SaveScreenshot(game->engine().scenes(), std::string(keep) + "/" + name));
    }
    void SetUp() override {
        WindowGameTest::SetUp();
        if (!Ready()) return;
        testsupport::PrepareStorePastShopUnlock(store, 400);
        store.SetInt(LoadSaveTools::ElementKey("ProductValuables", 1), 3);
        StartGame(7);
    }

    // The shown slot of the list whose row holds an item of that code, with its buy (or sell)
    // button shown.
    ScrollViewSlot* ListedSlot(const std::function<bool(const ScrollViewSlot&)>& wanted) const {
        for (ScrollViewSlot* slot : Shop_BM::instance->OffersScrollViewTwoRows->InventorySlots)
            if (slot->IsActive() && slot->gameObject().activeInHierarchy() && wanted(*slot)) return slot;
        return nullptr;
    }
    engine::Scene* scene() const { return game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main); }
    void ClickTab(const char* name) {
        engine::Button* button = MenuTabButton(game->runner(), name);
        ASSERT_TRUE(button && button->interactable) << name << " can be tapped";
        Click(*button);
    }
    static bool Shown(const engine::Button* button) { return button && button->gameObject().activeInHierarchy(); }
    static int Number(const engine::Text* text) { return std::stoi(text->text); }

};

TEST_F(ShopByPointerTest, AnOfferIsBoughtAndAProductSoldByClicksAndAnOfferTooDearCannotBeBought) {
    game->Start();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 3000));
    Shop_BM* shop = Shop_BM::instance;
    ASSERT_NE(shop, nullptr);
    ShopAction* action = shop->ShopAction;
    GameStats& stats = *Globals::GameStats;

    // The menu's shop tab opens it.
    ClickTab("Tab5");
    Frames(60);  // the window slides in
    ASSERT_TRUE(shop->IsOpen()) << "the shop tab opened the shop";
    // The first tab is current; the second is clicked and then the first again.
    ShopCategory_BM* all = shop->ShopCategories[0];
    ShopCategory_BM* regular = shop->ShopCategories[1];
    EXPECT_FALSE(all->ContentButton->interactable) << "the current tab's button rests";
    Click(*regular->ContentButton);
    EXPECT_EQ(shop->ActualCategory(), regular);
    Click(*all->ContentButton);
    EXPECT_EQ(shop->ActualCategory(), all);

    // A stored offer the player can pay for: its buy button, then the dialog's Buy.
    ScrollViewSlot* offerSlot = ListedSlot([](const ScrollViewSlot& s) {
        return Shown(s.Button1) && s.Button1->interactable && !Shown(s.Button2);
    });
    ASSERT_NE(offerSlot, nullptr) << "the renewed offers are listed";
    ItemsOfferedInShop* offer =
        ItemsOfferedInShop::FindItemOfferedInShop(stats.ItemsOfferedInShop, offerSlot->IndexInSlot(), false);
    ASSERT_NE(offer, nullptr);
    IndexedItem* bought = offerSlot->ProcessedItemInSlot()->IndexedItem;
    const int offered = offer->Quantity;
    Click(*offerSlot->Button1);
    ASSERT_TRUE(FramesUntil([&] { return action->MenuWindow->IsShown(); }, 10)) << "the buy dialog opens";
    Frames(60);
    ASSERT_TRUE(Shown(action->BuyButton) && action->BuyButton->interactable);
    EXPECT_FALSE(Shown(action->SellButton));
    const int shownTotal = Number(action->TotalPriceText);
    const int shownQuantity = action->shoppedProcessedItem.Quantity;
    ASSERT_GE(shownQuantity, 1);
    const int gold = stats.Currencies[0];
    // Common plastic comes as random plastic kinds: it is counted over all of them.
    auto* resource = dynamic_cast<ResourceValuable_BM*>(bought);
    const bool commonPlastic = resource && resource->ResourceType == RESOURCE_TYPE_BM::PLA_COMMON;
    const auto holding = [&] {
        if (!commonPlastic) return bought->Holding();
        int sum = 0;
        for (const IndexedItem* kind : Globals::Config_basic->PlasticValuablesCollection->Collection)
            if (kind) sum += kind->Holding();
        return sum;
    };
    const int held = holding();
    Click(*action->BuyButton);
    Frames(60);
    EXPECT_EQ(stats.Currencies[0], gold - shownTotal) << "the gold falls by exactly the shown price";
    EXPECT_EQ(holding(), held + shownQuantity) << bought->name() << " rises by the bought quantity";
    EXPECT_EQ(offer->Quantity, offered - shownQuantity);
    EXPECT_FALSE(action->MenuWindow->IsShown());

    // A product is sold the same way.
    IndexedItem* product = Globals::Config_collections->ProductValuablesCollection->Collection.front();
    ScrollViewSlot* productSlot = ListedSlot([&](const ScrollViewSlot& s) {
        return Shown(s.Button2) && s.ProcessedItemInSlot()->IndexedItem == product;
    });
    ASSERT_NE(productSlot, nullptr) << "the held product is listed for sale";
    Click(*productSlot->Button2);
    ASSERT_TRUE(FramesUntil([&] { return action->MenuWindow->IsShown(); }, 10)) << "the sell dialog opens";
    Frames(60);
    ASSERT_TRUE(Shown(action->SellButton));
    Click(*action->MinusButton);  // sell two of the three
    KeepPicture("shop_sell.png");
    const int soldTotal = Number(action->TotalPriceText);
    const int salePrice = Globals::Config_basic->Calculations->ItemSalePrice(*product);
    EXPECT_EQ(soldTotal, ShopAction::GetTotalPrice(product, salePrice, 2, 0));
    const int goldBeforeSale = stats.Currencies[0];
    Click(*action->SellButton);
    Frames(60);
    EXPECT_EQ(product->Holding(), 1);
    EXPECT_EQ(stats.Currencies[0], goldBeforeSale + soldTotal);

    // With no gold left no offer can be bought: its button is shown but does nothing.
    stats.Currencies[0] = 0;
    Click(*regular->ContentButton);
    Click(*all->ContentButton);
    ScrollViewSlot* dear = ListedSlot([](const ScrollViewSlot& s) { return Shown(s.Button1); });
    ASSERT_NE(dear, nullptr);
    EXPECT_FALSE(dear->Button1->interactable);
    const std::vector<int> currencies = stats.Currencies, potions = stats.PotionValuables,
                           resources = stats.ResourceValuables;
    Click(*dear->Button1);
    Frames(30);
    EXPECT_FALSE(action->MenuWindow->IsShown()) << "a refused purchase opens nothing";
    EXPECT_EQ(stats.Currencies, currencies);
    EXPECT_EQ(stats.PotionValuables, potions);
    EXPECT_EQ(stats.ResourceValuables, resources);

    // The free-gold tab lays its gold offer out for an advert.
    auto* freeGold = dynamic_cast<ShopCategory_4_BM*>(shop->ShopCategories.at(3));
    ASSERT_NE(freeGold, nullptr);
    Click(*freeGold->ContentButton);
    Frames(30);
    ShopOffer_AdReward* goldOffer = freeGold->AdRewardOffers.at(0);
    EXPECT_TRUE(goldOffer->gameObject().activeInHierarchy());
    EXPECT_EQ(goldOffer->NameText->text, LocalizationManager::Localize("Gold_coins"));
    EXPECT_EQ(goldOffer->QuantityText->text, std::to_string(GlobalParameters::GoldRewardedForAd_01));
    EXPECT_TRUE(goldOffer->AdShowHandler->offerShown);
    KeepPicture("shop_gold.png");

    // The close button takes the shop away.
    Click(*shop->OfferMenuWindow->CloseButton);
    Frames(60);
    EXPECT_FALSE(shop->IsOpen());
}

// The pointer under the tabs grows and fades in with the offer window, in its own colour,
// under the current tab; it follows a clicked tab and is there again when the shop reopens.
TEST_F(ShopByPointerTest, TheTabPointerFadesInUnderTheCurrentTabAndFollowsAClickedTab) {
    game->Start();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 3000));
    Shop_BM* shop = Shop_BM::instance;
    MenuFadeScale* pointer = shop->PointerRootScale;
    ASSERT_NE(pointer, nullptr);
    ASSERT_EQ(pointer->fadedImages.size(), 1u);
    engine::Image* image = pointer->fadedImages.front();
    const engine::Color own = pointer->col;
    EXPECT_FALSE(own.r == 1 && own.g == 1 && own.b == 1) << "the pointer keeps its own colour, not white";
    EXPECT_FALSE(image->enabled()) << "hidden while the shop is closed";

    const auto centreX = [&](const engine::GameObject& object) {
        backend->Render(game->engine().scenes());
        const auto layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
        for (const engine::UiElement& e : layout)
            if (e.object == &object) return e.rect.x + e.rect.w / 2;
        return -1.0f;
    };
    const auto shownWhole = [&] {
        return !pointer->enabled() && pointer->rt->transform().localScale().x == 1.0f && image->enabled() &&
               image->color.a == 1.0f;
    };

    ClickTab("Tab5");
    Frames(2);
    EXPECT_TRUE(pointer->enabled() && pointer->rt->transform().localScale().x < 1.0f) << "growing in";
    ASSERT_TRUE(FramesUntil(shownWhole, 60));
    EXPECT_EQ(image->color.r, own.r);
    EXPECT_EQ(image->color.g, own.g);
    EXPECT_EQ(image->color.b, own.b);
    Frames(40);
    ShopCategory_BM* first = shop->ShopCategories[0];
    ShopCategory_BM* second = shop->ShopCategories[1];
    EXPECT_NEAR(centreX(pointer->gameObject()), centreX(first->ContentButton->gameObject()), 1.5f);
    const char* keep = std::getenv("BM_KEEP_SCREENSHOTS");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
    backend->Render(game->engine().scenes());
    EXPECT_TRUE(backend->SaveScreenshot(game->engine().scenes(), (folder / "shop_pointer.png").string()));

    Click(*second->ContentButton);
    Frames(30);
    EXPECT_NEAR(centreX(pointer->gameObject()), centreX(second->ContentButton->gameObject()), 1.5f) << "it slid along";
    EXPECT_TRUE(shownWhole());

    // The shop's close button takes the menu back to the camp; the shop tab opens it again.
    Click(*shop->OfferMenuWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !shop->IsOpen(); }, 120));
    Frames(30);
    EXPECT_EQ(MenuMainButton::selectedButton, scene()->Find("Tab3")->GetComponent<MenuMainButton>()) << "back in the camp";
    ClickTab("Tab5");
    EXPECT_TRUE(FramesUntil(shownWhole, 60)) << "back with the reopened shop";
    Frames(40);
    EXPECT_NEAR(centreX(pointer->gameObject()), centreX(second->ContentButton->gameObject()), 1.5f)
        << "under the tab the shop reopens on";
}

}  // namespace
