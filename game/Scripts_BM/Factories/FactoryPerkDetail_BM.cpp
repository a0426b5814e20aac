/*
 * Turns the selected perk into the panel's texts and button flags, and buys its next level. Both
 * ways of selecting a perk end in Refresh, which reads the perk's levels for the actual factory
 * and fills the public fields. UpgradePerk reads the levels anew, takes the payment, raises the
 * stored level and refreshes, so the texts follow the record. Initialize has to run before the
 * pointer first moves, since the pointer's resting height is read there.
 */
#include "Scripts_BM/Factories/FactoryPerkDetail_BM.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/RectTransform.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"

Factory_BM* FactoryPerkDetail_BM::ActualFactory() const { return Factory ? Factory : Globals_BM::ActualFactory; }

void FactoryPerkDetail_BM::Initialize() {
    if (PointerRT && PointerRT->rt) pointerPosY = PointerRT->rt->anchoredPosition.y;
}

// Keeps the current slot and leaves the pointer where it is; only the texts follow the new perk.
void FactoryPerkDetail_BM::Show(FactoryPerk_BM* perk) {
    SelectedPerk = perk;
    Refresh();
}

void FactoryPerkDetail_BM::Show(FactoryPerk_BM* perk, ScrollViewSlot* slot) {
    SelectedPerk = perk;
    // Set before the pointer moves, because RefreshPointerPosition takes its target from this
    // slot.
    ActualPerkSlot = slot;
    RefreshPointerPosition(false);
    Refresh();
}

void FactoryPerkDetail_BM::RefreshPointerPosition(bool immediately) {
    if (!PointerRT || !PointerRT->rt || !ActualPerkSlot) return;
    // The slot and the pointer lie under different parents: the slot's horizontal place is
    // taken in the pointer's parent.
    const engine::Transform* parent = PointerRT->rt->gameObject().transform().parent();
    const float parentX = parent ? MoveToFactory_BM::CanvasPoint(*parent).x : 0.0f;
    // Only the horizontal offset is subtracted: a slot at canvas x 300 under a pointer parent at
    // 100 gives 200.
    const float x = MoveToFactory_BM::CanvasPoint(ActualPerkSlot->transform()).x - parentX;
    PointerRT->GoCustom(PointerRT->rt->anchoredPosition, {x, pointerPosY}, immediately, nullptr);
}

// A level's own text key wins over its number. Otherwise the affixes from PerkPrefixes frame the
// value, so 20 with "+" and "%" reads "+20 %".
std::string FactoryPerkDetail_BM::LevelText(const FactoryPerk_BM::FactoryPerkLevel& level) const {
    if (!level.ValueDescription.empty()) return LocalizationManager::Localize(level.ValueDescription);
    return PerkPrefix + Helpers::NumberToString(level.Value) + " " + PerkPostfix;
}

void FactoryPerkDetail_BM::Refresh() {
    if (!SelectedPerk) return;
    const std::string name = SelectedPerk->LocalisedName();
    const std::string description = SelectedPerk->LocalisedDescription();
    Description = name.empty() ? description : "<color=#FFF>" + name + "</color>\n" + description;
    // Cleared up front because the maxxed branch returns early and would otherwise leave the last
    // perk's price on the button.
    ButtonText.clear();
    MaxxedShown = false;
    // The affixes must be read before LevelText runs, which builds its text from these two
    // members.
    SelectedPerk->PerkPrefixes(PerkPrefix, PerkPostfix);
    SelectedPerk->PerkLevelInfo(ActualFactory(), CurrentLevel, NextLevel, PerkLevel, PerkMaxxed);

    ValueTextTitle = LocalizationManager::Localize("Current_value") + ":";
    // At level 0 there is no bought entry to describe, so the perk's default text stands in for
    // the current value.
    ValueText = PerkLevel == 0 ? LocalizationManager::Localize(SelectedPerk->DefaultValueDescription)
                               : LevelText(CurrentLevel);
    if (PerkMaxxed) {
        BuyInteractable = false;
        BuyShown = false;
        MaxxedShown = true;
        return;
    }
    Price = NextLevel.Price;
    RequiredValuable = NextLevel.RequiredValuable;
    const int holding = RequiredValuable ? RequiredValuable->Holding() : 0;
    // A level that names no valuable cannot be bought, whatever its price.
    BuyInteractable = RequiredValuable && holding >= Price;
    BuyShown = true;
    ValueTextTitle += "\n" + LocalizationManager::Localize("Next_value") + ":";
    ValueText += "\n" + LevelText(NextLevel);
    ButtonText = Helpers::NumberToString(Price) + " / " + Helpers::NumberToString(holding);
}

bool FactoryPerkDetail_BM::UpgradePerk() {
    Factory_BM* factory = ActualFactory();
    GameStats* stats = Globals::GameStats;
    if (!SelectedPerk || SelectedPerk->Index < 1 || !factory || !stats || factory->Index < 1) return false;
    // Both indexes are 1-based, so factory 2 and perk 3 address FactoryPerks[1][2]. The range
    // check comes before the payment, so nothing is charged for a level that has no place in the
    // record.
    const auto slot = static_cast<std::size_t>(factory->Index - 1);
    const auto element = static_cast<std::size_t>(SelectedPerk->Index - 1);
    if (slot >= stats->FactoryPerks.size() || element >= stats->FactoryPerks[slot].size()) {
        engine::Log::Warning("Perk " + std::to_string(SelectedPerk->Index) + " has no level in factory " +
                             std::to_string(factory->Index) + "'s record; nothing is bought");
        return false;
    }
    // Read again instead of relying on the last Refresh, so the price charged belongs to the level
    // stored now.
    SelectedPerk->PerkLevelInfo(factory, CurrentLevel, NextLevel, PerkLevel, PerkMaxxed);
    if (PerkMaxxed || !NextLevel.RequiredValuable) return false;
    // The price first; a refused payment buys nothing.
    if (!Factory_BM::PayAll({ProcessedIndexedItem(NextLevel.RequiredValuable, NextLevel.Price)})) return false;
    if (UpgradeSound) Globals::PlaySound(UpgradeSound);
    if (UpgradeEffectPS) {
        if (ActualPerkSlot) UpgradeEffectPS->transform().SetPosition(ActualPerkSlot->transform().position());
        UpgradeEffectPS->Play();
    }
    // The record rises before Refresh and PerkUpgraded are called, so whatever reads the level
    // from then on finds the new one. The event is raised last, after the factory has been told.
    stats->FactoryPerks[slot][element] += 1;
    stats->SaveFactoryPerks(factory, true);
    Refresh();
    factory->PerkUpgraded();
    if (PerkUpgradedEvent) PerkUpgradedEvent->Raise(factory);
    return true;
}
