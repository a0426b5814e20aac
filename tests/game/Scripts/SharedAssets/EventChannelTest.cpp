// Channels: call order, registration, changes to the list during a raise, the two kinds
// that write the game state, and the listener components that register themselves.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/SharedAssets/Events/CollectibleEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/SharedAssets/Events/ToolTipEvent.h"
#include "Scripts/Tools/CollectibleEventListener.h"
#include "Scripts/Tools/ToolTipEventListener.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Events/EncounterEvent_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

// Only pointers to these types pass through the channels here, so declarations are enough.
class Collectible;
class Encounter;
class IndexedItem;

namespace {

// Six named listeners for one int channel; each writes its name and the payload to the
// log, and may run one extra action the first time it is called.
class IntChannelTest : public ::testing::Test {
protected:
    IntEvent channel;
    // The channel is given pointers into this map. A std::map never moves its elements, so those
    // pointers stay valid while other names are added.
    std::map<char, IntResponseList> listeners;
    // Actions waiting for a listener's first call, keyed by its name. An entry is removed when it
    // is used.
    std::map<char, std::function<void()>> onFirstCall;
    std::string log;

    void SetUp() override {
        for (char name : std::string("ABCDEF")) {
            listeners[name].AddListener([this, name](int value) {
                log += name + std::to_string(value) + ' ';
                // The name is logged before the action runs, so output of a nested raise follows
                // it. The action is moved out and erased first because it may raise the channel
                // again and reach this same listener, which would otherwise run it a second time
                // without end.
                if (auto it = onFirstCall.find(name); it != onFirstCall.end()) {
                    auto action = std::move(it->second);
                    onFirstCall.erase(it);
                    action();
                }
            });
        }
    }

    // Uses at() so that a name outside A to F throws instead of quietly adding a listener with no
    // callback.
    IntResponseList* L(char name) { return &listeners.at(name); }

    // "+A" registers A, "-A" unregisters A, "*" empties the channel.
    void Apply(const std::vector<std::string>& ops) {
        for (const std::string& op : ops) {
            if (op == "*")
                channel.Initialize();
            else if (op[0] == '+')
                channel.RegisterListener(L(op[1]));
            else
                channel.UnregisterListener(L(op[1]));
        }
    }

    // Clears the log first, so the result holds this raise alone, together with any raise nested
    // inside it.
    std::string RaiseAndLog(int value) {
        log.clear();
        channel.Raise(value);
        return log;
    }
};

TEST_F(IntChannelTest, CallsTheLastRegisteredFirstWithTheSamePayload) {
    // Raising a channel with no listeners does nothing.
    EXPECT_EQ(RaiseAndLog(1), "");
    Apply({"+A", "+B", "+C"});
    EXPECT_EQ(RaiseAndLog(7), "C7 B7 A7 ");
    EXPECT_EQ(channel.Listeners().size(), 3u);
}

// Within one response list callbacks run in the order they were bound, the opposite of a channel,
// which calls its last registered listener first.
TEST(ResponseListTest, CallsItsCallbacksInBoundOrderAndSkipsEmptyOnes) {
    IntResponseList list;
    std::string seen;
    list.AddListener([&](int v) { seen += "first" + std::to_string(v) + ' '; });
    // An empty callback is not counted, and Invoke must not call it: calling an empty
    // std::function throws.
    list.AddListener(nullptr);
    list.AddListener([&](int v) { seen += "second" + std::to_string(v); });
    list.Invoke(3);
    EXPECT_EQ(seen, "first3 second3");
    EXPECT_EQ(list.size(), 2u);
}

TEST(ResponseListTest, ACallbackThatBindsMoreCallbacksDoesNotDisturbTheCall) {
    IntResponseList list;
    int calls = 0;
    // Enough bindings to make the list grow (and move) while it is being walked.
    list.AddListener([&](int) {
        ++calls;
        // The first callback adds 64 more during its own call. Only the one present at the start
        // may run, so calls stays 1 while the size becomes 1 + 64 = 65.
        for (int i = 0; i < 64; ++i) list.AddListener([&](int) { ++calls; });
    });
    list.Invoke(0);
    EXPECT_EQ(calls, 1) << "callbacks bound during a call wait for the next one";
    EXPECT_EQ(list.size(), 65u);
}

struct RegistrationCase {
    const char* name;
    std::vector<std::string> ops;
    const char* expected;
};

// Registration order is read back through the call order, which is its reverse. After "+A +B -A
// +A" the list is B, A, so the raise logs "A1 B1".
TEST_F(IntChannelTest, Registration) {
    const RegistrationCase cases[] = {
        {"a second register keeps the first place", {"+A", "+B", "+A"}, "B1 A1 "},
        {"unregistering an absent listener does nothing", {"+A", "+B", "-C"}, "B1 A1 "},
        {"unregister removes only that listener", {"+A", "+B", "+C", "-B"}, "C1 A1 "},
        {"registering again after unregister goes to the end", {"+A", "+B", "-A", "+A"}, "A1 B1 "},
        {"initialize empties the list", {"+A", "+B", "*"}, ""},
        {"after initialize the list starts afresh", {"+A", "+B", "*", "+C"}, "C1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The channel is shared by all the cases, so it is emptied before each one.
        channel.Initialize();
        Apply(c.ops);
        EXPECT_EQ(RaiseAndLog(1), c.expected);
        EXPECT_EQ(RaiseAndLog(1), c.expected);  // registration is not consumed by a raise
    }
}

// Changes a listener makes during the raise. A..E are registered in that order, so the
// raise runs E, D, C, B, A; `actor` makes its changes when it is first called. Run under
// the sanitizers, a walk that reads past a shortened list fails here.
struct MutationCase {
    // firstRaise is the log of the raise during which the change is made; secondRaise shows the
    // list that the change left behind.
    const char* name;
    char actor;
    std::vector<std::string> ops;
    const char* firstRaise;
    const char* secondRaise;
};

// A raise must skip listeners removed before their turn, yet not call ones added since it began.
// When D removes E and B, E has already run and B has not, so the first log is "E1 D1 C1 A1" and
// the second "D2 C2 A2". When A is removed and added back it keeps its one call in the current
// raise, then comes first in the next because it is now last in the list.
TEST_F(IntChannelTest, ListChangedDuringRaise) {
    const MutationCase cases[] = {
        {"a listener unregisters itself", 'C', {"-C"}, "E1 D1 C1 B1 A1 ", "E2 D2 B2 A2 "},
        {"the first called removes the two oldest", 'E', {"-A", "-B"}, "E1 D1 C1 ", "E2 D2 C2 "},
        {"removes one already called and one still to come", 'D', {"-E", "-B"}, "E1 D1 C1 A1 ", "D2 C2 A2 "},
        {"removes everyone else", 'E', {"-A", "-B", "-C", "-D"}, "E1 ", "E2 "},
        {"removes everyone, itself included", 'C', {"-A", "-B", "-C", "-D", "-E"}, "E1 D1 C1 ", ""},
        {"empties the channel", 'D', {"*"}, "E1 D1 ", ""},
        {"a new listener waits for the next raise", 'D', {"+F"}, "E1 D1 C1 B1 A1 ", "F2 E2 D2 C2 B2 A2 "},
        {"one moved to the end meanwhile is still called once", 'D', {"-A", "+A"}, "E1 D1 C1 B1 A1 ",
         "A2 E2 D2 C2 B2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        channel.Initialize();
        Apply({"+A", "+B", "+C", "+D", "+E"});
        // Drops an action that would be left over if an earlier actor had never been called.
        onFirstCall.clear();
        // The operations are copied into the action, so it does not depend on the loop's case
        // record.
        onFirstCall[c.actor] = [this, ops = c.ops] { Apply(ops); };
        EXPECT_EQ(RaiseAndLog(1), c.firstRaise);
        EXPECT_EQ(RaiseAndLog(2), c.secondRaise);
    }
}

TEST_F(IntChannelTest, NestedRaiseRunsToCompletionInside) {
    Apply({"+A", "+B", "+C"});
    // B logs itself and then raises. The inner raise goes through C, B and A with 9 before the
    // outer one resumes at A with 1. B's action is already used up, so the inner call does not
    // raise again.
    onFirstCall['B'] = [this] { channel.Raise(9); };
    EXPECT_EQ(RaiseAndLog(1), "C1 B1 C9 B9 A9 A1 ");
}

// The outer raise began while A was still registered, so walking a private copy of the list
// without checking it again would still call A. The removal has to be visible to every raise in
// progress.
TEST_F(IntChannelTest, RemovalInsideANestedRaiseHoldsForTheOuterRaiseToo) {
    Apply({"+A", "+B", "+C"});
    // C's action fires in the outer raise and B's in the inner one. When the outer raise then
    // reaches B, it only logs "B1".
    onFirstCall['C'] = [this] { channel.Raise(9); };
    onFirstCall['B'] = [this] { channel.UnregisterListener(L('A')); };
    // C raises again; in that inner raise B removes A, so neither raise calls A.
    EXPECT_EQ(RaiseAndLog(1), "C1 C9 B9 B1 ");
}

// ---- the kinds that write the global game state ----

using StatePairs = std::vector<std::pair<GAME_STATE, GAME_STATE>>;

// The observer is static and captures this fixture, so TearDown has to clear it before the fixture
// is destroyed; a later state change would otherwise call into a dead object.
class GameStateChannelTest : public ::testing::Test {
protected:
    StatePairs observed;
    std::string order;

    void SetUp() override {
        Globals::ResetForTests();
        GameStateEvent::SetStateObserver([this](GAME_STATE from, GAME_STATE to) {
            observed.emplace_back(from, to);
            // The observer and the listeners append to the same string, which makes their relative
            // order checkable.
            order += "observer ";
        });
    }
    void TearDown() override {
        GameStateEvent::SetStateObserver(nullptr);
        Globals::ResetForTests();
    }

    static std::string States() {
        return "actual=" + std::string(ToString(Globals::ActualGameState)) +
               " previous=" + std::string(ToString(Globals::PreviousGameState));
    }
};

// A listener must find the globals already changed when it is called. Each one therefore records
// the state it was given together with the state it reads from Globals at that moment.
TEST_F(GameStateChannelTest, StateIsWrittenBeforeTheFirstListener) {
    Globals::ActualGameState = GAME_STATE::GAME_ON;
    GameStateEvent mainMenu;
    mainMenu.GameState = GAME_STATE::MAIN_MENU;

    std::vector<std::string> seen;
    GameStateResponseList first, second;
    auto record = [&](GAME_STATE given) {
        order += "listener ";
        seen.push_back(std::string(ToString(given)) + ' ' + States());
    };
    first.AddListener(record);
    second.AddListener(record);
    mainMenu.RegisterListener(&second);
    mainMenu.RegisterListener(&first);

    mainMenu.Raise();
    const std::string expected = "MAIN_MENU actual=MAIN_MENU previous=GAME_ON";
    // Both listeners see the same states, so the shift from actual to previous happens once per
    // raise and not once per listener.
    EXPECT_EQ(seen, (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(order, "observer listener listener ");
    EXPECT_EQ(observed, (StatePairs{{GAME_STATE::GAME_ON, GAME_STATE::MAIN_MENU}}));

    // The next state change shifts both fields; a cleared observer hears nothing.
    GameStateEvent gameOn;
    gameOn.GameState = GAME_STATE::GAME_ON;
    GameStateEvent::SetStateObserver(nullptr);
    gameOn.Raise();
    EXPECT_EQ(States(), "actual=GAME_ON previous=MAIN_MENU");
    // Still the one transition from before: the second raise wrote the state with no observer set.
    EXPECT_EQ(observed.size(), 1u);
}

struct EncounterCase {
    bool setGlobalState;
    const char* statesSeen;
    StatePairs observed;
};

// With the flag set, only the actual state changes. Previous stays at LEVEL_FINISHED even though
// the state left behind was GAME_ON, unlike a GameStateEvent, which shifts both fields. Without
// the flag neither field is written and the observer is not called.
TEST_F(GameStateChannelTest, EncounterChannelWritesTheStateOnlyWhenAsked) {
    const EncounterCase cases[] = {
        {false, "actual=GAME_ON previous=LEVEL_FINISHED", {}},
        {true, "actual=ENCOUNTER previous=LEVEL_FINISHED", {{GAME_STATE::GAME_ON, GAME_STATE::ENCOUNTER}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setGlobalState);
        // The globals outlive a single case, and the second case writes them, so both are set
        // again each time.
        Globals::ActualGameState = GAME_STATE::GAME_ON;
        Globals::PreviousGameState = GAME_STATE::LEVEL_FINISHED;
        observed.clear();

        int token = 0;
        auto* encounter = reinterpret_cast<Encounter*>(&token);  // compared, never read
        EncounterEvent_BM channel;
        EncounterResponseList_BM listener;
        std::string seen;
        int calls = 0;
        listener.AddListener([&](Encounter* e, ENCOUNTER_PHASE_BM phase, bool flag) {
            ++calls;
            EXPECT_EQ(e, encounter);
            EXPECT_EQ(phase, ENCOUNTER_PHASE_BM::MID_GAME);
            EXPECT_EQ(flag, c.setGlobalState);
            seen = States();
        });
        channel.RegisterListener(&listener);

        channel.Raise(encounter, ENCOUNTER_PHASE_BM::MID_GAME, c.setGlobalState);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seen, c.statesSeen);
        // The state written for the listener remains after the raise and is not restored.
        EXPECT_EQ(States(), c.statesSeen);
        EXPECT_EQ(observed, c.observed);
    }
}

// ---- listener components ----

class ListenerComponentTest : public ::testing::Test {
protected:
    // Declared before the engine, so they outlive the components that unregister from them.
    ToolTipEvent toolTip;
    CollectibleEvent collectMe;
    CollectibleEvent cancelCollect;
    engine::Engine engine;
    engine::Scene* scene = nullptr;

    void SetUp() override {
        // The scene starts empty; each test adds its own objects. ProcessPending has to run before
        // the scene is fetched.
        engine.scenes().Register(0, "t", [](engine::Scene&) {});
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        scene = engine.scenes().GetSceneByBuildIndex(0);
        // A fatal failure in SetUp keeps the test body from running, so no test uses a null scene.
        ASSERT_NE(scene, nullptr);
    }
};

TEST_F(ListenerComponentTest, ToolTipListenerListensWhileEnabled) {
    engine::GameObject* go = scene->CreateObject("tooltip");
    go->SetActive(false);  // set up like scene data: fields first, then enable
    auto* listener = go->AddComponent<ToolTipEventListener>();
    listener->ToolTipEvent = &toolTip;
    std::vector<std::string> seen;
    int itemToken = 0;
    auto* item = reinterpret_cast<IndexedItem*>(&itemToken);  // compared, never read
    listener->Response.AddListener([&](engine::Vec3 pos, const std::string& text, IndexedItem* i) {
        // The position is cut to whole numbers to give a short, exact text, and the item is
        // checked by address alone.
        seen.push_back(std::to_string(int(pos.x)) + ',' + std::to_string(int(pos.y)) + ' ' + text +
                       (i == item ? " item" : " other"));
    });
    // Adding the component to an inactive object registers nothing, which leaves time to set the
    // channel field.
    EXPECT_FALSE(toolTip.IsRegistered(listener));

    go->SetActive(true);
    toolTip.Raise({3, 4, 0}, "Sword", item);
    EXPECT_EQ(seen, (std::vector<std::string>{"3,4 Sword item"}));

    listener->SetEnabled(false);
    toolTip.Raise({0, 0, 0}, "hidden", nullptr);
    EXPECT_EQ(seen.size(), 1u);
    // Disabling takes the listener off the channel instead of leaving it registered and silent.
    EXPECT_TRUE(toolTip.Listeners().empty());

    listener->SetEnabled(true);
    // Enabling an enabled listener must not register it again. One raise adds one line and the
    // channel still lists one listener.
    listener->SetEnabled(true);
    toolTip.Raise({1, 1, 0}, "again", item);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(toolTip.Listeners().size(), 1u);

    // A destroyed listener leaves no dangling registration behind.
    engine::GameObject::Destroy(go);
    // Destruction is given an engine step to complete before the channel is checked. The listener
    // pointer must not be used from here on.
    engine.Step();
    EXPECT_TRUE(toolTip.Listeners().empty());
    toolTip.Raise({0, 0, 0}, "after", nullptr);
    EXPECT_EQ(seen.size(), 2u);
}

// One component can hold several entries, each with its own channel and response, and two of them
// may share a channel. All are added while the object is inactive, so enabling it registers the
// complete list.
TEST_F(ListenerComponentTest, CollectibleListenerRegistersEveryEntryInOrder) {
    engine::GameObject* go = scene->CreateObject("valuables");
    go->SetActive(false);
    auto* listener = go->AddComponent<CollectibleEventListener>();
    std::string log;
    auto addEntry = [&](CollectibleEvent* channel, std::string name) {
        CollectibleEventListenerEntry& entry = listener->Entries.emplace_back();
        entry.CollectibleEvent = channel;
        entry.Response.AddListener([&log, name](Collectible*) { log += name + ' '; });
    };
    addEntry(&collectMe, "first");
    addEntry(&cancelCollect, "cancel");
    // An entry without a channel is passed over and must not stop the entries after it from
    // registering.
    addEntry(nullptr, "unwired");
    addEntry(&collectMe, "second");

    go->SetActive(true);
    collectMe.Raise(nullptr);
    cancelCollect.Raise(nullptr);
    // Entries register from first to last and a channel calls the latest first, so "second" comes
    // before "first" on the channel they share.
    EXPECT_EQ(log, "second first cancel ");

    listener->SetEnabled(false);
    EXPECT_TRUE(collectMe.ResponseListeners().empty());
    EXPECT_TRUE(cancelCollect.ResponseListeners().empty());

    listener->SetEnabled(true);
    log.clear();
    collectMe.Raise(nullptr);
    // Registering again restores the same order, with each entry once; leftover registrations
    // would log the names twice.
    EXPECT_EQ(log, "second first ");
}

}  // namespace
