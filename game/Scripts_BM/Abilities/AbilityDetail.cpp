/*
 * Runs the window that shows one ability, lets a hero change artefacts and upgrades the ability.
 * Show remembers the menu slot and its ability, BeforeShow fills the artefact list and picks what
 * to display, and Refresh redraws texts, cost and button from the current ability. A slot attached
 * to a hero works through the hero's artefacts; one without a hero shows its own ability with
 * extra stats. Choosing an artefact also equips it, and an upgrade refreshes this window and the
 * ability slots outside it.
 */
#include "Scripts_BM/Abilities/AbilityDetail.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Events/AbilityEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/AbilityMenuSlot_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/HeroWindow/HeroPayment_BM.h"
#include "Scripts_BM/UI/HeroWindow/UpgradeCover_BM.h"
#include "engine/core/Engine.h"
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

void ShowPart(engine::Component* part, bool shown) {
    if (part) part->SetEnabled(shown);
}

}  // namespace

void AbilityDetail::Initialize() {
    // The width is taken once, before any icon is fitted, so that Refresh measures each fit
    // against the original size and not against the previous result.
    if (const auto* rt = CurrencyImage ? CurrencyImage->GetComponent<engine::RectTransform>() : nullptr)
        currencyOriginalSize = rt->sizeDelta.x;
    // The handler holds the index and not the artefact, because the slot's Item is replaced
    // whenever the list is refreshed.
    for (std::size_t i = 0; i < AllAbilitiesSlots.size(); ++i)
        if (AllAbilitiesSlots[i].Button)
            AllAbilitiesSlots[i].Button->onClick.push_back([this, i] { SelectHeroArtefact(static_cast<int>(i)); });
    if (UpgradeButton) UpgradeButton->onClick.push_back([this] { UpgradeAbility(); });
}

void AbilityDetail::Show(AbilityMenuSlot_BM* slot) {
    if (!slot || !MenuWindow) return;
    MenuWindow->SetTitleText(LocalizationManager::Localize("Abilities"));
    // Both fields are set before the window is shown, since BeforeShow reads the slot to find the
    // hero.
    abilityMenuSlot = slot;
    ability = slot->Ability();
    MenuWindow->Show(0.0f);
}

// Nothing to do here; the work on closing is in AfterHide.
void AbilityDetail::Hide() {}

void AbilityDetail::BeforeShow() {
    // The list must be filled first, because the search below compares the Items it sets.
    RefreshAllArtefactsList();
    selectedSlot = -1;
    Character_BM* hero = abilityMenuSlot ? abilityMenuSlot->AttachedToHero() : nullptr;
    const Artefact* worn = hero ? hero->EquippedArtefact() : nullptr;
    if (!hero) {
        ability = abilityMenuSlot ? abilityMenuSlot->Ability() : nullptr;
        Refresh();
        return;
    }
    for (std::size_t i = 0; i < AllAbilitiesSlots.size(); ++i)
        if (worn && AllAbilitiesSlots[i].Item && AllAbilitiesSlots[i].Item->Index == worn->Index) {
            SelectHeroArtefact(static_cast<int>(i));
            return;
        }
    // With no worn artefact among the slots, the ability taken from the menu slot in Show stays on
    // display.
    Refresh();
}

// A slot has three states. Without an artefact the button is hidden; a locked one shows a button
// that cannot be pressed, with no icon or level; an unlocked one shows everything. Item is set
// just for the last, so other code can treat a non-null Item as selectable.
bool AbilityDetailSlot::Show(Artefact* artefact) {
    const bool unlocked = artefact && artefact->Unlocked();
    Item = unlocked ? artefact : nullptr;
    if (Button) {
        Button->gameObject().SetActive(artefact != nullptr);
        Button->interactable = unlocked;
    }
    if (Icon) {
        Icon->sprite = unlocked ? artefact->Icon : nullptr;
        Icon->SetEnabled(unlocked);
    }
    SetText(LevelText, unlocked && artefact->Ability ? Helpers::NumberToString(artefact->Ability->Level()) : "");
    return unlocked;
}

void AbilityDetail::RefreshAllArtefactsList() {
    Character_BM* hero = abilityMenuSlot ? abilityMenuSlot->AttachedToHero() : nullptr;
    const CharacterDefinition_BM* definition = hero ? hero->ActualDefinition() : nullptr;
    // The loop runs over the slots, not the artefacts: with 6 slots and 4 artefacts the last 2 get
    // null and hide, and artefacts beyond the last slot are not shown.
    for (std::size_t i = 0; i < AllAbilitiesSlots.size(); ++i) {
        AllAbilitiesSlots[i].Show(definition && i < definition->Artefacts.size() ? definition->Artefacts[i] : nullptr);
    }
    const bool airship = abilityMenuSlot && !hero;
    ShowPart(StatsDescription, airship);
    ShowPart(StatsValues, airship);
}

void AbilityDetail::SelectHeroArtefact(int slot) {
    if (slot < 0 || slot >= static_cast<int>(AllAbilitiesSlots.size())) return;
    Artefact* artefact = AllAbilitiesSlots[static_cast<std::size_t>(slot)].Item;
    Character_BM* hero = abilityMenuSlot ? abilityMenuSlot->AttachedToHero() : nullptr;
    // An empty or locked slot has no Item, so it cannot be equipped from here.
    if (!artefact || !hero) return;
    selectedSlot = slot;
    // Equipping comes before Refresh, which may take the icon from the worn artefact.
    hero->EquipArtefact(artefact);
    ability = artefact->Ability;
    Refresh();
    if (Highlighter)
        if (auto* mark = Highlighter->GetComponent<engine::RectTransform>())
            if (auto* place = AllAbilitiesSlots[static_cast<std::size_t>(slot)].Button->GetComponent<engine::RectTransform>())
                mark->anchoredPosition = place->anchoredPosition;
}

void AbilityDetail::Refresh() {
    if (!ability) {
        SetText(AbilityName, "");
        SetText(Description, "");
        if (UpgradeButton) UpgradeButton->interactable = false;
        return;
    }
    if (AbilityIcon) {
        const Artefact* worn = abilityMenuSlot && abilityMenuSlot->AttachedToHero()
                                   ? abilityMenuSlot->AttachedToHero()->EquippedArtefact()
                                   : nullptr;
        // The ability's own icon comes first, then the worn artefact's, and with neither the image
        // gets no sprite.
        AbilityIcon->sprite = ability->Icon ? ability->Icon->sprite : worn ? worn->Icon : nullptr;
    }
    SetText(AbilityName, LocalizationManager::Localize(ability->LocalisedName) + "  " +
                             LocalizationManager::Localize("Level_capital") + " " +
                             Helpers::NumberToString(ability->Level()));
    SetText(Description, ability->GetDescription());
    const int level = ability->Level();
    // The button shows the cost of the first requirement alone, even if the upgrade has several.
    const ResourceRequirements* first = ability->UpgradeRequirements.empty() ? nullptr : &ability->UpgradeRequirements[0];
    if (CurrencyImage && first && first->IndexedItem)
        Helpers::FitSpriteToImage(first->IndexedItem->Icon, CurrencyImage, currencyOriginalSize);
    SetText(UpgradeButtonText, first && first->IndexedItem
                                   ? Helpers_BM::FormatValuableStat(first->Required(level), first->IndexedItem->Holding())
                                   : std::string{});
    bool hide = false;
    // The call also fills hide. The button stays visible when an upgrade is possible or hide is
    // false, so an upgrade that cannot be made now may still appear as a disabled button.
    const bool possible = ability->CanBeInstantlyUpgraded(hide);
    if (UpgradeButton) {
        UpgradeButton->interactable = possible;
        UpgradeButton->gameObject().SetActive(possible || !hide);
    }
    SetText(StatsDescription, LocalizationManager::Localize("Origin") + ":\n" +
                                  LocalizationManager::Localize("Level_capital") + ":");
    SetText(StatsValues, LocalizationManager::Localize("Airship") + "\n" + Helpers::NumberToString(level));
}

bool AbilityDetail::UpgradeAbility() {
    // A refused payment still refreshes, so the cost and the button match the current holdings.
    if (!ability || !HeroPayment_BM::UpgradeAbility(*ability)) {
        Refresh();
        return false;
    }
    if (AbilityUpgradePS) AbilityUpgradePS->Play();
    if (AbilityUpgradedEvent) AbilityUpgradedEvent->Raise(ability);
    Refresh();
    // The new level also appears in the artefact list and in the ability slots, which Refresh does
    // not touch.
    RefreshAllArtefactsList();
    if (AbilitiesManager::instance) AbilitiesManager::instance->RefreshAllSlots();
    // The routine that lifts the cover is started on this component, so the cover goes up just
    // when the component is active to run it.
    if (Globals::AllScreenFader && IsActiveAndEnabled()) {
        ShowUpgradeCover(coverShown_);
        StartRoutine(LiftUpgradeCover(AbilityUpgradePS, UpgradeEffectMaxWait, coverShown_));
    }
    return true;
}

void AbilityDetail::AfterHide() {
    // Closing the window may come before the routine has lifted the cover, so it is dropped here
    // too.
    DropUpgradeCover(coverShown_);
    if (AbilitiesManager::instance) AbilitiesManager::instance->RefreshAllSlots();
    if (abilityMenuSlot) abilityMenuSlot->Refresh(abilityMenuSlot->AttachedToHero(), abilityMenuSlot->attachedToAirship);
    if (AbilityDetailHiddenEvent) AbilityDetailHiddenEvent->Raise();
}
