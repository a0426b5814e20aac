#pragma once
// Raised with a number and a callback: a delay in seconds and what to do once it is over.

#include "Scripts/SharedAssets/Events/EventChannel.h"
#include "Scripts/Variables/GeneralCallback.h"

using FloatCallbackResponseList = ResponseList<float, const GeneralCallback&>;

class FloatCallbackEvent : public EventChannel<float, const GeneralCallback&> {
public:
    const std::vector<FloatCallbackResponseList*>& Listeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using FloatCallbackEventsEntry = EventsEntry<FloatCallbackEvent>;
