#pragma once
// The airship's own small canvas in the main menu: the button that opens its detail window
// and the badge that says a higher level is ready to fly.

#include "engine/core/Component.h"

class AirshipVessel;
class Notification;
namespace engine {
class Button;
class Canvas;
}  // namespace engine

class AirshipTools_BM : public engine::Component {
public:
    engine::Canvas* Canvas = nullptr;
    engine::Button* DetailButton = nullptr;
    ::Notification* Notification = nullptr;
    AirshipVessel* Vessel = nullptr;  // whose detail the button opens

    // The canvas draws with the game camera (it hangs on the airship); the button opens its
    // vessel's detail; the detail starts disabled.
    void Initialize();
    // Canvas off, button not interactable, badge hidden at once.
    void DisableDetail();
    void EnableDetail();

    void OnCloned(const engine::CloneMap& map) override;
};
