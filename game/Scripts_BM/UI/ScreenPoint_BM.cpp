/*
 * Converts between laid-out screen elements and the game camera's world, in both directions. Both
 * functions count from the screen's centre, where the camera stands, and both flip the vertical
 * axis, since screen y grows downwards and world y upwards.
 */
#include "Scripts_BM/UI/ScreenPoint_BM.h"

#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"

bool WorldPointOf(const engine::GameObject* object, ScreenPoint_BM& point) {
    const engine::Camera* camera = Globals::GameCamera;
    if (!object || !camera || !engine::Engine::HasCurrent()) return false;
    const engine::Vec2 screen = engine::Backend::Current().screenSize();
    const float ppu = camera->PixelsPerUnit(screen.y);
    if (ppu <= 0) return false;
    const auto layout = engine::LayoutScreen(engine::Engine::Current().scenes(), screen);
    // Searched from the end, so if the object was laid out more than once, the last entry counts.
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        if (it->object != object) continue;
        const engine::Vec3 eye = camera->transform().position();
        const float cx = it->rect.x + it->rect.w * 0.5f;
        const float cy = it->rect.y + it->rect.h * 0.5f;
        // With 100 pixels per unit on a 1000 by 2000 screen, a centre at (700, 500) lies 2 units
        // right of the camera and 5 above it.
        point.world = {eye.x + (cx - screen.x * 0.5f) / ppu, eye.y - (cy - screen.y * 0.5f) / ppu, 0};
        point.worldWidth = it->rect.w / ppu;
        return true;
    }
    return false;
}

void PlaceOverScreens(const engine::Canvas* canvas, engine::Image* picture, engine::Vec3 world) {
    const engine::Camera* camera = Globals::GameCamera;
    if (!canvas || canvas->worldCamera || !picture || !camera) return;
    auto* rect = picture->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The screen canvas spans the screen in pixels; the picture is anchored at its centre.
    const engine::Vec2 screen = engine::Backend::Current().screenSize();
    const engine::Vec2 at = camera->WorldToScreenPoint(world, screen);
    // On a 1000 by 2000 screen, a point at (700, 500) gives the anchored position (200, 500).
    rect->anchoredPosition = {at.x - screen.x * 0.5f, screen.y * 0.5f - at.y};
}
