#pragma once
// One of the main menu's three ability buttons (first hero, second hero, airship): the icon
// and level of the ability of the hero's equipped artefact, and a badge when it can be
// upgraded now. Its tap opens the ability detail window. A slot without an ability hides.
// The airship's slot shows the ability of the airship's flying level.

#include "engine/core/Component.h"

class AbilityController_BM;
class Airship_BM;
class Character_BM;
class HintButton;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class AbilityMenuSlot_BM : public engine::Component {
public:
    engine::Image* IconImage = nullptr;
    engine::Button* SlotButton = nullptr;
    engine::Image* Notification = nullptr;  // the badge
    ::HintButton* ChargesHintButton = nullptr;  // the ability's charges, as a number
    engine::Image* LevelImage = nullptr;        // the backdrop of the level
    engine::Text* LevelText = nullptr;
    bool isShown = false;
    AbilityController_BM* ability = nullptr;
    Character_BM* attachedToHero = nullptr;
    Airship_BM* attachedToAirship = nullptr;

    bool IsShown() const { return isShown; }
    AbilityController_BM* Ability() const { return ability; }
    Character_BM* AttachedToHero() const { return attachedToHero; }

    void Initialize();
    void Hide();
    void Refresh(Character_BM* hero, Airship_BM* airship);
    void RefreshStats();
    void RefreshNotification();
    // The tap: the detail window for this slot.
    void ShowDetail();
};
