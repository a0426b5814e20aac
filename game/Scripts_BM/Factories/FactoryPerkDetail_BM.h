#pragma once
// The perk panel's logic: the selected perk's current and next value as texts, and the
// purchase of its next level in the actual factory. The purchase pays first: the level rises
// only when the price was really taken.

#include <string>

#include "Scripts_BM/Factories/FactoryPerk_BM.h"
#include "engine/core/Component.h"

class Factory_BM;
class FactoryEvent_BM;

class FactoryPerkDetail_BM : public engine::Component {
public:
    FactoryEvent_BM* PerkUpgradedEvent = nullptr;  // raised with the factory after a purchase
    Factory_BM* Factory = nullptr;                 // the factory shown; Globals_BM::ActualFactory when none

    // What the panel shows after Refresh.
    std::string Description, ValueTextTitle, ValueText, ButtonText;
    bool BuyShown = false, BuyInteractable = false, MaxxedShown = false;

    FactoryPerk_BM* SelectedPerk = nullptr;
    ::Valuable* RequiredValuable = nullptr;
    int Price = 10;
    FactoryPerk_BM::FactoryPerkLevel CurrentLevel, NextLevel;
    int PerkLevel = 0;
    bool PerkMaxxed = false;
    std::string PerkPrefix, PerkPostfix;

    void Show(FactoryPerk_BM* perk);
    void Hide() { SelectedPerk = nullptr; }
    void Refresh();
    // Buys the next level: false, with nothing changed, when there is none or the price is
    // refused.
    bool UpgradePerk();

private:
    Factory_BM* ActualFactory() const;
    std::string LevelText(const FactoryPerk_BM::FactoryPerkLevel& level) const;
};
