// The hero window in the whole game, headless, pressed as a person presses it: the open
// button over a hero in the main menu, the page tabs, equipping another weapon, renaming the
// hero and raising a stat by resource and by potion, each paid exactly once.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/UI/SlotEffect.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/AbilityDetail.h"
#include "Scripts_BM/Abilities/AbilityMenuSlot_BM.h"
#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"
#include "engine/render/ParticleEffect.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/FactoryStats_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_1_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_2_BM.h"
#include "Scripts_BM/Effects/MoveUIAcrossScreen_BM.h"
#include "Scripts_BM/Factories/ProduceItemEffect_BM.h"
#include "Scripts_BM/SharedAssets/MoveUIAcrossScreenPool_BM.h"
#include "Scripts_BM/SharedAssets/ProduceItemEffectPool_BM.h"
#include "Scripts_BM/Effects/ItemUpgradeEffect_BM.h"
#include "Scripts_BM/UI/ScreenPoint_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_3_BM.h"
#include "Scripts/UI/Notification.h"
#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/CharacterNotification_BM.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "Scripts_BM/UI/HeroWindow/EquipmentDetails_BM.h"
#include "Scripts_BM/UI/HeroWindow/StatDisplays_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts/UI/RectTransformMove.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "engine/core/Asset.h"
#include "engine/core/Scene.h"
#include "engine/core/Engine.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/TapReach.h"
#include "support/WholeGameTest.h"

namespace {

using testsupport::HeadlessGame;

// Item indices start at 1 and serve as element numbers in the save keys. Code that reads the stat
// vectors directly subtracts one, as in factory->Index - 1 below.
constexpr int RustySword = 1;
constexpr int MoorSword = 2;

// Searches by asset name, skips null entries and returns null when no resource has that name.
IndexedItem* PelletsItem() {
    for (IndexedItem* item : Globals::Config_collections->ResourceValuablesCollection->Collection)
        if (item && item->name() == "PlasticPellets") return item;
    return nullptr;
}

// Holds the steps the window tests share. The store is filled before a HeadlessGame is built on
// it, FirstRun uses up the run that goes straight into a location, and ReachMenu fills the
// pointers at the bottom. Those pointers belong to the running game, so they are good only as long
// as that game lives.
class HeroWindowTest : public testsupport::WholeGameTest {
protected:
    // Bram in the menu after the first location, with his sword and a second one found.
    void SetUp() override {
        WholeGameTest::SetUp();
        // The save is written straight into the store, before a game exists, so the first game
        // already starts from it.
        store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 1);
        store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 1), 1);
        store.SetInt(LoadSaveTools::ElementKey("EquippedWeapon", 1), RustySword);
        store.SetInt(LoadSaveTools::ElementKey("WeaponsLevels", RustySword), 1);
        store.SetInt(LoadSaveTools::ElementKey("WeaponsLevels", MoorSword), 1);
    }

    // The condition is checked before each frame, so no frame runs if it already holds, and once
    // more after the loop, so a change made by the last frame still counts. It is therefore called
    // again after it has been true and must bear repeated calls.
    bool RunUntil(HeadlessGame& game, const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) game.RunFrames(1);
        return done();
    }
    // Taps the button and lets the tap's effects run.
    bool Tap(HeadlessGame& game, const engine::Button* button) {
        // False means that there is no button or that the runner refused the tap. Tests use this
        // result to prove that a button is locked or covered, and the two extra frames are skipped
        // then.
        if (!button || !game.runner().Tap(*button)) return false;
        game.RunFrames(2);
        return true;
    }
    void OpenFor(HeadlessGame& game, Character_BM* hero) {
        ASSERT_TRUE(hero && hero->PlayerInfoButton);
        // The button comes out when the menu shows, once the screen is uncovered.
        ASSERT_TRUE(RunUntil(game, [&] { return hero->PlayerInfoButton->PlayerInfoButtonCanvas->enabled(); }, 300));
        ASSERT_TRUE(Tap(game, hero->PlayerInfoButton->Button)) << "the open button floats over the hero";
        // This local hides the member of the same name, so the helper does not depend on ReachMenu
        // having filled it.
        PlayerInfo_BM* window = PlayerInfo_BM::instance;
        // Waits for InProcess to clear as well, so the caller's first tap does not fall into the
        // opening of the window.
        ASSERT_TRUE(RunUntil(game, [&] { return window->IsShown() && !window->InProcess; }, 120));
    }
    // Gives (or, below 0, takes) a quantity of the item.
    static void Credit(IndexedItem* item, int quantity) {
        // The event wants a positive amount and a separate flag for taking away: -5 becomes
        // quantity 5 with the flag true. Zero raises nothing, so callers can pass a computed
        // difference without checking it.
        ProcessedIndexedItem credit{item, quantity < 0 ? -quantity : quantity};
        if (quantity != 0) Globals::Config_events->ItemRewardEvent->Raise(&credit, 1, quantity < 0);
    }

    // The first run of a store enters the first location at once: the test's game is the next.
    void FirstRun() {
        // The game is destroyed when the function returns; what it saved stays in the store for
        // the next HeadlessGame.
        HeadlessGame first(store);
        first.Start();
        ASSERT_TRUE(first.RunUntilState(GAME_STATE::GAME_ON, 900));
    }
    void ReachMenu(HeadlessGame& game) {
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 1200));
        game.RunFrames(30);
        ASSERT_NE(PlayersManager_BM::instance, nullptr);
        // Bram is the first entry of the hero list, which matches element 1 in the save keys and
        // element 0 in the stat vectors.
        bram = PlayersManager_BM::instance->HeroInstances.at(0);
        window = PlayerInfo_BM::instance;
        ASSERT_NE(window, nullptr);
        // The pages are taken by position but checked by type: dynamic_cast gives null if another
        // kind of page stands there, and the ASSERT below then stops the helper.
        heroPage = dynamic_cast<PlayerInfoPart_1_BM*>(window->PlayerInfoParts.at(0));
        gearPage = dynamic_cast<PlayerInfoPart_2_BM*>(window->PlayerInfoParts.at(1));
        ASSERT_TRUE(heroPage && gearPage);
    }

    // The menu, and Bram's window open on it.
    void OpenBramsWindow(HeadlessGame& game) {
        ReachMenu(game);
        // A failed ASSERT leaves only the function it stands in. Without this question OpenFor
        // would go on with a game that never reached the menu, and callers of this helper have to
        // ask in the same way.
        if (HasFatalFailure()) return;
        OpenFor(game, bram);
    }

    Character_BM* bram = nullptr;
    PlayerInfo_BM* window = nullptr;
    PlayerInfoPart_1_BM* heroPage = nullptr;
    PlayerInfoPart_2_BM* gearPage = nullptr;
};

TEST_F(HeroWindowTest, TheHerosButtonOpensItsWindowAndTheTabsSwitchPagesEveryTime) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    EXPECT_EQ(window->Player(), bram);
    EXPECT_EQ(window->ActualPart(), 0) << "the hero page first";
    EXPECT_EQ(window->MenuWindow->TitleText->text, PlayersManager_BM::GetPlayerName(1));

    // Tabs and pages share their positions: the tab at 0 belongs to the part at 0, the tab at 1 to
    // the part at 1.
    engine::Button* heroTab = window->HeroStatsCategories.at(0)->MainButton;
    engine::Button* gearTab = window->HeroStatsCategories.at(1)->MainButton;
    // One round would not be enough, because a tab that works once and is then left disabled or
    // without its handler fails only at the second visit.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Tap(game, gearTab)) << "a tab stays usable after the window's set-up";
        // Gives the page switch time to finish before the active page is read.
        game.RunFrames(20);
        EXPECT_EQ(window->ActualPart(), 1);
        EXPECT_TRUE(gearPage->gameObject().activeSelf());
        EXPECT_FALSE(heroPage->gameObject().activeSelf());
        ASSERT_TRUE(Tap(game, heroTab));
        game.RunFrames(20);
        EXPECT_EQ(window->ActualPart(), 0);
    }

    // While it is open it covers the menu; its close button closes it.
    EXPECT_FALSE(game.runner().Tap(*bram->PlayerInfoButton->Button)) << "the window lies over the hero";
    ASSERT_TRUE(Tap(game, window->MenuWindow->CloseButton));
    EXPECT_TRUE(RunUntil(game, [&] { return !window->IsShown(); }, 120));

    // Out of the menu the buttons are gone.
    EXPECT_TRUE(bram->PlayerInfoButton->PlayerInfoButtonCanvas->enabled());
    // Called directly on the hero, without starting a location, to show that his own
    // initialisation puts the button away.
    bram->NewGameInit(100.0f);
    EXPECT_FALSE(bram->PlayerInfoButton->PlayerInfoButtonCanvas->enabled());
}

TEST_F(HeroWindowTest, TheEquipmentPageEquipsAnotherAllowedWeaponAndSavesIt) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Tap(game, window->HeroStatsCategories.at(1)->MainButton));
    game.RunFrames(20);

    ASSERT_NE(gearPage->actualCategoryInfo, nullptr);
    EXPECT_EQ(gearPage->actualCategoryInfo->Category, EQUIPMENT_CATEGORIES::WEAPON);
    ASSERT_GE(gearPage->Slots.size(), 2u);
    ASSERT_NE(gearPage->Slots[0].Item, nullptr);
    ASSERT_NE(gearPage->Slots[1].Item, nullptr) << "both found swords are listed";
    EXPECT_EQ(gearPage->Slots[2].Item, nullptr) << "only found items are listed";
    // The choice is compared by address, so it must be the very object the first slot lists. As it
    // is the worn one, the equip button has to be locked from the start.
    EXPECT_EQ(gearPage->actualEquipment, gearPage->Slots[0].Item) << "the worn sword is chosen first";
    EXPECT_FALSE(gearPage->EquipButton->interactable) << "the worn one cannot be equipped again";

    ASSERT_TRUE(Tap(game, gearPage->Slots[1].Button));
    // Tapping a slot only changes the choice. Nothing is worn or saved until the equip button is
    // tapped, which is why the store and the hero are checked after that.
    EXPECT_EQ(gearPage->actualEquipment->Index, MoorSword);
    ASSERT_TRUE(Tap(game, gearPage->EquipButton));
    // The store, the hero and the button are checked one by one, as each could lag behind the
    // others. The test calls no refresh in between, so the page has to update itself after
    // equipping.
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("EquippedWeapon", 1)), MoorSword);
    ASSERT_NE(bram->EquippedWeapon(), nullptr);
    EXPECT_EQ(bram->EquippedWeapon()->Index, MoorSword);
    EXPECT_FALSE(gearPage->EquipButton->interactable);
    EXPECT_EQ(gearPage->EquipButtonText->text, LocalizationManager::Localize("Equipped"));

}

// The equipment page on the second sword (an upgrade that takes time), with plenty of every
// resource held.
class FactoryOrderTest : public HeroWindowTest {
protected:
    // Leaves the equipment page open with the second sword chosen and both fields below set.
    // Callers must ask HasFatalFailure afterwards, since any step may have stopped early.
    void OpenOnSecondSword(HeadlessGame& game) {
        ReachMenu(game);
        if (HasFatalFailure()) return;
        OpenFor(game, bram);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Tap(game, window->HeroStatsCategories.at(1)->MainButton));
        game.RunFrames(20);
        ASSERT_TRUE(Tap(game, gearPage->Slots[1].Button));
        sword = gearPage->actualEquipment;
        ASSERT_NE(sword, nullptr);
        ASSERT_EQ(sword->Index, MoorSword);
        // The tests need an upgrade that takes time and a factory that carries it out. If the
        // content changes, the helper stops here with a clear message and not somewhere inside an
        // order.
        ASSERT_GT(sword->TotalUpgradeTime(), 0);
        factory = sword->UpgradedInFactory();
        ASSERT_NE(factory, nullptr);
        // The page is already open when these come in, so the tests call RefreshStats before they
        // judge a button by the new holdings.
        for (IndexedItem* item : Globals::Config_collections->ResourceValuablesCollection->Collection)
            Credit(item, 40);
    }
    // Compares pointers, not indices, which works as long as a requirement refers to the same
    // object as the resource collection.
    bool IsRequirement(const IndexedItem* item) const {
        return std::any_of(sword->ResourceRequirements.begin(), sword->ResourceRequirements.end(),
                           [&](const ResourceRequirements& r) { return r.IndexedItem == item; });
    }
    // Null until OpenOnSecondSword has got as far as choosing the item.
    EquipmentDefinition_BM* sword = nullptr;
    Factory_BM* factory = nullptr;
};

TEST_F(FactoryOrderTest, AnUpgradeThatTakesTimeIsOrderedFromItsFactoryOrTheButtonSaysWhyNot) {
    FirstRun();
    HeadlessGame game(store);
    OpenOnSecondSword(game);
    if (HasFatalFailure()) return;
    GameStats& record = *Globals::GameStats;
    // A reference into the live stats, so writing to it locks or opens the factory for the running
    // game. The factory with index 1 is element 0. The reference holds only while the vector is
    // not resized.
    int& factoryLevel = record.FactoriesLevels.at(static_cast<std::size_t>(factory->Index - 1));
    EXPECT_EQ(factoryLevel, 0) << "the first factory opens later in the story";
    IndexedItem* firstCost = sword->ResourceRequirements.at(0).IndexedItem;
    // Empties or refills the resources that are not part of the sword's price. With 40 held,
    // taking passes -40 to Credit. The price itself stays in hand, so the refusal cannot be the
    // one for missing requirements.
    auto takeOthers = [&](bool take) {
        for (IndexedItem* item : Globals::Config_collections->ResourceValuablesCollection->Collection)
            if (!IsRequirement(item)) Credit(item, take ? -item->Holding() : 40);
    };
    // One obstacle to the order: set puts it in the way, undo removes it, and key names the text
    // the button must then show. Each undo has to leave the order possible, or the next case would
    // be refused for the wrong reason.
    struct Refusal {
        const char* what;
        std::function<void()> set, undo;
        const char* key;
    };
    // The locked case has to come first: the factory starts at level 0 and that undo opens it for
    // the cases after it. The undo steps set known values, not the ones found before: level 1, a
    // capacity of 2, 40 of a resource. The lambdas capture by reference, so the list must not
    // outlive the locals above.
    const std::vector<Refusal> refusals = {
        {"locked", [&] { factoryLevel = 0; }, [&] { factoryLevel = 1; }, "Factory_locked"},
        {"busy", [&] { factory->FactoryStats->ProductionCapacityDefault = 0; },
         [&] { factory->FactoryStats->ProductionCapacityDefault = 2; }, "No_production_capacity"},
        {"short of a resource", [&] { Credit(firstCost, -firstCost->Holding()); }, [&] { Credit(firstCost, 40); },
         "No_resources"},
        {"short of plastics", [&] { takeOthers(true); }, [&] { takeOthers(false); }, "No_plastic_resources"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        refusal.set();
        // The obstacle was set behind the page's back, so the page has to look again before its
        // button is read.
        gearPage->RefreshStats(sword);
        EXPECT_FALSE(gearPage->UpgradeButton->interactable);
        EXPECT_EQ(gearPage->UpgradeButtonText->text, LocalizationManager::Localize(refusal.key));
        // A refused tap and an empty production count show that the button is really locked and
        // does not merely carry another text.
        EXPECT_FALSE(Tap(game, gearPage->UpgradeButton));
        EXPECT_EQ(sword->InProduction(), 0);
        refusal.undo();
    }

    // With everything in place the tap orders one level there, paid there; the page does
    // not raise the level itself.
    gearPage->RefreshStats(sword);
    ASSERT_TRUE(gearPage->UpgradeButton->interactable);
    EXPECT_EQ(gearPage->UpgradeButtonText->text, LocalizationManager::Localize("Upgrade"));
    // Level and holdings are noted before the tap, because the price is Required for the level
    // held now. With 40 in hand and a price of 3, 37 must be left. The order itself must not
    // change the level, which comes only with the claim further down.
    const int level = sword->Level();
    std::vector<int> held;
    for (const ResourceRequirements& r : sword->ResourceRequirements) held.push_back(r.IndexedItem->Holding());
    ASSERT_TRUE(Tap(game, gearPage->UpgradeButton));
    EXPECT_EQ(sword->InProduction(), 1) << "queued in its factory";
    EXPECT_EQ(sword->Level(), level);
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(sword->ResourceRequirements[i].IndexedItem->Holding(),
                  held[i] - sword->ResourceRequirements[i].Required(level));

    // The level claimed from the factory makes the item on show pop: it swells, then rests
    // at its own size; a level of another item leaves it still.
    ItemUpgradeEffect_BM* pop = gearPage->ItemUpgradeEffect;
    ASSERT_NE(pop, nullptr);
    // The effect changes the scale of its own object, so it has to sit on the very object that
    // shows the chosen item's picture.
    ASSERT_EQ(&pop->gameObject(), &gearPage->EquipmentImage1->gameObject());
    EquipmentDefinition_BM* other = gearPage->Slots[0].Item;
    ASSERT_TRUE(other && other != sword);
    ProcessedIndexedItem otherLevel(other, 1);
    // Claimed straight from the factory without waiting for the queue. The other item has to come
    // first, while the effect is idle: after the sword's claim, a wrong reaction could not be told
    // from the right one.
    factory->ClaimSingleItem(otherLevel);
    EXPECT_FALSE(pop->enabled());
    ProcessedIndexedItem claimed(sword, 1);
    factory->ClaimSingleItem(claimed);
    EXPECT_EQ(sword->Level(), level + 1);
    ASSERT_TRUE(pop->enabled());
    // The scale is sampled inside the condition, so it is seen at each check while the effect
    // runs. Read only afterwards, it would be back at 1.0 and the swelling would go unnoticed. The
    // peak has to pass 1.1.
    float largest = 0;
    ASSERT_TRUE(RunUntil(game, [&] {
        largest = std::max(largest, pop->transform().localScale().x);
        return !pop->enabled();
    }, 120));
    EXPECT_GT(largest, 1.1f);
    EXPECT_FLOAT_EQ(pop->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(pop->transform().localRotation(), 0.0f);
}

TEST_F(FactoryOrderTest, ARequirementAFactoryMakesCarriesAProduceButtonThatStartsOneThere) {
    FirstRun();
    HeadlessGame game(store);
    OpenOnSecondSword(game);
    if (HasFatalFailure()) return;
    // Plastic pellets are made in a factory from plastics; a sword that needs them shows it.
    auto* pellets = dynamic_cast<Valuable_BM*>(PelletsItem());
    ASSERT_NE(pellets, nullptr);
    ASSERT_NE(pellets->ProcessedInFactory(), nullptr);
    // Adds one pellet to the sword's own list of requirements, which the game goes on using, so
    // the last line of the test takes it off again. The new entry stands last: after two others it
    // gets index 2, and the row of the same index shows it.
    sword->ResourceRequirements.emplace_back(pellets, 1, 0.0f);
    const std::size_t row = sword->ResourceRequirements.size() - 1;
    // The row is picked by index just below, so the page must have enough rows for the added
    // requirement.
    ASSERT_GT(gearPage->RequirementRows.size(), row);
    RequirementRow_BM& pelletsRow = gearPage->RequirementRows[row];
    int& factoryLevel =
        Globals::GameStats->FactoriesLevels.at(static_cast<std::size_t>(pellets->ProcessedInFactory()->Index - 1));

    // A locked factory makes nothing: the button says so and takes no tap.
    factoryLevel = 0;
    gearPage->RefreshStats(sword);
    EXPECT_FALSE(gearPage->RequirementRows[0].Produce->gameObject().activeSelf()) << "a plain resource has none";
    ASSERT_TRUE(pelletsRow.Produce->gameObject().activeSelf());
    EXPECT_FALSE(pelletsRow.Produce->interactable);
    EXPECT_EQ(pelletsRow.ProduceText->text, LocalizationManager::Localize("Cannot_produce"));

    factoryLevel = 1;
    gearPage->RefreshStats(sword);
    ASSERT_TRUE(pelletsRow.Produce->interactable);
    EXPECT_EQ(pelletsRow.ProduceText->text, LocalizationManager::Localize("Produce"));
    FactoryItemsList_BM* queue = pellets->ProcessedInFactory()->InProduction();
    ASSERT_NE(queue, nullptr);
    // Tells how many units were begun since this line. The two init captures keep the counts of
    // now, while the queue and the holding are read anew at each call. With an empty queue and 3
    // held, a queued unit gives 1 + 3 - 0 - 3 = 1, and a unit credited at once gives 0 + 4 - 0 - 3
    // = 1.
    const auto started = [&, queued = queue->GetActiveItemsCount(), held = pellets->Holding()] {
        // Queued, or credited when it takes no time.
        return queue->GetActiveItemsCount() + pellets->Holding() - queued - held;
    };
    // The tap sends the item flying from its row to the factories' tab; the unit starts
    // when it lands, once.
    ASSERT_TRUE(Tap(game, pelletsRow.Produce));
    // Exactly one flight for one tap. The pointer is kept because the list drops the flight when
    // it lands, and the test still wants to look at it then.
    ASSERT_EQ(gearPage->ProduceFlights().size(), 1u);
    ProduceItemEffect_BM* flight = gearPage->ProduceFlights().front();
    ASSERT_TRUE(flight->enabled());
    EXPECT_EQ(flight->ProcessedItem.IndexedItem, pellets);
    EXPECT_EQ(flight->ItemImage->sprite, pelletsRow.Icon->sprite);
    ScreenPoint_BM rowAt, tabAt;
    // Both points are worked out from the objects on the page, so the comparison does not depend
    // on fixed layout numbers. The small tolerance allows for floating-point rounding.
    ASSERT_TRUE(WorldPointOf(&pelletsRow.Icon->gameObject(), rowAt));
    ASSERT_TRUE(WorldPointOf(gearPage->ProduceTarget, tabAt));
    EXPECT_NEAR(flight->EndPos.x, tabAt.world.x, 1e-3);
    EXPECT_NEAR(flight->EndPos.y, tabAt.world.y, 1e-3);
    // Tap lets just two frames pass after the press, so the item must not have moved sideways yet.
    EXPECT_NEAR(flight->transform().position().x, rowAt.world.x, 1e-3) << "still hopping on its row";
    EXPECT_EQ(started(), 0) << "nothing starts before it lands";
    ASSERT_TRUE(RunUntil(game, [&] { return gearPage->ProduceFlights().empty(); }, 200));
    // The effect is read after its flight has ended: it is switched off, but the object is still
    // there.
    EXPECT_FALSE(flight->enabled());
    EXPECT_EQ(started(), 1);
    // A few more frames would bring out a second start caused by the same landing.
    game.RunFrames(5);
    EXPECT_EQ(started(), 1) << "started once";

    // A window closed while the item flies still starts it.
    gearPage->RefreshStats(sword);
    ASSERT_TRUE(pelletsRow.Produce->interactable);
    ASSERT_TRUE(Tap(game, pelletsRow.Produce));
    ASSERT_EQ(gearPage->ProduceFlights().size(), 1u);
    // The lambda still counts from before the first tap. The 1 is the unit that landed earlier,
    // and the one now in the air must not be in it yet.
    EXPECT_EQ(started(), 1);
    // No frame runs between this call and the checks, so hiding the window has to empty the list
    // and start the unit by itself instead of waiting for a landing.
    window->Hide();
    EXPECT_TRUE(gearPage->ProduceFlights().empty());
    EXPECT_EQ(started(), 2);
    // Runs on to show that the flight cut short does not land later and start a third unit.
    game.RunFrames(90);
    EXPECT_EQ(started(), 2) << "and only once";
    sword->ResourceRequirements.pop_back();
}

TEST_F(HeroWindowTest, ANameTypedOnTheHeroPageIsStoredPlainAndShown) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Tap(game, heroPage->RenameButton));
    engine::InputField* field = heroPage->NameInputField;
    ASSERT_TRUE(field->isFocused()) << "the field takes the keyboard";
    // Cleared first, so the typed text does not mix with the old name.
    field->SetText("");
    // Without its tags this reads as Thornwick the Exceedingly Bold, and the first 16 characters
    // are kept: 9 for the first word, a space, 3, a space and 2 more. If the tags counted toward
    // the cap, much less of the name would be left.
    engine::TextInput::Type("<color=red>Thornwick</color> the Exceedingly Bold");
    ASSERT_TRUE(Tap(game, heroPage->SaveNameButton));
    const std::string stored = store.GetString(LoadSaveTools::TextElementKey("PlayersNames", 1));
    EXPECT_EQ(stored.find('<'), std::string::npos) << "no markup is kept: " << stored;
    EXPECT_EQ(stored, "Thornwick the Ex") << "capped at the name's length";
    // Counted in code points and not in bytes, because one character outside ASCII takes several
    // bytes in UTF-8.
    EXPECT_LE(engine::CountCodePoints(stored), static_cast<std::size_t>(PlayerInfoPart_1_BM::NameLengthLimit));
    // One save has to reach the store, this page, the window's title and the manager's lookup.
    // Each is read separately, so a place that keeps the old name is found.
    EXPECT_EQ(heroPage->PlayersNameText->text, stored);
    EXPECT_EQ(window->MenuWindow->TitleText->text, stored);
    EXPECT_EQ(PlayersManager_BM::GetPlayerName(1), stored);

    // An empty entry keeps the old name.
    ASSERT_TRUE(Tap(game, heroPage->RenameButton));
    // The entry is not empty as typed. It becomes so only when the tags are removed and the blanks
    // are no longer counted, so the check for an empty name has to come after that cleaning.
    field->SetText("  <b></b> ");
    ASSERT_TRUE(Tap(game, heroPage->SaveNameButton));
    EXPECT_EQ(PlayersManager_BM::GetPlayerName(1), stored);
}

TEST_F(HeroWindowTest, RaisingAStatPaysItsPriceOnceAndNothingIsGivenWithoutIt) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    const ResourceRequirements* price = Globals_BM::Config_factories_BM->HeroStatRequiredResource;
    ASSERT_TRUE(price && price->IndexedItem);
    IndexedItem* resource = price->IndexedItem;
    GameStats& record = *Globals::GameStats;
    InstantHeroStat* con = heroPage->HeroStatCON;

    // Without the price the button is locked and its tap changes nothing.
    Credit(resource, 0);
    const int held = resource->Holding();
    const int before = record.PlayersCONSTITUTION.at(0);
    // The price depends on the stat's present value, so it is worked out before the tap raises the
    // stat and then used for the comparison afterwards.
    const int cost = price->Required(before);
    // The locked case can be tried only while the holding is below the price. The block ends by
    // adding just what is lacking: with 3 held and a cost of 10, Credit gets 7.
    if (held < cost) {
        heroPage->RefreshStats();
        EXPECT_FALSE(con->RaiseStatButton->interactable);
        EXPECT_FALSE(Tap(game, con->RaiseStatButton));
        EXPECT_EQ(record.PlayersCONSTITUTION.at(0), before);
        Credit(resource, cost - held);
        heroPage->RefreshStats();
    }
    // Read again, because the block above may have added to the holding.
    const int holding = resource->Holding();
    ASSERT_TRUE(Tap(game, con->RaiseStatButton));
    EXPECT_EQ(record.PlayersCONSTITUTION.at(0), before + 1);
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("PlayersCONSTITUTION", 1)), before + 1) << "saved at once";
    EXPECT_EQ(resource->Holding(), holding - cost) << "exactly the price";

    // A potion raises strength by one point and is used up; the last one locks its button.
    PotionValuable_BM* potion = bram->ActualDefinition()->StatsPotion;
    ASSERT_NE(potion, nullptr);
    // Brings the holding to exactly one, whatever it was: with none held one is added, with three
    // held 1 - 3 takes two away.
    Credit(potion, 1 - potion->Holding());
    heroPage->RefreshStats();
    InstantHeroStat* str = heroPage->HeroStatSTR;
    const int strength = record.PlayersSTRENGTH.at(0);
    ASSERT_TRUE(Tap(game, str->RaiseStatButtonPotion));
    // Paid at once; the point comes when the potion's icon has flown to the hero, and the
    // cover keeps other taps away meanwhile.
    EXPECT_EQ(potion->Holding(), 0);
    // The icon crosses the screen on the shared pool's copy, from the potion to the avatar.
    MoveUIAcrossScreen_BM* flight = heroPage->PotionFlight();
    // The pointer is kept beyond the landing, to find the same object in the pool later on.
    ASSERT_TRUE(flight && flight->enabled());
    EXPECT_EQ(flight->ItemImage->sprite, potion->Icon);
    ScreenPoint_BM potionAt, avatarAt;
    ASSERT_TRUE(WorldPointOf(&heroPage->PotionImage->gameObject(), potionAt));
    ASSERT_TRUE(WorldPointOf(heroPage->AvatarRoot, avatarAt));
    EXPECT_NEAR(flight->StartPos.x, potionAt.world.x, 1e-3);
    EXPECT_NEAR(flight->EndPos.x, avatarAt.world.x, 1e-3);
    EXPECT_NEAR(flight->EndPos.y, avatarAt.world.y, 1e-3);
    EXPECT_TRUE(heroPage->DrinkCovered());
    // Another stat's button is tried on purpose: the cover has to lie over more than the potion
    // button that was tapped.
    EXPECT_FALSE(game.runner().Tap(*con->RaiseStatButton)) << "covered while it flies";
    EXPECT_EQ(record.PlayersSTRENGTH.at(0), strength);
    // The flight pointer turns null when the icon has landed. By then the point must have been
    // added and the cover lifted, as the checks below expect.
    ASSERT_TRUE(RunUntil(game, [&] { return heroPage->PotionFlight() == nullptr; }, 120));
    EXPECT_FALSE(flight->enabled());
    // Looks for this very object among the pool's entries and wants it marked as available. Left
    // unmarked, it would be lost to later flights.
    EXPECT_TRUE(std::any_of(heroPage->MoveUIAcrossScreenPool->Pool.begin(), heroPage->MoveUIAcrossScreenPool->Pool.end(),
                            [&](const auto& entry) { return entry->ObjectInPool == flight && entry->Available; }))
        << "back in its pool";
    EXPECT_FALSE(heroPage->DrinkCovered());
    EXPECT_EQ(record.PlayersSTRENGTH.at(0), strength + 1);
    EXPECT_FALSE(str->RaiseStatButtonPotion->interactable);
    // Called past the locked button, so the refusal has to come from DrinkPotion itself.
    EXPECT_FALSE(heroPage->DrinkPotion(str)) << "no potion, no raise";
    EXPECT_EQ(record.PlayersSTRENGTH.at(0), strength + 1);

    // Two drunk one after the other (the second past the cover) give both points.
    Credit(potion, 2);
    heroPage->RefreshStats();
    // The second call comes while the first potion is still in the air, and a direct call is not
    // held up by the cover. Neither point may be lost: the stat stood at strength + 1 and must end
    // at strength + 3.
    ASSERT_TRUE(heroPage->DrinkPotion(str));
    ASSERT_TRUE(heroPage->DrinkPotion(str));
    ASSERT_TRUE(RunUntil(game, [&] { return heroPage->PotionFlight() == nullptr; }, 120));
    EXPECT_EQ(record.PlayersSTRENGTH.at(0), strength + 3);
    EXPECT_FALSE(heroPage->DrinkCovered());

    // A window closed while the potion flies still gives its point and lifts the cover.
    Credit(potion, 1);
    heroPage->RefreshStats();
    ASSERT_TRUE(Tap(game, str->RaiseStatButtonPotion));
    ASSERT_TRUE(heroPage->DrinkCovered());
    // The checks follow with no frame in between, so Hide itself has to finish the drink. The
    // total is now strength + 4: one from the first potion, two from the pair and one from this.
    window->Hide();
    EXPECT_FALSE(heroPage->DrinkCovered());
    EXPECT_EQ(record.PlayersSTRENGTH.at(0), strength + 4);
}

}  // namespace

namespace {

// Builds on the save of HeroWindowTest and adds an artefact with its ability. The tests of the
// abilities page further down use the same class under another name, so a change to this set-up
// reaches them too.
class AbilityDetailTest : public HeroWindowTest {
protected:
    void SetUp() override {
        HeroWindowTest::SetUp();
        // The thunder jar found and its ability at level 1.
        store.SetInt(LoadSaveTools::ElementKey("ArtefactLevels", 1), 1);
        store.SetInt(LoadSaveTools::ElementKey("AbilityLevels", 1), 1);
    }
    // Gives the price as fixed amounts for the level held at the time of the call. Tests take it
    // before an upgrade, since the same question afterwards would be answered for the next level.
    std::vector<ProcessedIndexedItem> Price(const AbilityController_BM& ability) {
        std::vector<ProcessedIndexedItem> price;
        for (const ResourceRequirements& r : ability.UpgradeRequirements)
            price.emplace_back(r.IndexedItem, r.Required(ability.Level()));
        return price;
    }
};

TEST_F(AbilityDetailTest, AnUpgradeTakesExactlyItsPriceAndIsLockedWithoutIt) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    AbilityMenuSlot_BM* slot = AbilitiesManager::instance->AbilityPlayer1;
    // The slot is not there as soon as the menu state is reached, so it is awaited before its
    // texts are read.
    ASSERT_TRUE(RunUntil(game, [&] { return slot->IsShown(); }, 300)) << "the first hero's slot shows in the menu";
    EXPECT_EQ(slot->LevelText->text, "1");
    ASSERT_TRUE(slot->LevelImage && slot->ChargesHintButton && slot->ChargesHintButton->HintText);
    EXPECT_TRUE(slot->LevelImage->enabled()) << "the level stands on its backdrop";
    EXPECT_TRUE(slot->ChargesHintButton->HintText->enabled());
    EXPECT_EQ(slot->ChargesHintButton->HintText->text, std::to_string(slot->Ability()->Charges()));
    ASSERT_TRUE(Tap(game, slot->SlotButton));
    AbilityDetail* detail = AbilityDetail::instance;
    // A window that counts as shown is not enough: the upgrade button must be active together with
    // all its parents before the test can judge or tap it.
    ASSERT_TRUE(RunUntil(game, [&] { return detail->MenuWindow->IsShown() && detail->UpgradeButton->gameObject().activeInHierarchy(); }, 120));
    game.RunFrames(30);
    AbilityController_BM* ability = detail->ability;
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability, bram->CharacterAbilities->ActualAbility());
    EXPECT_EQ(detail->Description->text, ability->GetDescription());
    ASSERT_FALSE(ability->UpgradeRequirements.empty());

    // Without the price: locked, and nothing changes.
    const std::vector<ProcessedIndexedItem> price = Price(*ability);
    // Leaves each holding one below its price: with 7 held and a price of 5, -7 + 5 - 1 = -3
    // leaves 4. A single Credit of 1 later completes the price.
    for (const ProcessedIndexedItem& p : price) Credit(p.IndexedItem, -p.IndexedItem->Holding() + p.Quantity - 1);
    detail->Refresh();
    EXPECT_FALSE(detail->UpgradeButton->interactable);
    EXPECT_FALSE(Tap(game, detail->UpgradeButton));
    // The method is called as well, because a locked button says nothing about the check inside
    // UpgradeAbility.
    EXPECT_FALSE(detail->UpgradeAbility());
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("AbilityLevels", 1)), 1);
    for (const ProcessedIndexedItem& p : price) EXPECT_EQ(p.IndexedItem->Holding(), p.Quantity - 1);

    // With exactly the price: the level rises by one and every holding is emptied.
    for (const ProcessedIndexedItem& p : price) Credit(p.IndexedItem, 1);
    detail->Refresh();
    ASSERT_TRUE(detail->UpgradeButton->interactable);
    // With a duration of zero the effect does not end by itself, so only the time bound can lift
    // the cover in the checks below.
    detail->AbilityUpgradePS->duration = 0.0f;  // an effect that loops until stopped
    ASSERT_TRUE(Tap(game, detail->UpgradeButton));
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("AbilityLevels", 1)), 2);
    EXPECT_EQ(ability->Level(), 2);
    for (const ProcessedIndexedItem& p : price) EXPECT_EQ(p.IndexedItem->Holding(), 0) << "exactly its price";
    EXPECT_EQ(slot->LevelText->text, "2") << "the menu slot follows";

    // The cover keeps input away while the effect plays, and no longer than its bound.
    EXPECT_TRUE(detail->CoverShown());
    EXPECT_FALSE(game.runner().Tap(*detail->MenuWindow->CloseButton)) << "covered";
    // Turns the bound from seconds into frames at 60 a second and adds five to get past it: a
    // bound of 3 seconds gives 185 frames.
    game.RunFrames(static_cast<long long>(AbilityDetail::UpgradeEffectMaxWait * 60.0f) + 5);
    // The effect must still be playing here. Otherwise the cover might have gone because the
    // effect ended, and the bound would not have been tested.
    EXPECT_TRUE(detail->AbilityUpgradePS->IsPlaying());
    EXPECT_FALSE(detail->CoverShown());
    EXPECT_TRUE(Tap(game, detail->MenuWindow->CloseButton)) << "the cover lifted though the effect loops";
}

}  // namespace

namespace {

using AbilitiesPageTest = AbilityDetailTest;

TEST_F(AbilitiesPageTest, ThePageWearsTheChosenArtefactAndUpgradesItsAbilityOnlyWhenPaid) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    // A second artefact for Bram, found: the page lists both, worn one first chosen.
    Artefact* worn = bram->EquippedArtefact();
    // Kept as a plain pointer, so it goes on naming this artefact after the hero has put on the
    // other one.
    ASSERT_NE(worn, nullptr);
    Artefact* other = nullptr;
    // The loop does not stop at a match, so it ends with the last artefact in the catalogue that
    // has an ability and is not the worn one.
    for (IndexedItem* item : Globals::Config_collections->ArtefactsCollection->Collection)
        if (auto* artefact = dynamic_cast<Artefact*>(item); artefact && artefact != worn && artefact->Ability)
            other = artefact;
    ASSERT_NE(other, nullptr);
    // Level 1 makes it count as found. It is written to the live stats, as the game has loaded its
    // save already, and before the window opens, so the page builds its list with it.
    Globals::GameStats->ArtefactLevels.at(static_cast<std::size_t>(other->Index - 1)) = 1;
    // The definition is handed out as const, so a cast is needed to lengthen its list. Added at
    // the end, the artefact is expected in slot 1, after the worn one. The list outlasts the
    // window, so the entry is removed again at the end of the test.
    std::vector<Artefact*>& list = const_cast<CharacterDefinition_BM*>(bram->ActualDefinition())->Artefacts;
    list.push_back(other);

    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    // The dynamic_cast makes sure that position 2 really holds the abilities page, since its slots
    // and buttons are used directly from here on.
    auto* page = dynamic_cast<PlayerInfoPart_3_BM*>(window->PlayerInfoParts.at(2));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Tap(game, window->HeroStatsCategories.at(2)->MainButton));
    game.RunFrames(20);
    EXPECT_EQ(window->ActualPart(), 2);
    EXPECT_EQ(page->selectedArtefact, worn);
    EXPECT_FALSE(page->ActivateButton->interactable) << "the worn one is worn already";
    ASSERT_GE(page->AbilityMenuSlots.size(), 2u);

    // Choosing the other one and wearing it, through its buttons.
    ASSERT_TRUE(Tap(game, page->AbilityMenuSlots[1].Button));
    EXPECT_EQ(page->selectedArtefact, other);
    EXPECT_EQ(page->Description->text, other->Ability->GetDescription());
    ASSERT_TRUE(Tap(game, page->ActivateButton));
    // Wearing has to change the hero, the save and the ability he has ready. The last one matters
    // most to a maintainer, because it is a separate object that follows the artefact.
    EXPECT_EQ(bram->EquippedArtefact(), other);
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("EquippedArtefact", 1)), other->Index);
    EXPECT_EQ(bram->CharacterAbilities->ActualAbility(), other->Ability);
    EXPECT_FALSE(page->ActivateButton->interactable);

    // Back to the first; its upgrade is locked one short of the price and changes nothing.
    ASSERT_TRUE(Tap(game, page->AbilityMenuSlots[0].Button));
    // The hero wears the other artefact by now, so this upgrade is made on an ability that is
    // chosen on the page but not worn.
    AbilityController_BM* ability = worn->Ability;
    const std::vector<ProcessedIndexedItem> price = Price(*ability);
    // Again one short of each amount. The page is refreshed after the credits, so its button is
    // judged by the new holdings, and then the method is tried past the button.
    for (const ProcessedIndexedItem& p : price) Credit(p.IndexedItem, -p.IndexedItem->Holding() + p.Quantity - 1);
    page->RefreshAbilitiesIcons();
    EXPECT_FALSE(page->InstantUpgradeButton->interactable);
    EXPECT_FALSE(page->UpgradeAbilityInstant());
    EXPECT_EQ(ability->Level(), 1);
    for (const ProcessedIndexedItem& p : price) EXPECT_EQ(p.IndexedItem->Holding(), p.Quantity - 1);

    // With exactly the price: one level, the price taken once, the cover bounded.
    for (const ProcessedIndexedItem& p : price) Credit(p.IndexedItem, 1);
    page->RefreshAbilitiesIcons();
    ASSERT_TRUE(page->InstantUpgradeButton->interactable);
    page->AbilityUpgradePS->duration = 0.0f;  // an effect that loops until stopped
    ASSERT_TRUE(Tap(game, page->InstantUpgradeButton));
    EXPECT_EQ(ability->Level(), 2);
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("AbilityLevels", ability->Index)), 2);
    for (const ProcessedIndexedItem& p : price) EXPECT_EQ(p.IndexedItem->Holding(), 0);
    EXPECT_EQ(page->AbilityMenuSlots[0].LevelText->text, "2");
    EXPECT_TRUE(page->CoverShown());
    // The close button belongs to the window and not to the page, so the cover has to reach beyond
    // the page that put it up.
    EXPECT_FALSE(game.runner().Tap(*window->MenuWindow->CloseButton)) << "covered";
    game.RunFrames(static_cast<long long>(PlayerInfoPart_3_BM::UpgradeEffectMaxWait * 60.0f) + 5);
    EXPECT_TRUE(page->AbilityUpgradePS->IsPlaying());
    EXPECT_FALSE(page->CoverShown());
    EXPECT_TRUE(Tap(game, window->MenuWindow->CloseButton));
    // Undoes the push_back above, so the hero's definition has its former list again.
    list.pop_back();
}

}  // namespace

namespace {

// Tells the grade by the badge's colour, so two grades of one colour would look alike here. A
// missing badge or picture gives false. False therefore means not this grade, and does not prove
// that the badge is hidden.
bool ShowsGrade(const Notification* badge, int grade) {
    return badge && badge->shown && badge->NotifImage && badge->NotifImage->color == Helpers_BM::ColorForNotifGrade(grade);
}

TEST_F(HeroWindowTest, BadgesMarkABetterFoundItemOnTheTabTheListTheEquipButtonAndTheHero) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    // The second sword outclasses the worn one: the hero's badge says so in the menu.
    CharacterNotification_BM* heroBadge = bram->CharacterTools->Notification;
    ASSERT_NE(heroBadge, nullptr);
    // The badge is worked out some time after the menu appears, so it is awaited and not read at
    // once.
    ASSERT_TRUE(RunUntil(game, [&] { return heroBadge->Shown; }, 300));
    // In these tests grade 1 goes with an upgrade that can be paid, 2 with a better item that was
    // found and 3 with a stat that can be raised.
    EXPECT_TRUE(ShowsGrade(heroBadge->Badge, 2));
    EXPECT_TRUE(heroBadge->Badge->gameObject().activeInHierarchy()) << "on the hero's button in the menu";

    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Tap(game, window->HeroStatsCategories.at(1)->MainButton));
    game.RunFrames(20);
    EquipmentCategoryInfo_BM* weapons = gearPage->actualCategoryInfo;
    ASSERT_TRUE(weapons && weapons->Category == EQUIPMENT_CATEGORIES::WEAPON);
    EXPECT_TRUE(ShowsGrade(weapons->CategoryNotification, 2));
    ASSERT_EQ(gearPage->Slots[1].Item->Index, MoorSword);
    // The badges in the list belong to single items. The worn sword stays without one although its
    // category has one, because the reason lies in the other slot.
    EXPECT_FALSE(gearPage->Slots[0].Badge->shown) << "the worn sword has no upgrade held";
    EXPECT_TRUE(ShowsGrade(gearPage->Slots[1].Badge, 2)) << "the better one, not worn";
    EXPECT_FALSE(gearPage->EquipNotification->shown) << "the worn one is chosen";
    ASSERT_TRUE(Tap(game, gearPage->Slots[1].Button));
    EXPECT_TRUE(ShowsGrade(gearPage->EquipNotification, 2));

    // Wearing it puts every one of them away.
    ASSERT_TRUE(Tap(game, gearPage->EquipButton));
    // The badges take some frames to disappear, so they are read only after a pause.
    game.RunFrames(30);
    EXPECT_FALSE(weapons->CategoryNotification->shown);
    EXPECT_FALSE(gearPage->Slots[1].Badge->shown);
    EXPECT_FALSE(gearPage->EquipNotification->shown);
    EXPECT_FALSE(heroBadge->Shown);

    // An upgrade held for the worn sword: grade 1 on its slot, the tab and the upgrade button.
    EquipmentDefinition_BM* sword = gearPage->actualEquipment;
    // The chosen sword is now the worn one. It gets the full price of one upgrade on top of what
    // is held, which turns the reason for a badge from a better item into a payable upgrade.
    for (const ResourceRequirements& r : sword->ResourceRequirements) Credit(r.IndexedItem, r.Required(sword->Level()));
    // Called directly so that the page recounts its badges after the credits, with no factory
    // taking part.
    gearPage->ProductsClaimed();
    EXPECT_TRUE(ShowsGrade(gearPage->Slots[1].Badge, 1));
    EXPECT_TRUE(ShowsGrade(weapons->CategoryNotification, 1));
    EXPECT_TRUE(ShowsGrade(gearPage->UpgradeNotification, 1));
    // The hero's own badge is checked only after closing, since that is the moment when it has to
    // catch up with what changed in the window.
    ASSERT_TRUE(Tap(game, window->MenuWindow->CloseButton));
    EXPECT_TRUE(ShowsGrade(heroBadge->Badge, 1)) << "the hero's badge follows when the window closes";
}

}  // namespace

namespace {

TEST_F(HeroWindowTest, ThePageTabsAndRaiseRowsWearBadgesThatFollowWhatTheHeroCanDo) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    NofiticationManager* badges = NofiticationManager::instance;
    ASSERT_TRUE(badges && badges->PlayerInfoNotification_Part1 && badges->PlayerInfoNotification_Part2);
    const ResourceRequirements* price = Globals_BM::Config_factories_BM->HeroStatRequiredResource;
    ASSERT_TRUE(price && price->IndexedItem);
    IndexedItem* resource = price->IndexedItem;
    PotionValuable_BM* potion = bram->ActualDefinition()->StatsPotion;
    ASSERT_NE(potion, nullptr);
    // Nothing to raise a stat with.
    Credit(resource, -resource->Holding());
    // Both ways of raising a stat are emptied before the window opens, so the page starts with no
    // reason for a badge.
    Credit(potion, -potion->Holding());

    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    InstantHeroStat* con = heroPage->HeroStatCON;
    InstantHeroStat* str = heroPage->HeroStatSTR;
    ASSERT_TRUE(con->StatRaiseNotification && con->PotionRaiseNotification && str->PotionRaiseNotification);
    // The two page badges have separate reasons: the stats tab has none here, while the equipment
    // tab shows its own for the second sword.
    EXPECT_FALSE(badges->PlayerInfoNotification_Part1->shown) << "nothing to raise";
    EXPECT_FALSE(con->StatRaiseNotification->shown);
    EXPECT_FALSE(con->PotionRaiseNotification->shown);
    EXPECT_TRUE(ShowsGrade(badges->PlayerInfoNotification_Part2, 2)) << "a better sword was found";

    // The price of a point, and a potion: both raise rows say so.
    Credit(resource, price->Required(Globals::GameStats->PlayersCONSTITUTION.at(0)));
    // The resource was credited for a point of constitution, so only that stat's resource badge is
    // checked below. The single potion can go to either stat, so both potion badges must light up.
    Credit(potion, 1);
    heroPage->RefreshStats();
    EXPECT_TRUE(ShowsGrade(con->StatRaiseNotification, 3));
    EXPECT_TRUE(ShowsGrade(con->PotionRaiseNotification, 3));
    EXPECT_TRUE(ShowsGrade(str->PotionRaiseNotification, 3));

    // The potion drunk: its badges go, and the stats tab's badge follows (a point is still
    // payable with the resource).
    ASSERT_TRUE(Tap(game, str->RaiseStatButtonPotion));
    // The potion was drunk for strength, yet the badge on the constitution row has to go too,
    // because both rows draw on the same holding. The resource was not touched, so its badge
    // stays.
    ASSERT_TRUE(RunUntil(game, [&] { return heroPage->PotionFlight() == nullptr; }, 120));
    EXPECT_FALSE(str->PotionRaiseNotification->shown);
    EXPECT_FALSE(con->PotionRaiseNotification->shown);
    EXPECT_TRUE(ShowsGrade(con->StatRaiseNotification, 3));
    EXPECT_TRUE(ShowsGrade(badges->PlayerInfoNotification_Part1, 3));

    // Wearing the better sword takes the equipment tab's badge away.
    ASSERT_TRUE(Tap(game, window->HeroStatsCategories.at(1)->MainButton));
    game.RunFrames(20);
    ASSERT_TRUE(Tap(game, gearPage->Slots[1].Button));
    ASSERT_TRUE(Tap(game, gearPage->EquipButton));
    game.RunFrames(30);
    EXPECT_FALSE(badges->PlayerInfoNotification_Part2->shown);

    // Closing the window puts the page badges away; the heroes' open buttons switch together.
    ASSERT_TRUE(Tap(game, window->MenuWindow->CloseButton));
    // A badge counts as shown until its pop-out has ended.
    EXPECT_TRUE(RunUntil(game, [&] { return !badges->PlayerInfoNotification_Part1->shown; }, 30));
    ASSERT_TRUE(RunUntil(game, [&] { return !window->IsShown(); }, 120));
    // The window must be gone before this call, or its closing could still change the buttons
    // afterwards. The call concerns the buttons of the heroes together, and Bram's stands for them
    // here.
    PlayersManager_BM::instance->SetInfoButtonsStatus(false);
    EXPECT_FALSE(bram->PlayerInfoButton->PlayerInfoButtonCanvas->enabled());
    PlayersManager_BM::instance->SetInfoButtonsStatus(true);
    EXPECT_TRUE(bram->PlayerInfoButton->PlayerInfoButtonCanvas->enabled());
}

}  // namespace

namespace {

TEST_F(HeroWindowTest, TheEquipmentDetailsFollowTheChosenTabAndSlotWithTheItemsBoostBonus) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Tap(game, window->HeroStatsCategories.at(1)->MainButton));
    game.RunFrames(20);
    ASSERT_TRUE(gearPage->EquipmentStats && gearPage->SlotHighlighter && gearPage->CategoryHighlighter &&
                gearPage->BoostCardsBonusText);

    // The marker sits under the chosen tab, at the height it was laid out at.
    const auto* weaponsTab = gearPage->actualCategoryInfo->GetComponent<engine::RectTransform>();
    // Only x follows the chosen tab. The height comes from CategoryHighlighterPos, which the page
    // keeps, so a marker that copied the tab's whole position would fail the next two checks.
    const engine::Vec2 marker = gearPage->CategoryHighlighter->rt->anchoredPosition;
    EXPECT_FLOAT_EQ(marker.x, weaponsTab->anchoredPosition.x);
    EXPECT_FLOAT_EQ(marker.y, gearPage->CategoryHighlighterPos.y);
    EXPECT_LT(marker.y, weaponsTab->anchoredPosition.y) << "under the row, not over the tab";

    // The highlight follows the chosen slot; the details and the bonus follow the item.
    auto slotAt = [&](std::size_t i) { return gearPage->Slots[i].Button->GetComponent<engine::RectTransform>()->anchoredPosition; };
    EXPECT_EQ(gearPage->SlotHighlighter->rt->anchoredPosition.x, slotAt(0).x) << "the worn sword is chosen";
    // The expected text is put together from the localized label and a percentage without
    // decimals, so it fits whichever language is loaded. The 12.4 set below must read as 12, and
    // an item without the property as 0.
    const std::string bonus = "(" + LocalizationManager::Localize("Bonus_lower");
    EXPECT_EQ(gearPage->BoostCardsBonusText->text, bonus + " 0 %)") << "no boost property: no bonus";
    EquipmentDefinition_BM* moor = gearPage->Slots[1].Item;
    ASSERT_NE(moor, nullptr);
    // This object lives on the test's stack, while the sword that will point to it belongs to the
    // content. The pointer is set back to null on the last line, before the object goes.
    BoostPropertyDefinition boost;
    boost.SetBoostPercent(12.4f);
    moor->BoostProperty = &boost;
    ASSERT_TRUE(Tap(game, gearPage->Slots[1].Button));
    EXPECT_EQ(gearPage->SlotHighlighter->rt->anchoredPosition.x, slotAt(1).x);
    EXPECT_TRUE(gearPage->SlotHighlighter->HighlightImage->enabled());
    EXPECT_EQ(gearPage->BoostCardsBonusText->text, bonus + " 12 %)");
    EXPECT_EQ(gearPage->EquipmentStats->EquipmentName->text, moor->LocalisedName());
    // Looks for the item's class and a 1 on the line after it: for class 3 that is a 3, a line
    // break, a 1 and a line break. What stands before and after is left open.
    EXPECT_NE(gearPage->EquipmentStats->StatsValuesText->text.find(std::to_string(moor->Class) + "\n1\n"),
              std::string::npos)
        << gearPage->EquipmentStats->StatsValuesText->text;

    // No item: the details, the bonus and the highlight go.
    gearPage->RefreshStats(nullptr);
    // Null is a permitted choice for RefreshStats and stands for nothing selected. The parts are
    // switched off then, so the test asks for enabled and not for an empty text.
    EXPECT_FALSE(gearPage->EquipmentStats->EquipmentName->enabled());
    EXPECT_FALSE(gearPage->EquipmentStats->StatsLabelText->enabled());
    EXPECT_FALSE(gearPage->BoostCardsBonusText->enabled());
    EXPECT_FALSE(gearPage->SlotHighlighter->HighlightImage->enabled());
    moor->BoostProperty = nullptr;
}

}  // namespace

namespace {

// A blueprint names its potion and not the other way round, so the list is searched for the one
// that points to this very potion. The first match wins, and null means that there is none.
Blueprint* RecipeFor(const PotionValuable_BM* potion) {
    for (IndexedItem* item : Globals::Config_collections->BlueprintsCollection->Collection)
        if (auto* blueprint = dynamic_cast<Blueprint*>(item); blueprint && blueprint->Potion == potion) return blueprint;
    return nullptr;
}

TEST_F(HeroWindowTest, ClaimedGoodsAndAPotionsNewLevelReachTheOpenWindowAndTheBadges) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    NofiticationManager* badges = NofiticationManager::instance;
    ASSERT_TRUE(badges && badges->PlayerInfoNotification_Part1);
    const ResourceRequirements* price = Globals_BM::Config_factories_BM->HeroStatRequiredResource;
    IndexedItem* resource = price->IndexedItem;
    PotionValuable_BM* potion = bram->ActualDefinition()->StatsPotion;
    ASSERT_TRUE(resource && potion);
    // Both holdings are emptied before the window opens, so the badge on the stats tab starts
    // hidden and can only come from what is credited later.
    Credit(resource, -resource->Holding());
    Credit(potion, -potion->Holding());
    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(badges->PlayerInfoNotification_Part1->shown);
    // The test raises the shared event asset itself and credits the goods by hand, so listeners
    // are tested without a real production.
    auto* claimed = engine::AssetRegistry::Instance().Find<FactoryEvent_BM>("ProductsClaimedEvent");
    ASSERT_TRUE(claimed && !Globals_BM::Factories.empty());
    // Serves only as the argument of the event; the goods do not come from it.
    Factory_BM* factory = Globals_BM::Factories.front();
    CharacterNotification_BM* heroBadge = bram->CharacterTools->Notification;
    ASSERT_TRUE(heroBadge && heroBadge->Badge);

    // Goods claimed from a factory pay for a point and bring a potion: during a pause no
    // badge moves.
    Credit(resource, price->Required(Globals::GameStats->PlayersCONSTITUTION.at(0)));
    Credit(potion, 1);
    // The state is changed for a single Raise and put back at once. The goods are credited
    // already, so the badge has a reason to show and only the pause can hold it back. The same
    // event raised again in the menu must then light it.
    const GAME_STATE menu = Globals::ActualGameState;
    Globals::ActualGameState = GAME_STATE::GAME_PAUSED;
    claimed->Raise(factory);
    Globals::ActualGameState = menu;
    EXPECT_FALSE(badges->PlayerInfoNotification_Part1->shown) << "claims during a pause touch no badge";
    // In the menu the open page, its tab's badge and the hero's badge follow.
    claimed->Raise(factory);
    EXPECT_EQ(heroPage->PotionQuantityText->text, "1") << "the claim reached the open page";
    EXPECT_TRUE(heroPage->HeroStatCON->RaiseStatButton->interactable);
    EXPECT_TRUE(ShowsGrade(badges->PlayerInfoNotification_Part1, 3));
    EXPECT_TRUE(ShowsGrade(heroBadge->Badge, 3));

    // Without the resource, a potion of no level raises nothing worth a badge; decoding its
    // recipe gives it a level, and the badge says so at once.
    Credit(resource, -resource->Holding());
    // The potion is still in hand, so this separates holding one from having one worth drinking:
    // the badge must go although the quantity has not changed.
    potion->SetLevel(0);
    claimed->Raise(factory);
    game.RunFrames(30);  // a badge counts as shown until its pop-out ends
    ASSERT_FALSE(badges->PlayerInfoNotification_Part1->shown);
    // The page's potion block: its name, and a quality below the first takes from the stat.
    ASSERT_TRUE(heroPage->PotionStats && heroPage->PotionStats->StatsValuesText);
    EXPECT_EQ(heroPage->PotionStats->PotionName->text, potion->LocalisedName());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the given characters: a 0 on the first line and a minus on the second.
    // After the decoding it has to begin with a 1 and a plus.
    EXPECT_EQ(heroPage->PotionStats->StatsValuesText->text.rfind("0\n-", 0), 0u) << heroPage->PotionStats->StatsValuesText->text;
    Blueprint* recipe = RecipeFor(potion);
    ASSERT_NE(recipe, nullptr);
    // Called without a factory or an order, which takes the potion from level 0 to level 1 in one
    // step.
    recipe->Decode();
    EXPECT_EQ(potion->Level(), 1);
    // No event was raised between the decoding and this check, so the change of level alone has to
    // reach the badge. The text on the page is read only after the next claim.
    EXPECT_TRUE(ShowsGrade(badges->PlayerInfoNotification_Part1, 3)) << "the potion's new level reached the badge";
    claimed->Raise(factory);
    EXPECT_EQ(heroPage->PotionStats->StatsValuesText->text.rfind("1\n+", 0), 0u) << heroPage->PotionStats->StatsValuesText->text;
}

TEST_F(HeroWindowTest, TheHeroesOpenButtonsAndAbilitySlotsStandInTheCampAndGoWithAnotherTabsScreen) {
    // Written before the first game starts. The test needs a map tab that is unlocked and an
    // ability to fill the hero's slot, neither of which the shared set-up provides.
    store.SetInt("MapLevel", 1);
    store.SetInt(LoadSaveTools::ElementKey("ArtefactLevels", 1), 1);
    store.SetInt(LoadSaveTools::ElementKey("AbilityLevels", 1), 1);
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    engine::Canvas* button = bram->PlayerInfoButton->PlayerInfoButtonCanvas;
    ASSERT_TRUE(RunUntil(game, [&] { return button->enabled(); }, 300));
    engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    ASSERT_NE(main, nullptr);
    // The tabs are looked up by object name and then by their numbered component, 3 for the camp
    // and 4 for the map. Both objects are checked before GetComponent is called on them.
    engine::GameObject* home = main->Find("Tab3");
    engine::GameObject* map = main->Find("Tab4");
    ASSERT_TRUE(home && map);
    auto* mapTab = map->GetComponent<MenuMainButton_4>();
    auto* homeTab = home->GetComponent<MenuMainButton_3>();
    ASSERT_TRUE(mapTab && homeTab && mapTab->Unlocked());
    // An unlocked tab can still lie under something while the menu is appearing, so the test waits
    // until a tap would really reach it.
    ASSERT_TRUE(RunUntil(game, [&] { return testsupport::CanTap(game.engine().scenes(), *mapTab->Button); }, 300));
    AbilityMenuSlot_BM* slot = AbilitiesManager::instance->AbilityPlayer1;
    ASSERT_TRUE(RunUntil(game, [&] { return slot->IsShown(); }, 300));
    ASSERT_TRUE(Tap(game, mapTab->Button));
    game.RunFrames(20);
    EXPECT_FALSE(button->enabled()) << "the map covers the camp: no hero's button over it";
    EXPECT_FALSE(slot->IsShown()) << "nor the hero's ability slot";
    // The handler is called directly, so the way back does not depend on whether this tab can be
    // reached while the map is open.
    homeTab->ButtonTapped();
    game.RunFrames(20);
    EXPECT_TRUE(button->enabled()) << "back in the camp";
    EXPECT_TRUE(slot->IsShown());
    // Opening the window from the button still works after the round trip.
    OpenFor(game, bram);
}

TEST_F(HeroWindowTest, EveryWeaponTheHeroFoundIsListedEvenWhenHeMayUseSeven) {
    // Indices 1 and 2 were already set by SetUp, so this adds five more weapons. Seven found ones
    // are needed to see whether the page grows its list or stops at a fixed number of slots.
    for (int index = 1; index <= 7; ++index) store.SetInt(LoadSaveTools::ElementKey("WeaponsLevels", index), 1);
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Tap(game, window->HeroStatsCategories.at(1)->MainButton));
    game.RunFrames(20);
    EquipmentDefinition_BM* worn = nullptr;
    // The second argument receives the worn weapon; here only the returned list is of use.
    const auto allowed = bram->CharacterTools->GetAllowedEquipment(EQUIPMENT_CATEGORIES::WEAPON, worn);
    ASSERT_GE(allowed.size(), 7u);
    for (const EquipmentDefinition_BM* item : allowed) {
        // An item without a picture or not yet found is not expected on the page, so the allowed
        // list may be longer than the filled slots.
        if (!item->Icon || item->Level() <= 0) continue;
        // Searched by item and not by position, so the test does not fix the order of the list.
        const auto listed = std::find_if(gearPage->Slots.begin(), gearPage->Slots.end(),
                                         [&](const EquipmentSlot_BM& slot) { return slot.Item == item; });
        ASSERT_NE(listed, gearPage->Slots.end()) << item->name() << " is found but not listed";
        EXPECT_TRUE(listed->Button->gameObject().activeInHierarchy());
    }
    // The last listed one is tapped like any other.
    const auto last = std::find_if(gearPage->Slots.rbegin(), gearPage->Slots.rend(),
                                   [](const EquipmentSlot_BM& slot) { return slot.Item != nullptr; });
    // The search ran from the back to get past the empty slots. A slot that is active but cannot
    // be reached would satisfy the loop above and fail only here.
    ASSERT_TRUE(Tap(game, last->Button));
    EXPECT_EQ(gearPage->actualEquipment, last->Item);
}

TEST_F(HeroWindowTest, AnAxeThatNeedsAFactoryMadeRopeOffersToProduceIt) {
    constexpr int PeatAxe = 4;
    // Added to the two swords of the set-up. Its slot is found by index later on, since its place
    // depends on what else is listed.
    store.SetInt(LoadSaveTools::ElementKey("WeaponsLevels", PeatAxe), 1);
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Tap(game, window->HeroStatsCategories.at(1)->MainButton));
    game.RunFrames(20);
    const auto axe = std::find_if(gearPage->Slots.begin(), gearPage->Slots.end(),
                                  [](const EquipmentSlot_BM& slot) { return slot.Item && slot.Item->Index == PeatAxe; });
    ASSERT_NE(axe, gearPage->Slots.end()) << "the found axe is listed";
    ASSERT_TRUE(Tap(game, axe->Button));
    const auto rope = std::find_if(gearPage->RequirementRows.begin(), gearPage->RequirementRows.end(),
                                   [](const RequirementRow_BM& row) { return row.Item && row.Item->name() == "PelletRope"; });
    ASSERT_NE(rope, gearPage->RequirementRows.end()) << "the rope is among the axe's requirements";
    auto* made = dynamic_cast<Valuable_BM*>(rope->Item);
    ASSERT_TRUE(made && made->ProcessedInFactory()) << "a factory makes it";
    ASSERT_TRUE(rope->Produce && rope->Produce->gameObject().activeInHierarchy());
    // Whether the factory can make a rope right now depends on the save, so the expected text
    // comes from asking CanBeProduced for one piece. The string is needed only for that call.
    std::string key;
    EXPECT_EQ(rope->ProduceText->text, LocalizationManager::Localize(made->CanBeProduced(1, key) ? "Produce" : "Cannot_produce"));
}

TEST_F(HeroWindowTest, TheLevelRowShowsTheHerosSubpointsAndRunsItsBarsOnlyOnAGain) {
    FirstRun();
    HeadlessGame game(store);
    OpenBramsWindow(game);
    if (HasFatalFailure()) return;
    GameStats& record = *Globals::GameStats;
    record.ExperiencePoints = 50;  // unspent experience buys no level here
    heroPage->RefreshStats();
    PlayerMenuStat_BM* row = heroPage->LevelStat;
    ASSERT_TRUE(row && row->StatInfo && row->FillerImage1 && row->FillerImage2 && row->statRaiseEffect);
    const Calculations* calculations = Globals::Config_basic->Calculations;
    const int level = record.PlayersLevels.at(0);
    // Taken from the game's own calculations, so the test survives a change of balance. It has to
    // be above 5, because 5 subpoints are given further down and must not complete the level.
    const int required = calculations->SubpointsRequiredLevel(static_cast<float>(level));
    ASSERT_GT(required, 5);
    const auto count = [](int actual, int need) { return std::to_string(actual) + " / " + std::to_string(need); };
    EXPECT_EQ(row->StatInfo->StatNameText->text, LocalizationManager::Localize("Level_capital"));
    EXPECT_EQ(row->StatInfo->StatValueText->text, std::to_string(level));
    EXPECT_EQ(row->StatisticsText->text, count(record.SubpointsLEVEL.at(0), required));
    // Holds both for a row without a button and for a row whose button is locked.
    EXPECT_FALSE(row->MainButton && row->MainButton->interactable);
    EXPECT_FALSE(row->Animating()) << "opening the window and refreshing it are no gain";

    // Subpoints gained: the bar runs from what it showed to the new share.
    record.SubpointsLEVEL.at(0) = 5;
    // The fill is noted before the refresh, which must start the run from here and not jump. If 20
    // subpoints were required, the 5 given now would end the run at 0.25.
    const float before = row->FillerImage2->fillAmount;
    heroPage->RefreshStats();
    ASSERT_TRUE(row->Animating());
    // Read before a frame has run, so the bar must not have moved, while the text below it already
    // gives the new count.
    EXPECT_FLOAT_EQ(row->FillerImage2->fillAmount, before) << "the bar starts where it stood";
    EXPECT_EQ(row->StatisticsText->text, count(5, required));
    ASSERT_TRUE(RunUntil(game, [&] { return !row->Animating(); }, 120));
    EXPECT_NEAR(row->FillerImage2->fillAmount, 5.0f / static_cast<float>(required), 1e-4);
    EXPECT_FALSE(row->statRaiseEffect->enabled()) << "no pop without a new level";
    // A refresh with unchanged numbers must not set the bar off, so the row has to remember what
    // it showed last.
    heroPage->RefreshStats();
    EXPECT_FALSE(row->Animating()) << "nothing changed";

    // A new level: the bar fills to full, the row pops, and it refills to the share of the
    // next level's requirement.
    record.PlayersLevels.at(0) = level + 1;
    // Level and subpoints change before one single refresh, so the row sees them as one gain. The
    // 3 points count toward the requirement of the new level, not of the old one.
    record.SubpointsLEVEL.at(0) = 3;
    const int next = calculations->SubpointsRequiredLevel(static_cast<float>(level + 1));
    heroPage->RefreshStats();
    // On a new level this bar is full at once and the texts already show the new numbers, although
    // the run has only begun. The true share appears at the end.
    EXPECT_FLOAT_EQ(row->FillerImage1->fillAmount, 1.0f);
    EXPECT_EQ(row->StatInfo->StatValueText->text, std::to_string(level + 1));
    EXPECT_EQ(row->StatisticsText->text, count(3, next));
    ASSERT_TRUE(RunUntil(game, [&] { return row->Phase == 2; }, 120));
    EXPECT_TRUE(row->statRaiseEffect->enabled()) << "the pop runs when the bar is full";
    ASSERT_TRUE(RunUntil(game, [&] { return !row->Animating(); }, 120));
    // Both bars must come to rest at the same share: with 30 subpoints required for the next
    // level, 3 of them give 0.1.
    EXPECT_NEAR(row->FillerImage2->fillAmount, 3.0f / static_cast<float>(next), 1e-4);
    EXPECT_NEAR(row->FillerImage1->fillAmount, 3.0f / static_cast<float>(next), 1e-4);
}

TEST_F(HeroWindowTest, TheHeroPageOrdersOnlyItsOwnPotionAndAProductionsEndLiftsTheCover) {
    FirstRun();
    HeadlessGame game(store);
    OpenBramsWindow(game);
    if (HasFatalFailure()) return;
    PotionValuable_BM* potion = heroPage->actualPotion;
    ASSERT_TRUE(potion && potion->ProcessedInFactory());
    Factory_BM* factory = potion->ProcessedInFactory();
    // An open factory and 40 of each requirement remove the other grounds for refusal. When the
    // two calls below return false, the item passed to them must be the reason.
    Globals::GameStats->FactoriesLevels.at(static_cast<std::size_t>(factory->Index - 1)) = 1;
    for (const ResourceRequirements& r : potion->ResourceRequirements) Credit(r.IndexedItem, 40);
    FactoryItemsList_BM* queue = factory->InProduction();
    ASSERT_NE(queue, nullptr);
    // Adds the growth of the queue to the growth of the holding, so one order counts as 1 whether
    // it waits in the factory or is credited at once.
    const auto started = [&, queued = queue->GetActiveItemsCount(), held = potion->Holding()] {
        return queue->GetActiveItemsCount() + potion->Holding() - queued - held;
    };
    EXPECT_FALSE(heroPage->StartProduction(PelletsItem())) << "not the page's potion";
    EXPECT_FALSE(heroPage->StartProduction(nullptr));
    EXPECT_EQ(started(), 0);
    EXPECT_TRUE(heroPage->StartProduction(potion));
    EXPECT_EQ(started(), 1);

    // The cover is put up by hand, with no production effect running, so the finishing call alone
    // has to take it away. The refused tap first proves that the cover was really there.
    Globals::AllScreenFader->ShowBlocking(0.0f);
    EXPECT_FALSE(game.runner().Tap(*heroPage->RenameButton)) << "covered";
    heroPage->ProductionEffectFinished();
    EXPECT_TRUE(Tap(game, heroPage->RenameButton)) << "the cover is gone";
}

TEST_F(AbilitiesPageTest, TheFactoryUpgradeOrdersTheAbilitysStudyOnlyWithTheScrollAndThePrice) {
    FirstRun();
    HeadlessGame game(store);
    OpenBramsWindow(game);
    if (HasFatalFailure()) return;
    auto* page = dynamic_cast<PlayerInfoPart_3_BM*>(window->PlayerInfoParts.at(2));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Tap(game, window->HeroStatsCategories.at(2)->MainButton));
    game.RunFrames(20);
    // The page opens with the worn artefact chosen, so its ability is reached through that choice.
    // Either pointer may be null, hence the test before it is used.
    AbilityController_BM* ability = page->selectedArtefact ? page->selectedArtefact->Ability : nullptr;
    ASSERT_TRUE(ability && ability->UpgradeBlueprint) << "the worn thunder jar's ability has a study";
    Blueprint* study = ability->UpgradeBlueprint;
    Factory_BM* factory = study->DecodedInFactory();
    ASSERT_NE(factory, nullptr) << "a factory decodes it";
    Globals::GameStats->FactoriesLevels.at(static_cast<std::size_t>(factory->Index - 1)) = 1;
    // Two blueprints take part and must not be confused: the study belongs to the ability and is
    // decoded in its factory, while this scroll is a shared item that only has to be in hand.
    Blueprint* scroll = Globals_BM::Config_factories_BM->BlueprintAbilitiesRequired;
    ASSERT_NE(scroll, nullptr);
    const std::vector<ProcessedIndexedItem> price = Price(*ability);
    // Sets each holding to exactly the price, up or down: for a price of 5, 2 held brings 3 more
    // and 9 held takes 4 away.
    for (const ProcessedIndexedItem& p : price) Credit(p.IndexedItem, p.Quantity - p.IndexedItem->Holding());
    const int level = ability->Level();

    // Without the scroll the button says so, wears no badge and takes no tap.
    Credit(scroll, -scroll->Holding());
    // The factory is open and the price is in hand, so only the missing scroll can lock the button
    // here.
    page->RefreshAbilitiesIcons();
    EXPECT_FALSE(page->UpgradeButton->interactable);
    EXPECT_EQ(page->UpgradeButtonText->text, LocalizationManager::Localize("Not_enough_potion_recipes"));
    EXPECT_FALSE(ShowsGrade(page->UpgradableNotification, 1));
    EXPECT_EQ(page->BlueprintsHintButton->HintText->text, "");
    EXPECT_FALSE(page->UpgradeAbility());

    // With it, the tap orders the study for exactly the price; the level comes when it is decoded.
    Credit(scroll, 1);
    page->RefreshAbilitiesIcons();
    ASSERT_TRUE(page->UpgradeButton->interactable);
    EXPECT_EQ(page->UpgradeButtonText->text, LocalizationManager::Localize("Upgrade_ability"));
    EXPECT_TRUE(ShowsGrade(page->UpgradableNotification, 1));
    EXPECT_EQ(page->BlueprintsHintButton->HintText->text, "1");
    ASSERT_TRUE(Tap(game, page->UpgradeButton));
    // The order has to be placed and paid while the level stays as it was, unlike the instant
    // upgrade, which raises it at once.
    EXPECT_TRUE(PlayerInfoPart_3_BM::StudyUnderWay(*ability));
    for (const ProcessedIndexedItem& p : price) EXPECT_EQ(p.IndexedItem->Holding(), 0) << p.IndexedItem->name();
    EXPECT_EQ(scroll->Holding(), 1) << "the scroll is shown, not spent";
    EXPECT_EQ(ability->Level(), level);
    // Paid again, a second study still waits for the first.
    for (const ProcessedIndexedItem& p : price) Credit(p.IndexedItem, p.Quantity);
    page->RefreshAbilitiesIcons();
    // Price and scroll are both in hand again, so only the study under way can be the reason for
    // this refusal.
    EXPECT_FALSE(page->UpgradeButton->interactable) << "one study at a time";
    EXPECT_EQ(page->UpgradeButtonText->text, LocalizationManager::Localize("Factory_queue"));
    EXPECT_FALSE(page->UpgradeAbility());
    study->Receive(1);  // what claiming the decoded study does
    EXPECT_EQ(ability->Level(), level + 1);
}

}  // namespace

namespace {

// Every tab the hero may use carries its category's name; a tab with nothing worn shows its
// default picture tinted faint, a worn item shows its own icon in full colour.
TEST_F(HeroWindowTest, EquipmentTabsNameTheirCategoryAndShowTheDefaultPictureWhenNothingIsWorn) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    OpenFor(game, bram);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Tap(game, window->HeroStatsCategories.at(1)->MainButton));
    game.RunFrames(20);

    // Both kinds are counted so that the test cannot pass by meeting only one of them; the two
    // checks after the loop demand at least one of each.
    int worn = 0, empty = 0;
    for (EquipmentCategoryInfo_BM* tab : gearPage->Categories) {
        if (!tab->gameObject().activeSelf()) continue;
        SCOPED_TRACE(tab->LocalisedNameCapital);
        ASSERT_NE(tab->CategoryName, nullptr);
        EXPECT_FALSE(tab->CategoryName->text.empty());
        EXPECT_EQ(tab->CategoryName->text, LocalizationManager::Localize(tab->LocalisedNameCapital));
        // Starts as null for each tab and is filled by the call below, so an item from the tab
        // before cannot be taken for this one's.
        EquipmentDefinition_BM* equipped = nullptr;
        bram->CharacterTools->GetAllowedEquipment(tab->Category, equipped);
        if (equipped) {
            ++worn;
            EXPECT_EQ(tab->Image->sprite, equipped->Icon);
            EXPECT_FLOAT_EQ(tab->Image->color.a, 1.0f);
        } else {
            ++empty;
            ASSERT_NE(tab->DefaultEquipmentSprite, nullptr);
            EXPECT_EQ(tab->Image->sprite, tab->DefaultEquipmentSprite);
            // A sprite object that names no picture would pass the two checks above, so its path
            // is looked at as well.
            EXPECT_FALSE(tab->DefaultEquipmentSprite->path.empty());
            EXPECT_LT(tab->Image->color.a, 1.0f) << "faded";
        }
    }
    EXPECT_GT(worn, 0);
    EXPECT_GT(empty, 0) << "the first run leaves some category empty";
}

// Closing the ability detail recomputes the heroes' badges in the menu.
TEST_F(AbilityDetailTest, ClosingTheDetailRecomputesTheHeroesBadges) {
    FirstRun();
    HeadlessGame game(store);
    ReachMenu(game);
    if (HasFatalFailure()) return;
    CharacterNotification_BM* heroBadge = bram->CharacterTools->Notification;
    ASSERT_NE(heroBadge, nullptr);
    // The badge has to be up before the detail opens, because its return at the end proves
    // something only if there is a reason for it.
    ASSERT_TRUE(RunUntil(game, [&] { return heroBadge->Shown; }, 300)) << "a better sword waits";
    AbilityMenuSlot_BM* slot = AbilitiesManager::instance->AbilityPlayer1;
    ASSERT_TRUE(RunUntil(game, [&] { return slot->IsShown(); }, 300));
    ASSERT_TRUE(Tap(game, slot->SlotButton));
    AbilityDetail* detail = AbilityDetail::instance;
    ASSERT_TRUE(RunUntil(game, [&] { return detail->MenuWindow->IsShown(); }, 120));
    game.RunFrames(30);

    // Makes the badge wrong on purpose while the better sword still waits. It can come back only
    // through a fresh count, which closing the detail has to bring about.
    heroBadge->Hide(true);  // out of date while the detail is open
    ASSERT_TRUE(Tap(game, detail->MenuWindow->CloseButton));
    EXPECT_TRUE(RunUntil(game, [&] { return heroBadge->Shown; }, 120));
}

}  // namespace
