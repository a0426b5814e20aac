#pragma once
// A loaded scene to build interface objects in, and the pointer that taps them through the
// layout, as the window does.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"

namespace uitest {

constexpr engine::Vec2 kScreen{1280, 720};

class UiSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register(0, "ui", [this](engine::Scene& s) { scene = &s; });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }

    engine::GameObject* AddCanvas(int order = 0) {
        engine::GameObject* o = scene->CreateObject("Canvas");
        o->AddComponent<engine::Canvas>()->sortingOrder = order;
        return o;
    }
    // A box centred at `centre` (from its parent's centre, y up) of the given size.
    engine::GameObject* AddBox(engine::GameObject* parent, engine::Vec2 centre, engine::Vec2 size, const char* name = "Box") {
        engine::GameObject* o = scene->CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        o->AddComponent<engine::Image>();
        return o;
    }
    engine::Button* AddButton(engine::GameObject* parent, engine::Vec2 centre, engine::Vec2 size, int& clicks,
                              const char* name = "Button") {
        engine::GameObject* o = AddBox(parent, centre, size, name);
        auto* b = o->AddComponent<engine::Button>();
        b->targetGraphic = o->GetComponent<engine::Image>();
        b->onClick.push_back([&clicks] { ++clicks; });
        return b;
    }
    std::vector<engine::UiElement> Layout() { return engine::LayoutScreen(engine.scenes(), kScreen); }
    void Tap(engine::Vec2 at) { pointer.Tap(Layout(), at); }
    // A press, moves through `path` (each on a fresh layout) and a release at its end.
    void Drag(engine::Vec2 from, std::initializer_list<engine::Vec2> path) {
        pointer.Down(Layout(), from);
        engine::Vec2 last = from;
        for (engine::Vec2 p : path) {
            pointer.Move(Layout(), p);
            last = p;
        }
        pointer.Up(Layout(), last);
    }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    engine::PointerDispatch pointer;
};

}  // namespace uitest
