/*
 * Shows a hero's info button in the main menu and turns its tap into an event carrying that hero.
 * Initialize must run before the button can work, since it stores the hero and binds the tap.
 * MainMenuShow, NewGameInit and Deactivate all go through SetStatus, which switches the canvas.
 */
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"

#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

void PlayerInfoButton_BM::Initialize(Character_BM* hero) {
    Player = hero;
    if (PlayerInfoButtonCanvas && !PlayerInfoButtonCanvas->worldCamera)
        PlayerInfoButtonCanvas->worldCamera = Globals::GameCamera;
    // Bound here, per unit: a pooled copy must not call its template's button.
    if (Button) {
        // Clearing first also lets Initialize run again without one tap raising the event twice.
        Button->onClick.clear();
        Button->onClick.push_back([this] { Show(); });
    }
}

bool PlayerInfoButton_BM::MenuInfo() const {
    // No hero or no definition counts as not wanting the button.
    const CharacterDefinition_BM* definition = Player ? Player->ActualDefinition() : nullptr;
    return definition && definition->PlayerMenuInfo;
}

void PlayerInfoButton_BM::MainMenuShow() { SetStatus(MenuInfo()); }

void PlayerInfoButton_BM::NewGameInit() {
    if (MenuInfo()) SetStatus(false);
}

void PlayerInfoButton_BM::Deactivate() { SetStatus(false); }

void PlayerInfoButton_BM::SetStatus(bool status) {
    if (PlayerInfoButtonCanvas) PlayerInfoButtonCanvas->SetEnabled(status);
}

void PlayerInfoButton_BM::Show() {
    if (Globals::ActualGameState != GAME_STATE::MAIN_MENU) return;
    if (PlayerInfoEvent && Player) PlayerInfoEvent->Raise(Player);
}

void PlayerInfoButton_BM::OnCloned(const engine::CloneMap& map) {
    // The copied pointers still lead to the template's parts, so they are moved to the clone's
    // own. The event is left alone and stays shared.
    PlayerInfoButtonCanvas = map.Remap(PlayerInfoButtonCanvas);
    Button = map.Remap(Button);
    Player = map.Remap(Player);
}
