#pragma once
// Whether a person could tap a button now: it is laid out with a size and nothing covers
// its centre (a fader, a window). The same test a tap through the pointer path makes.

#include "engine/render/Backend.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLayout.h"

namespace testsupport {

inline bool CanTap(const engine::SceneManager& scenes, const engine::Button& button) {
    const auto layout = engine::LayoutScreen(scenes, engine::Backend::Current().screenSize());
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        if (it->object != &button.gameObject()) continue;
        if (it->rect.w <= 0 || it->rect.h <= 0) return false;
        const engine::Vec2 centre{it->rect.x + it->rect.w * 0.5f, it->rect.y + it->rect.h * 0.5f};
        return engine::HitTest(layout, centre) == &button;
    }
    return false;
}

}  // namespace testsupport
