// The single-line text field: focused by a tap, typed into through the keyboard's route,
// capped in characters, never holding a broken character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr Vec2 kScreen{1280, 720};

// Each test gets its own engine with one scene and one canvas. Every field made by AddField
// reports into the same two lists, so a count or an order in them covers all the fields of a test
// together.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The focus is reached through static calls and so can outlive a test; this keeps one left
        // by an earlier test out of this one.
        TextInput::ResetForTests();
        // The callback fills `scene`, so the load must be asked for and processed before
        // CreateObject can use the pointer below.
        engine.scenes().Register(0, "ui", [this](Scene& s) { scene = &s; });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Runs before the fixture's members are destroyed, so the focus is dropped while the engine
    // and its fields still exist.
    void TearDown() override { TextInput::ResetForTests(); }

    // `centre` is in pixels from the screen's centre with y up. The label is a child object of the
    // field, which is what lets a clone bring its own along.
    InputField* AddField(const std::string& name, Vec2 centre) {
        GameObject* o = scene->CreateObject(name, &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = centre;
        rt->sizeDelta = {300, 50};
        o->AddComponent<Image>();
        auto* field = o->AddComponent<InputField>();
        GameObject* label = scene->CreateObject(name + "Text", &o->transform());
        field->textComponent = label->AddComponent<Text>();
        field->onValueChanged.push_back([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.push_back([this](const std::string& s) { ended.push_back(s); });
        return field;
    }
    // Lays the screen out afresh for each tap, so fields added, moved or renamed since the last
    // one are found where they now are. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void TapOn(const std::string& name) {
        const std::vector<UiElement> layout = LayoutScreen(engine.scenes(), kScreen);
        const UiElement* e = FindElement(layout, name);
        ASSERT_NE(e, nullptr) << name;
        // Taps the middle of the box: a field at {0, 100} lies at x 490, y 235 on the 1280 x 720
        // screen, so the tap lands on (640, 260).
        pointer.Tap(layout, {e->rect.x + e->rect.w / 2, e->rect.y + e->rect.h / 2});
    }

    Engine engine;
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;
    PointerDispatch pointer;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ATapFocusesItAndReturnEndsTheEdit) {
    InputField* field = AddField("Name", {0, 0});
    field->placeholder = "Hero name";
    field->Refresh();
    EXPECT_EQ(field->textComponent->text, "Hero name");

    // Typing before the field is focused goes nowhere.
    TextInput::Type("Bran");
    // Tried on the field directly as well, since the focus check has to hold on both routes.
    field->Type("Bran");
    EXPECT_EQ(field->text, "");
    EXPECT_FALSE(TextInput::Active());

    TapOn("Name");
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(TextInput::Active());
    TextInput::Type("Bran");
    EXPECT_EQ(field->text, "Bran");
    EXPECT_EQ(field->textComponent->text, "Bran");
    // One Type call gives one notice with the whole new text, not one for each letter.
    EXPECT_EQ(changes, (std::vector<std::string>{"Bran"}));

    TextInput::Return();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::Active());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bran"}));
    TextInput::Type("dy");
    TextInput::Backspace();
    EXPECT_EQ(field->text, "Bran");
}

TEST_F(InputFieldTest, ALockedFieldIsNotFocusedAndAnotherFieldTakesTheFocus) {
    InputField* first = AddField("First", {0, 100});
    InputField* second = AddField("Second", {0, -100});
    second->interactable = false;
    TapOn("Second");
    EXPECT_FALSE(second->isFocused());
    // The refused tap leaves nobody focused, not merely some other field.
    EXPECT_EQ(TextInput::Focused(), nullptr);

    TapOn("First");
    TextInput::Type("Ada");
    second->interactable = true;
    // No Return comes first: moving the focus is itself what ends the first field's edit.
    TapOn("Second");
    EXPECT_TRUE(second->isFocused());
    EXPECT_FALSE(first->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ada"}));  // the first field's edit ended
    TextInput::Type("Bo");
    EXPECT_EQ(first->text, "Ada");
    EXPECT_EQ(second->text, "Bo");

    // A hidden field takes no typing.
    second->gameObject().SetActive(false);
    // Holds at once, with no engine step after the object was switched off.
    EXPECT_FALSE(TextInput::Active());
    TextInput::Type("x");
    EXPECT_EQ(second->text, "Bo");
}

TEST_F(InputFieldTest, TheCapCountsCharactersNotBytes) {
    InputField* field = AddField("Name", {0, 0});
    field->characterLimit = 4;
    field->ActivateInputField();
    // The steps run on one field and build on each other: `expected` is the whole text so far and
    // `changesAfter` the running total of notices.
    struct Step {
        std::string typed;
        std::string expected;
        std::size_t changesAfter;
    };
    // "ł" is two bytes, "€" three, "𝄞" four.
    const std::vector<Step> steps{
        {"ł€", "ł€", 1},
        {"a", "ł€a", 2},
        {"€€", "ł€a€", 3},  // the cap keeps the first only
        {"b", "ł€a€", 3},   // full: nothing changes, nobody is told
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        TextInput::Type(s.typed);
        EXPECT_EQ(field->text, s.expected);
        EXPECT_EQ(changes.size(), s.changesAfter);
    }
    EXPECT_EQ(CountCodePoints(field->text), 4u);
    // 2 + 3 + 1 + 3 bytes for the four characters, so a cap counted in bytes would have stopped
    // much earlier.
    EXPECT_EQ(field->text.size(), 9u);

    // Backspace takes whole characters, last first.
    for (const std::string expected : {"ł€a", "ł€", "ł", ""}) {
        // Takes off 3, 1, 3 and then 2 bytes.
        TextInput::Backspace();
        EXPECT_EQ(field->text, expected);
    }
    const std::size_t before = changes.size();
    TextInput::Backspace();  // nothing left
    EXPECT_EQ(changes.size(), before);

    field->characterLimit = 2;
    // Three characters against a cap of 2. The first takes four bytes, and two units in UTF-16,
    // yet counts as one, so "ł" still fits.
    TextInput::Type("𝄞ła");
    EXPECT_EQ(field->text, "𝄞ł");
    TextInput::Backspace();
    EXPECT_EQ(field->text, "𝄞");
}

TEST_F(InputFieldTest, BrokenUtf8IsDropped) {
    InputField* field = AddField("Name", {0, 0});
    field->ActivateInputField();
    struct Case {
        std::string typed;
        std::string kept;
    };
    // Some literals are split after an escape because a hex escape takes in every hex digit that
    // follows: "\xFF" and "b" written together would be read as one number.
    const std::vector<Case> cases{
        {"a\xE2\x82", "a"},              // a cut-off "€"
        {"\xFF" "b\x80", "b"},           // bytes that start nothing
        {"\xC0\xAF" "c", "c"},           // an overlong "/"
        {"\xED\xA0\x80" "d", "d"},       // a surrogate
        {"e\nf\t", "ef"},                // control characters have no place in one line
        {"\xC5\x82\xE2\x82\xAC", "ł€"},  // whole ones are kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        // Written directly so that each case starts empty while the field keeps its focus.
        field->text.clear();
        TextInput::Type(c.typed);
        EXPECT_EQ(field->text, c.kept);
    }
    // Text set from outside is cleaned and capped the same way, and shown.
    field->characterLimit = 3;
    field->SetText("Mił\xFFosz");
    EXPECT_EQ(field->text, "Mił");
    // No Refresh is called here, so SetText has to update the label itself.
    EXPECT_EQ(field->textComponent->text, "Mił");
}

TEST_F(InputFieldTest, ACloneIsAFieldOfItsOwn) {
    InputField* original = AddField("Name", {0, 100});
    original->placeholder = "Hero name";
    GameObject* copyObject = GameObject::Instantiate(original->gameObject(), &canvas->transform());
    // TapOn finds fields by name, and the copy starts where the original is, so it needs a name
    // and a place of its own.
    copyObject->SetName("Copy");
    copyObject->GetComponent<RectTransform>()->anchoredPosition = {0, -100};
    auto* copy = copyObject->GetComponent<InputField>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->textComponent, nullptr);
    // The pointer must lead to the copied label; if it still led to the original's, typing in the
    // copy would show in the wrong field.
    EXPECT_NE(copy->textComponent, original->textComponent);
    EXPECT_EQ(&copy->textComponent->gameObject().transform().parent()->gameObject(), copyObject);

    TapOn("Copy");
    EXPECT_TRUE(copy->isFocused());
    EXPECT_FALSE(original->isFocused());
    TextInput::Type("Ada");
    EXPECT_EQ(copy->textComponent->text, "Ada");
    EXPECT_EQ(original->textComponent->text, "");
    // The copied listener still writes to this fixture's list, and the single entry shows that it
    // ran once for the one Type call.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ada"}));  // the listeners came along
}

}  // namespace
