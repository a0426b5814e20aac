#pragma once
// Raised with equipment that was found, equipped or upgraded.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class EquipmentDefinition;

using EquipmentResponseList = ResponseList<EquipmentDefinition*>;

class EquipmentEvent : public EventChannel<EquipmentDefinition*> {
public:
    const std::vector<EquipmentResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using EquipmentEventsEntry = EventsEntry<EquipmentEvent>;
