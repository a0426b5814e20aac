#include "scenes/UiSwitch.h"

#include "Scripts/Localization/LocalizedText.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ToggleButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiScreen.h"

namespace UiSwitch {

ToggleButton* Bind(const UiScreen& screen, const std::string& name, const std::string& parts) {
    auto* track = screen.Get<engine::Button>(name);
    engine::GameObject* knob = screen.Object(parts + "Knob");
    if (!track || !knob) return nullptr;
    auto* toggle = track->gameObject().AddComponent<ToggleButton>();
    toggle->ToggleImage1 = track->targetGraphic;
    toggle->OnColor = UiLook::Game().Colour("accent");
    toggle->OffColor = UiLook::Game().Colour("off");
    toggle->ToggleMove = knob->AddComponent<RectTransformMove>();
    toggle->ToggleMove->rt = knob->GetComponent<engine::RectTransform>();
    // The knob sits over the end of the track away from the text it leaves visible.
    const float travel = 0.5f * (track->GetComponent<engine::RectTransform>()->sizeDelta.x -
                                 toggle->ToggleMove->rt->sizeDelta.x) - 4.0f;
    toggle->ToggleMove->From = {-travel, 0};
    toggle->ToggleMove->To = {travel, 0};
    toggle->ToggleMove->Duration = 0.15f;
    toggle->OnText = screen.Get<engine::Text>(parts + "OnText");
    toggle->OffText = screen.Get<engine::Text>(parts + "OffText");
    // The switch writes its texts when set; these keep them in the language in use.
    if (toggle->OnText) toggle->OnText->gameObject().AddComponent<LocalizedText>()->LocalizationKey = "On";
    if (toggle->OffText) toggle->OffText->gameObject().AddComponent<LocalizedText>()->LocalizationKey = "Off";
    track->onClick.push_back([toggle] { toggle->ChangeValue(); });
    return toggle;
}

}  // namespace UiSwitch
