// The engine keeps its per-frame lists and the objects' active flags between frames; these
// tests change things in the middle of a frame and check that the next calls see the change
// as if everything were looked at afresh.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(std::string n, Journal* j) : name(std::move(n)), journal(j) {}
    std::string name;
    Journal* journal;
    std::function<void()> onUpdate;  // runs once, on the next Update
    void Start() override { journal->push_back(name + ":Start"); }
    void Update() override {
        journal->push_back(name + ":Update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override { journal->push_back(name + ":Late"); }
    void OnDestroy() override { journal->push_back(name + ":OnDestroy"); }
};

// In calling order: "first", "actor", then "parent" with its child "child", then "off", an
// object that is inactive by itself.
struct Stage {
    Journal journal;  // before the engine: the objects' last hooks write into it
    Engine engine;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* off = nullptr;
    Recorder* first = nullptr;
    Recorder* actor = nullptr;
    Recorder* childRecorder = nullptr;

    Stage() {
        engine.scenes().Register(0, "t", [this](Scene& s) {
            first = s.CreateObject("first")->AddComponent<Recorder>("first", &journal);
            actor = s.CreateObject("actor")->AddComponent<Recorder>("actor", &journal);
            parent = s.CreateObject("parent");
            child = s.CreateObject("child", &parent->transform());
            childRecorder = child->AddComponent<Recorder>("child", &journal);
            off = s.CreateObject("off");
            off->SetActive(false);
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        engine.Step();  // everyone has started
    }
    Journal Frame() {
        journal.clear();
        engine.Step();
        return journal;
    }
};

}  // namespace

TEST(FrameLists, ChangesMadeInUpdateReachTheCallsStillToComeThatFrame) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> before;  // a frame ahead of the change
        std::function<void(Stage&)> change;  // from the actor's Update
        Journal frame;
        Journal next;
    };
    const Journal all{"first:Update", "actor:Update", "child:Update", "first:Late", "actor:Late", "child:Late"};
    const std::vector<Case> cases = {
        {"a later component enabled again", [](Stage& s) { s.childRecorder->SetEnabled(false); },
         [](Stage& s) { s.childRecorder->SetEnabled(true); }, all, all},
        {"a later component disabled", nullptr, [](Stage& s) { s.childRecorder->SetEnabled(false); },
         {"first:Update", "actor:Update", "first:Late", "actor:Late"},
         {"first:Update", "actor:Update", "first:Late", "actor:Late"}},
        {"an earlier component enabled again", [](Stage& s) { s.first->SetEnabled(false); },
         [](Stage& s) { s.first->SetEnabled(true); },
         {"actor:Update", "child:Update", "first:Late", "actor:Late", "child:Late"}, all},
        {"the parent of a later one activated", [](Stage& s) { s.parent->SetActive(false); },
         [](Stage& s) { s.parent->SetActive(true); }, all, all},
        {"the parent of a later one deactivated", nullptr, [](Stage& s) { s.parent->SetActive(false); },
         {"first:Update", "actor:Update", "first:Late", "actor:Late"},
         {"first:Update", "actor:Update", "first:Late", "actor:Late"}},
        {"a later one moved out from under an inactive parent",
         [](Stage& s) { s.child->transform().SetParent(&s.off->transform()); },
         [](Stage& s) { s.child->transform().SetParent(&s.parent->transform()); }, all, all},
        {"a later one moved under an inactive parent", nullptr,
         [](Stage& s) { s.child->transform().SetParent(&s.off->transform()); },
         {"first:Update", "actor:Update", "first:Late", "actor:Late"},
         {"first:Update", "actor:Update", "first:Late", "actor:Late"}},
        {"a component added", nullptr,
         [](Stage& s) { s.off->AddComponent<Recorder>("added", &s.journal), s.off->SetActive(true); }, all,
         {"added:Start", "first:Update", "actor:Update", "child:Update", "added:Update", "first:Late", "actor:Late",
          "child:Late", "added:Late"}},
        {"a later one destroyed", nullptr, [](Stage& s) { GameObject::Destroy(s.parent); },
         {"first:Update", "actor:Update", "child:Update", "first:Late", "actor:Late", "child:Late", "child:OnDestroy"},
         {"first:Update", "actor:Update", "first:Late", "actor:Late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        if (c.before) {
            c.before(stage);
            stage.Frame();
        }
        stage.actor->onUpdate = [&] { c.change(stage); };
        EXPECT_EQ(stage.Frame(), c.frame);
        EXPECT_EQ(stage.Frame(), c.next);
    }
}

TEST(FrameLists, AComponentSwitchedOnInStartStartsThatFrame) {
    Stage stage;
    Recorder* late = stage.off->AddComponent<Recorder>("late", &stage.journal);
    late->SetEnabled(false);
    stage.off->SetActive(true);
    // The newcomer starts first thing next frame and switches on a component that has never
    // started, later in the order.
    struct Starter : Component {
        Recorder* target = nullptr;
        void Start() override { target->SetEnabled(true); }
    };
    stage.parent->AddComponent<Starter>()->target = late;
    EXPECT_EQ(stage.Frame(), (Journal{"late:Start", "first:Update", "actor:Update", "child:Update", "late:Update",
                                      "first:Late", "actor:Late", "child:Late", "late:Late"}));
}

// Random switching and re-parenting over a small forest: after every change each object's
// activeInHierarchy is what walking up its parents says.
TEST(FrameLists, ActiveInHierarchyMatchesTheParentsAfterEveryChange) {
    Engine engine;
    std::vector<GameObject*> objects;
    engine.scenes().Register(0, "t", [&](Scene& s) {
        for (int i = 0; i < 8; ++i) objects.push_back(s.CreateObject("o" + std::to_string(i)));
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    auto walked = [](const GameObject& o) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) return false;
        return true;
    };
    Random random(11);
    for (int step = 0; step < 2000; ++step) {
        GameObject* o = objects[static_cast<std::size_t>(random.Range(0, 8))];
        const int op = random.Range(0, 3);
        if (op == 0) {
            o->SetActive(!o->activeSelf());
        } else if (op == 1) {
            // Refused when it would make a cycle; the flags must stay right either way.
            GameObject* p = objects[static_cast<std::size_t>(random.Range(0, 8))];
            o->transform().SetParent(p == o ? nullptr : &p->transform());
        } else {
            o->transform().SetParent(nullptr);
        }
        for (const GameObject* each : objects) {
            ASSERT_EQ(each->activeInHierarchy(), walked(*each)) << each->name() << " after change " << step;
        }
    }
}

namespace {

// Notes its own name on every Update and LateUpdate.
class Caller : public Component {
public:
    Caller(std::string n, Journal* j) : name(std::move(n)), journal(j) {}
    std::string name;
    Journal* journal;
    void Update() override { journal->push_back(name); }
    void LateUpdate() override { journal->push_back(name); }
};

// First in the order: switches objects and components at random in each Update and
// LateUpdate, then notes which of the others are due this phase by walking the scene.
class Shuffler : public Component {
public:
    Shuffler(Random* r, std::vector<GameObject*>* o, Journal* e) : random(r), objects(o), expected(e) {}
    Random* random;
    std::vector<GameObject*>* objects;
    Journal* expected;
    void Update() override { Shuffle(); }
    void LateUpdate() override { Shuffle(); }

private:
    void Shuffle() {
        const auto count = static_cast<int>(objects->size());
        for (int n = random->Range(0, 4); n > 0; --n) {
            GameObject* o = (*objects)[static_cast<std::size_t>(random->Range(0, count))];
            switch (random->Range(0, 3)) {
                case 0: o->SetActive(!o->activeSelf()); break;
                case 1: {
                    auto* c = o->GetComponent<Caller>();
                    c->SetEnabled(!c->enabled());
                    break;
                }
                default: {
                    GameObject* p = (*objects)[static_cast<std::size_t>(random->Range(0, count))];
                    o->transform().SetParent(p == o ? nullptr : &p->transform());
                }
            }
        }
        for (const auto& o : gameObject().scene().objects())
            if (auto* c = o->GetComponent<Caller>(); c && c->IsActiveAndEnabled()) expected->push_back(c->name);
    }
};

}  // namespace

TEST(FrameLists, UnderRandomSwitchingEachPhaseCallsExactlyThoseActiveAndEnabled) {
    Engine engine;
    Journal actual, expected;
    std::vector<GameObject*> objects;
    Random random(5);
    engine.scenes().Register(0, "t", [&](Scene& s) {
        s.CreateObject("shuffler")->AddComponent<Shuffler>(&random, &objects, &expected);
        for (int i = 0; i < 12; ++i) {
            GameObject* o = s.CreateObject("o" + std::to_string(i));
            o->AddComponent<Caller>(o->name(), &actual);
            objects.push_back(o);
        }
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    engine.Step();  // every caller starts
    for (int frame = 0; frame < 300; ++frame) {
        actual.clear();
        expected.clear();
        engine.Step();
        // A caller switched on in one frame that had never started yet would start first;
        // all of them started on the first frame, so what each phase calls is just the walk.
        ASSERT_EQ(actual, expected) << "frame " << frame;
    }
}

namespace {

// Notes its name in the phases it has a hook for: both, only Update or only LateUpdate.
class Member : public Component {
public:
    enum Kind { kBoth, kUpdateOnly, kLateOnly };
    Member(std::string n, Kind k, long long born, Journal* j) : name(std::move(n)), kind(k), bornFrame(born), journal(j) {}
    std::string name;
    Kind kind;
    long long bornFrame;
    Journal* journal;
    Journal* starts = nullptr;
    bool started = false;
    void Start() override {
        started = true;
        if (starts) starts->push_back(name);
    }
};
class BothMember : public Member {
public:
    using Member::Member;
    void Update() override { journal->push_back(name); }
    void LateUpdate() override { journal->push_back(name); }
};
class UpdateMember : public Member {
public:
    using Member::Member;
    void Update() override { journal->push_back(name); }
};
class LateMember : public Member {
public:
    using Member::Member;
    void LateUpdate() override { journal->push_back(name); }
};

// First in the order: each Update and LateUpdate it switches, re-parents, destroys and makes
// objects at random, then notes who is due in this phase by walking the scene: those active
// and enabled, started, made before this frame and with a hook for the phase.
class Churner : public Component {
public:
    Churner(Random* r, Engine* e, Journal* actual, Journal* expected, Journal* starts)
        : random(r), engine(e), actual(actual), expected(expected), starts(starts) {}
    Random* random;
    Engine* engine;
    Journal* actual;
    Journal* expected;
    Journal* starts;
    std::vector<GameObject*> live;
    int made = 0;
    void Update() override { Churn(false); }
    void LateUpdate() override { Churn(true); }

    void Make() {
        GameObject* o = gameObject().scene().CreateObject("m" + std::to_string(made++));
        const auto kind = static_cast<Member::Kind>(random->Range(0, 3));
        const long long born = engine->frameCount();
        if (kind == Member::kBoth) o->AddComponent<BothMember>(o->name(), kind, born, actual);
        if (kind == Member::kUpdateOnly) o->AddComponent<UpdateMember>(o->name(), kind, born, actual);
        if (kind == Member::kLateOnly) o->AddComponent<LateMember>(o->name(), kind, born, actual);
        o->GetComponent<Member>()->starts = starts;
        if (!live.empty() && random->Range(0, 3) == 0) o->transform().SetParent(&live[static_cast<std::size_t>(random->Range(0, static_cast<int>(live.size())))]->transform());
        if (random->Range(0, 4) == 0) o->SetActive(false);
        live.push_back(o);
    }

private:
    void Churn(bool late) {
        for (int n = random->Range(0, 5); n > 0; --n) {
            const int op = random->Range(0, 8);
            if (op == 0 || op == 6 || live.size() < 4) {
                Make();
                continue;
            }
            const auto at = static_cast<std::size_t>(random->Range(0, static_cast<int>(live.size())));
            GameObject* o = live[at];
            switch (op) {
                case 1: o->SetActive(!o->activeSelf()); break;
                case 2: {
                    auto* m = o->GetComponent<Member>();
                    m->SetEnabled(!m->enabled());
                    break;
                }
                case 3: {
                    GameObject* p = live[static_cast<std::size_t>(random->Range(0, static_cast<int>(live.size())))];
                    o->transform().SetParent(p == o ? nullptr : &p->transform());
                    break;
                }
                case 4: {
                    if (random->Range(0, 2) == 0) break;  // destroyed half as often as the rest
                    // It goes at the frame's end with its children, which leave the live list too.
                    GameObject::Destroy(o);
                    std::erase_if(live, [](const GameObject* g) { return g->IsDestroyed(); });
                    break;
                }
                default: o->transform().SetParent(nullptr);
            }
        }
        for (const auto& o : gameObject().scene().objects()) {
            const auto* m = o->GetComponent<Member>();
            if (!m || !m->IsActiveAndEnabled() || !m->started || m->bornFrame >= engine->frameCount()) continue;
            if (m->kind == Member::kBoth || m->kind == (late ? Member::kLateOnly : Member::kUpdateOnly))
                expected->push_back(m->name);
        }
    }
};

}  // namespace

// Objects come and go every frame, and some components have only one of the two hooks: each
// phase still calls exactly those due, in scene order.
TEST(FrameLists, WithObjectsMadeAndDestroyedEveryFrameEachPhaseCallsExactlyThoseDue) {
    Engine engine;
    Journal actual, expected, starts, due;
    Random random(23);
    Churner* churner = nullptr;
    engine.scenes().Register(0, "t", [&](Scene& s) {
        churner = s.CreateObject("churner")->AddComponent<Churner>(&random, &engine, &actual, &expected, &starts);
        for (int i = 0; i < 10; ++i) churner->Make();
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    engine.Step();
    int seen = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // Start comes first in a frame: every member there, active and enabled, that has not
        // started yet starts, in scene order.
        due.clear();
        for (const auto& o : engine.scenes().loadedScenes().front()->objects())
            if (const auto* m = o->GetComponent<Member>(); m && m->IsActiveAndEnabled() && !m->started) due.push_back(m->name);
        actual.clear();
        expected.clear();
        starts.clear();
        engine.Step();
        ASSERT_EQ(starts, due) << "frame " << frame;
        ASSERT_EQ(actual, expected) << "frame " << frame;
        seen += static_cast<int>(actual.size());
    }
    EXPECT_GT(churner->made, 200);
    EXPECT_GT(seen, 2000);  // the walk was not empty throughout
}
