#include "Scripts_BM/UI/NofiticationManager.h"

#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/UI/CharacterNotification_BM.h"

void NofiticationManager::MainMenuShow() {
    RefreshPlayersNotifications(nullptr);
    for (auto& refresh : OnMainMenuShow)
        if (refresh) refresh();
}

void NofiticationManager::NewGameStart() {
    for (auto& hide : OnNewGameStart)
        if (hide) hide();
}

void NofiticationManager::RefreshPlayersNotifications(Character_BM* hero) {
    if (hero) {
        if (hero->CharacterTools) hero->CharacterTools->RefreshNotification();
        return;
    }
    if (!ActivePlayers) return;
    for (Character_BM* each : ActivePlayers->Collection)
        if (each && each->CharacterTools) each->CharacterTools->RefreshNotification();
}

void NofiticationManager::HidePlayersNotifications(bool immediately) {
    if (!ActivePlayers) return;
    for (Character_BM* each : ActivePlayers->Collection)
        if (each && each->CharacterTools && each->CharacterTools->Notification)
            each->CharacterTools->Notification->Hide(immediately);
}
