// Which canvases the layout takes and in what order: by sorting order, ties in the order of
// the scenes and then of their objects, whenever each was made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"

using namespace engine;

namespace {

class CanvasOrderTest : public uitest::UiSceneFixture {
protected:
    // A screen canvas in `in` with one box named after it.
    GameObject* Canvas(Scene& in, const std::string& name, int order, GameObject* parent = nullptr) {
        GameObject* o = in.CreateObject(name, parent ? &parent->transform() : nullptr);
        o->AddComponent<engine::Canvas>()->sortingOrder = order;
        GameObject* box = in.CreateObject(name + " box", &o->transform());
        box->AddComponent<RectTransform>()->sizeDelta = {10, 10};
        box->AddComponent<Image>();
        return o;
    }
    std::vector<std::string> Boxes() {
        std::vector<std::string> names;
        for (const UiElement& e : Layout()) names.push_back(e.object->name());
        return names;
    }
};

}  // namespace

TEST_F(CanvasOrderTest, CanvasesGoBySortingOrderThenSceneThenObjectWhateverTheOrderTheyWereMadeIn) {
    Scene* second = nullptr;
    engine.scenes().Register(1, "second", [&](Scene& s) { second = &s; });
    engine.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    engine.scenes().ProcessPending();
    ASSERT_NE(second, nullptr);

    Canvas(*second, "second", 0);
    Canvas(*second, "second high", 5);
    Canvas(*scene, "first, made last", 0);   // made after the second scene's, laid out before them
    Canvas(*scene, "first low", -3);
    GameObject* twice = Canvas(*scene, "two canvases", 0);
    twice->AddComponent<engine::Canvas>()->sortingOrder = -10;  // only an object's first canvas counts
    GameObject* outer = Canvas(*scene, "outer", 1);
    Canvas(*scene, "inner", -20, outer);  // part of its parent canvas, not a canvas of its own
    Canvas(*scene, "asleep", 0)->SetActive(false);
    Canvas(*scene, "disabled", 0)->GetComponent<engine::Canvas>()->SetEnabled(false);
    GameObject* gone = Canvas(*second, "destroyed", 0);

    std::vector<std::string> expected{"first low box", "first, made last box", "two canvases box", "second box",
                                      "destroyed box", "outer box", "inner", "inner box", "second high box"};
    EXPECT_EQ(Boxes(), expected);

    GameObject::Destroy(gone);
    engine.Step();
    std::erase(expected, "destroyed box");
    EXPECT_EQ(Boxes(), expected);
}
