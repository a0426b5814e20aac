// Screens laid out as data: the look's reading, a screen built into objects by name, the
// buttons whose picture follows their state, and the content check of screen files.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts/Localization/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiScreen.h"
#include "support/SceneTest.h"

namespace {

using nlohmann::json;

// The folder on disk where ReadLook has picture files looked up. It is separate from the
// ui/pictures prefix, which is what ends up in a sprite's path.
const std::string Pictures = BM_SOURCE_DIR "/assets/ui/pictures";

// A look with no faults, parsed anew on each call so a test can break its own copy. In a border
// the second number is the bottom (28 for the panel) and the fourth the top (26). The button's
// pressed and disabled entries name other pictures of the same look.
json LookJson() {
    return json::parse(R"({
        "palette": {"panel": "#F0E0C0", "text": "#102030", "veil": "#00000080"},
        "fonts": {"title": 30, "body": 22},
        "pictures": {
            "panel": {"file": "panel.svg", "size": [96, 96], "border": [30, 28, 30, 26]},
            "button": {"file": "button.svg", "size": [96, 48], "border": [18, 18, 18, 18],
                       "pressed": "button_pressed", "disabled": "button_disabled"},
            "button_pressed": {"file": "button_pressed.svg", "size": [96, 48]},
            "button_disabled": {"file": "button_disabled.svg", "size": [96, 48]},
            "icon": {"file": "close_x.svg", "size": [32, 32]}
        }
    })");
}

UiLook ReadLook(const json& look, std::string& faults) {
    return UiLook::Read(look, "look.json", Pictures, "ui/pictures", faults);
}

class UiScreenTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::string faults;
        look = ReadLook(LookJson(), faults);
        // A failure here is fatal, and gtest then skips the test's body, so the tests can use the
        // look without checking it again.
        ASSERT_EQ(faults, "");
    }
    UiLook look;
};

TEST_F(UiScreenTest, TheLookGivesEachPictureItsSpriteAtItsDesignSizeAndItsStretchBorder) {
    const UiPicture* panel = look.Picture("panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->sprite, nullptr);
    // The sprite keeps the game's own prefix plus the file name, not the folder on disk.
    EXPECT_EQ(panel->sprite->path, "ui/pictures/panel.svg");
    EXPECT_EQ(panel->sprite->size.x, 96.0f);
    EXPECT_TRUE(panel->sliced);
    EXPECT_EQ(panel->border.left, 30.0f);
    EXPECT_EQ(panel->border.bottom, 28.0f);
    EXPECT_EQ(panel->border.top, 26.0f);
    EXPECT_FALSE(look.Picture("icon")->sliced) << "no border: drawn stretched whole";
    // The last byte of #00000080 is the alpha: hex 80 is 128, so 128/255.
    EXPECT_EQ(look.Colour("veil"), engine::Color(0, 0, 0, 128.0f / 255.0f));
    // The second argument is the fallback: title is in the look, so 0 is ignored, while huge is
    // not and gives back 12.
    EXPECT_EQ(look.Font("title", 0), 30);
    EXPECT_EQ(look.Font("huge", 12), 12);
}

TEST_F(UiScreenTest, AFaultyLookIsReportedEntryByEntry) {
    struct Case {
        const char* what;
        const char* pointer;  // the JSON pointer of the value replaced
        json value;
        const char* expected;
    };
    // Each case swaps one value of the sound look. A width of 0 is no positive size, and side
    // borders of 60 and 60 add up to 120 on a picture 96 wide. The expected texts are parts of a
    // message, not the whole of it.
    const Case cases[] = {
        {"missing file", "/pictures/icon/file", "nothing_here.svg", "picture 'icon' names no picture file"},
        // Longer than a file name may be: the file system refuses to look it up at all.
        {"name too long", "/pictures/icon/file", std::string(5000, 'x') + ".svg", "picture 'icon' names no picture file"},
        {"no size", "/pictures/icon/size", json::array({0, 32}), "picture 'icon' needs a positive \"size\""},
        {"border too wide", "/pictures/panel/border", json::array({60, 0, 60, 0}), "picture 'panel' has a \"border\" outside"},
        {"state picture", "/pictures/button/pressed", "button_glowing", "picture 'button' names the state picture 'button_glowing'"},
        {"colour", "/palette/text", "dark blue", "palette 'text' must be a colour"},
        {"font", "/fonts/body", -3, "font 'body' must be a positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json broken = LookJson();
        broken[json::json_pointer(c.pointer)] = c.value;
        std::string faults;
        // Reading has to come back with the fault in the string rather than throw, also for the
        // file name of 5004 characters.
        ReadLook(broken, faults);
        EXPECT_NE(faults.find(std::string("look.json: ") + c.expected), std::string::npos) << faults;
    }
}

TEST_F(UiScreenTest, ABuiltScreenCarriesEachElementsRectanglePictureAndTextUnderItsName) {
    const json screen = json::parse(R"({"elements": [
        {"name": "Veil", "anchorMin": [0, 0], "anchorMax": [1, 1], "color": "veil", "raycast": true},
        {"name": "Window", "size": [600, 400], "position": [0, 20], "picture": "panel", "children": [
            {"name": "Heading", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0], "size": [300, 40],
             "text": "Paused", "font": "title"},
            {"name": "Count", "size": [80, 30], "textSlot": true},
            {"name": "Go", "position": [0, -150], "size": [200, 60], "picture": "button", "button": true},
            {"name": "Plain", "size": [50, 50], "button": true},
            {"name": "Template", "active": false, "children": [{"name": "Row", "size": [10, 10]}]}
        ]}
    ]})");
    // Get and Object look elements up by name at any depth, which is why Heading and Row are found
    // without naming their parents.
    const UiScreen built = UiScreen::Build(*scene, nullptr, screen, look);

    auto* window = built.Get<engine::RectTransform>("Window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->sizeDelta.x, 600.0f);
    EXPECT_EQ(window->anchoredPosition.y, 20.0f);
    auto* panel = built.Get<engine::Image>("Window");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sprite, look.Picture("panel")->sprite);
    EXPECT_TRUE(panel->sliced);
    EXPECT_EQ(panel->border.left, 30.0f);
    EXPECT_FALSE(panel->raycastTarget) << "a decoration lets taps through";
    EXPECT_TRUE(built.Get<engine::Image>("Veil")->raycastTarget);
    EXPECT_EQ(built.Get<engine::Image>("Veil")->color, look.Colour("veil"));
    EXPECT_EQ(built.Get<engine::RectTransform>("Veil")->anchorMax.y, 1.0f);

    auto* heading = built.Get<engine::Text>("Heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->fontSize, 30);
    // The heading names no colour of its own, so it takes the palette's text entry.
    EXPECT_EQ(heading->color, look.Colour("text"));
    ASSERT_NE(built.Get<LocalizedText>("Heading"), nullptr);
    EXPECT_EQ(built.Get<LocalizedText>("Heading")->LocalizationKey, "Paused");
    EXPECT_EQ(built.Object("Heading")->transform().parent(), &built.Object("Window")->transform());
    EXPECT_EQ(built.Get<engine::Text>("Count")->fontSize, 22) << "the body size by default";
    EXPECT_EQ(built.Get<LocalizedText>("Count"), nullptr) << "a slot the code fills";

    auto* go = built.Get<engine::Button>("Go");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(dynamic_cast<PictureButton*>(go), nullptr) << "its picture has state pictures";
    EXPECT_EQ(go->targetGraphic, built.Get<engine::Image>("Go"));
    EXPECT_TRUE(go->targetGraphic->raycastTarget);
    auto* plain = built.Get<engine::Button>("Plain");
    ASSERT_NE(plain, nullptr);
    // Plain has no picture, so there are no state pictures to swap and it stays an ordinary
    // button.
    EXPECT_EQ(dynamic_cast<PictureButton*>(plain), nullptr);
    ASSERT_NE(plain->targetGraphic, nullptr) << "a bare button still catches taps";
    EXPECT_EQ(plain->targetGraphic->color.a, 0.0f);

    EXPECT_FALSE(built.Object("Template")->activeSelf());
    // Children of an inactive element are built as well, so code can reach the rows of a template.
    EXPECT_NE(built.Object("Row"), nullptr);
    EXPECT_EQ(built.Object("Nothing"), nullptr);
}

TEST_F(UiScreenTest, AButtonShowsThePressedAndTheLockedPictureOfItsLook) {
    const json screen = json::parse(R"({"elements": [
        {"name": "Go", "size": [200, 60], "picture": "button", "button": true}]})");
    const UiScreen built = UiScreen::Build(*scene, nullptr, screen, look);
    auto* go = built.Get<engine::Button>("Go");
    ASSERT_NE(go, nullptr);
    engine::Image* image = go->targetGraphic;
    // A state change is carried to the picture by RefreshState, so the test calls it after each
    // change before it compares sprites.
    go->RefreshState();
    EXPECT_EQ(image->sprite, look.Picture("button")->sprite);
    go->SetPointerState(true, true);
    go->RefreshState();
    EXPECT_EQ(image->sprite, look.Picture("button_pressed")->sprite);
    // The pointer is released before the button is locked, so the disabled picture is tested
    // without a press still in force.
    go->SetPointerState(false, false);
    go->interactable = false;
    go->RefreshState();
    EXPECT_EQ(image->sprite, look.Picture("button_disabled")->sprite);
    EXPECT_EQ(image->stateTint.a, 1.0f) << "the locked picture is not faded as well";
    // Unlocking has to bring the first picture back, so the button's normal sprite must survive
    // the swaps.
    go->interactable = true;
    go->RefreshState();
    EXPECT_EQ(image->sprite, look.Picture("button")->sprite);
}

TEST_F(UiScreenTest, TheContentCheckRefusesEachFaultyElementNamingTheFileAndTheElement) {
    struct Case {
        const char* what;
        const char* element;   // one element added to a sound screen
        const char* expected;  // empty: the screen passes
    };
    // The button with size [120, 0] shows that one flat axis is enough to be refused. The one
    // stretched from anchor 0 to 1 passes without a size, because its extent comes from its
    // parent. In the duplicate case the second Ok sits inside Panel, so names must be unique in
    // the whole screen and not just among siblings.
    const Case cases[] = {
        {"button with no size", R"({"name": "Go", "button": true})", "element 'Go' is a button with no size"},
        {"button flat in one axis", R"({"name": "Go", "button": true, "size": [120, 0]})",
         "element 'Go' is a button with no size"},
        {"button stretched by its anchors", R"({"name": "Go", "button": true, "anchorMin": [0, 0], "anchorMax": [1, 1]})",
         ""},
        {"unknown text key", R"({"name": "Label", "size": [10, 10], "text": "No_such_key"})",
         "element 'Label' shows the text key 'No_such_key', which is in no localisation table"},
        {"unknown picture", R"({"name": "Pic", "picture": "sparkles"})", "element 'Pic' uses the picture 'sparkles'"},
        {"unknown colour", R"({"name": "Tint", "color": "mauve"})", "element 'Tint' has the color 'mauve'"},
        {"unknown text colour", R"({"name": "Ink", "textSlot": true, "textColor": "mauve"})",
         "element 'Ink' has the textColor 'mauve'"},
        {"unknown font", R"({"name": "Big", "textSlot": true, "font": "giant"})", "element 'Big' uses the font size 'giant'"},
        {"duplicate name", R"({"name": "Panel", "children": [{"name": "Ok"}]})", "element 'Ok' is named twice"},
        {"malformed size", R"({"name": "Odd", "size": [1, 2, 3]})", "element 'Odd' has a \"size\" that is not [x, y]"},
        {"no name", R"({"size": [4, 4]})", "an element has no \"name\""},
    };
    // Continue is used by the sound element in each case, so it has to be known here, while
    // No_such_key must stay out for its own case to fail.
    const UiLook::KeySet keys{"Paused", "Continue"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json screen = json::parse(R"({"elements": [{"name": "Ok", "size": [200, 60], "button": true,
                                                    "picture": "button", "text": "Continue"}]})");
        screen["elements"].push_back(json::parse(c.element));
        const std::string faults = UiScreen::Check(screen, "screen.json", look, keys);
        // An empty expected text marks the case that has to pass, and there the whole fault string
        // must be empty. For the rest a search is used, since the message may go on after the
        // expected start.
        if (*c.expected == '\0')
            EXPECT_EQ(faults, "");
        else
            EXPECT_NE(faults.find(std::string("screen.json: ") + c.expected), std::string::npos) << faults;
    }
    // A root that is an array instead of an object has to be reported under its file name, not
    // throw.
    EXPECT_NE(UiScreen::Check(json::array(), "list.json", look, keys).find("list.json"), std::string::npos);
}

TEST_F(UiScreenTest, TheGamesOwnLookAndScreensPassTheCheck) {
    UiLook::KeySet keys;
    for (const char* table : {"texts", "items", "world", "units"}) {
        std::ifstream file(std::string(BM_SOURCE_DIR "/assets/localization/") + table + ".txt");
        // The key is what stands before the first semicolon: a line such as Paused;Pause gives
        // Paused. A line without one is kept whole, because find then returns npos.
        for (std::string line; std::getline(file, line);) keys.insert(line.substr(0, line.find(';')));
    }
    // A table that cannot be opened yields no lines and no error, so this stops the test when
    // hardly any keys were read, before they show up as unknown text keys.
    ASSERT_GT(keys.size(), 10u);
    EXPECT_EQ(UiScreen::CheckGameScreens(keys), "");
    for (const char* screen : {"loot", "pause", "dialog"})
        EXPECT_TRUE(std::ifstream(UiScreen::Path(screen)).good()) << screen;
}

}  // namespace
