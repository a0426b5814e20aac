/*
 * Each function fills a zeroed SDL event, marks it with the window's ID and queues it. SDL copies
 * the event, so a local one is enough. SDL_PushEvent gives 1 when the event was queued, 0 when a
 * filter dropped it and a negative number on error, so only 1 counts as success.
 */
#include "support/SdlEvents.h"

namespace testsupport {

bool PushMouse(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data share the same memory in the SDL_Event union, so only the part that
    // matches the type is filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    return SDL_PushEvent(&e) == 1;
}

bool PushKey(SDL_Window* window, SDL_Keycode key, SDL_Scancode scancode, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    return SDL_PushEvent(&e) == 1;
}

bool PushText(SDL_Window* window, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(window);
    // The event carries the text in its own array, so `utf8` need not outlive the call.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    return SDL_PushEvent(&e) == 1;
}

bool PushFocus(SDL_Window* window, bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return SDL_PushEvent(&e) == 1;
}

}  // namespace testsupport
