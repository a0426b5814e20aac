/*
 * Fills one menu slot with the ability of a hero's equipped artefact or, when no hero is given, of
 * the airship's current instance. Refresh picks the ability and then either hides the slot or
 * switches its parts back on. The level and the badge come from RefreshStats and
 * RefreshNotification, which can also run alone because they read the stored ability.
 */
#include "Scripts_BM/Abilities/AbilityMenuSlot_BM.h"

#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/AbilityDetail.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void AbilityMenuSlot_BM::Initialize() {
    if (SlotButton) {
        // Cleared first, so a second Initialize still leaves one handler and a tap opens the
        // window once.
        SlotButton->onClick.clear();
        SlotButton->onClick.push_back([this] { ShowDetail(); });
    }
    Hide();
}

void AbilityMenuSlot_BM::Hide() {
    isShown = false;
    if (IconImage) IconImage->SetEnabled(false);
    if (LevelText) LevelText->SetEnabled(false);
    if (LevelImage) LevelImage->SetEnabled(false);
    if (ChargesHintButton) ChargesHintButton->SetHintText({});
    if (Notification) Notification->SetEnabled(false);
    if (SlotButton) SlotButton->interactable = false;
    gameObject().SetActive(false);
}

void AbilityMenuSlot_BM::Refresh(Character_BM* hero, Airship_BM* airship) {
    attachedToHero = hero;
    attachedToAirship = airship;
    const Artefact* artefact = hero ? hero->EquippedArtefact() : nullptr;
    ability = artefact ? artefact->Ability : nullptr;
    // The airship's slot shows the ability of its flying level.
    if (!hero && airship && airship->ActualInstance()) ability = airship->ActualInstance()->Ability;
    // Covers a missing hero, a hero without an artefact and an artefact without an ability. The
    // fields already hold the new values here, so no earlier ability lingers in a hidden slot.
    if (!ability) {
        Hide();
        return;
    }
    isShown = true;
    if (IconImage) {
        // The ability's own icon wins and the artefact's is the fallback. An airship has no
        // artefact, so without an ability icon its sprite becomes null.
        IconImage->sprite = ability->Icon ? ability->Icon->sprite : artefact ? artefact->Icon : nullptr;
        IconImage->SetEnabled(true);
    }
    if (SlotButton) SlotButton->interactable = true;
    if (LevelText) LevelText->SetEnabled(true);
    if (LevelImage) LevelImage->SetEnabled(true);
    RefreshStats();
    if (ChargesHintButton) ChargesHintButton->SetHintText(Helpers::NumberToString(ability->Charges()));
    gameObject().SetActive(true);
}

void AbilityMenuSlot_BM::RefreshStats() {
    if (!ability) return;
    if (LevelText) LevelText->text = Helpers::NumberToString(ability->Level());
    RefreshNotification();
}

void AbilityMenuSlot_BM::RefreshNotification() {
    bool hide = false;
    const bool upgradable = ability && ability->CanBeInstantlyUpgraded(hide);
    if (!Notification) return;
    Notification->SetEnabled(upgradable);
    if (upgradable) Notification->color = Helpers_BM::ColorForNotifGrade(1);
}

void AbilityMenuSlot_BM::ShowDetail() {
    if (AbilityDetail::instance) AbilityDetail::instance->Show(this);
}
