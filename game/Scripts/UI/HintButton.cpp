/*
 * Raises the shared tooltip events for a pressed button and switches its own hint label on and
 * off. The label and the tooltip are independent: hiding the label does not stop a press from
 * raising the tooltip.
 */
#include "Scripts/UI/HintButton.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/ToolTipEvent.h"
#include "Scripts/UI/ScreenPoint.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void HintButton::ToolTipShow() {
    if (!Globals::Config_events || !Globals::Config_events->ToolTipShowEvent) return;
    // The tooltip stands over the button as it shows on the screen.
    const engine::Vec3 p = UiScreenPoint(transform());
    // The key is looked up at each press, not stored as finished text.
    Globals::Config_events->ToolTipShowEvent->Raise({p.x, p.y, 0}, LocalizationManager::Localize(HintTextKey), nullptr);
}

void HintButton::ToolTipHide() {
    if (Globals::Config_events && Globals::Config_events->ToolTipHideEvent)
        Globals::Config_events->ToolTipHideEvent->Raise();
}

// On an empty text the label keeps its former string and is only switched off.
void HintButton::SetHintText(const std::string& _text) {
    const bool visible = !_text.empty();
    if (HintBackground) HintBackground->SetEnabled(visible);
    if (HintText) {
        HintText->SetEnabled(visible);
        if (visible) HintText->text = _text;
    }
}

// Sets the same switches as SetHintText, so the later call wins.
void HintButton::SetVisibility(bool _visibilityState, bool _eventTriggerState) {
    if (HintBackground) HintBackground->SetEnabled(_visibilityState);
    if (HintText) HintText->SetEnabled(_visibilityState);
    if (EventTrigger) EventTrigger->SetEnabled(_eventTriggerState);
}
