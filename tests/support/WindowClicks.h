#pragma once
// A left click on a button as a person makes it: the button's centre is found on the
// screen as it is laid out now, and the press and release go into SDL's queue for the
// window backend's next PollEvents.

#include <string>

namespace engine {
class Button;
class SceneManager;
class SdlBackend;
}  // namespace engine

namespace testsupport {

// Empty when the click was queued; else why not (off screen, no size, SDL refused it).
std::string ClickButton(engine::SdlBackend& backend, engine::SceneManager& scenes, const engine::Button& button);

}  // namespace testsupport
