/*
 * Prepares the airship's menu canvas and switches its detail button and badge. Initialize runs
 * first and leaves everything off until EnableDetail.
 */
#include "Scripts_BM/Airship/AirshipTools_BM.h"

#include "Scripts/UI/Notification.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

void AirshipTools_BM::Initialize() {
    // A camera that is already set is kept.
    if (Canvas && !Canvas->worldCamera) Canvas->worldCamera = Globals::GameCamera;
    if (Notification) Notification->Initialize();
    if (DetailButton) {
        // Cleared first, so a repeated Initialize does not open the detail twice per tap. The
        // listener holds the vessel known at this moment, so Vessel must be remapped before it is
        // bound.
        DetailButton->onClick.clear();
        if (AirshipVessel* vessel = Vessel) DetailButton->onClick.push_back([vessel] { vessel->AirshipButtonTapped(); });
    }
    DisableDetail();
}

void AirshipTools_BM::DisableDetail() {
    if (Canvas) Canvas->SetEnabled(false);
    if (DetailButton) DetailButton->interactable = false;
    if (Notification) Notification->Hide(true);
}

// The badge stays hidden here; whoever enables the detail has to refresh it.
void AirshipTools_BM::EnableDetail() {
    if (Canvas) Canvas->SetEnabled(true);
    if (DetailButton) DetailButton->interactable = true;
}

void AirshipTools_BM::OnCloned(const engine::CloneMap& map) {
    Canvas = map.Remap(Canvas);
    DetailButton = map.Remap(DetailButton);
    Notification = map.Remap(Notification);
    Vessel = map.Remap(Vessel);
}
