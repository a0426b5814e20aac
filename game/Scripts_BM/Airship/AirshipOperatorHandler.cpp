/*
 * Runs the main-menu button for the airship's operator and the hint beside it. When the airship
 * arrives, AirshipShownInMenu works out the lock and shows the button, and ShowFinished follows as
 * its callback to bring in the hint. A tap changes the stored choice in GameStats, after which
 * RefreshVisuals has the operator worked out again and picks the matching picture.
 */
#include "Scripts_BM/Airship/AirshipOperatorHandler.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/MainMenuItemButton.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/ui/Image.h"

void AirshipOperatorHandler::RefreshAirshipOperatorStatus() { AirshipsManager_BM::RefreshAirshipOperatorStatus(); }

void AirshipOperatorHandler::RefreshVisuals() {
    RefreshAirshipOperatorStatus();
    if (!OperatorMenuButton) return;
    // The picture follows the operator in effect, not the stored choice, so the status has to be
    // refreshed first.
    OperatorMenuButton->IconNormal = Globals_BM::heroOperatingAirship ? OperatorSpriteOn : OperatorSpriteOff;
    // A locked button keeps the picture it has; only IconNormal is prepared for later.
    if (OperatorMenuButton->Unlocked() && OperatorMenuButton->IconImage)
        OperatorMenuButton->IconImage->sprite = OperatorMenuButton->IconNormal;
}

void AirshipOperatorHandler::AirshipShownInMenu(Airship_BM*) {
    const GameStats* stats = Globals::GameStats;
    // Kept in a member because ShowFinished needs it again after the button has come in. Missing
    // stats or an empty list count as locked.
    unlocked = stats && !stats->AirshipsLevels.empty() && stats->AirshipsLevels[0] > 1;
    if (HintButton) HintButton->SetVisibility(false, false);
    // The hint is already hidden by now, so an event arriving in another game state still clears
    // it.
    if (Globals::ActualGameState != GAME_STATE::MAIN_MENU) return;
    RefreshVisuals();
    if (!OperatorMenuButton) return;
    const int lockLocation = Globals_BM::Config_encounters_BM ? Globals_BM::Config_encounters_BM->Airship_index_2 : -1;
    OperatorMenuButton->Show(true, unlocked, lockLocation, [this] { ShowFinished(); });
}

void AirshipOperatorHandler::ShowFinished() {
    // The hint appears only while AirshipOperatorInfoEnabled is set; ToolTipShow clears and saves
    // that flag, so once read it does not come in again.
    if (unlocked && Globals::GameStats && Globals::GameStats->AirshipOperatorInfoEnabled && HintButton)
        HintButton->SetVisibility(true, true);
}

void AirshipOperatorHandler::Hide() {
    if (OperatorMenuButton) OperatorMenuButton->Hide();
}

void AirshipOperatorHandler::NewGameInit() {
    if (HintButton) HintButton->SetVisibility(false, false);
    Hide();
}

void AirshipOperatorHandler::ToggleAirshipOperator() {
    GameStats* stats = Globals::GameStats;
    if (!stats) return;
    const Config_players_BM* players = Globals_BM::Config_players_BM;
    const CharacterDefinition_BM* def = players ? players->HeroOperatingAirshipDef : nullptr;
    // The stored value is a character index, with 0 for nobody. Any non-zero value is switched to
    // 0; from 0 it becomes the configured hero's index, or stays 0 when no hero is configured.
    stats->AirshipOperatedByHero = stats->AirshipOperatedByHero != 0 || !def ? 0 : def->Index;
    stats->SaveAirshipOperatedByHero(true);
    RefreshVisuals();
    // The message depends on the refreshed result, so it must come after RefreshVisuals; a stored
    // choice that puts no hero in charge stays silent.
    if (Globals_BM::heroOperatingAirship && Globals::Config_events && Globals::Config_events->GlobalMessageEvent)
        Globals::Config_events->GlobalMessageEvent->Raise(LocalizationManager::Localize("Airship_operator_on"), nullptr);
}

void AirshipOperatorHandler::ToolTipShow() {
    if (Globals::GameStats) {
        Globals::GameStats->AirshipOperatorInfoEnabled = false;
        Globals::GameStats->SaveAirshipOperatorInfoEnabled(true);
    }
    if (HintButton) HintButton->ToolTipShow();
}
