// The main menu's own shop channel, in the whole game: raising it through the menu opens the
// shop by way of the game manager, as the shop tab's opening does.

#include <gtest/gtest.h>

#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/ShopStore.h"
#include "support/WholeGameTest.h"

namespace {

// Starts a headless game on a prepared store, calls ShowShop on the menu directly and follows the
// request through the game manager to the shop. The shop's open state is read before the call,
// after it and again after Hide, so each change can be put down to one step.
class MenuShopChannelTest : public testsupport::WholeGameTest {};

TEST_F(MenuShopChannelTest, TheMenusShowShopOpensTheShopThroughTheGameManager) {
    testsupport::PrepareStorePastShopUnlock(store, 100);
    testsupport::HeadlessGame game(store);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 3000));
    game.RunFrames(30);
    engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    ASSERT_NE(main, nullptr);
    engine::GameObject* menuObject = main->Find("MainMenu");
    ASSERT_NE(menuObject, nullptr);
    auto* menu = menuObject->GetComponent<MenuManager_BM>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->ShowShopEvent, nullptr) << "the scene gives the menu its channel";
    Shop_BM* shop = Shop_BM::instance;
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->IsOpen());
    GameManager_BM* manager = GameManager_BM::instance;
    ASSERT_NE(manager, nullptr);
    // The 7 is a marker that differs from -1: had ShowShop left the fields alone, both would still
    // read 7 below.
    manager->ShopCategory = manager->ShopCategoryItem = 7;

    menu->ShowShop();
    // No frame has run since the call, so both fields must be reset within ShowShop itself.
    EXPECT_EQ(manager->ShopCategory, -1) << "the menu leaves the tab to the shop";
    EXPECT_EQ(manager->ShopCategoryItem, -1);
    game.RunFrames(90);
    EXPECT_TRUE(shop->IsOpen());
    shop->Hide();
    game.RunFrames(90);
    EXPECT_FALSE(shop->IsOpen());
}

}  // namespace
