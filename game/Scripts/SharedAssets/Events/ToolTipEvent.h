#pragma once
// Asks for a tooltip at a position, with a text and the item it describes. Its listeners
// are ToolTipEventListener components, which register themselves while enabled.

#include <string>
#include <vector>

#include "Scripts/SharedAssets/Events/EventChannel.h"
#include "engine/core/Math.h"

class IndexedItem;
class ToolTipEventListener;

using ToolTipResponseList = ResponseList<engine::Vec3, const std::string&, IndexedItem*>;

class ToolTipEvent : public ListenerChannel<ToolTipEventListener> {
public:
    const std::vector<ToolTipEventListener*>& Listeners() const { return listeners(); }

    void Raise(engine::Vec3 pos, const std::string& text, IndexedItem* item);
};
