/*
 * Raises one localized message through the configured message event when there is no store or the
 * store does not save. False has two meanings: the store saves, or no event is wired and nothing
 * was told.
 */
#include "Scripts_BM/Managers/ProgressNotice.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "engine/platform/Preferences.h"

bool ProgressNotice::TellWhenNotSaved() {
    const engine::Preferences* store = LoadSaveTools::Store();
    if (store && store->Saves()) return false;
    GlobalMessageEvent* line = Globals::Config_events ? Globals::Config_events->GlobalMessageEvent : nullptr;
    if (!line) return false;
    line->Raise(LocalizationManager::Localize("Progress_not_saved"), nullptr);
    return true;
}
