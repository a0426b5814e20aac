/*
 * Takes scene objects through waking, enabling, updating, disabling, destruction and cloning, and
 * checks which hooks arrive and in what order. Recorder components append to one journal through a
 * global pointer, which the fixture sets before each test and clears after it. A typical test
 * builds a scene, compares the journal, clears it, then steps the engine or changes activation and
 * compares again. The fixture carries out scene loads at once, so waking at load can be checked
 * before a frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Global so that recorders the engine makes by itself, as when it clones a template, reach the
// journal without being handed it.
std::vector<std::string>* g_journal = nullptr;

// Writes every hook it receives into the journal as "name:Hook".
class Recorder : public Component {
public:
    explicit Recorder(std::string n = "r") : name(std::move(n)) {}
    std::string name;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        // The fixture's engine is destroyed after TearDown, so a hook sent during its shutdown
        // finds a null pointer here and is dropped.
        if (g_journal) g_journal->push_back(name + ":" + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    void TearDown() override { g_journal = nullptr; }

    // Queues the load and then processes it directly, without a frame, so that no Start or Update
    // gets into the journal before the test steps the engine.
    Scene& LoadScene(SceneManager::Builder builder) {
        engine.scenes().Register(0, "test", std::move(builder));
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        return *engine.scenes().GetSceneByBuildIndex(0);
    }

    // Declared before the engine, so it is destroyed after it.
    std::vector<std::string> journal;
    Engine engine;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, SceneObjectsWakeAfterTheBuildAndStartBeforeTheirFirstUpdate) {
    LoadScene([](Scene& s) {
        auto* a = s.CreateObject("a");
        a->AddComponent<Recorder>("a");
        auto* b = s.CreateObject("b");
        auto* rb = b->AddComponent<Recorder>("b");
        rb->SetEnabled(false);  // a disabled component still wakes, but is not enabled
        // A failed ASSERT returns from this lambda only; the test body still goes on to its own
        // checks.
        ASSERT_TRUE(g_journal->empty()) << "nothing wakes while the scene is being built";
    });
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake"}));
    journal.clear();
    engine.Step();
    engine.Step();
    // Start comes once, ahead of the first of two updates. The disabled b gets neither, although
    // it woke at load.
    EXPECT_EQ(journal, (Journal{"a:Start", "a:Update", "a:Update"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    LoadScene([&](Scene& s) {
        parent = s.CreateObject("parent");
        child = s.CreateObject("child", &parent->transform());
        child->AddComponent<Recorder>("c");
        parent->SetActive(false);
    });
    EXPECT_TRUE(journal.empty()) << "an object inactive at load does not wake";

    // The wake that was held back at load is delivered here, to the child through its parent.
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c:Awake", "c:OnEnable"}));
    journal.clear();

    // Only this call changes whether the child is active in the hierarchy. From here on it is
    // inactive by itself, so switching the parent off and on sends it nothing.
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c:OnDisable"})) << "a child inactive by itself stays asleep with its parent";
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, AddComponentAtRunTimeWakesAtOnceAndDestroyWaitsForTheFrameEnd) {
    Scene& scene = LoadScene([](Scene&) {});
    GameObject* o = scene.CreateObject("late");
    o->AddComponent<Recorder>("late");
    EXPECT_EQ(journal, (Journal{"late:Awake", "late:OnEnable"}));

    // Unlike the raw pointer, this reference can still be asked after the object is gone: it then
    // tests false.
    ObjectRef<GameObject> ref(o);
    journal.clear();
    GameObject::Destroy(o);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    engine.Step();
    // The object marked for destruction still gets its first Start and Update in this frame, and
    // is disabled before it is destroyed.
    EXPECT_EQ(journal, (Journal{"late:Start", "late:Update", "late:OnDisable", "late:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.Find("late"), nullptr);
}

TEST_F(LifecycleTest, FindWithTagSeesOnlyActiveObjects) {
    LoadScene([](Scene& s) {
        // Created first, so a search in creation order that ignored activity would return this one
        // instead of "shown".
        auto* hidden = s.CreateObject("hidden");
        hidden->SetTag("GameController");
        hidden->SetActive(false);
        s.CreateObject("shown")->SetTag("GameController");
    });
    ASSERT_NE(GameObject::FindWithTag("GameController"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("GameController")->name(), "shown");
    EXPECT_EQ(GameObject::FindWithTag("Missing"), nullptr);
}

// A component that points at another part of its own template.
class Linked : public Component {
public:
    Component* partner = nullptr;
    GameObject* outside = nullptr;
    // Runs on the copy while its fields still hold the template's pointers. Remap turns a pointer
    // into the template into one to the matching part of the copy, and gives back any other
    // unchanged.
    void OnCloned(const CloneMap& map) override {
        partner = map.Remap(partner);
        outside = map.Remap(outside);
    }
};

TEST_F(LifecycleTest, InstantiateCopiesTheTemplateUnderAParentAndRemapsInnerReferences) {
    GameObject* templ = nullptr;
    GameObject* holder = nullptr;
    GameObject* elsewhere = nullptr;
    LoadScene([&](Scene& s) {
        elsewhere = s.CreateObject("elsewhere");
        holder = s.CreateObject("holder");
        templ = s.CreateObject("template");
        templ->SetTag("Enemy");
        templ->transform().SetLocalPosition({1, 2, 0});
        auto* body = s.CreateObject("body", &templ->transform());
        auto* rec = body->AddComponent<Recorder>("copy");
        auto* link = templ->AddComponent<Linked>();
        link->partner = rec;
        link->outside = elsewhere;
        // Switched off while still in the builder, so the template itself never wakes and the
        // journal holds only what the copy does.
        templ->SetActive(false);
    });
    holder->transform().SetLocalPosition({10, 0, 0});

    GameObject* copy = GameObject::Instantiate(*templ, &holder->transform());
    EXPECT_TRUE(journal.empty()) << "an inactive template gives an inactive copy";
    copy->SetActive(true);
    EXPECT_EQ(journal, (Journal{"copy:Awake", "copy:OnEnable"}));

    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    // The copy keeps its local (1, 2, 0) under a holder at (10, 0, 0), which gives (11, 2, 0).
    EXPECT_TRUE(NearlyEqual(copy->transform().position(), {11, 2, 0}));
    auto* link = copy->GetComponent<Linked>();
    ASSERT_NE(link, nullptr);
    auto* copiedRecorder = copy->GetComponentInChildren<Recorder>();
    ASSERT_NE(copiedRecorder, nullptr);
    EXPECT_EQ(link->partner, copiedRecorder) << "a reference inside the template points at the copy";
    // The template is still inactive, so the search has to be told to include inactive objects;
    // without that it could return null and the check would prove nothing.
    EXPECT_NE(link->partner, templ->GetComponentInChildren<Recorder>(true));
    EXPECT_EQ(link->outside, elsewhere) << "a reference outside the template stays";
}

}  // namespace
