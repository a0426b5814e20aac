#pragma once
// Raised with a potion.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class PotionValuable_BM;

using PotionResponseList = ResponseList<PotionValuable_BM*>;

class PotionEvent : public EventChannel<PotionValuable_BM*> {
public:
    const std::vector<PotionResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using PotionEventsEntry = EventsEntry<PotionEvent>;
