#pragma once
// What the player does outside the pointer: the back key (Escape, or a phone's back button)
// and the game losing or regaining the screen. The backend reports them here; they reach the
// listeners of the app notices (engine/core/AppNotices.h).

#include <functional>

namespace engine {

class Input {
public:
    using BackHandler = std::function<void()>;
    using FocusHandler = std::function<void(bool hasFocus)>;

    // Handlers run in the order they were added, on the frame loop. The id removes one.
    static int AddBackKeyHandler(BackHandler handler);
    static void RemoveBackKeyHandler(int id);
    static int AddFocusHandler(FocusHandler handler);
    static void RemoveFocusHandler(int id);

    // Called by the backend when the back key goes down / the focus changes.
    static void PressBack();
    static void SetFocus(bool hasFocus);

    // Whether the back key went down since the last logic step began: per-frame checks read
    // this; the frame loop clears it after each step.
    static bool GetBackKeyDown();
    static void EndFrame();

    static void ResetForTests();
};

}  // namespace engine
