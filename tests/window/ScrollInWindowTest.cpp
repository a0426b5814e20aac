// A list in the real window: the mouse wheel and a drag with the button held (or a finger)
// scroll it through SDL's own event queue, and the drag does not click the slot it began on.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/window/SdlBackend.h"
#include "support/SdlEvents.h"
#include "support/StaticsReset.h"

using namespace engine;

namespace {

class ScrollInWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display and no xvfb-run: the window cannot be shown here";
        SdlBackendOptions options;
        options.softwareRenderer = true;
        options.audio = false;
        std::string error;
        backend = SdlBackend::Open(options, error);
        ASSERT_TRUE(backend) << error;
        engine.emplace();
        engine->scenes().Register(0, "window", [this](Scene& s) { scene = &s; });
        engine->scenes().LoadScene(0);
        engine->scenes().ProcessPending();
        SDL_Delay(100);
        backend->PollEvents(engine->scenes());  // the display's own notices of the new window

        // A viewport of 400 x 300 in the middle (y 210 to 510) over a 1000-tall column.
        GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* viewport = scene->CreateObject("Viewport", &canvas->transform());
        viewport->AddComponent<RectTransform>()->sizeDelta = {400, 300};
        viewport->AddComponent<Image>();
        scroll = viewport->AddComponent<ScrollRect>();
        scroll->scrollSensitivity = 50;
        GameObject* c = scene->CreateObject("Content", &viewport->transform());
        content = c->AddComponent<RectTransform>();
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
        content->sizeDelta = {400, 1000};
        scroll->content = content;
        GameObject* slot = scene->CreateObject("Slot", &c->transform());
        auto* rt = slot->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->anchoredPosition = {0, -50};
        rt->sizeDelta = {400, 100};  // y 210 to 310 before scrolling
        slot->AddComponent<Image>();
        slot->AddComponent<Button>()->onClick.push_back([this] { ++clicks; });
    }
    void TearDown() override {
        engine.reset();
        backend.reset();
        testsupport::ResetAllStatics();
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y) { ASSERT_TRUE(testsupport::PushMouse(backend->window(), type, x, y)); }
    void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = SDL_GetWindowID(backend->window());
        e.tfinger.x = x / 1280;
        e.tfinger.y = y / 720;
        Push(e);
    }

    std::unique_ptr<SdlBackend> backend;
    std::optional<Engine> engine;
    Scene* scene = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;
};

TEST_F(ScrollInWindowTest, TheWheelAndDragsScrollAListWithoutClickingIt) {
    // Dragged up 200 pixels with the button held, starting on the slot.
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 260);
    Mouse(SDL_MOUSEMOTION, 640, 240);
    Mouse(SDL_MOUSEMOTION, 640, 60);
    Mouse(SDL_MOUSEBUTTONUP, 640, 60);
    ASSERT_TRUE(backend->PollEvents(engine->scenes()));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
    EXPECT_EQ(clicks, 0);

    // Two notches away from the player over the list bring 100 units of the top back.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(backend->window());
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    wheel.wheel.mouseX = 640;
    wheel.wheel.mouseY = 300;
    Push(wheel);
    wheel.wheel.mouseX = 100;  // beside the list: nothing
    Push(wheel);
    ASSERT_TRUE(backend->PollEvents(engine->scenes()));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);

    // A finger drags it back down past its top edge: it stops there; then a tap clicks.
    Finger(SDL_FINGERDOWN, 640, 300);
    Finger(SDL_FINGERMOTION, 640, 320);
    Finger(SDL_FINGERMOTION, 640, 700);
    Finger(SDL_FINGERUP, 640, 700);
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 260);
    Mouse(SDL_MOUSEBUTTONUP, 640, 260);
    ASSERT_TRUE(backend->PollEvents(engine->scenes()));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    EXPECT_EQ(clicks, 1);
    backend->Render(engine->scenes());
}

}  // namespace
