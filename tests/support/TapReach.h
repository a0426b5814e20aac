#pragma once
// Whether a person could tap a button now: it is laid out with a size, its centre is on the
// screen (not slid away past an edge) and nothing covers it (a fader, a window).

#include "engine/render/Backend.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLayout.h"

namespace testsupport {

inline bool CanTap(const engine::SceneManager& scenes, const engine::Button& button) {
    const engine::Vec2 screen = engine::Backend::Current().screenSize();
    const auto layout = engine::LayoutScreen(scenes, screen);
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        if (it->object != &button.gameObject()) continue;
        if (it->rect.w <= 0 || it->rect.h <= 0) return false;
        const engine::Vec2 centre{it->rect.x + it->rect.w * 0.5f, it->rect.y + it->rect.h * 0.5f};
        if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) return false;
        return engine::HitTest(layout, centre) == &button;
    }
    return false;
}

}  // namespace testsupport
