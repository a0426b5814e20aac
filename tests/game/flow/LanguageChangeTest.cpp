// The options window's language button in the whole game, headless: pressed through the
// pointer path as a person does, it switches the shown texts, stores the choice and comes
// round to the first language after the last.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Area.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipDetail_BM.h"
#include "Scripts_BM/Airship/AirshipTools_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/AirshipsList.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "Scripts_BM/SideQuests/QuestsOverview.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "Scripts_BM/UI/LanguageSelector.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "Scripts_BM/UI/WorldMap_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/QuestsStore.h"
#include "support/TapReach.h"
#include "support/WholeGameTest.h"

namespace {

using testsupport::HeadlessGame;

// The fixture starts the whole game headless on a store filled beforehand, runs it to the main
// menu, then finds objects by name in the main scene and taps them through the game's runner.
// ToMenu has to run before the other helpers, because it sets the scene pointer they search
// through. That pointer belongs to the game last passed to it, so a test that builds a second game
// calls ToMenu again.
class LanguageChangeTest : public testsupport::WholeGameTest {
protected:
    // The base set-up runs first, and both values are in the store before a test builds its game
    // over it.
    void SetUp() override {
        WholeGameTest::SetUp();
        store.SetInt("FirstGameStart", 0);
        store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 1);
    }
    // A failed ASSERT in this helper returns only from the helper, so callers check
    // HasFatalFailure before they touch main, which may still be null.
    void ToMenu(HeadlessGame& game) {
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 1200));
        game.RunFrames(60);
        main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        ASSERT_NE(main, nullptr);
    }
    // A missing object or component gives a placeholder holding the name, so a comparison fails
    // with a readable message instead of dereferencing null.
    std::string TextOf(const char* name) {
        engine::GameObject* object = main->Find(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text " + std::string(name) + ">";
    }
    // Gives false for a missing object or button as well as for a tap that did not succeed. It
    // tries once and does not wait for the button to become reachable.
    bool Tap(HeadlessGame& game, const char* name) {
        engine::GameObject* object = main->Find(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && game.runner().Tap(*button);
    }
    // Opens the options window from the menu's settings button and waits until it is in.
    void OpenOptions(HeadlessGame& game) {
        engine::GameObject* object = main->Find("OptionsWindow");
        options = object ? object->GetComponent<MenuWindow>() : nullptr;
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(Tap(game, "SettingsButton"));
        // Waits for the close button to be interactable as well as for the window to show, and
        // gives up after 120 frames.
        for (int i = 0; i < 120 && !(options->IsShown() && options->CloseButton->interactable); ++i) game.RunFrames(1);
        ASSERT_TRUE(options->IsShown());
    }

    // Whether a shown text under `root` reads exactly `wanted`.
    static bool Shows(const engine::Transform& root, const std::string& wanted) {
        for (const engine::Transform* child : root.children()) {
            const engine::GameObject& object = child->gameObject();
            // An inactive object rules out its whole branch. A disabled text is merely not
            // counted, and the search still goes on below it.
            if (!object.activeInHierarchy()) continue;
            const auto* text = object.GetComponent<engine::Text>();
            if ((text && text->enabled() && text->text == wanted) || Shows(*child, wanted)) return true;
        }
        return false;
    }

    // Searches depth first and, unlike Shows, ignores whether objects are active. A "Title"
    // without a text yields null, and the search then moves on to the branches beside its parent.
    static const engine::Text* TitleOf(const engine::Transform& root) {
        for (const engine::Transform* child : root.children()) {
            if (child->gameObject().name() == "Title") return child->gameObject().GetComponent<engine::Text>();
            if (const engine::Text* found = TitleOf(*child)) return found;
        }
        return nullptr;
    }

    // Not owned: it points into the running game's scenes and is replaced by the next ToMenu.
    engine::Scene* main = nullptr;
    MenuWindow* options = nullptr;
};

// Two games run one after the other on the same store. The inner block destroys the first before
// the statics are reset, so the second can know the language only from what was stored.
TEST_F(LanguageChangeTest, TheLanguageButtonSwitchesTheShownTextsAndTheChoiceIsKept) {
    {
        HeadlessGame game(store);
        ToMenu(game);
        if (HasFatalFailure()) return;
        OpenOptions(game);
        if (HasFatalFailure()) return;
        EXPECT_EQ(TextOf("MusicLabel"), "Music");
        EXPECT_EQ(TextOf("LanguageButtonCaption"), "English");
        // Texts the menu writes itself: the next location on the play button, and the place
        // that opens the (still locked) shop tab.
        MenuManager_BM* menu = main->Find("MainMenu")->GetComponent<MenuManager_BM>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->PlayButtonText, nullptr);
        EXPECT_EQ(menu->PlayButtonText->text, "Mossway");
        // The size check guards the index 4 used for the shop tab just below.
        ASSERT_EQ(menu->MenuMainButtons.size(), 5u);
        MenuMainButton* shopTab = menu->MenuMainButtons[4];
        ASSERT_TRUE(shopTab && !shopTab->Unlocked() && shopTab->MessageText);
        // A copy, since the label's own string is overwritten when the language changes.
        const std::string lockedEnglish = shopTab->MessageText->text;
        EXPECT_FALSE(lockedEnglish.empty());

        // Read before the tap, so that a higher count afterwards shows the choice was flushed as
        // well as set.
        const int flushes = store.FlushCount();
        ASSERT_TRUE(Tap(game, "LanguageButton"));
        // The default of -1 tells a missing key from a stored language number.
        EXPECT_EQ(store.GetInt("Language", -1), 2) << "stored at once";
        EXPECT_GT(store.FlushCount(), flushes);
        // Texts already on the screen follow: the labels, the window's title, the switch and
        // the button's own caption.
        EXPECT_EQ(TextOf("MusicLabel"), "Musik");
        EXPECT_EQ(TextOf("SoundsLabel"), "Geräusche");
        EXPECT_EQ(TextOf("LanguageButtonCaption"), "Deutsch");
        EXPECT_EQ(TextOf("TutorialOnText"), "An");
        EXPECT_EQ(TextOf("TutorialOffText"), "Aus");
        EXPECT_EQ(menu->PlayButtonText->text, "Moosweg");
        EXPECT_NE(shopTab->MessageText->text, lockedEnglish);
        // The expected message is built now, in the new language. Together with the inequality
        // above, this shows that the label changed and that it changed to the right text.
        EXPECT_EQ(shopTab->MessageText->text, Helpers_BM::LockMessageByLocation(Globals_BM::Config_encounters_BM->Shop));
        const engine::Text* title = TitleOf(options->gameObject().transform());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, "Optionen") << "the window's title follows its key";
        EXPECT_TRUE(options->IsShown()) << "the window stays open";
    }
    // A restart shows the stored language from the start; after the tenth language comes the
    // first.
    testsupport::ResetAllStatics();
    // The fixture's clock is made current again after the reset and before the second game is
    // built.
    engine::WallClock::SetCurrent(&clock);
    HeadlessGame again(store, 2);
    ToMenu(again);
    if (HasFatalFailure()) return;
    OpenOptions(again);
    if (HasFatalFailure()) return;
    // Checked before any tap in this game, so the German label comes from the stored choice.
    EXPECT_EQ(TextOf("MusicLabel"), "Musik");
    // The game starts at language 2, so the first tap gives language 3, the eighth gives 10 and
    // the ninth comes round to 1, which is why English stands last.
    const char* names[] = {"Français", "Español", "Italiano", "Português", "Polski",
                           "Čeština", "Nederlands", "Svenska", "English"};
    for (const char* name : names) {
        ASSERT_TRUE(Tap(again, "LanguageButton")) << name;
        EXPECT_EQ(TextOf("LanguageButtonCaption"), name);
    }
    EXPECT_EQ(Globals::GameStats->Language, 1);
    EXPECT_EQ(store.GetInt("Language", -1), 1);
    EXPECT_EQ(TextOf("MusicLabel"), "Music");
}

}  // namespace

// Screens whose code writes their texts follow a language change while they are open: each is
// opened by pointer in English, the language moves on to German, and one text the screen's code
// wrote now reads in German.
TEST_F(LanguageChangeTest, OpenScreensRewriteTheTextsTheirCodeWrote) {
    // The quests and the factory, map and airship levels that the screens below rely on are
    // written before the game is built over the store.
    testsupport::PrepareStorePastQuestsUnlock(store, 100, 0);
    testsupport::StoreQuest(store, 2, 1, 30, 5, 6, 2);
    store.SetInt(LoadSaveTools::ElementKey("FactoriesLevels", 1), 1);
    store.SetInt("MapLevel", 1);
    store.SetInt(LoadSaveTools::ElementKey("AirshipsLevels", 1), 1);
    store.SetInt(LoadSaveTools::ElementKey("AirshipsLevelSelected", 1), 1);
    HeadlessGame game(store, 11);
    ToMenu(game);
    if (HasFatalFailure()) return;
    // The test calls the selector directly, so the language can change while another screen is
    // open, without going through the options window.
    auto* selector = main->Find("LanguageButton")->GetComponent<LanguageSelector>();
    ASSERT_NE(selector, nullptr);
    // Waits up to 240 frames for the button to be reachable, taps it, then runs 40 frames so that
    // what it opens or closes can follow. A null button skips the wait and gives false.
    auto tap = [&](const engine::Button* button) {
        for (int i = 0; button && i < 240 && !testsupport::CanTap(game.engine().scenes(), *button); ++i) game.RunFrames(1);
        const bool tapped = button && game.runner().Tap(*button);
        game.RunFrames(40);
        return tapped;
    };
    auto tapNamed = [&](const char* name) {
        engine::GameObject* object = main->Find(name);
        return tap(object ? object->GetComponent<engine::Button>() : nullptr);
    };
    // The condition is asked once more after the loop, so the result is its state at the end, also
    // when the 240 frames run out.
    auto until = [&](const std::function<bool()>& shown) {
        for (int i = 0; i < 240 && !shown(); ++i) game.RunFrames(1);
        return shown();
    };
    auto rootOf = [](engine::Component* component) -> const engine::Transform* {
        return component ? &component->gameObject().transform() : nullptr;
    };
    // The entries are functions because their answers depend on the moment: the root is asked for
    // after opening, and the written text once in each language. Closing has to leave the game
    // where the next screen can be opened.
    struct Screen {
        const char* name;
        std::function<bool()> open;                        // by pointer; true once it shows
        std::function<const engine::Transform*()> root;  // where its texts lie
        std::function<std::string()> written;             // a text its code writes, in the language in use
        std::function<void()> close;
    };
    const Screen screens[] = {
        {"hero window",
         [&] {
             Character_BM* hero = PlayersManager_BM::instance->HeroInstances.front();
             return tap(hero->PlayerInfoButton->Button) && PlayerInfo_BM::instance->IsShown();
         },
         [&] { return rootOf(PlayerInfo_BM::instance); }, [] { return LocalizationManager::Localize("Level_capital"); },
         [&] { tap(PlayerInfo_BM::instance->MenuWindow->CloseButton); }},
        {"airship list",
         [&] {
             // The order matters, as the list is reached from the detail window. Each tap runs its
             // 40 frames before the next condition is read, and the first failure stops the chain.
             return tap(Globals_BM::actualAirship->ActualInstance()->AirshipTools->DetailButton) &&
                    AirshipDetail_BM::instance->IsShown() && tapNamed("AirshipsListButton") &&
                    AirshipsList::instance->MenuWindow->IsShown();
         },
         [&] { return rootOf(AirshipsList::instance); },
         [] { return LocalizationManager::Localize(Globals_BM::actualAirship->LocaliseNameKey); },
         [&] {
             // The detail window may still be open once the list is closed, so it is closed only
             // if it shows.
             tap(AirshipsList::instance->MenuWindow->CloseButton);
             if (AirshipDetail_BM::instance->IsShown()) tap(AirshipDetail_BM::instance->MenuWindow->CloseButton);
             game.RunFrames(90);  // the menu's airship swap
         }},
        {"quest board", [&] { return tapNamed("Tab1") && tapNamed("QuestsButton") && QuestsOverview::instance->IsShown(); },
         [&] { return rootOf(QuestsOverview::instance); }, [] { return LocalizationManager::Localize("GO_Play"); },
         [&] { tap(QuestsOverview::instance->QuestsMenuWindow->CloseButton); }},
        {"shop offers",
         [&] {
             GameManager_BM::instance->ShowShop(4, -1);
             // Waits for a category as well as the window, because the text lookup below
             // dereferences the category.
             return until([] { return Shop_BM::instance->ActualCategory() && Shop_BM::instance->OfferMenuWindow->IsShown(); });
         },
         [&] { return rootOf(Shop_BM::instance); },
         [] { return Shop_BM::instance->ActualCategory()->TitleText(); },
         [&] { tap(Shop_BM::instance->OfferMenuWindow->CloseButton); }},
        {"world map", [&] { return tapNamed("Tab4") && until([] { return WorldMap_BM::instance->IsShown(); }); },
         [&] { return rootOf(WorldMap_BM::instance); },
         [] { return WorldMap_BM::instance->AreasLocations.front()->LocalisedName(); },
         [&] { tap(WorldMap_BM::instance->MapMenuWindow->CloseButton); }},
        // The shop and the factory screen open the way the autopilot opens them (their tabs are
        // not reached by a tap in this store).
        {"factory screen",
         [&] {
             GameManager_BM::instance->ShowFactory(Globals_BM::Factories.front());
             return until([] { return FactoriesManager_BM::instance->IsShown(); });
         },
         [&] { return &main->Find("FactoryScreen")->transform(); },
         [] { return LocalizationManager::Localize(Globals_BM::ActualFactory->LocalisedKey); }, [&] { tapNamed("Tab3"); }},
    };
    // Every screen starts in English. After a screen has left the language at 2, the inner loop
    // needs nine changes, through 10 and round to 1.
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        while (Globals::GameStats->Language != 1) selector->ChangeLanguage();
        // A screen that fails to open ends the whole test, before its root and texts are asked
        // for.
        ASSERT_TRUE(screen.open());
        const engine::Transform* root = screen.root();
        ASSERT_NE(root, nullptr);
        const std::string english = screen.written();
        EXPECT_TRUE(Shows(*root, english)) << english;
        // No frames are run between this call and the checks, so the open screen has to rewrite
        // its text during the change itself.
        selector->ChangeLanguage();
        ASSERT_EQ(Globals::GameStats->Language, 2);
        const std::string german = screen.written();
        // If both languages gave the same words, the two checks below would contradict each other
        // and tell nothing about the rewrite.
        EXPECT_NE(german, english);
        EXPECT_TRUE(Shows(*root, german)) << german;
        // Finding the German text is not enough, since an English copy could still show elsewhere
        // under the same root.
        EXPECT_FALSE(Shows(*root, english)) << english;
        screen.close();
    }
}
