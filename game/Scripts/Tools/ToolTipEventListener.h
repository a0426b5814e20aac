#pragma once
// Listens to a tooltip channel while enabled and passes each request on to its Response.

#include <string>

#include "Scripts/SharedAssets/Events/ToolTipEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class IndexedItem;

class ToolTipEventListener : public engine::Component {
public:
    ::ToolTipEvent* ToolTipEvent = nullptr;  // the channel listened to
    ToolTipResponseList Response;            // called with the position, text and item

    void OnEnable() override;
    void OnDisable() override;

    void OnEventRaised(engine::Vec3 pos, const std::string& text, IndexedItem* item);
};
