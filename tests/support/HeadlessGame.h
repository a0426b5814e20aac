#pragma once
// The whole game, headless, over an in-memory store: steps frames and records what an
// --events run would print (scene loads and unloads, game-state writes, flushes).

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Variables/GAME_STATE.h"
#include "engine/platform/Preferences.h"
#include "scenes/GameRunner.h"

namespace testsupport {

class HeadlessGame {
public:
    // The store outlives the game, so a second game on it is a restart.
    explicit HeadlessGame(engine::Preferences& store, std::uint64_t seed = 1);
    ~HeadlessGame();

    void Start();
    // A fresh store opens with the intro's story; like a player in a hurry, the game taps its
    // skip button as soon as it shows, unless a test watches the intro itself.
    bool skipIntro = true;
    // The first location's tutorial stops the battle until its spot is tapped. The tests that
    // do not follow it play with the tutorial switched off, as the options switch leaves it: a
    // fresh store is given that setting at Start. A test of the tutorial sets this first.
    bool tutorial = false;
    void RunFrames(long long n);
    // Steps until the game state first becomes `state`; false if `limit` frames pass first.
    bool RunUntilState(GAME_STATE state, long long limit = 3000);

    engine::Engine& engine() { return runner_->engine(); }
    GameRunner& runner() { return *runner_; }

    // "load 3", "unload 2", "state INITIALIZING>GAME_ON", "flush", in order.
    const std::vector<std::string>& events() const { return events_; }
    std::vector<std::string> SceneEvents() const;
    std::vector<std::string> StateEvents() const;

private:
    void Step();
    engine::Preferences& store_;
    std::unique_ptr<GameRunner> runner_;
    std::vector<std::string> events_;
};

}  // namespace testsupport
