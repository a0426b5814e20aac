/*
 * Forwards a tooltip request to the registered components, whose full type is needed here.
 */
#include "Scripts/SharedAssets/Events/ToolTipEvent.h"

#include "Scripts/Tools/ToolTipEventListener.h"

void ToolTipEvent::Raise(engine::Vec3 pos, const std::string& text, IndexedItem* item) {
    RaiseWith([&](ToolTipEventListener& listener) { listener.OnEventRaised(pos, text, item); });
}
