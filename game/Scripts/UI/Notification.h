#pragma once
// The badge on buttons, tabs and list slots, tinted by the caller; it pops in and out with
// its effect, and while it is up it keeps moving on its idle clip. A hide is complete only when
// the effect reports back.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Canvas;
class Image;
}  // namespace engine
class NotificationEffect;

class Notification : public engine::Component {
public:
    engine::Canvas* Canvas = nullptr;  // optional
    engine::Image* NotifImage = nullptr;
    ::NotificationEffect* NotificationEffect = nullptr;
    // Optional: plays kIdleClip from the show until the hide starts.
    engine::Animator* NotifAnimation = nullptr;
    static constexpr const char* kIdleClip = "NotificationIdle";
    bool shown = true;  // so that the first hide runs

    void Initialize();
    void Show(engine::Color color);
    void Hide(bool immediately);
    void HideFinished();

    void OnCloned(const engine::CloneMap& map) override;
};
