/*
 * Edits a line of UTF-8 text and routes the keyboard to the field that holds the one focus slot. A
 * tap runs the click listener that puts the field there, once the field focused before has ended
 * its edit; TextInput then hands typed text and Backspace to it. A changed text goes through
 * Changed, which updates the shown text before the listeners run.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n = 0;
    unsigned cp = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3Fu);
    }
    // The lead byte and the continuation bits do not settle validity, so the decoded value is
    // checked too. E0 80 80 decodes to 0, below 0x800 for three bytes, and ED A0 80 to the
    // surrogate 0xD800; both are refused.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::size_t CountCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void AppendUtf8(std::string& into, std::string_view s, int limit) {
    std::size_t count = CountCodePoints(into);
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = SequenceLength(s, i);
        // Dropping one byte at a time keeps a good character that follows a broken one: of C3 41
        // the C3 goes and the "A" stays.
        if (n == 0) {
            ++i;
            continue;
        }
        if (limit > 0 && count >= static_cast<std::size_t>(limit)) return;
        // Control characters have no place in a single line.
        if (!(n == 1 && (static_cast<unsigned char>(s[i]) < 0x20 || s[i] == 0x7F))) {
            into.append(s.substr(i, n));
            ++count;
        }
        i += n;
    }
}

InputField::InputField() { onClick.push_back([this] { ActivateInputField(); }); }

InputField::InputField(const InputField& other)
    : Button(other),
      text(other.text),
      characterLimit(other.characterLimit),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit) {
    // The copied list holds a lambda bound to the source, so a tap on the copy would focus the
    // source; the new list binds this object.
    onClick = {[this] { ActivateInputField(); }};
}

void InputField::OnCloned(const CloneMap& map) { textComponent = map.Remap(textComponent); }

InputField::~InputField() {
    // Without this the slot would keep pointing at a destroyed field.
    if (TextInput::FocusedSlot() == this) TextInput::FocusedSlot() = nullptr;
}

bool InputField::isFocused() const { return TextInput::FocusedSlot() == this; }

void InputField::ActivateInputField() {
    if (!interactable || isFocused()) return;
    if (InputField* previous = TextInput::FocusedSlot()) previous->DeactivateInputField();
    TextInput::FocusedSlot() = this;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // The slot is emptied before the listeners run, so one that ends the edit again finds the
    // field unfocused and returns at once.
    TextInput::FocusedSlot() = nullptr;
    Refresh();
    const std::vector<TextListener> listeners = onEndEdit;
    for (const TextListener& l : listeners)
        if (l) l(text);
}

void InputField::SetText(std::string_view value) {
    std::string capped;
    AppendUtf8(capped, value, characterLimit);
    // An unchanged text runs no listeners but is still shown, so setting an empty text on an empty
    // field brings up its placeholder.
    if (capped == text) {
        Refresh();
        return;
    }
    text = std::move(capped);
    Changed();
}

void InputField::Refresh() {
    if (textComponent) textComponent->text = text.empty() ? placeholder : text;
}

void InputField::Type(std::string_view utf8) {
    if (!isFocused()) return;
    // AppendUtf8 only ever adds, so an equal length means that nothing was accepted.
    const std::size_t before = text.size();
    AppendUtf8(text, utf8, characterLimit);
    if (text.size() != before) Changed();
}

void InputField::Backspace() {
    if (!isFocused() || text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole code point goes: in 61 C3
    // A9, at moves from 2 to 1 and 61 remains.
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    text.erase(at);
    Changed();
}

void InputField::Changed() {
    Refresh();
    const std::vector<TextListener> listeners = onValueChanged;
    for (const TextListener& l : listeners)
        if (l) l(text);
}

InputField*& TextInput::FocusedSlot() {
    static InputField* focused = nullptr;
    return focused;
}

InputField* TextInput::Focused() { return FocusedSlot(); }

bool TextInput::Active() {
    const InputField* f = FocusedSlot();
    return f && f->IsActiveAndEnabled();
}

void TextInput::Type(std::string_view utf8) {
    if (InputField* f = FocusedSlot(); f && f->IsActiveAndEnabled()) f->Type(utf8);
}

void TextInput::Backspace() {
    if (InputField* f = FocusedSlot(); f && f->IsActiveAndEnabled()) f->Backspace();
}

void TextInput::Return() {
    // Unlike typing, this does not ask whether the field is active, so a field hidden while
    // focused can still end its edit.
    if (InputField* f = FocusedSlot()) f->DeactivateInputField();
}

void TextInput::ResetForTests() { FocusedSlot() = nullptr; }

}  // namespace engine
