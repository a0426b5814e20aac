#include "engine/ui/Input.h"

#include <utility>

#include "engine/core/AppNotices.h"

namespace engine {

namespace {
bool g_backDown = false;
}  // namespace

// One list per notice for the whole engine: what the backend reports here reaches every
// listener of the app notices, in the order they were added.
int Input::AddBackKeyHandler(BackHandler handler) { return AppNotices::BackKey().Add(std::move(handler)); }
void Input::RemoveBackKeyHandler(int id) { AppNotices::BackKey().Remove(id); }
int Input::AddFocusHandler(FocusHandler handler) { return AppNotices::Focus().Add(std::move(handler)); }
void Input::RemoveFocusHandler(int id) { AppNotices::Focus().Remove(id); }

void Input::PressBack() {
    g_backDown = true;
    AppNotices::BackKey().Notify();
}

void Input::SetFocus(bool hasFocus) { AppNotices::Focus().Notify(hasFocus); }

bool Input::GetBackKeyDown() { return g_backDown; }
void Input::EndFrame() { g_backDown = false; }

void Input::ResetForTests() {
    AppNotices::ResetForTests();
    g_backDown = false;
}

}  // namespace engine
