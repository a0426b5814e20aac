#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A copy: a listener may rebind the button's listeners while the tap runs.
    const std::vector<std::function<void()>> listeners = onClick;
    for (const auto& listener : listeners)
        if (listener) listener();
}

}  // namespace engine
