/*
 * Joins the tooltip channel on enable, leaves it on disable, and hands raised events to Response;
 * without a channel nothing is registered.
 */
#include "Scripts/Tools/ToolTipEventListener.h"

void ToolTipEventListener::OnEnable() {
    if (ToolTipEvent) ToolTipEvent->RegisterListener(this);
}

void ToolTipEventListener::OnDisable() {
    if (ToolTipEvent) ToolTipEvent->UnregisterListener(this);
}

void ToolTipEventListener::OnEventRaised(engine::Vec3 pos, const std::string& text, IndexedItem* item) {
    Response.Invoke(pos, text, item);
}
