/*
 * Drives the window in which the player looks through the heroes free to be chosen, along with the
 * icons and slots it works with. Bind ties it to the menu window's events: before showing, the
 * free heroes' icons are laid out in a row, after showing, the first one is tapped on the player's
 * behalf, and after hiding, the icons are put away. Tapping an icon only highlights it and shows
 * that hero's name and stats; it assigns no slot. Slots keep their own flags for the oval and the
 * closer.
 */
#include "Scripts_BM/UI/HeroSelection/xSelectPlayer.h"

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_1_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The image is switched together with the button, so a button that is off is neither seen nor
// tapped.
void SetButton(engine::Button* button, bool on) {
    if (!button) return;
    button->interactable = on;
    if (auto* image = button->GetComponent<engine::Image>()) image->SetEnabled(on);
}

}  // namespace

void PlayerSelectIcon::Initialize(Character_BM* hero) {
    player = hero;
    Hide();
}

void PlayerSelectIcon::Hide() {
    shown_ = false;
    if (Rig) Rig->SetActive(false);
    SetButton(SelectPlayerButton, false);
}

void PlayerSelectIcon::Show(engine::Vec2 position) {
    shown_ = true;
    if (RT) RT->anchoredPosition = position;
    if (Rig) Rig->SetActive(true);
    SetButton(SelectPlayerButton, true);
}

// Index counts from 1 while the stored list counts from 0, so slot 1 reads element 0. An Index of
// 0, one past the list or missing stats all count as not reserved, as does a stored value of 0 or
// less.
bool xSelectedPlayerSlot::IsReservedByPlayer() const {
    const GameStats* stats = Globals::GameStats;
    const int slot = Index - 1;
    return stats && slot >= 0 && slot < static_cast<int>(stats->SelectedPlayers.size()) &&
           stats->SelectedPlayers[static_cast<std::size_t>(slot)] > 0;
}

void xSelectedPlayerSlot::Initialize() {
    HideOval(true);
    HideCloser(true);
}

// The flag keeps the effect from playing again when the oval is already in the wanted state, and
// it changes even when no effect is assigned. The other three show and hide methods work the same
// way.
void xSelectedPlayerSlot::ShowOval(bool immediately) {
    if (ovalShown) return;
    ovalShown = true;
    if (ShowOvalEffect) ShowOvalEffect->Go(true, immediately, nullptr);
}

void xSelectedPlayerSlot::HideOval(bool immediately) {
    if (!ovalShown) return;
    ovalShown = false;
    if (ShowOvalEffect) ShowOvalEffect->Go(false, immediately, nullptr);
}

void xSelectedPlayerSlot::ShowCloser(bool immediately) {
    if (closerShown) return;
    closerShown = true;
    if (ShowCloserEffect) ShowCloserEffect->Go(true, immediately, nullptr);
}

void xSelectedPlayerSlot::HideCloser(bool immediately) {
    if (!closerShown) return;
    closerShown = false;
    if (ShowCloserEffect) ShowCloserEffect->Go(false, immediately, nullptr);
}

void xSelectedPlayerSlot::SetPosition(float x, float canvasCoef) {
    // Keeps the scaled position apart from the anchored one: x = 100 with a coefficient of 1.5
    // stores 150 but places the slot at 100.
    positionX = x * canvasCoef;
    if (rt) rt->anchoredPosition = {x, 0};
}

// A filled slot shows the closer and an empty one the oval; PlayerRemoved is the exact reverse.
void xSelectedPlayerSlot::PlayerAssignedToSlot() {
    ShowCloser(false);
    HideOval(false);
}

void xSelectedPlayerSlot::PlayerRemoved() {
    HideCloser(false);
    ShowOval(false);
}

// Call this once, as each call adds the listeners anew. They hold a pointer to this object, so it
// must still exist whenever the window raises its events.
void xSelectPlayer::Bind() {
    if (!MenuWindow) return;
    MenuWindow->RunBeforeShow.AddListener([this] { BeforeShow(); });
    MenuWindow->RunAfterShow.AddListener([this] { AfterShow(); });
    MenuWindow->RunAfterHide.AddListener([this] { AfterHide(); });
}

void xSelectPlayer::BeforeShow() {
    // Cleared first, because the hero chosen last time may have been put in a slot since then.
    SelectedPlayerIcon = nullptr;
    float x = FirstIconX;
    int shown = 0;
    for (PlayerSelectIcon* icon : PlayersIconList) {
        Character_BM* hero = icon ? icon->Player() : nullptr;
        const bool unlocked = hero && hero->CharacterStats && hero->CharacterStats->Unlocked();
        // A slot index of -1 means the hero is in no slot. Locked heroes and those already placed
        // are hidden and take no room, so the visible icons stand without gaps.
        if (!unlocked || hero->SelectedInSlotIndex() != -1) {
            if (icon) icon->Hide();
            continue;
        }
        icon->Show({x, 0});
        if (!SelectedPlayerIcon) SelectedPlayerIcon = icon;
        x += IconStep;
        ++shown;
    }
    if (PlayersListRoot) {
        // The list is as wide as its visible icons plus 60: three icons with a step of 100 give
        // 360. Resetting the position brings a scrolled list back to its start.
        PlayersListRoot->sizeDelta.x = static_cast<float>(shown) * IconStep + 60;
        PlayersListRoot->anchoredPosition = {0, 0};
    }
    // Both stay off until an icon is tapped, so they remain off when no hero is free.
    if (Highlighter) Highlighter->SetActive(false);
    if (SelectPlayerButton) SelectPlayerButton->SetActive(false);
    if (SpriteMask) SpriteMask->SetActive(true);
}

void xSelectPlayer::AfterShow() {
    // Waits until the window is shown, then goes through the same path as a real tap, so the
    // highlight, name and stats match the first free hero.
    if (SelectedPlayerIcon) IconTapped(SelectedPlayerIcon);
}

void xSelectPlayer::AfterHide() {
    for (PlayerSelectIcon* icon : PlayersIconList)
        if (icon) icon->Hide();
    if (SpriteMask) SpriteMask->SetActive(false);
}

void xSelectPlayer::IconTapped(PlayerSelectIcon* icon) {
    // A tap without an icon or hero changes nothing, and the previous choice stays.
    if (!icon || !icon->Player()) return;
    SelectedPlayerIcon = icon;
    if (Highlighter) {
        Highlighter->SetActive(true);
        // The highlighter copies the icon's anchored position, raised by 1.5, so the icon must
        // have been placed by BeforeShow first.
        if (auto* rect = Highlighter->GetComponent<engine::RectTransform>(); rect && icon->RT)
            rect->anchoredPosition = icon->RT->anchoredPosition + engine::Vec2{0, 1.5f};
    }
    if (SelectPlayerButton) SelectPlayerButton->SetActive(true);
    if (TitleText) TitleText->text = PlayersManager_BM::GetPlayerName(icon->Player()->Index());
    if (StatsInfoGrouped) StatsInfoGrouped->Refresh(icon->Player(), false);
}
