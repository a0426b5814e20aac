#pragma once
// A single-line text field. A tap focuses it (it is a button whose tap does that); while it
// is focused the keyboard types into it through TextInput, the route the window backend
// feeds. The text is capped at characterLimit characters (UTF-8 code points; 0 = no cap).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"

namespace engine {

class Text;

class InputField : public Button {
public:
    using TextListener = std::function<void(const std::string&)>;

    std::string text;
    int characterLimit = 0;
    Text* textComponent = nullptr;  // shows the text, or the placeholder while the text is empty
    std::string placeholder;
    std::vector<TextListener> onValueChanged;  // after every change of the text
    std::vector<TextListener> onEndEdit;       // when an edit ends (Return, or another field taking focus)

    InputField();
    // A copy (a cloned field) keeps the settings and listeners; its tap focuses the copy.
    InputField(const InputField& other);
    InputField& operator=(const InputField&) = delete;
    ~InputField() override;
    void OnCloned(const CloneMap& map) override;

    bool isFocused() const;
    // Focuses the field when it is interactable; a field focused before ends its edit.
    void ActivateInputField();
    // Ends the edit when focused: unfocused, then the end-edit listeners run.
    void DeactivateInputField();
    // Replaces the text (invalid UTF-8 dropped, capped at the limit) and shows it; the
    // value-changed listeners run when it changed.
    void SetText(std::string_view value);
    // Shows the text or the placeholder in textComponent.
    void Refresh();

    // Typing while focused; nothing happens otherwise.
    void Type(std::string_view utf8);
    void Backspace();

private:
    void Changed();
};

// Where the keyboard goes: the focused field, if any.
class TextInput {
public:
    static InputField* Focused();
    // Whether the keyboard types into a field: the window keeps its text input on while so.
    static bool Active();
    // The backend's events: typed UTF-8 text, the Backspace key, the Return key.
    static void Type(std::string_view utf8);
    static void Backspace();
    static void Return();
    static void ResetForTests();

private:
    friend class InputField;
    static InputField*& FocusedSlot();
};

// Valid UTF-8 of `s`, at most `limit` code points appended to `into` (0 = no limit, counting
// what `into` holds); bytes that do not form a whole code point are dropped.
void AppendUtf8(std::string& into, std::string_view s, int limit);
std::size_t CountCodePoints(std::string_view s);

}  // namespace engine
