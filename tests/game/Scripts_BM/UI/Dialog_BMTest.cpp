/*
 * Plays a speech dialog frame by frame in a small scene built in code, to check which text a line
 * shows, who speaks it, where the bubble stands and when a tap moves on. Build wires up the
 * dialog, its button, two heroes and a visitor; Say stores lines under generated keys and opens
 * the dialog on them. A test then steps frames until the button takes taps, clicks it, and looks
 * at the next line or the closed dialog. The statics are reset before and after every test,
 * because the globals and the localization table are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

namespace {

// The dialog with its bubbles, its full-screen button and two heroes (indices 1 and 2), a
// visiting character and a UI camera centred on x = 0 (viewport x 0.5 there).
class Dialog_BMTest : public ::testing::Test {
protected:
    // The order matters: the statics are cleared first, ProcessPending then carries out the
    // requested load and runs Build, and until that has happened camera and dialog are still null.
    // Inititalize comes last, once the canvas, the button and the bubble parts are in place.
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine.scenes().Register(0, "t", [this](engine::Scene& s) { Build(s); });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        Globals::UICamera = camera;
        dialog->Inititalize();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    void Build(engine::Scene& s) {
        camera = s.CreateObject("camera")->AddComponent<engine::Camera>();
        auto* root = s.CreateObject("dialog");
        dialog = root->AddComponent<Dialog_BM>();
        dialog->DialogCanvas = root->AddComponent<engine::Canvas>();
        dialog->DialogRoot = s.CreateObject("bubble", &root->transform())->AddComponent<engine::RectTransform>();
        auto* text = s.CreateObject("text", &dialog->DialogRoot->transform());
        dialog->TextTransform = &text->transform();
        dialog->DialogText = text->AddComponent<engine::Text>();
        dialog->ContinueArrow = s.CreateObject("arrow", &root->transform())->AddComponent<engine::Image>();
        auto* button = s.CreateObject("button", &root->transform());
        dialog->AllScreenButton = button->AddComponent<engine::Button>();
        // The fixture connects the button to Tapped itself, so a Click in a test takes the same
        // way as a player's tap.
        dialog->AllScreenButton->onClick.push_back([this] { dialog->Tapped(); });
        // The tap timing test counts on these durations: three parts of 0.1 s make up the 0.3 s of
        // growing it expects.
        for (auto* part : {&dialog->ShowEffectPart1, &dialog->ShowEffectPart2, &dialog->ShowEffectPart3}) {
            *part = s.CreateObject("part", &root->transform())->AddComponent<MenuFadeScale>();
            (*part)->duration = 0.1f;
        }
        players = engine::AssetRegistry::Instance().Create<CharactersRuntimeSet_BM>("TestPlayers");
        for (int i = 1; i <= 2; ++i) {
            auto* hero = s.CreateObject("hero")->AddComponent<Character_BM>();
            hero->index = i;
            // Hero 1 stands at x = -3 and hero 2 at x = -2, both left of the middle, while the
            // visitor starts at x = 3 on the right.
            hero->transform().SetPosition({-4.0f + static_cast<float>(i), 0, 0});
            players->Collection.push_back(hero);
        }
        dialog->ActivePlayers = players;
        npc = &s.CreateObject("npc")->transform();
        npc->SetPosition({3, 0, 0});
    }

    // Stores the texts as Key0, Key1 and so on, then shows them in that order. Hero 1 is passed as
    // the default speaker and npc as the visitor, and the closing callback is counted so that a
    // test can tell one call from two.
    void Say(const std::vector<std::string>& texts) {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            keys.push_back("Key" + std::to_string(i));
            LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DIALOGS, keys.back(), texts[i]);
        }
        dialog->Show(LOCALIZATION_STRUCTURE::DIALOGS, keys, Hero(1), npc, [this] { ++callbacks; });
    }
    // The index must be 1 or 2, the heroes that Build puts in the collection, since the result is
    // dereferenced at once.
    engine::Transform* Hero(int index) { return &players->GetCharacterByIndex(index)->transform(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // Frames until the button takes taps; -1 if it never does.
    int FramesUntilOpen() {
        // 120 frames are two seconds at 60 a second, well above the 33 or so that a line needs, so
        // -1 means the button is stuck and not merely slow. A button that is already open gives 0.
        for (int i = 0; i < 120; ++i) {
            if (dialog->AllScreenButton->interactable) return i;
            engine.Step();
        }
        return -1;
    }

    engine::Engine engine;
    engine::Camera* camera = nullptr;
    Dialog_BM* dialog = nullptr;
    CharactersRuntimeSet_BM* players = nullptr;
    engine::Transform* npc = nullptr;
    int callbacks = 0;
};

TEST_F(Dialog_BMTest, ATagNamesTheSpeakerAndIsCutFromTheLine) {
    struct Case {
        std::string text;
        std::string shown;
        int speaker;  // 0 the visiting character, else the hero of that index
    };
    // A tag that names nobody, such as [PLx] or [PL7], is still cut, but the line falls to hero 1,
    // the default speaker given by Say. The first case has a second tag in mid-sentence, which
    // must go as well.
    const std::vector<Case> cases = {
        {"[NPC]Hello there, [NPC]friends.", "Hello there, friends.", 0},
        {"[PL2]Right behind you.", "Right behind you.", 2},
        {"[PLx]Who said that?", "Who said that?", 1},
        {"[PL7]Nobody of that name.", "Nobody of that name.", 1},
        {"[NPC]", "[NPC]", 1},  // five characters or fewer stay as they are
        {"Plain words.", "Plain words.", 1},
    };
    std::vector<std::string> texts;
    for (const Case& c : cases) texts.push_back(c.text);
    Say(texts);
    // All the cases are lines of one dialog, so each click brings up the next case and the last
    // click closes it.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(dialog->ShownText(), cases[i].shown);
        EXPECT_EQ(dialog->DialogText->text, cases[i].shown);
        EXPECT_EQ(dialog->Speaker(), cases[i].speaker == 0 ? npc : Hero(cases[i].speaker));
        // The wait is needed because the button is locked when a line appears, and a click made
        // too early would leave the old line up for the next case.
        ASSERT_GE(FramesUntilOpen(), 0);
        dialog->AllScreenButton->Click();
    }
}

TEST_F(Dialog_BMTest, TheBubbleIsMirroredOnlyForASpeakerRightOfTheMiddle) {
    npc->SetPosition({0, 0, 0});  // exactly the middle of the screen
    Say({"[NPC]In the middle.", "[NPC]On the right."});
    EXPECT_EQ(dialog->DialogRoot->transform().localScale().x, 1.0f);
    ASSERT_GE(FramesUntilOpen(), 0);
    // Moved before the click, because the side is judged when the new line starts. Half a unit
    // right of the middle is enough to mirror, while exactly 0 was not.
    npc->SetPosition({0.5f, 0, 0});
    dialog->AllScreenButton->Click();
    EXPECT_EQ(dialog->DialogRoot->transform().localScale().x, -1.0f);
    EXPECT_EQ(dialog->TextTransform->localScale().x, -1.0f) << "the text is mirrored back";
}

TEST_F(Dialog_BMTest, TheBubbleStandsAtItsSpeakersPointOnTheScreenAndStaysOnIt) {
    // A game camera at x = 2 showing 9 units of height: 80 pixels a unit on a 720-pixel screen.
    auto* gameCamera = engine.scenes().GetSceneByBuildIndex(0)->CreateObject("game camera")->AddComponent<engine::Camera>();
    gameCamera->orthographicSize = 4.5f;
    gameCamera->transform().SetPosition({2, 0, 0});
    Globals::GameCamera = gameCamera;
    auto* bubble = engine.scenes().GetSceneByBuildIndex(0)->CreateObject("speech", &dialog->DialogRoot->transform());
    dialog->SpeechBubble = bubble->AddComponent<engine::RectTransform>();
    // With the pivot in the lower left corner, the bubble's left side lies exactly 20 pixels right
    // of the root, which the edge sums below rely on.
    dialog->SpeechBubble->pivot = {0, 0};
    dialog->SpeechBubble->anchoredPosition = {20, 100};

    npc->SetPosition({0, -1, 0});
    Hero(1)->SetPosition({-7, 2, 0});
    Say({"[NPC]Left of the camera.", "Far off to the left.", "[NPC]Right of the camera."});
    // The visitor is 2 units left of the camera and 1 below it, so the root lands at 640 - 160 =
    // 480 and 360 - 80 = 280.
    EXPECT_FLOAT_EQ(dialog->DialogRoot->anchoredPosition.x, 640 - 2 * 80);
    EXPECT_FLOAT_EQ(dialog->DialogRoot->anchoredPosition.y, 360 - 80);
    EXPECT_EQ(dialog->DialogRoot->transform().localScale().x, 1.0f) << "left of the camera's centre";
    const engine::Vec2 size = dialog->SpeechBubble->sizeDelta;
    EXPECT_GT(size.x, 2 * Dialog_BM::BubblePaddingX) << "sized to its line";

    ASSERT_GE(FramesUntilOpen(), 0);
    dialog->AllScreenButton->Click();
    // The hero stands off the screen's left edge: the bubble is pulled in so that its left
    // side (20 pixels right of the root) keeps the margin.
    EXPECT_FLOAT_EQ(dialog->DialogRoot->anchoredPosition.x, 8 - 20);
    EXPECT_FLOAT_EQ(dialog->DialogRoot->anchoredPosition.y, 360 + 2 * 80);

    ASSERT_GE(FramesUntilOpen(), 0);
    npc->SetPosition({9, 0, 0});  // 560 pixels right of the middle: the mirrored bubble runs leftwards
    dialog->AllScreenButton->Click();
    EXPECT_EQ(dialog->DialogRoot->transform().localScale().x, -1.0f);
    const float width = dialog->SpeechBubble->sizeDelta.x;
    // Mirrored, the bubble's near side is 20 pixels left of the root, so the root may go up to
    // 1280 - 8 + 20 = 1292. The speaker's own point is 640 + 560 = 1200, so here it is not pulled
    // in.
    EXPECT_FLOAT_EQ(dialog->DialogRoot->anchoredPosition.x, std::min(640.0f + 7 * 80, 1280 - 8 + 20.0f));
    EXPECT_GT(dialog->DialogRoot->anchoredPosition.x - 20 - width, 8.0f - 0.01f) << "its far side stays on the screen";
}

TEST_F(Dialog_BMTest, TapsAreTakenOnlyAQuarterSecondAfterEachLineAndTheCallbackComesOnce) {
    Say({"[NPC]Only one line."});
    EXPECT_TRUE(dialog->DialogCanvas->enabled());
    const int growing = FramesUntilOpen();
    // Three bubbles in turn (0.1 s apart, 0.1 s each), then the 0.25 s lock.
    EXPECT_GE(growing, static_cast<int>((0.3 + 0.25) * 60) - 2);
    EXPECT_LE(growing, static_cast<int>((0.3 + 0.25) * 60) + 6);
    dialog->AllScreenButton->Click();
    dialog->AllScreenButton->Click();  // the dialog is closing: locked
    EXPECT_FALSE(dialog->AllScreenButton->interactable);
    Frames(60);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_FALSE(dialog->DialogCanvas->enabled());
    // Called directly, since a click on the locked button might never reach the dialog.
    dialog->Tapped();  // a late tap of a closed dialog changes nothing
    Frames(30);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(Dialog_BMTest, AMissingKeyShowsAnEmptyLine) {
    // No visitor and no callback are given either, so closing the dialog must also work with both
    // of them empty.
    dialog->Show(LOCALIZATION_STRUCTURE::DIALOGS, {"NoSuchKey"}, Hero(1), nullptr, nullptr);
    EXPECT_EQ(dialog->ShownText(), "");
    EXPECT_EQ(dialog->Speaker(), Hero(1));
    ASSERT_GE(FramesUntilOpen(), 0);
    dialog->AllScreenButton->Click();
    Frames(60);
    EXPECT_FALSE(dialog->IsShowing());
}

}  // namespace
