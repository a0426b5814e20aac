#pragma once
// What a person does at the window, put into SDL's own event queue for the window backend to
// read with its next PollEvents: mouse presses and moves, keys and the window's focus.

#include <SDL.h>

namespace testsupport {

// A left-button press or release (SDL_MOUSEBUTTONDOWN / UP), or a move with the button held
// (SDL_MOUSEMOTION), at (x, y) in the window's pixels. False when SDL refused the event.
bool PushMouse(SDL_Window* window, Uint32 type, int x, int y);
// A key going down; `repeat` marks a key held down.
bool PushKey(SDL_Window* window, SDL_Keycode key, SDL_Scancode scancode, bool repeat = false);
// Typed text (SDL_TEXTINPUT), at most 31 bytes of UTF-8.
bool PushText(SDL_Window* window, const char* utf8);
// The window gaining or losing the focus.
bool PushFocus(SDL_Window* window, bool gained);

}  // namespace testsupport
