/*
 * Finds where an object appears in screen pixels. The interface layout is searched first, and an
 * object not in it is projected through the orthographic camera, the game's or else the
 * interface's.
 */
#include "Scripts/UI/ScreenPoint.h"

#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenLayout.h"

namespace {
const engine::Camera* WorldCamera() { return Globals::GameCamera ? Globals::GameCamera : Globals::UICamera; }
}  // namespace

engine::Vec3 UiScreenPoint(const engine::Transform& target) {
    const engine::Vec2 screen = engine::Backend::Current().screenSize();
    if (engine::Engine::HasCurrent()) {
        const auto layout = engine::LayoutScreen(engine::Engine::Current().scenes(), screen);
        // Layout rectangles are measured from the top, so y is flipped: on a screen 1000 high, a
        // rectangle at y 100 with height 50 has its centre at 1000 - 125 = 875.
        for (const engine::UiElement& e : layout)
            if (e.object == &target.gameObject())
                return {e.rect.x + e.rect.w * 0.5f, screen.y - (e.rect.y + e.rect.h * 0.5f), 0};
    }
    const engine::Camera* camera = WorldCamera();
    // Without a usable camera the answer is the screen's centre, which also keeps a zero size out
    // of the division below.
    if (!camera || camera->orthographicSize <= 0) return {screen.x * 0.5f, screen.y * 0.5f, 0};
    // The orthographic size is half the visible height: size 5 on 1000 pixels gives 100 pixels per
    // unit, so a point 2 units right of the camera lands 200 pixels right of the centre.
    const float ppu = screen.y / (2.0f * camera->orthographicSize);
    const engine::Vec3 world = target.position();
    const engine::Vec3 centre = camera->transform().position();
    return {(world.x - centre.x) * ppu + screen.x * 0.5f, (world.y - centre.y) * ppu + screen.y * 0.5f, 0};
}

float UiPixelsPerUnit() {
    const engine::Camera* camera = WorldCamera();
    if (!camera || camera->orthographicSize <= 0) return 72.0f;
    return engine::Backend::Current().screenSize().y / (2.0f * camera->orthographicSize);
}
