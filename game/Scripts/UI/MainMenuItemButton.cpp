/*
 * Brings a menu button in and out with its tweens and keeps its look in step with its lock state.
 * Show stores the request, waits out the delay in ShowStep, starts the tween and ends in
 * ShowFinished, which alone makes an unlocked button clickable. Hide blocks clicks first and moves
 * the button out afterwards. A serial number ties the ends of the paired move and scale tweens to
 * the show that started them.
 */
#include "Scripts/UI/MainMenuItemButton.h"

#include <utility>

#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/RectTransformScale.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Reads unlocked and lockMessage, so both must be set before the call. A locked item ignores
// _interactable and stays unclickable; before the first Show unlocked is false, which gives the
// locked look.
void MainMenuItemButton::SetStatus(bool _interactable) {
    engine::Image* background = Button ? Button->targetGraphic : nullptr;
    if (unlocked) {
        if (Button) Button->interactable = _interactable;
        if (background) background->sprite = BgrNormal;
        if (IconImage) Helpers::FitSpriteToImage(IconNormal, IconImage, IconOriginalSize);
        if (LockImage) LockImage->SetEnabled(false);
        if (MessageText) MessageText->SetEnabled(false);
    } else {
        if (Button) Button->interactable = false;
        if (background) background->sprite = BgrDisabled;
        if (IconImage) Helpers::FitSpriteToImage(IconDisabled, IconImage, IconOriginalSize);
        if (MessageText) {
            MessageText->text = lockMessage;
            MessageText->SetEnabled(true);
        }
        if (LockImage) LockImage->SetEnabled(true);
    }
}

void MainMenuItemButton::Show(bool _interactable, bool _unlocked, int _locationIndexForMessage,
                              GeneralCallback _callback) {
    callback = std::move(_callback);
    interactable = _interactable;
    unlocked = _unlocked;
    if (_locationIndexForMessage >= 0) lockMessage = Helpers_BM::LockMessageByLocation(_locationIndexForMessage);
    // Unclickable while coming in; the requested state waits in interactable until ShowFinished.
    SetStatus(false);
    // An item already in skips delay and tween, but still takes the new state and calls back.
    if (shown) {
        ShowFinished();
        return;
    }
    if (IsActiveAndEnabled()) StartRoutine(ShowStep());
}

engine::Routine MainMenuItemButton::ShowStep() {
    if (Delay > 0) co_await engine::WaitSeconds(engine::FrameClock::Instance(), Delay);
    switch (TweenType) {
        case MENU_TWEEN_TYPES::NONE: ShowFinished(); break;
        case MENU_TWEEN_TYPES::MOVE:
            if (MoveScript) MoveScript->Go(true, false, [this] { ShowFinished(); });
            break;
        case MENU_TWEEN_TYPES::MOVE_SCALE: {
            // Both tweens report their end; the button is in once the later one has.
            pendingTweens = (MoveScript ? 1 : 0) + (ScaleScript ? 1 : 0);
            if (pendingTweens == 0) ShowFinished();
            // The count and serial are set before either tween starts, so a tween that ended
            // inside its own Go would still be counted properly. With both scripts present the
            // count goes 2, 1, 0 and only the second end finishes the show; an end from an older
            // show carries a lower serial and is ignored.
            const int showing = ++showSerial;
            auto oneDone = [this, showing] {
                if (showing != showSerial || pendingTweens <= 0) return;
                if (--pendingTweens == 0) ShowFinished();
            };
            if (MoveScript) MoveScript->Go(true, false, oneDone);
            if (ScaleScript) ScaleScript->Go(true, oneDone);
            break;
        }
        case MENU_TWEEN_TYPES::MOVE_INSTANT:
            if (MoveScript) MoveScript->Go(true, true, [this] { ShowFinished(); });
            break;
        case MENU_TWEEN_TYPES::FADE: break;
    }
}

void MainMenuItemButton::ShowFinished() {
    shown = true;
    SetStatus(interactable);
    // Calls a copy, since the callback may call Show again and replace the stored one.
    const GeneralCallback done = callback;
    if (done) done();
}

void MainMenuItemButton::Hide() {
    SetStatus(false);
    if (IsActiveAndEnabled()) StartRoutine(HideStep());
}

engine::Routine MainMenuItemButton::HideStep() {
    if (Delay > 0) co_await engine::WaitSeconds(engine::FrameClock::Instance(), Delay);
    shown = false;
    ++showSerial;  // a show still coming in reports nothing more
    if (TweenType == MENU_TWEEN_TYPES::MOVE_SCALE) {
        if (MoveScript) MoveScript->Go(false, false, nullptr);
        if (ScaleScript) ScaleScript->Go(false, nullptr);
    } else if (TweenType == MENU_TWEEN_TYPES::MOVE) {
        if (MoveScript) MoveScript->Go(false, false, nullptr);
    }
}
