/*
 * Checks when scene loads and unloads take effect and what the listeners hear of them. The fixture
 * registers three scenes, each with one marked root object, and subscribes listeners that write
 * loads, additions and unloads into a log. Requests only queue the work, so the tests step the
 * engine to have it done at the end of the frame, then compare the log or the loaded scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class Marker : public Component {
public:
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count is static and survives from test to test, so markers destroyed earlier would
        // otherwise be added to this test's number.
        Marker::destroyed = 0;
        for (int i = 0; i < 3; ++i)
            engine.scenes().Register(i, "scene" + std::to_string(i), [i](Scene& s) {
                s.CreateObject("root" + std::to_string(i))->AddComponent<Marker>();
            });
        engine.scenes().SubscribeLoaded([this](Scene& s, LoadSceneMode mode) {
            log.push_back((mode == LoadSceneMode::Single ? "load " : "add ") + std::to_string(s.buildIndex()));
        });
        engine.scenes().SubscribeUnloaded([this](int index) { log.push_back("unload " + std::to_string(index)); });
    }
    std::vector<std::string> log;  // declared first: the engine's shutdown still reports into it
    Engine engine;
};

TEST_F(SceneManagerTest, LoadsHappenAtTheEndOfTheFrameAndSingleReplacesEverything) {
    engine.scenes().LoadScene(0);
    EXPECT_TRUE(log.empty());
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"load 0"}));

    auto op = engine.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine.scenes().loadedScenes().size(), 2u);

    engine.scenes().LoadScene(2);
    engine.Step();
    // The single load unloads the old scenes first, the last loaded before the first, and reports
    // scene 2 only then. Two scenes gone make two markers destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"load 0", "add 1", "unload 1", "unload 0", "load 2"}));
    EXPECT_EQ(Marker::destroyed, 2);
    ASSERT_EQ(engine.scenes().loadedScenes().size(), 1u);
    EXPECT_EQ(engine.scenes().loadedScenes()[0]->buildIndex(), 2);
}

TEST_F(SceneManagerTest, UnloadingOneSceneLeavesTheOthersAndAListenerMayUnsubscribeItself) {
    engine.scenes().LoadScene(0);
    engine.Step();
    int calls = 0;
    // Declared ahead of the subscription because the callback captures it by reference and reads
    // it only when a scene loads, after the token has been assigned.
    int token = 0;
    token = engine.scenes().SubscribeLoaded([&](Scene&, LoadSceneMode) {
        ++calls;
        engine.scenes().UnsubscribeLoaded(token);
    });
    engine.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    engine.Step();
    engine.scenes().UnloadSceneAsync(0);
    engine.scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
    engine.Step();
    // Scenes 1 and 2 both load after the subscription, so a count of 1 shows the listener was gone
    // before the second load.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(0), nullptr);
    EXPECT_NE(engine.scenes().GetSceneByBuildIndex(1), nullptr);
    EXPECT_NE(engine.scenes().GetSceneByBuildIndex(2), nullptr);
}

TEST_F(SceneManagerTest, AnUnknownSceneIsReportedAndChangesNothing) {
    engine.scenes().LoadScene(0);
    engine.Step();
    // A single load would replace scene 0, but no builder is registered for 42, so scene 0 has to
    // stay.
    engine.scenes().LoadScene(42);
    engine.Step();
    ASSERT_EQ(engine.scenes().loadedScenes().size(), 1u);
    EXPECT_EQ(engine.scenes().loadedScenes()[0]->buildIndex(), 0);
}

}  // namespace
