/*
 * Turns a button into a queued SDL press and release at the centre of its current rectangle,
 * reporting an unusable target or a refused event as text instead of failing the test itself.
 */
#include "support/WindowClicks.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/window/SdlBackend.h"
#include "support/SdlEvents.h"

namespace testsupport {

std::string ClickButton(engine::SdlBackend& backend, engine::SceneManager& scenes, const engine::Button& button) {
    const auto layout = engine::LayoutScreen(scenes, backend.screenSize());
    for (const engine::UiElement& element : layout) {
        if (element.object != &button.gameObject()) continue;
        // An empty rectangle still has a centre, so without this check the click could land on
        // something else.
        if (element.rect.w * element.rect.h <= 0) return button.gameObject().name() + " has no size";
        const int x = static_cast<int>(element.rect.x + element.rect.w / 2);
        const int y = static_cast<int>(element.rect.y + element.rect.h / 2);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            if (!PushMouse(backend.window(), type, x, y)) return SDL_GetError();
        return {};
    }
    return button.gameObject().name() + " is not on the screen";
}

}  // namespace testsupport
