/*
 * Fills and drives the abilities page: it matches the hero's artefacts to slots, keeps track of
 * the chosen one, and lets the player equip it or raise its ability by instant payment or by a
 * factory order. Taps, claimed products and the window's show all lead to RefreshAbilitiesIcons,
 * which rebuilds the page from the hero's present state instead of patching single widgets. The
 * handlers share selectedArtefact, which that refresh clears when no unlocked slot holds it.
 * Initialize has to come first, as it connects the buttons, and RefreshUponShow then supplies the
 * hero.
 */
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_3_BM.h"

#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Events/ArtefactEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/Notification.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/HeroWindow/HeroPayment_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "Scripts_BM/UI/HeroWindow/UpgradeCover_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// The grade only picks the colour of a badge being shown, so callers that hide one may pass any
// number, as Hide does with 0. A missing badge is accepted because slots may have none.
void ShowBadge(::Notification* badge, bool shown, int grade) {
    if (!badge) return;
    if (shown)
        badge->Show(Helpers_BM::ColorForNotifGrade(grade));
    else
        badge->Hide(true);
}

// CanBeInstantlyUpgraded also reports whether the button should be hidden; a slot badge has no use
// for that, so the flag is dropped here.
bool Upgradable(AbilityController_BM* ability) {
    bool hide = false;
    return ability && ability->CanBeInstantlyUpgraded(hide);
}

}  // namespace

// Call this once per page: handlers are appended to onClick, so a second call would make one tap
// equip, pay or order twice.
void PlayerInfoPart_3_BM::Initialize(engine::Vec2 position, PlayerInfo_BM* window) {
    PlayerInfoPart_BM::Initialize(position, window);
    if (InstantUpgradeNotification) InstantUpgradeNotification->Initialize();
    for (std::size_t i = 0; i < AbilityMenuSlots.size(); ++i) {
        ArtefactSlot_BM& slot = AbilityMenuSlots[i];
        if (slot.Badge) slot.Badge->Initialize();
        // The handler keeps the slot's index rather than the artefact, because the slots are
        // refilled for each hero; SelectArtefact looks up the item at the moment of the tap.
        if (slot.Button) slot.Button->onClick.push_back([this, i] { SelectArtefact(static_cast<int>(i)); });
    }
    if (ActivateButton) ActivateButton->onClick.push_back([this] { ActivateArtefact(); });
    if (InstantUpgradeButton) InstantUpgradeButton->onClick.push_back([this] { UpgradeAbilityInstant(); });
    if (UpgradableNotification) UpgradableNotification->Initialize();
    if (UpgradeButton) UpgradeButton->onClick.push_back([this] { UpgradeAbility(); });
}

void PlayerInfoPart_3_BM::RefreshUponShow(Character_BM* hero) {
    // The comparison must come before the base call, which overwrites player with the new hero.
    // Showing the same hero again therefore keeps the earlier choice, while another hero starts
    // afresh.
    const bool otherHero = hero != player;
    PlayerInfoPart_BM::RefreshUponShow(hero);
    // A hero's page starts on the artefact it wears.
    if (otherHero || !selectedArtefact) selectedArtefact = hero ? hero->EquippedArtefact() : nullptr;
    RefreshAbilitiesIcons();
}

void PlayerInfoPart_3_BM::Hide() {
    for (ArtefactSlot_BM& slot : AbilityMenuSlots) ShowBadge(slot.Badge, false, 0);
    ShowBadge(InstantUpgradeNotification, false, 0);
}

void PlayerInfoPart_3_BM::NavigationButtonTapped(int page) {
    if (page == 2) SetTitleText();
}

void PlayerInfoPart_3_BM::SetTitleText() {
    if (PlayerInfo && PlayerInfo->MenuWindow) PlayerInfo->MenuWindow->SetTitleText(LocalizationManager::Localize("Abilities"));
}

void PlayerInfoPart_3_BM::ProductsClaimed() {
    if (WindowShown()) RefreshAbilitiesIcons();
}

void PlayerInfoPart_3_BM::SelectArtefact(int slot) {
    if (slot < 0 || slot >= static_cast<int>(AbilityMenuSlots.size())) return;
    // The item is read from the slot, so a tap on a slot that holds none changes nothing and
    // raises no event.
    Artefact* artefact = AbilityMenuSlots[static_cast<std::size_t>(slot)].Item;
    if (!artefact) return;
    selectedArtefact = artefact;
    // The refresh comes before the event and can clear selectedArtefact if the slot turns out not
    // to be unlocked, so listeners receive the choice the page has settled on, which may be null.
    RefreshAbilitiesIcons();
    if (ArtefactSelectedEvent) ArtefactSelectedEvent->Raise(selectedArtefact);
}

void PlayerInfoPart_3_BM::ActivateArtefact() {
    // Equipping the artefact already worn is skipped, so the menu's slots are rebuilt only after a
    // real change.
    if (!player || !selectedArtefact || player->EquippedArtefact() == selectedArtefact) return;
    player->EquipArtefact(selectedArtefact);
    if (AbilitiesManager::instance) AbilitiesManager::instance->RefreshAllSlots();
    RefreshAbilitiesIcons();
}

AbilityController_BM* PlayerInfoPart_3_BM::SelectedAbility() const {
    return selectedArtefact ? selectedArtefact->Ability : nullptr;
}

// The payment call both charges and raises the level, so its refusal ends the method before any
// effect or event. The page is refreshed even then, to bring price and button back in line with
// the holdings.
bool PlayerInfoPart_3_BM::UpgradeAbilityInstant() {
    AbilityController_BM* ability = SelectedAbility();
    if (!ability || !HeroPayment_BM::UpgradeAbility(*ability)) {
        RefreshAbilitiesIcons();
        return false;
    }
    if (AbilityUpgradePS) AbilityUpgradePS->Play();
    // Raised before the refresh, because the refresh may clear selectedArtefact and listeners need
    // the artefact whose ability went up.
    if (AbilityUpgradedEvent) AbilityUpgradedEvent->Raise(selectedArtefact);
    RefreshAbilitiesIcons();
    if (AbilitiesManager::instance) AbilitiesManager::instance->RefreshAllSlots();
    // The routine that lifts the cover runs on this page, so the cover is raised only while the
    // page is active; otherwise nothing would be there to take it away again.
    if (IsActiveAndEnabled()) {
        ShowUpgradeCover(coverShown_);
        if (coverShown_) StartRoutine(LiftUpgradeCover(AbilityUpgradePS, UpgradeEffectMaxWait, coverShown_));
    }
    return true;
}

// Rebuilds slots, highlight, texts, both upgrade buttons and badges in one pass. The slots come
// first because they decide whether the choice still stands, and everything below reads
// selectedArtefact.
void PlayerInfoPart_3_BM::RefreshAbilitiesIcons() {
    const CharacterDefinition_BM* definition = player ? player->ActualDefinition() : nullptr;
    const Artefact* worn = player ? player->EquippedArtefact() : nullptr;
    selectedArtefactSlot = -1;
    for (std::size_t i = 0; i < AbilityMenuSlots.size(); ++i) {
        ArtefactSlot_BM& slot = AbilityMenuSlots[i];
        // Slot i shows the definition's artefact i. With five slots and three artefacts, slots 3
        // and 4 get null, as do all slots when there is no hero or definition.
        Artefact* artefact = definition && i < definition->Artefacts.size() ? definition->Artefacts[i] : nullptr;
        const bool unlocked = slot.Show(artefact);
        if (slot.EquippedMark) slot.EquippedMark->SetEnabled(unlocked && artefact == worn);
        if (unlocked && artefact == selectedArtefact) selectedArtefactSlot = static_cast<int>(i);
    }
    // A choice that no unlocked slot holds is dropped, for instance a worn artefact that is
    // missing from the hero's definition. The texts and buttons below then take their empty state.
    if (selectedArtefactSlot < 0) selectedArtefact = nullptr;
    if (Highlighter) {
        Highlighter->SetEnabled(selectedArtefactSlot >= 0);
        auto* mark = Highlighter->GetComponent<engine::RectTransform>();
        const engine::Button* chosen =
            selectedArtefactSlot >= 0 ? AbilityMenuSlots[static_cast<std::size_t>(selectedArtefactSlot)].Button : nullptr;
        if (mark && chosen)
            if (auto* place = chosen->GetComponent<engine::RectTransform>()) mark->anchoredPosition = place->anchoredPosition;
    }

    // Fetched only now, since the loop above may have dropped the choice. An artefact without an
    // ability falls back to its own name and description, and shows no level.
    AbilityController_BM* ability = SelectedAbility();
    if (!selectedArtefact) {
        SetText(AbilityName, "");
        SetText(Description, "");
    } else if (!ability) {
        SetText(AbilityName, selectedArtefact->LocalisedName());
        SetText(Description, selectedArtefact->LocalisedDescription());
    } else {
        SetText(AbilityName, LocalizationManager::Localize(ability->LocalisedName) + "  " +
                                 LocalizationManager::Localize("Level_capital") + " " +
                                 Helpers::NumberToString(ability->Level()));
        SetText(Description, ability->GetDescription());
    }
    const bool worth = selectedArtefact && selectedArtefact != worn;
    if (ActivateButton) {
        ActivateButton->gameObject().SetActive(selectedArtefact != nullptr);
        ActivateButton->interactable = worth;
    }
    SetText(ActivateButtonText, LocalizationManager::Localize(worth ? "Equip" : "Equipped"));

    // Starts as true so that the instant button stays hidden when there is no ability to ask.
    bool hide = true;
    const bool upgradable = ability && ability->CanBeInstantlyUpgraded(hide);
    // Only the first requirement is priced on the button. Its amount is asked for the current
    // level, so an ability at level 3 shows Required(3) against what is held.
    const ResourceRequirements* first =
        ability && !ability->UpgradeRequirements.empty() ? &ability->UpgradeRequirements[0] : nullptr;
    if (InstantUpgradeButton) {
        InstantUpgradeButton->gameObject().SetActive(ability && !hide && first);
        InstantUpgradeButton->interactable = upgradable;
    }
    SetText(InstantUpgradeButtonText,
            first && first->IndexedItem
                ? Helpers_BM::FormatValuableStat(first->Required(ability->Level()), first->IndexedItem->Holding())
                : std::string{});
    if (CurrencyImage) {
        CurrencyImage->SetEnabled(first && first->IndexedItem);
        if (first && first->IndexedItem) CurrencyImage->sprite = first->IndexedItem->Icon;
    }
    ShowBadge(InstantUpgradeNotification, upgradable, 1);
    RefreshFactoryUpgrade(ability);
    RefreshNotifications();
}

bool PlayerInfoPart_3_BM::StudyUnderWay(const AbilityController_BM& ability) {
    const Blueprint* study = ability.UpgradeBlueprint;
    const Factory_BM* factory = study ? study->DecodedInFactory() : nullptr;
    if (!factory) return false;
    // Finished entries count too: a study that is decoded but not yet claimed still blocks a
    // second order. Either list may be null and is then skipped.
    for (const FactoryItemsList_BM* list : {factory->InProduction(), factory->Finished()})
        if (list)
            for (const FactoryProductionItem_BM& entry : list->FactoryItems)
                if (entry.Active() && entry.GetIndexedItem() == study) return true;
    return false;
}

void PlayerInfoPart_3_BM::RefreshFactoryUpgrade(AbilityController_BM* ability) {
    // These defaults stand when no ability is chosen: the button is hidden and its label reads as
    // not available. Otherwise xCanBeUpgraded overwrites them and names the reason for a refusal.
    std::string reason = "Not_available";
    bool hideBlueprints = true, hideButton = true;
    bool upgradable = ability && ability->xCanBeUpgraded(reason, hideBlueprints, hideButton);
    // Without a study nothing could be decoded, and one study goes at a time.
    if (upgradable && !ability->UpgradeBlueprint) upgradable = false, reason = "Not_available";
    // Tested last, so a reason already given by the ability is kept and the queue is named only
    // when nothing else stands in the way.
    if (upgradable && StudyUnderWay(*ability)) upgradable = false, reason = "Factory_queue";
    if (UpgradeButton) UpgradeButton->interactable = upgradable && !hideButton;
    SetText(UpgradeButtonText, LocalizationManager::Localize(upgradable ? "Upgrade_ability" : reason));
    ShowBadge(UpgradableNotification, upgradable && !hideButton, 1);
    if (UpgradeButton) UpgradeButton->gameObject().SetActive(!hideButton);
    const Blueprint* scroll =
        Globals_BM::Config_factories_BM ? Globals_BM::Config_factories_BM->BlueprintAbilitiesRequired : nullptr;
    const int scrolls = scroll ? scroll->Holding() : 0;
    // The scroll count appears only beside a visible button and from one scroll up; holding 4
    // gives the hint "4", holding none clears it.
    if (BlueprintsHintButton)
        BlueprintsHintButton->SetHintText(!hideButton && !hideBlueprints && scrolls >= 1 ? Helpers::NumberToString(scrolls)
                                                                                        : std::string{});
}

bool PlayerInfoPart_3_BM::UpgradeAbility() {
    AbilityController_BM* ability = SelectedAbility();
    std::string reason;
    bool hideBlueprints = false, hideButton = false;
    Blueprint* study = ability ? ability->UpgradeBlueprint : nullptr;
    Factory_BM* factory = study ? study->DecodedInFactory() : nullptr;
    bool ordered = false;
    // The conditions are checked again at the tap, because holdings or the factory's queue may
    // have changed since the button was drawn. A non-null factory implies a non-null ability,
    // which is why ability needs no test of its own here.
    if (factory && ability->xCanBeUpgraded(reason, hideBlueprints, hideButton) && !StudyUnderWay(*ability)) {
        ProcessedIndexedItem order(study, 1);
        ordered = factory->StartProduction(&order, 1, false);
    }
    // Refreshed whether or not the order went through, so the button shows the study as queued or
    // the reason that now applies.
    RefreshAbilitiesIcons();
    return ordered;
}

// Runs at the end of each full refresh, after the slots were filled, because it judges the item
// each slot holds. Only the instant upgrade counts here, not the factory's.
int PlayerInfoPart_3_BM::RefreshNotifications() {
    int shown = 0;
    for (ArtefactSlot_BM& slot : AbilityMenuSlots) {
        const bool badge = slot.Item && Upgradable(slot.Item->Ability);
        ShowBadge(slot.Badge, badge, 1);
        shown += badge ? 1 : 0;
    }
    return shown;
}
