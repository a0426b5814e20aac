/*
 * Passes each background request on to the layers in list order, skipping null slots. Initialize
 * builds the layers for the current location, and RefreshArea later redresses them for another
 * one.
 */
#include "Scripts_BM/Environment/BackgroundController_BM.h"

#include "Scripts_BM/Environment/BackgroundLayer_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"

void BackgroundController_BM::Initialize() {
    ShownLocation = Globals_BM::ActualLocation();
    for (BackgroundLayer_BM* layer : BgrLayers)
        if (layer) layer->Initialize(ShownLocation);
}

void BackgroundController_BM::CameraMoved(float distance) {
    for (BackgroundLayer_BM* layer : BgrLayers)
        if (layer) layer->SyncWithCamera(distance);
}

void BackgroundController_BM::ResetPosition() {
    for (BackgroundLayer_BM* layer : BgrLayers)
        if (layer) layer->ResetPosition();
}

void BackgroundController_BM::RefreshArea(Location_BM* location) {
    // A null location is passed on too, and the layers then switch themselves off.
    ShownLocation = location;
    for (BackgroundLayer_BM* layer : BgrLayers)
        if (layer) layer->Refresh(location);
}
