// The window's keyboard reaches the focused text field, and the window opens addresses.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlBackend.h"
#include "support/StaticsReset.h"

using namespace engine;

namespace {

// Queues typed text as an SDL event; the field sees nothing until PollEvents runs. The event holds
// the text in a fixed array, so the copy stops one byte short and the zeroed event supplies the
// terminator.
void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
}

// Only the key code is set: modifiers and repeat stay zero, and no key-up follows.
void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST(TextInputWindowTest, TypingBackspaceAndReturnReachTheFocusedField) {
    testsupport::ResetAllStatics();
    SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Open(options, error);
    ASSERT_TRUE(backend) << error;
    EXPECT_NE(&UrlOpener::Current(), &UrlOpener::Recording());  // the window's own opener

    Engine engine;
    Scene* scene = nullptr;
    // The callback fills `scene`, which stays null until the load has been processed, so objects
    // can be created only after that.
    engine.scenes().Register(0, "ui", [&](Scene& s) { scene = &s; });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    GameObject* o = scene->CreateObject("Name");
    auto* field = o->AddComponent<InputField>();
    field->textComponent = o->AddComponent<Text>();
    std::vector<std::string> ended;
    field->onEndEdit.push_back([&](const std::string& s) { ended.push_back(s); });

    backend->PollEvents(engine.scenes());
    EXPECT_FALSE(SDL_IsTextInputActive());  // off while nothing is focused
    PushText("lost");
    backend->PollEvents(engine.scenes());
    EXPECT_EQ(field->text, "");

    field->ActivateInputField();
    backend->PollEvents(engine.scenes());
    EXPECT_TRUE(SDL_IsTextInputActive());
    // One poll handles all three events in queue order: "Mił", then "Mił€", then the backspace
    // takes off "€". That sign is three bytes in UTF-8, so removing a single byte would fail the
    // comparison.
    PushText("Mił");
    PushText("€");
    PushKey(SDLK_BACKSPACE);
    backend->PollEvents(engine.scenes());
    EXPECT_EQ(field->text, "Mił");
    EXPECT_EQ(field->textComponent->text, "Mił");

    // Comparing the whole list also proves that the edit ended exactly once.
    PushKey(SDLK_RETURN);
    backend->PollEvents(engine.scenes());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Mił"});
    EXPECT_FALSE(SDL_IsTextInputActive());

    // The backend must be destroyed before the check, since its own opener was current while it
    // was open.
    backend.reset();
    EXPECT_EQ(&UrlOpener::Current(), &UrlOpener::Recording());  // the stand-in is back
    testsupport::ResetAllStatics();
}

}  // namespace
