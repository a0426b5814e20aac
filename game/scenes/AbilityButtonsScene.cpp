// The in-level ability buttons: one for each of the first two heroes and one for the
// airship, laid out in assets/ui/ability_buttons.json.

#include <string>

#include "Scripts/UI/RectTransformMove.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/HeroScenes.h"
#include "scenes/UiScreen.h"

namespace {

// Every widget is looked up as a base name plus the suffix, so "Hero1" finds "AbilityButtonHero1",
// "AbilityIconHero1" and so on. A layout without the button yields null before any component is
// added; a missing icon or ring image only leaves its own field null.
AbilityButton_BM* BindAbilityButton(const UiScreen& screen, const std::string& suffix) {
    auto* fire = screen.Get<engine::Button>("AbilityButton" + suffix);
    if (!fire) return nullptr;
    engine::GameObject& object = fire->gameObject();
    auto* button = object.AddComponent<AbilityButton_BM>();
    button->FireButton = fire;
    button->IconImage = screen.Get<engine::Image>("AbilityIcon" + suffix);
    // The picture lies over the button, so it must not take the taps meant for it.
    if (button->IconImage) button->IconImage->raycastTarget = false;
    button->ButtonCounter = object.AddComponent<AbilityButtonCounter_BM>();
    button->ButtonCounter->Countertext_min = screen.Get<engine::Text>("AbilityCounterMin" + suffix);
    button->ButtonCounter->Countertext_dot = screen.Get<engine::Text>("AbilityCounterDot" + suffix);
    button->ButtonCounter->Countertext_sec = screen.Get<engine::Text>("AbilityCounterSec" + suffix);
    button->ReadyWaitFiller = object.AddComponent<AbilityButtonReadyWait_BM>();
    button->ReadyWaitFiller->filledImage = screen.Get<engine::Image>("AbilityRing" + suffix);
    if (button->ReadyWaitFiller->filledImage) button->ReadyWaitFiller->filledImage->raycastTarget = false;
    // Out of sight below the screen until the level shows it.
    auto* rt = fire->GetComponent<engine::RectTransform>();
    button->ButtonTransformMove = object.AddComponent<RectTransformMove>();
    button->ButtonTransformMove->rt = rt;
    // The layout's position is the shown end of the slide, so it has to be read before anything
    // moves the button. The hidden end keeps x and puts y at minus the height: a button 120 high
    // starts at y = -120.
    button->ButtonTransformMove->To = rt->anchoredPosition;
    button->ButtonTransformMove->From = {rt->anchoredPosition.x, -rt->sizeDelta.y};
    button->ButtonTransformMove->Duration = 0.25f;
    fire->onClick.push_back([button] { button->FireAbility(); });
    return button;
}

}  // namespace

// Each menu field may end up null when the layout lacks that button, so users of these fields have
// to check them.
void BuildAbilityButtons(engine::Scene& scene, engine::Transform* canvas, InGameMenu_BM* menu) {
    const UiScreen screen = UiScreen::Build(scene, canvas, "ability_buttons");
    menu->AbilityButtonHero1 = BindAbilityButton(screen, "Hero1");
    menu->AbilityButtonHero2 = BindAbilityButton(screen, "Hero2");
    menu->AbilityButtonAirship = BindAbilityButton(screen, "Airship");
}
