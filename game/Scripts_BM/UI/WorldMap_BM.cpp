/*
 * Fills the map's entries and area names, scrolls the rows to the player's progress, and opens or
 * closes the window. Initialize hands each entry this map before the names are written and the
 * scroll position is worked out. Show and Hide share the isShown flag, so repeating either one
 * does nothing.
 */
#include "Scripts_BM/UI/WorldMap_BM.h"

#include "Scripts/UI/MenuWindow.h"
#include "Scripts/SharedAssets/Area.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Environment/MapLocation_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>

void WorldMap_BM::Initialize() {
    for (MapLocation_BM* entry : MapLocations)
        if (entry) entry->Initialize(this);
    WriteNames();
    ScrollToLastLocation();
}

void WorldMap_BM::WriteNames() {
    for (MapLocation_BM* entry : MapLocations)
        if (entry) entry->WriteName();
    // The two lists are paired by position; a label without an area is blanked.
    for (std::size_t i = 0; i < AreasNames.size(); ++i)
        if (AreasNames[i]) AreasNames[i]->text = i < AreasLocations.size() && AreasLocations[i] ? AreasLocations[i]->LocalisedName() : "";
}

void WorldMap_BM::ScrollToLastLocation() {
    if (!ContentRT) return;
    const GameStats* stats = Globals::GameStats;
    // Element 0 belongs to the main story; no record counts as 0, and if no entry matches, the
    // first entry is used.
    const int last = stats && !stats->FinishedLocations.empty() ? stats->FinishedLocations.front() : 0;
    MapLocation_BM* target = nullptr;
    for (MapLocation_BM* entry : MapLocations)
        if (entry && entry->Location && entry->Location->Index == last) target = entry;
    if (!target && !MapLocations.empty()) target = MapLocations.front();
    const auto* rt = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    // The rows run downwards from the content's top; the first row's own offset stays above.
    const float scale = LocationsRoot ? LocationsRoot->localScale().y : 1.0f;
    float firstRowY = rt->anchoredPosition.y;
    for (MapLocation_BM* entry : MapLocations)
        if (const auto* each = entry ? entry->GetComponent<engine::RectTransform>() : nullptr)
            firstRowY = std::max(firstRowY, each->anchoredPosition.y);
    // With scale 1, the highest row at y -50 and the target at -350, wanted is 300; content 1000
    // high in a view of 800 limits it to 200.
    const float wanted = -scale * (rt->anchoredPosition.y - firstRowY);
    const float view = ContentScroll ? ContentScroll->viewportSize.y : 0.0f;
    const float reach = std::max(0.0f, ContentRT->sizeDelta.y - view);
    ContentRT->anchoredPosition.y = std::clamp(wanted, 0.0f, reach);
}

// As isShown stays true, Show does nothing until Hide has cleared it.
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
