#pragma once
// One run of the game: the engine, the shared assets and the five scenes over a given
// preferences store. The executable and the whole-game tests both drive it frame by frame.

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"

namespace engine { class Preferences; }
struct GameAssets;

class GameRunner {
public:
    GameRunner(engine::Preferences& store, std::uint64_t seed);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    engine::Engine& engine() { return engine_; }
    GameAssets& assets() { return *assets_; }

    // Loads the first scene (on frame 0).
    void Start();
    void Step() { engine_.Step(); }

private:
    engine::Engine engine_;
    GameAssets* assets_ = nullptr;
};
