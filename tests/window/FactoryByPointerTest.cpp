// The factory screen at the window (Xvfb in CI), on a store where the first factory is open
// and resources are held, driven only by mouse clicks: the factories tab opens the screen, a
// potion is started, its resources fly into the factory, the queue shows it with its time
// and the machines run; once its time has passed on the device's clock, a click on the claim
// button adds exactly what was made. The enhancements window opens and closes by clicks.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "Scripts_BM/Managers/PoolManager_BM.h"
#include "scenes/InScene.h"
#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/GlobalMessage.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryDetailButton.h"
#include "Scripts_BM/Factories/FactoryDetail_BM.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/FactoryMachineEffects_BM.h"
#include "Scripts_BM/Factories/FactoryTimeBooster.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts_BM/Factories/TimeBoostersDetail.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/AdvertNetwork.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/GameStats.h"
#include "support/HeadlessGame.h"
#include "support/ShopStore.h"
#include "WindowGameTest.h"
#include "support/WholeGameTest.h"
#include "support/WindowClicks.h"

namespace {

constexpr int kHoney = 10, kMyrtle = 12;  // what the first potion takes: 1 and 2

class FactoryByPointerTest : public testsupport::WindowGameTest {
protected:
    void SetUp() override {
        WindowGameTest::SetUp();
        if (!Ready()) return;
        // Past the location that opens the first factory; its level comes from that at start.
        testsupport::PrepareStorePastShopUnlock(store, 100);
        store.SetInt(LoadSaveTools::ElementKey("ResourceValuables", kHoney), 5);
        store.SetInt(LoadSaveTools::ElementKey("ResourceValuables", kMyrtle), 6);
        store.SetInt(LoadSaveTools::ElementKey("ResourceValuables", 1), 7);  // bags
        StartGame(7);
    }
    void KeepPicture(const char* name) {
        const char* keep = std::getenv("BM_KEEP_SCREENSHOTS");
        if (!keep) return;
        backend->Render(game->engine().scenes());
        EXPECT_TRUE(backend->SaveScreenshot(game->engine().scenes(), std::string(keep) + "/" + name));
    }
    int Held(int resource) const {
        return Globals::GameStats->ResourceValuables[static_cast<std::size_t>(resource - 1)];
    }
    // The shown product slot of that item.
    static ScrollViewSlot* ProductSlot(const FactoriesManager_BM& screen, const IndexedItem* item) {
        for (ScrollViewSlot* slot : screen.ProductsScrollView->InventorySlots)
            if (slot->IsActive() && slot->gameObject().activeInHierarchy() && slot->ProcessedItemInSlot() &&
                slot->ProcessedItemInSlot()->IndexedItem == item)
                return slot;
        return nullptr;
    }
    static int ShownSlots(const ScrollViewController& list) {
        int shown = 0;
        for (const ScrollViewSlot* slot : list.InventorySlots)
            if (slot->IsActive() && slot->gameObject().activeInHierarchy()) ++shown;
        return shown;
    }

};

TEST_F(FactoryByPointerTest, APotionStartedByClicksFliesInQueuesRunsTheMachinesAndIsClaimedAfterItsTime) {
    game->Start();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 3000));
    Frames(120);  // the menu fades in
    FactoriesManager_BM* screen = FactoriesManager_BM::instance;
    ASSERT_NE(screen, nullptr);
    Factory_BM* factory = Globals_BM::Factories.at(0);
    ASSERT_TRUE(factory->Unlocked());

    // The factories tab opens the first factory's screen.
    engine::GameObject* tab = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("Tab2");
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->GetComponent<engine::Button>()->interactable) << "the factories tab is open";
    Click(*tab->GetComponent<engine::Button>());
    ASSERT_TRUE(FramesUntil([&] { return screen->IsShown(); }, 60)) << "the factories tab opens the screen";
    ASSERT_EQ(Globals_BM::ActualFactory, factory);
    EXPECT_GE(ShownSlots(*screen->ResourcesScrollView), 1) << "the bags held are listed";
    for (const FactoryMachineEffect_BM* machine : screen->Machines) EXPECT_FALSE(machine->Running());

    auto* potion = dynamic_cast<PotionValuable_BM*>(Globals::Config_collections->PotionValuablesCollection->Collection[0]);
    ASSERT_NE(potion, nullptr);
    const int potionsBefore = potion->Holding();
    ScrollViewSlot* slot = ProductSlot(*screen, potion);
    ASSERT_NE(slot, nullptr) << "the potion is offered";
    ASSERT_TRUE(slot->Button2 && slot->Button2->interactable);
    KeepPicture("factory_screen.png");

    // Produce: the icons fly, every product row says the factory is busy, nothing is taken yet.
    Click(*slot->Button2);
    EXPECT_TRUE(screen->Busy());
    EXPECT_EQ(screen->MoveToFactoryPool->InUse(), 3) << "one icon for the honey, two for the myrtle";
    const auto* pools = FirstInScene<PoolManager_BM>(*game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main));
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(pools->MoveToFactoryPool, screen->MoveToFactoryPool) << "the pool manager prepares and clears the flights";
    EXPECT_EQ(Held(kHoney), 5);
    EXPECT_FALSE(slot->Button2->interactable);
    Frames(20);
    ASSERT_TRUE(screen->Busy()) << "the icons are still on their way";
    KeepPicture("factory_flight.png");
    ASSERT_TRUE(FramesUntil([&] { return !screen->Busy(); }, 120)) << "the first icon lands";
    EXPECT_EQ(Held(kHoney), 4);
    EXPECT_EQ(Held(kMyrtle), 4);
    ASSERT_EQ(factory->InProduction()->GetActiveItemsQuantity(), 1);
    ASSERT_TRUE(FramesUntil([&] { return screen->MoveToFactoryPool->InUse() == 0; }, 120)) << "the others land too";

    // The queue shows it with its remaining time; the lamp and the machines run.
    Frames(30);
    EXPECT_EQ(ShownSlots(*screen->QueueScrollView), 1);
    EXPECT_FALSE(screen->FinishTimeText->text.empty());
    EXPECT_NE(screen->FinishTimeText->text, "00:00");
    for (const FactoryMachineEffect_BM* machine : screen->Machines) EXPECT_TRUE(machine->Running());
    EXPECT_FALSE(screen->ClaimButton->interactable) << "nothing is stored yet";
    // The factory's status button says it works and how long is left; the camp's inventory
    // button is not over the screen.
    FactoryDetailButton* status = factory->FactoryDetailButton;
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->StatusText->text, factory->StatusText);
    EXPECT_FALSE(status->StatusText->text.empty());
    EXPECT_EQ(status->TimeText->text, screen->FinishTimeText->text);
    // So does the factory's button, and the factory on screen hums (the others do not).
    engine::Text* buttonTime = factory->FactoriesCheckState->FinishTimeText1;
    ASSERT_NE(buttonTime, nullptr);
    EXPECT_TRUE(buttonTime->gameObject().activeInHierarchy());
    EXPECT_EQ(buttonTime->text, screen->FinishTimeText->text);
    ASSERT_TRUE(AudioManager::SoundsEnabled());
    for (const Factory_BM* each : Globals_BM::Factories) {
        ASSERT_NE(each->FactoryWorkingAudioSource, nullptr);
        EXPECT_EQ(each->FactoryWorkingAudioSource->isPlaying(), each == factory) << "factory " << each->Index;
    }
    engine::GameObject* inventory = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("InventoryButton");
    ASSERT_NE(inventory, nullptr);
    EXPECT_FALSE(inventory->activeInHierarchy());
    // The start's message shows over the machine, clear of the screen's title.
    {
        backend->Render(game->engine().scenes());
        const auto layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
        const auto rectOf = [&](const engine::GameObject* object) {
            for (const engine::UiElement& e : layout)
                if (e.object == object) return e.rect;
            return decltype(layout.front().rect){};
        };
        const auto message = rectOf(game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("MessageBox"));
        const auto title = rectOf(&screen->TitleText->gameObject());
        ASSERT_GT(message.w * message.h, 0.0f) << "the message is up";
        ASSERT_GT(title.w * title.h, 0.0f);
        const bool apart = message.x + message.w <= title.x || title.x + title.w <= message.x ||
                           message.y + message.h <= title.y || title.y + title.h <= message.y;
        EXPECT_TRUE(apart) << "message at y " << message.y << "+" << message.h << ", title at y " << title.y << "+"
                           << title.h;
    }
    KeepPicture("factory_queue.png");

    // The enhancements window opens and closes by clicks.
    engine::GameObject* enhancements = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("EnhancementsButton");
    ASSERT_NE(enhancements, nullptr);
    Click(*enhancements->GetComponent<engine::Button>());
    Frames(60);
    ASSERT_TRUE(screen->FactoryDetail->IsShown());
    EXPECT_NE(screen->FactoryDetail->StatsValues->text.find(" / 1"), std::string::npos)
        << screen->FactoryDetail->StatsValues->text;
    KeepPicture("factory_enhancements.png");
    // Opened while the start's message is still on its way, the window is drawn whole: the
    // perk list and its pointer lie under nothing drawn after them, and the message comes back
    // when the window closes.
    GlobalMessage* message = screen->FactoryDetail->Message;
    ASSERT_NE(message, nullptr);
    ASSERT_FALSE(message->Ready) << "the message is still showing";
    {
        backend->Render(game->engine().scenes());
        const auto layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
        engine::Scene* main = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        for (const char* name : {"PerksArea", "PerkPointer"}) {
            const engine::GameObject* object = main->Find(name);
            ASSERT_NE(object, nullptr) << name;
            auto at = std::find_if(layout.begin(), layout.end(), [&](const engine::UiElement& e) { return e.object == object; });
            ASSERT_NE(at, layout.end()) << name << " is laid out";
            for (auto later = std::next(at); later != layout.end(); ++later) {
                if ((!later->image && !later->text) || !later->rect.Overlaps(at->rect)) continue;
                bool inWindow = false;
                for (const engine::Transform* t = &later->object->transform(); t && !inWindow; t = t->parent())
                    inWindow = &t->gameObject() == &screen->FactoryDetail->gameObject();
                EXPECT_TRUE(inWindow) << later->object->name() << " is drawn over " << name;
            }
        }
    }
    Click(*screen->FactoryDetail->Window->CloseButton);
    Frames(60);
    EXPECT_FALSE(screen->FactoryDetail->IsShown());
    EXPECT_TRUE(message->Ready || message->Canvas->enabled()) << "a message still on its way shows again";
    // So does a click on the status button.
    Click(*status->gameObject().GetComponentInChildren<engine::Button>());
    Frames(60);
    ASSERT_TRUE(screen->FactoryDetail->IsShown()) << "the status button opens the enhancements window";
    Click(*screen->FactoryDetail->Window->CloseButton);
    Frames(60);
    EXPECT_FALSE(screen->FactoryDetail->IsShown());

    // After its time on the device's clock it waits in storage; a click claims exactly it.
    clock.Advance(std::chrono::hours(1));
    ASSERT_TRUE(FramesUntil([&] { return factory->Finished()->GetActiveItemsQuantity() == 1; }, 120));
    Frames(2);
    for (const FactoryMachineEffect_BM* machine : screen->Machines) EXPECT_FALSE(machine->Running());
    EXPECT_FALSE(factory->FactoryWorkingAudioSource->isPlaying()) << "a finished factory is quiet";
    EXPECT_FALSE(buttonTime->gameObject().activeInHierarchy());
    ASSERT_TRUE(screen->ClaimButton->interactable);
    // Goods waiting show on the factories tab, on the factory's button and on the claim button.
    const auto shown = [](const Notification* badge) {
        return badge && badge->shown && badge->gameObject().activeInHierarchy();
    };
    EXPECT_TRUE(shown(screen->TabBadge));
    EXPECT_TRUE(shown(screen->FactoryButtonBadges.at(0)));
    EXPECT_FALSE(shown(screen->FactoryButtonBadges.at(1)));
    EXPECT_TRUE(shown(screen->FinishedNotification));
    EXPECT_TRUE(shown(status->Notification));
    EXPECT_TRUE(status->TimeText->text.empty()) << "nothing is left to wait for";
    KeepPicture("factory_claim.png");
    Click(*screen->ClaimButton);
    EXPECT_EQ(potion->Holding(), potionsBefore + 1);
    EXPECT_EQ(factory->Finished()->GetActiveItemsQuantity(), 0);
    EXPECT_FALSE(screen->ClaimButton->interactable);
    Frames(20);  // the badges pop out
    EXPECT_FALSE(shown(screen->TabBadge));
    EXPECT_FALSE(shown(screen->FactoryButtonBadges.at(0)));
    EXPECT_FALSE(shown(screen->FinishedNotification));
    EXPECT_FALSE(shown(status->Notification));

    // The close button goes back to the camp, with its inventory button.
    engine::GameObject* close = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("FactoryCloseButton");
    ASSERT_NE(close, nullptr);
    Click(*close->GetComponent<engine::Button>());
    ASSERT_TRUE(FramesUntil([&] { return !screen->IsShown(); }, 60));
    EXPECT_FALSE(status->Canvas->enabled());
    EXPECT_TRUE(FramesUntil([&] { return inventory->activeInHierarchy(); }, 60));
}

// A chrono crystal is spent only by the confirmation's yes: the crystal button's click opens
// the window and spends nothing, its cancel closes it with nothing spent, and yes takes one
// crystal and the shift off the finish time. A factory that produces nothing offers no yes.
TEST_F(FactoryByPointerTest, AChronoCrystalIsSpentOnlyByTheConfirmationsYes) {
    game->Start();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 3000));
    Frames(120);
    FactoriesManager_BM* screen = FactoriesManager_BM::instance;
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->TimeBoosters, nullptr);
    TimeBoostersDetail* confirm = screen->TimeBoosters->TimeBoostersDetail;
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->YesButton && confirm->DescriptionText && confirm->MenuWindow->CloseButton);
    Factory_BM* factory = Globals_BM::Factories.at(0);
    engine::Scene* main = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    Click(*main->Find("Tab2")->GetComponent<engine::Button>());
    ASSERT_TRUE(FramesUntil([&] { return screen->IsShown(); }, 60));
    const int held = Globals::GameStats->FactoryBoostersActive;
    ASSERT_GT(held, 0);
    // One crystal icon per crystal held; the last one is tapped.
    const auto shownCrystals = [&] {
        int shown = 0;
        for (const FactoryTimeBooster* icon : screen->TimeBoosters->TimeBoosters)
            if (icon->Shown() && icon->gameObject().activeInHierarchy() && icon->BoosterButton->interactable) ++shown;
        return shown;
    };
    ASSERT_EQ(shownCrystals(), held);
    engine::Button* crystalButton = screen->TimeBoosters->TimeBoosters.at(static_cast<std::size_t>(held - 1))->BoosterButton;

    // Nothing in production: the window says so and has no yes.
    Click(*crystalButton);
    ASSERT_TRUE(FramesUntil([&] { return confirm->IsShown(); }, 60));
    Frames(30);  // the window slides in
    EXPECT_EQ(confirm->DescriptionText->text, LocalizationManager::Localize("TimeBooster_inactive"));
    EXPECT_FALSE(confirm->YesButton->gameObject().activeInHierarchy());
    Click(*confirm->MenuWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !confirm->IsShown(); }, 60));

    auto* potion = dynamic_cast<PotionValuable_BM*>(Globals::Config_collections->PotionValuablesCollection->Collection[0]);
    ASSERT_NE(potion, nullptr);
    ScrollViewSlot* slot = ProductSlot(*screen, potion);
    ASSERT_TRUE(slot && slot->Button2);
    Click(*slot->Button2);
    ASSERT_TRUE(FramesUntil([&] { return !screen->Busy() && screen->MoveToFactoryPool->InUse() == 0; }, 240));
    ASSERT_EQ(factory->InProduction()->GetActiveItemsQuantity(), 1);
    const DateTime finish = factory->ActualFinishTime();

    // The crystal's click only asks; cancel leaves everything as it was.
    Click(*crystalButton);
    ASSERT_TRUE(FramesUntil([&] { return confirm->IsShown(); }, 60));
    Frames(30);
    KeepPicture("factory_crystal_confirm.png");
    EXPECT_EQ(Globals::GameStats->FactoryBoostersActive, held);
    EXPECT_EQ(factory->ActualFinishTime().SecondsSince(finish), 0.0);
    ASSERT_TRUE(confirm->YesButton->gameObject().activeInHierarchy());
    const int shift = FactoryTimeBooster::TimeShiftInMinutes(factory);
    EXPECT_NE(confirm->DescriptionText->text.find(std::to_string(shift)), std::string::npos)
        << confirm->DescriptionText->text;
    EXPECT_EQ(confirm->DescriptionText->text.find("{0}"), std::string::npos);
    Click(*confirm->MenuWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !confirm->IsShown(); }, 60));
    EXPECT_EQ(Globals::GameStats->FactoryBoostersActive, held);
    EXPECT_EQ(factory->ActualFinishTime().SecondsSince(finish), 0.0);

    // Yes spends exactly one crystal and takes the shift off the finish time.
    Click(*crystalButton);
    ASSERT_TRUE(FramesUntil([&] { return confirm->IsShown(); }, 60));
    Frames(30);
    Click(*confirm->YesButton);
    EXPECT_EQ(Globals::GameStats->FactoryBoostersActive, held - 1);
    EXPECT_DOUBLE_EQ(finish.SecondsSince(factory->ActualFinishTime()), 60.0 * shift);
    EXPECT_TRUE(FramesUntil([&] { return !confirm->IsShown(); }, 60)) << "the window closes after the yes";
    EXPECT_EQ(Globals::GameStats->FactoryBoostersActive, held - 1);
    EXPECT_EQ(shownCrystals(), held - 1) << "the spent crystal's icon goes";
    EXPECT_EQ(confirm->TimeBooster(), screen->TimeBoosters->TimeBoosters.at(static_cast<std::size_t>(held - 1)));

    // The rest are spent the same way; with none left the advert button takes their place,
    // and a watched advert brings all of them back.
    AdShowHandler* advert = screen->TimeBoosters->AdShowHandler;
    ASSERT_NE(advert, nullptr);
    EXPECT_FALSE(advert->offerShown);
    // A second potion keeps the factory busy for longer than the crystals left take off.
    slot = ProductSlot(*screen, potion);
    ASSERT_TRUE(slot && slot->Button2 && slot->Button2->interactable);
    Click(*slot->Button2);
    ASSERT_TRUE(FramesUntil([&] { return !screen->Busy() && screen->MoveToFactoryPool->InUse() == 0; }, 240));
    ASSERT_EQ(factory->InProduction()->GetActiveItemsQuantity(), 2);
    for (int left = held - 1; left > 0; --left) {
        Click(*screen->TimeBoosters->TimeBoosters.at(static_cast<std::size_t>(left - 1))->BoosterButton);
        ASSERT_TRUE(FramesUntil([&] { return confirm->IsShown(); }, 60));
        Frames(30);
        Click(*confirm->YesButton);
        ASSERT_TRUE(FramesUntil([&] { return !confirm->IsShown(); }, 60));
    }
    EXPECT_EQ(Globals::GameStats->FactoryBoostersActive, 0);
    EXPECT_EQ(shownCrystals(), 0);
    ASSERT_TRUE(FramesUntil([&] { return advert->AdButton->interactable; }, 60)) << "the advert is offered";
    EXPECT_TRUE(advert->IconImage->enabled());
    KeepPicture("factory_crystal_advert.png");
    engine::DefaultStandIn().showSeconds = 0.5;  // the advert plays to its end in half a second
    Click(*advert->AdButton);
    ASSERT_TRUE(FramesUntil([&] { return Globals::GameStats->FactoryBoostersActive == held; }, 180))
        << "the advert refills every crystal";
    EXPECT_EQ(shownCrystals(), held);
    EXPECT_FALSE(advert->offerShown);
    EXPECT_FALSE(advert->AdButton->interactable);
}

}  // namespace
