/*
 * Announces received quantities and loads the fields a valuable adds to a catalogue item, after
 * the base fields.
 */
#include "Scripts/SharedAssets/Valuables/Valuable.h"

#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"

void Valuable::Receive(int quantity) {
    // The event is optional; without one the call has no effect.
    if (OnReceived) OnReceived->Raise(quantity);
}

void Valuable::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    IndexedItem::LoadContent(entry, loader);
    ::ResourceRequirements::LoadList(entry, "ResourceRequirements", ResourceRequirements, loader);
    DropScaleCoef = entry.Float("DropScaleCoef", DropScaleCoef);
}
