/*
 * Fills a map entry from its location and turns a tap into an event that carries the location.
 * Initialize comes first, since it sets the hidden state that Refresh builds on.
 */
#include "Scripts_BM/Environment/MapLocation_BM.h"

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MapLocation_BM::Initialize(WorldMap_BM* worldMapScript) {
    WorldMapScript = worldMapScript;
    WriteName();
    if (AreaNameText) AreaNameText->SetEnabled(false);
}

void MapLocation_BM::WriteName() {
    if (LocationName) LocationName->text = Location ? Location->LocalisedName() : std::string();
}

void MapLocation_BM::Refresh() {
    const bool finished = Location && Location->Finished();
    if (LocationImageBGR) LocationImageBGR->SetEnabled(finished);
    if (LocationImageFGR) LocationImageFGR->SetEnabled(finished);
    if (LocationButton) LocationButton->interactable = finished;
    // Refresh only ever switches the area name on; hiding it is left to Initialize, so a refresh
    // of an unfinished location does not touch it.
    if (finished && AreaNameText) AreaNameText->SetEnabled(true);
}

void MapLocation_BM::ButtonTapped() {
    if (Globals::Config_events && Globals::Config_events->ShowLocationEvent)
        Globals::Config_events->ShowLocationEvent->Raise(Location);
}
