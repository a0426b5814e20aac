/*
 * Keeps one option of a group current: a tapped option passes itself to its group, which switches
 * the images and then raises the event.
 */
#include "Scripts/UI/ToggleOptions.h"

#include "Scripts/Variables/Globals.h"
#include "engine/ui/Image.h"

void ToggleOption::Initialize(ToggleOptions* _toggleOptions, bool _state) {
    toggleOptions = _toggleOptions;
    SetState(_state);
}

void ToggleOption::SetState(bool _on) {
    if (ToggleImage) ToggleImage->SetEnabled(_on);
}

void ToggleOption::OptionSelected() {
    if (toggleOptions) toggleOptions->OptionSelected(this);
}

// When no option has this index, the images all go off and actualOption keeps its former value.
void ToggleOptions::Initialize(int _index) {
    for (ToggleOption* option : ToggleOptionArray) {
        if (!option) continue;
        const bool current = option->Index == _index;
        if (current) actualOption = option;
        option->Initialize(this, current);
    }
}

void ToggleOptions::OptionSelected(ToggleOption* _toggleOption) {
    if (!_toggleOption) return;
    Globals::PlayTapSound();
    if (!actualOption) {
        actualOption = _toggleOption;
    } else if (_toggleOption->Index != actualOption->Index) {
        actualOption->SetState(false);
        actualOption = _toggleOption;
        actualOption->SetState(true);
    }
    // Raised after the switch, so listeners already find the new actualOption.
    OptionSelectedEvent.Invoke(_toggleOption);
}
