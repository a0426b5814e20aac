/*
 * Holds a switch's value and brings knob, colours and texts in line with it. A tap runs through
 * ChangeValue, SetToggle and the knob's move to MoveToggleFinished.
 */
#include "Scripts/UI/ToggleButton.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ToggleButton::SetToggle(bool _onOffValue, bool _immediately) {
    if (OnText) OnText->text = LocalizationManager::Localize("On");
    if (OffText) OffText->text = LocalizationManager::Localize("Off");
    // Set before the move, because MoveToggleFinished takes the look from it.
    onOffValue = _onOffValue;
    // With the switch hidden or without a knob the look is applied directly and no move starts.
    if (!isVisible || !ToggleMove) {
        MoveToggleFinished();
        return;
    }
    ToggleMove->Go(_onOffValue, _immediately, [this] { MoveToggleFinished(); });
}

void ToggleButton::MoveToggleFinished() {
    const engine::Color colour = onOffValue ? OnColor : OffColor;
    if (ToggleImage1) ToggleImage1->color = colour;
    if (ToggleImage2) ToggleImage2->color = colour;
    if (OnText) OnText->SetEnabled(onOffValue);
    if (OffText) OffText->SetEnabled(!onOffValue);
}

void ToggleButton::ChangeValue() {
    SetToggle(!onOffValue, false);
    Globals::PlayTapSound();
    // Listeners get the new value, possibly while the knob is still sliding.
    OnValueChanged.Invoke(onOffValue);
}

void ToggleButton::Show() {
    gameObject().SetActive(true);
    isVisible = true;
}

void ToggleButton::Hide() {
    isVisible = false;
    gameObject().SetActive(false);
}
