#include "Scripts_BM/UI/WorldMap_BM.h"

#include "Scripts/UI/MenuWindow.h"
#include "Scripts/SharedAssets/Area.h"
#include "Scripts_BM/Environment/MapLocation_BM.h"
#include "engine/ui/Text.h"

void WorldMap_BM::Initialize() {
    for (MapLocation_BM* entry : MapLocations)
        if (entry) entry->Initialize(this);
    for (std::size_t i = 0; i < AreasNames.size(); ++i)
        if (AreasNames[i]) AreasNames[i]->text = i < AreasLocations.size() && AreasLocations[i] ? AreasLocations[i]->LocalisedName() : "";
}

void WorldMap_BM::HideDetailAndContinue() {
    if (MapMenuWindow) MapMenuWindow->Hide();
}

void WorldMap_BM::Show() {
    if (isShown) return;
    isShown = true;
    if (MapMenuWindow) MapMenuWindow->Show(0.0f);
}

void WorldMap_BM::Hide() {
    if (!isShown) return;
    isShown = false;
    if (MapMenuWindow) MapMenuWindow->Hide();
}

void WorldMap_BM::RefreshLocations() {
    for (MapLocation_BM* entry : MapLocations)
        if (entry) entry->Refresh();
}
