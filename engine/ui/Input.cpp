#include "engine/ui/Input.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
template <class H> struct HandlerList {
    std::vector<std::pair<int, H>> entries;
    int nextId = 1;
};
HandlerList<Input::BackHandler> g_back;
HandlerList<Input::FocusHandler> g_focus;
bool g_backDown = false;

template <class L, class H> int Add(L& list, H handler) {
    list.entries.emplace_back(list.nextId, std::move(handler));
    return list.nextId++;
}
template <class L> void Remove(L& list, int id) {
    std::erase_if(list.entries, [id](const auto& e) { return e.first == id; });
}
}  // namespace

int Input::AddBackKeyHandler(BackHandler handler) { return Add(g_back, std::move(handler)); }
void Input::RemoveBackKeyHandler(int id) { Remove(g_back, id); }
int Input::AddFocusHandler(FocusHandler handler) { return Add(g_focus, std::move(handler)); }
void Input::RemoveFocusHandler(int id) { Remove(g_focus, id); }

void Input::PressBack() {
    g_backDown = true;
    // A copy: a handler may remove itself or add another while the key is handled.
    const auto handlers = g_back.entries;
    for (const auto& [id, handler] : handlers)
        if (handler) handler();
}

void Input::SetFocus(bool hasFocus) {
    const auto handlers = g_focus.entries;
    for (const auto& [id, handler] : handlers)
        if (handler) handler(hasFocus);
}

bool Input::GetBackKeyDown() { return g_backDown; }
void Input::EndFrame() { g_backDown = false; }

void Input::ResetForTests() {
    g_back = {};
    g_focus = {};
    g_backDown = false;
}

}  // namespace engine
