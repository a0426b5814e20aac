// A person at the window (Xvfb in CI) looks after a hero: a click on the button over the
// hero in the main menu opens the hero window; the equipment page equips another allowed
// weapon, which the store keeps and the hero wears in the next location; a name typed on the
// keyboard on the hero page is stored and shown. With BM_SHOTS_DIR set, both pages are
// saved there as pictures.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Abilities/AbilityDetail.h"
#include "Scripts_BM/Abilities/AbilityMenuSlot_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_1_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_2_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_3_BM.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts_BM/Effects/MoveUIAcrossScreen_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Factories/ProduceItemEffect_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "engine/ui/Image.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlBackend.h"
#include "support/HeadlessGame.h"
#include "support/SdlEvents.h"
#include "WindowGameTest.h"
#include "support/WholeGameTest.h"

namespace {

// These numbers are both the index in the store keys and the Index of the weapon asset, so one
// constant can seed the store and later check what the hero wears.
constexpr int RustySword = 1;
constexpr int MoorSword = 2;

class HeroWindowInWindowTest : public testsupport::WindowGameTest {
protected:
    // Builds a save in which the menu is reachable and there is gear to change. The values go into
    // the store before game->Start(), which each test calls itself; that leaves a test room to add
    // more entries first, as the seven-weapon test does.
    void SetUp() override {
        WindowGameTest::SetUp();
        // A skip or fatal assertion inside the base SetUp returns only from that function, so this
        // override has to ask for itself whether there is a window to work with before going on.
        if (!Ready()) return;
        // Bram after the first location with two swords found: the next run opens the menu.
        store.SetInt("FirstGameStart", 0);
        store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 1);
        store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 1), 1);
        store.SetInt(LoadSaveTools::ElementKey("EquippedWeapon", 1), RustySword);
        store.SetInt(LoadSaveTools::ElementKey("WeaponsLevels", RustySword), 1);
        store.SetInt(LoadSaveTools::ElementKey("WeaponsLevels", MoorSword), 1);
        // The first test depends on these two entries: it expects an artefact on the hero with an
        // ability behind it, and an ability slot in the menu that can be clicked.
        store.SetInt(LoadSaveTools::ElementKey("ArtefactLevels", 1), 1);
        store.SetInt(LoadSaveTools::ElementKey("AbilityLevels", 1), 1);
        StartGame(5);
    }
    // Lays the screen out afresh for each click, so a button that has moved or scrolled is hit
    // where it is now. The assertions here are fatal only to this function: after a failure the
    // calling test carries on with its next line.
    void Click(const engine::Button& button) {
        const auto layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
        const engine::UiElement* at = nullptr;
        // There is no break, so if an object is laid out more than once the last entry is the one
        // clicked. The pointer stays valid because layout lives until the function ends.
        for (const auto& e : layout)
            if (e.object == &button.gameObject()) at = &e;
        ASSERT_NE(at, nullptr) << button.gameObject().name() << " is not on the screen";
        // The centre is cut down to whole pixels: a button at x 100 with width 51 has its centre
        // at 125.5 and is clicked at 125.
        const int x = static_cast<int>(at->rect.x + at->rect.w / 2), y = static_cast<int>(at->rect.y + at->rect.h / 2);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            ASSERT_TRUE(testsupport::PushMouse(backend->window(), type, x, y)) << SDL_GetError();
        // The press and release are only queued so far. These frames let the game take them in and
        // react, so a caller may check the result straight after Click.
        Frames(3);
    }
    void Shot(const char* name) {
        const char* dir = std::getenv("BM_SHOTS_DIR");
        // Without the variable nothing is rendered or saved, so an ordinary run needs no output
        // folder. When it is set, the scene is rendered first so that the picture shows the
        // current state.
        if (!dir) return;
        backend->Render(game->engine().scenes());
        EXPECT_TRUE(backend->SaveScreenshot(game->engine().scenes(), std::string(dir) + "/" + name));
    }

};

TEST_F(HeroWindowInWindowTest, AClickOnAHeroOpensItsWindowWhereTheGearAndTheNameAreChanged) {
    game->Start();
    // The number is a limit, not a delay: waiting ends at the first frame on which the condition
    // holds, and the assertion fails only when the limit runs out.
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 1500));
    Character_BM* bram = PlayersManager_BM::instance->HeroInstances.at(0);
    ASSERT_TRUE(FramesUntil([&] { return bram->PlayerInfoButton->PlayerInfoButtonCanvas->enabled(); }, 300));
    Frames(30);
    Shot("hero_menu.png");

    Click(*bram->PlayerInfoButton->Button);
    PlayerInfo_BM* window = PlayerInfo_BM::instance;
    // Being shown is not enough here. InProcess must have cleared as well before the pages are
    // used, otherwise the following clicks would come while the window is still busy.
    ASSERT_TRUE(FramesUntil([&] { return window->IsShown() && !window->InProcess; }, 120)) << "the click opens it";
    EXPECT_EQ(window->Player(), bram);
    // Pages are held by their base type and their order matters: 0 is the hero page, 1 the gear, 2
    // the abilities. The same numbers pick the tab in HeroStatsCategories and come back from
    // ActualPart().
    auto* heroPage = dynamic_cast<PlayerInfoPart_1_BM*>(window->PlayerInfoParts.at(0));
    auto* gearPage = dynamic_cast<PlayerInfoPart_2_BM*>(window->PlayerInfoParts.at(1));
    ASSERT_TRUE(heroPage && gearPage);
    Frames(10);
    Shot("hero_page.png");
    // The home tab's play items are away while the window is up.
    ASSERT_NE(window->MenuMainButtonMain, nullptr);
    ASSERT_NE(window->MenuMainButtonMain->PlayGameItems, nullptr);
    EXPECT_FALSE(window->MenuMainButtonMain->PlayGameItems->activeSelf());
    EXPECT_FALSE(AbilitiesManager::instance->AbilityPlayer1->IsShown()) << "no ability slot over the window";

    // The name, typed on the keyboard.
    Click(*heroPage->RenameButton);
    ASSERT_TRUE(heroPage->NameInputField->isFocused());
    // Typing adds to what the field already holds, so the old name is deleted first. Forty
    // backspaces clear any name up to that length, and surplus presses find an empty field. A
    // leftover letter would break the exact comparison with "Bramble" below.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(testsupport::PushKey(backend->window(), SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
    ASSERT_TRUE(testsupport::PushText(backend->window(), "Bramble"));
    Frames(2);
    Click(*heroPage->SaveNameButton);
    // Saving has to reach three places: the store, the label on the page and the window's title.
    // Each is checked because one could be updated without the others.
    EXPECT_EQ(store.GetString(LoadSaveTools::TextElementKey("PlayersNames", 1)), "Bramble");
    EXPECT_EQ(heroPage->PlayersNameText->text, "Bramble");
    EXPECT_EQ(window->MenuWindow->TitleText->text, "Bramble");

    // The gear: the second sword.
    Click(*window->HeroStatsCategories.at(1)->MainButton);
    Frames(20);
    ASSERT_EQ(window->ActualPart(), 1);
    // SetUp put two weapons in the store, so the second slot, at index 1, must be filled. An empty
    // slot would make the clicks below meaningless.
    ASSERT_NE(gearPage->Slots.at(1).Item, nullptr);
    Click(*gearPage->Slots.at(1).Button);
    Frames(5);
    Shot("equipment_page.png");
    Click(*gearPage->EquipButton);
    // SetUp stored RustySword under this same key, so finding MoorSword proves that the equip
    // click wrote to the store and not just to the page.
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("EquippedWeapon", 1)), MoorSword);

    // The abilities page: the artefact Bram wears, chosen, with its ability's description.
    auto* abilitiesPage = dynamic_cast<PlayerInfoPart_3_BM*>(window->PlayerInfoParts.at(2));
    ASSERT_NE(abilitiesPage, nullptr);
    Click(*window->HeroStatsCategories.at(2)->MainButton);
    Frames(20);
    ASSERT_EQ(window->ActualPart(), 2);
    EXPECT_EQ(window->MenuWindow->TitleText->text, LocalizationManager::Localize("Abilities"));
    ASSERT_NE(bram->EquippedArtefact(), nullptr);
    // Nothing has been clicked on this page yet, so the worn artefact must be the page's own
    // initial choice. The description is compared with the ability's text and then checked for
    // being non-empty, since two empty strings would also match.
    EXPECT_EQ(abilitiesPage->selectedArtefact, bram->EquippedArtefact());
    ASSERT_NE(bram->EquippedArtefact()->Ability, nullptr);
    EXPECT_EQ(abilitiesPage->Description->text, bram->EquippedArtefact()->Ability->GetDescription());
    EXPECT_FALSE(abilitiesPage->Description->text.empty());
    Shot("abilities_page.png");
    Click(*window->MenuWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !window->IsShown(); }, 120));
    EXPECT_TRUE(window->MenuMainButtonMain->PlayGameItems->activeSelf()) << "back when the window goes";

    // The hero's ability, from its slot in the menu.
    AbilityMenuSlot_BM* slot = AbilitiesManager::instance->AbilityPlayer1;
    // This is the same slot that had to be hidden while the hero window was up, so the window must
    // be closed before it can be clicked.
    ASSERT_TRUE(slot->IsShown());
    Click(*slot->SlotButton);
    MenuWindow* detail = AbilityDetail::instance->MenuWindow;
    ASSERT_TRUE(FramesUntil([&] { return detail->IsShown(); }, 120)) << "the slot opens the ability's detail";
    Frames(40);
    Shot("ability_detail.png");
    Click(*detail->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !detail->IsShown(); }, 120));

    // The next location: Bram walks in with the second sword.
    Globals::Config_events->PlayLocationEvent->Raise(Globals_BM::GetNextLocationMainStory());
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 900));
    ASSERT_NE(bram->EquippedWeapon(), nullptr);
    EXPECT_EQ(bram->EquippedWeapon()->Index, MoorSword);
    EXPECT_FALSE(bram->PlayerInfoButton->PlayerInfoButtonCanvas->enabled()) << "no open button in a level";
    // Bram's ability button comes out with the level's menu.
    AbilityButton_BM* fire = InGameMenu_BM::instance->AbilityButtonHero1;
    // The condition does work as well as testing: on each try it clicks away an open dialog, which
    // would otherwise keep the ability button from being reached. Click runs three frames of its
    // own, so more frames can pass than the limit counts.
    EXPECT_TRUE(FramesUntil(
        [&] {
            if (Globals_BM::dialogScript && Globals_BM::dialogScript->IsShowing() &&
                Globals_BM::dialogScript->AllScreenButton->interactable)
                Click(*Globals_BM::dialogScript->AllScreenButton);
            return fire->IsShown() && fire->IsReady();
        },
        1800));
    Shot("ability_buttons.png");
}

// The laid-out rectangle of an object's picture, nullptr when it is not on the screen.
const engine::UiElement* OnScreen(const std::vector<engine::UiElement>& layout, const engine::GameObject& object) {
    // Entries without a picture are passed over, so a match means the image itself is laid out.
    // The result points into the caller's vector, which must therefore be kept in a named variable
    // for as long as the pointer is used.
    for (const auto& e : layout)
        if (e.object == &object && e.image) return &e;
    return nullptr;
}

// A drunk potion's icon and a produced item fly over the window on their own canvases, seen
// mid-flight between where they started and where they land.
TEST_F(HeroWindowInWindowTest, ADrunkPotionAndAProducedItemAreSeenFlying) {
    game->Start();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 1500));
    Character_BM* bram = PlayersManager_BM::instance->HeroInstances.at(0);
    ASSERT_TRUE(FramesUntil([&] { return bram->PlayerInfoButton->PlayerInfoButtonCanvas->enabled(); }, 300));
    Frames(30);
    // Gives items through the reward event, the way the game hands them out, instead of writing
    // the counts directly. The reward is a local whose address is passed along, so it exists only
    // until Raise returns.
    auto credit = [](IndexedItem* item, int quantity) {
        ProcessedIndexedItem reward{item, quantity};
        Globals::Config_events->ItemRewardEvent->Raise(&reward, 1, false);
    };
    PotionValuable_BM* potion = bram->ActualDefinition()->StatsPotion;
    ASSERT_NE(potion, nullptr);
    // The potion must be in stock before the window opens and its button is clicked; one is drunk
    // below, so two leave a spare.
    credit(potion, 2);
    Click(*bram->PlayerInfoButton->Button);
    PlayerInfo_BM* window = PlayerInfo_BM::instance;
    ASSERT_TRUE(FramesUntil([&] { return window->IsShown() && !window->InProcess; }, 120));
    auto* heroPage = dynamic_cast<PlayerInfoPart_1_BM*>(window->PlayerInfoParts.at(0));
    auto* gearPage = dynamic_cast<PlayerInfoPart_2_BM*>(window->PlayerInfoParts.at(1));
    ASSERT_TRUE(heroPage && gearPage);

    // The potion: its icon is between the potion and the avatar, as drawn.
    const int strength = Globals::GameStats->PlayersSTRENGTH.at(0);
    Click(*heroPage->HeroStatSTR->RaiseStatButtonPotion);
    MoveUIAcrossScreen_BM* potionFlight = heroPage->PotionFlight();
    ASSERT_NE(potionFlight, nullptr);
    // Long enough for the icon to have moved away from its start, yet short of landing, as the
    // checks below need it still in the air.
    Frames(20);
    {
        const auto layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
        const engine::UiElement* icon = OnScreen(layout, potionFlight->ItemImage->gameObject());
        const engine::UiElement* from = OnScreen(layout, heroPage->PotionImage->gameObject());
        ASSERT_TRUE(icon && from) << "the flying potion is drawn";
        EXPECT_GT(icon->rect.w, 10.0f);
        EXPECT_NE(icon->rect.x, from->rect.x) << "it has left the potion";
    }
    Shot("potion_flight.png");
    // PotionFlight() goes back to nullptr once the icon has landed. The strength is compared only
    // then, one potion being worth exactly one point.
    ASSERT_TRUE(FramesUntil([&] { return heroPage->PotionFlight() == nullptr; }, 120));
    EXPECT_EQ(Globals::GameStats->PlayersSTRENGTH.at(0), strength + 1);

    // The produced item: plastic pellets needed by the second sword, made in an open factory.
    Click(*window->HeroStatsCategories.at(1)->MainButton);
    Frames(20);
    Click(*gearPage->Slots.at(1).Button);
    Frames(5);
    EquipmentDefinition_BM* sword = gearPage->actualEquipment;
    ASSERT_NE(sword, nullptr);
    Valuable_BM* pellets = nullptr;
    // One pass does two jobs: it finds the pellets by asset name and credits 40 of every resource,
    // so that no ingredient is lacking when production is asked for.
    for (IndexedItem* item : Globals::Config_collections->ResourceValuablesCollection->Collection) {
        if (item && item->name() == "PlasticPellets") pellets = dynamic_cast<Valuable_BM*>(item);
        credit(item, 40);
    }
    ASSERT_TRUE(pellets && pellets->ProcessedInFactory());
    // Factory Index counts from 1 while the levels list counts from 0, so the factory with Index 1
    // has its level at position 0. Level 1 opens the factory; without that its item could not be
    // produced from the row.
    Globals::GameStats->FactoriesLevels.at(static_cast<std::size_t>(pellets->ProcessedInFactory()->Index - 1)) = 1;
    // The sword is the definition itself, not a copy, so this extra requirement would outlast the
    // test. The pop_back at the end takes it off again, which works because it was added last.
    sword->ResourceRequirements.emplace_back(pellets, 1, 0.0f);
    gearPage->RefreshStats(sword);
    Frames(3);
    // The new requirement is the last in the list, so its row is the last one in use: with three
    // requirements that is row 2. The rows were refreshed just above to show it.
    RequirementRow_BM& row = gearPage->RequirementRows.at(sword->ResourceRequirements.size() - 1);
    ASSERT_TRUE(row.Produce->interactable);
    Click(*row.Produce);
    ASSERT_EQ(gearPage->ProduceFlights().size(), 1u);
    ProduceItemEffect_BM* produced = gearPage->ProduceFlights().front();
    // Past its hop, on its way to the factories' tab.
    ASSERT_TRUE(FramesUntil([&] { return produced->Phase == 2 && produced->t > 0.4f; }, 120));
    {
        const auto layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
        const engine::UiElement* icon = OnScreen(layout, produced->ItemImage->gameObject());
        const engine::UiElement* from = OnScreen(layout, row.Icon->gameObject());
        ASSERT_TRUE(icon && from) << "the flying item is drawn";
        EXPECT_GT(icon->rect.w, 10.0f);
        EXPECT_NE(icon->rect.y, from->rect.y) << "it has left its row";
    }
    Shot("produce_flight.png");
    ASSERT_TRUE(FramesUntil([&] { return gearPage->ProduceFlights().empty(); }, 120));
    sword->ResourceRequirements.pop_back();
}

// All seven of Bram's weapons found: each is listed and clicked like the others, and the peat
// axe's rope, made in a factory, is produced from its row by a click.
TEST_F(HeroWindowInWindowTest, EveryFoundWeaponIsClickedAndTheAxesRopeIsProducedFromItsRow) {
    constexpr int PeatAxe = 4;
    // SetUp has already run, but the game has not been started, so these entries are there when it
    // loads. Indices 1 and 2 merely repeat what SetUp wrote.
    for (int index = 1; index <= 7; ++index) store.SetInt(LoadSaveTools::ElementKey("WeaponsLevels", index), 1);
    game->Start();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 1500));
    Character_BM* bram = PlayersManager_BM::instance->HeroInstances.at(0);
    ASSERT_TRUE(FramesUntil([&] { return bram->PlayerInfoButton->PlayerInfoButtonCanvas->enabled(); }, 300));
    Frames(30);
    for (IndexedItem* item : Globals::Config_collections->ResourceValuablesCollection->Collection) {
        ProcessedIndexedItem reward{item, 40};
        Globals::Config_events->ItemRewardEvent->Raise(&reward, 1, false);
    }
    Click(*bram->PlayerInfoButton->Button);
    PlayerInfo_BM* window = PlayerInfo_BM::instance;
    ASSERT_TRUE(FramesUntil([&] { return window->IsShown() && !window->InProcess; }, 120));
    auto* gearPage = dynamic_cast<PlayerInfoPart_2_BM*>(window->PlayerInfoParts.at(1));
    ASSERT_NE(gearPage, nullptr);
    Click(*window->HeroStatsCategories.at(1)->MainButton);
    Frames(20);
    int listed = 0;
    RequirementRow_BM* rope = nullptr;
    // Stops on the axe so that it stays the chosen weapon for the rope steps that follow. Slots
    // without an item are skipped, and each click must change the choice before the next is tried.
    for (EquipmentSlot_BM& slot : gearPage->Slots) {
        if (!slot.Item) continue;
        ++listed;
        Click(*slot.Button);
        Frames(3);
        EXPECT_EQ(gearPage->actualEquipment, slot.Item) << "a click on a listed weapon chooses it";
        if (slot.Item->Index == PeatAxe) break;
    }
    EXPECT_GE(listed, 3);
    ASSERT_NE(gearPage->actualEquipment, nullptr);
    ASSERT_EQ(gearPage->actualEquipment->Index, PeatAxe);
    // Rows are matched by item name because the position of the rope among the axe's requirements
    // is not fixed here. Rows with no item are left out before the name is read.
    for (RequirementRow_BM& row : gearPage->RequirementRows)
        if (row.Item && row.Item->name() == "PelletRope") rope = &row;
    ASSERT_NE(rope, nullptr) << "the axe needs a rope";
    auto* made = dynamic_cast<Valuable_BM*>(rope->Item);
    ASSERT_TRUE(made && made->ProcessedInFactory());
    Globals::GameStats->FactoriesLevels.at(static_cast<std::size_t>(made->ProcessedInFactory()->Index - 1)) = 1;
    // Opening the factory changes only the stored level, so the page has to be refreshed before
    // the produce button can become usable. The rope pointer is used again afterwards and relies
    // on the rows staying where they are in their container.
    gearPage->RefreshStats(gearPage->actualEquipment);
    Frames(3);
    Shot("equipment_rope.png");
    ASSERT_TRUE(rope->Produce->interactable);
    Click(*rope->Produce);
    ASSERT_EQ(gearPage->ProduceFlights().size(), 1u) << "the rope flies off to its factory";
    ASSERT_TRUE(FramesUntil([&] { return gearPage->ProduceFlights().empty(); }, 200));

    // The rest of the list, to its last weapon (the third row).
    int all = 0;
    for (EquipmentSlot_BM& slot : gearPage->Slots) all += slot.Item ? 1 : 0;
    EXPECT_EQ(all, 7) << "every found weapon is listed";
    // Searching from the back finds the last filled slot even when empty ones follow: with items
    // in slots 0 to 6 it is slot 6. Reaching rend() would mean no weapon at all, so that is ruled
    // out before the iterator is used.
    auto last = std::find_if(gearPage->Slots.rbegin(), gearPage->Slots.rend(),
                             [](const EquipmentSlot_BM& slot) { return slot.Item != nullptr; });
    ASSERT_NE(last, gearPage->Slots.rend());
    Click(*last->Button);
    Frames(3);
    EXPECT_EQ(gearPage->actualEquipment, last->Item);
    Shot("equipment_seven.png");
}

}  // namespace
