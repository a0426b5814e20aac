#pragma once
// One run of the game: the engine, the shared assets and the five scenes over a given
// preferences store. The executable and the whole-game tests both drive it frame by frame.

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenLayout.h"

namespace engine {
class Button;
class GameObject;
class Preferences;
}  // namespace engine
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

    // A person's tap on the button: the loaded scenes are laid out on the current backend's
    // screen and the button's centre is pressed and released through the pointer path. False,
    // and nothing tapped, when that centre does not reach the button (not shown, no size,
    // covered or locked).
    bool Tap(const engine::Button& button);
    // A person's drag along the middle of the object's laid-out rectangle, from one share of
    // its width to another (a slider's handle, say). False when the object is not laid out.
    bool Drag(const engine::GameObject& target, float fromShareX, float toShareX);
    // A press on the button's centre that stays held (for buttons that act while held, such
    // as the aim buttons), the held pointer moved by some screen pixels, and its release.
    // Press is false, and nothing pressed, when the centre does not reach the button.
    bool Press(const engine::Button& button);
    void MoveHeldPointer(engine::Vec2 byPixels);
    void Release();

private:
    engine::Engine engine_;
    engine::PointerDispatch pointer_;
    GameAssets* assets_ = nullptr;
};
