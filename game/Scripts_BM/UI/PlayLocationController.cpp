/*
 * Offers one location in a dialog and starts it only after the dialog has closed. Show stores the
 * location and fills the texts; PlayLocation leaves it stored while the window hides, and
 * RunAfterHide then takes it and raises the event. Hide forgets the location, so the same closing
 * path starts nothing.
 */
#include "Scripts_BM/UI/PlayLocationController.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/UI/NewAreaInfo.h"
#include "Scripts_BM/UI/WorldMap_BM.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void PlayLocationController::Show(Location* shown) {
    // A null or a location of another type ends up null here, and RunAfterHide then raises
    // nothing.
    location = dynamic_cast<Location_BM*>(shown);
    WriteTexts();
    if (MenuWindow) MenuWindow->Show(0.0f);
}

void PlayLocationController::WriteTexts() {
    if (LocationNameText) LocationNameText->text = location ? location->LocalisedName() : std::string();
    if (DescriptionText) DescriptionText->text = LocalizationManager::Localize("Want_to_replay_location");
    const auto [names, values] = NewAreaInfo::GetLocationStatistics(location);
    if (AreaStatsDesc) AreaStatsDesc->text = names;
    if (AreaStatsDetail) AreaStatsDetail->text = values;
    // Passing the button's own state back changes only the label, which is thus rewritten in the
    // current language.
    if (PlayButton) SetPlayButtonStatus(PlayButton->interactable);
}

void PlayLocationController::SetPlayButtonStatus(bool status) {
    if (PlayButton) PlayButton->interactable = status;
    if (PlayButtonText) PlayButtonText->text = LocalizationManager::Localize(status ? "GO_Play" : "Cannot_play");
}

void PlayLocationController::PlayLocation() {
    if (MenuWindow) MenuWindow->Hide();
}

void PlayLocationController::Hide() {
    location = nullptr;
    if (MenuWindow) MenuWindow->Hide();
}

void PlayLocationController::RunAfterHide() {
    if (!location) return;
    Location_BM* chosen = location;
    // Emptied before the event goes out, so a second call returns early and a listener may offer
    // another location without losing it.
    location = nullptr;
    if (WorldMap && WorldMap->IsShown()) WorldMap->Hide();
    if (Globals::Config_events && Globals::Config_events->PlayLocationEvent)
        Globals::Config_events->PlayLocationEvent->Raise(chosen);
}
