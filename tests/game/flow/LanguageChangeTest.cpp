// The options window's language button in the whole game, headless: pressed through the
// pointer path as a person does, it switches the shown texts, stores the choice and comes
// round to the first language after the last.

#include <gtest/gtest.h>

#include <string>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"

namespace {

using testsupport::HeadlessGame;

class LanguageChangeTest : public testsupport::WholeGameTest {
protected:
    void SetUp() override {
        WholeGameTest::SetUp();
        store.SetInt("FirstGameStart", 0);
        store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 1);
    }
    void ToMenu(HeadlessGame& game) {
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 1200));
        game.RunFrames(60);
        main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        ASSERT_NE(main, nullptr);
    }
    std::string TextOf(const char* name) {
        engine::GameObject* object = main->Find(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text " + std::string(name) + ">";
    }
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
        for (int i = 0; i < 120 && !(options->IsShown() && options->CloseButton->interactable); ++i) game.RunFrames(1);
        ASSERT_TRUE(options->IsShown());
    }

    static const engine::Text* TitleOf(const engine::Transform& root) {
        for (const engine::Transform* child : root.children()) {
            if (child->gameObject().name() == "Title") return child->gameObject().GetComponent<engine::Text>();
            if (const engine::Text* found = TitleOf(*child)) return found;
        }
        return nullptr;
    }

    engine::Scene* main = nullptr;
    MenuWindow* options = nullptr;
};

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
        ASSERT_EQ(menu->MenuMainButtons.size(), 5u);
        MenuMainButton* shopTab = menu->MenuMainButtons[4];
        ASSERT_TRUE(shopTab && !shopTab->Unlocked() && shopTab->MessageText);
        const std::string lockedEnglish = shopTab->MessageText->text;
        EXPECT_FALSE(lockedEnglish.empty());

        const int flushes = store.FlushCount();
        ASSERT_TRUE(Tap(game, "LanguageButton"));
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
        EXPECT_EQ(shopTab->MessageText->text, Helpers_BM::LockMessageByLocation(Globals_BM::Config_encounters_BM->Shop));
        const engine::Text* title = TitleOf(options->gameObject().transform());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, "Optionen") << "the window's title follows its key";
        EXPECT_TRUE(options->IsShown()) << "the window stays open";
    }
    // A restart shows the stored language from the start; after the tenth language comes the
    // first.
    testsupport::ResetAllStatics();
    engine::WallClock::SetCurrent(&clock);
    HeadlessGame again(store, 2);
    ToMenu(again);
    if (HasFatalFailure()) return;
    OpenOptions(again);
    if (HasFatalFailure()) return;
    EXPECT_EQ(TextOf("MusicLabel"), "Musik");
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
