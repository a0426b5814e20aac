#pragma once
// The perk panel's logic: the selected perk's current and next value as texts, and the
// purchase of its next level in the actual factory. The purchase pays first: the level rises
// only when the price was really taken. The panel's pointer sits under the selected perk's
// slot, and a purchase sounds and bursts over that slot.

#include <string>

#include "Scripts_BM/Factories/FactoryPerk_BM.h"
#include "engine/core/Component.h"

class Factory_BM;
class FactoryEvent_BM;
class RectTransformMove;
class ScrollViewSlot;
namespace engine {
class AudioClip;
class ParticleEffect;
}  // namespace engine

class FactoryPerkDetail_BM : public engine::Component {
public:
    FactoryEvent_BM* PerkUpgradedEvent = nullptr;  // raised with the factory after a purchase
    Factory_BM* Factory = nullptr;                 // the factory shown; Globals_BM::ActualFactory when none
    RectTransformMove* PointerRT = nullptr;        // slides under the selected perk's slot
    engine::ParticleEffect* UpgradeEffectPS = nullptr;
    engine::AudioClip* UpgradeSound = nullptr;
    ScrollViewSlot* ActualPerkSlot = nullptr;
    float pointerPosY = 0;                         // the pointer's height, kept from the start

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

    // Reads the pointer's height.
    void Initialize();
    void Show(FactoryPerk_BM* perk);
    // A perk slot's tap: selects the perk and its slot, slides the pointer there, refreshes.
    void Show(FactoryPerk_BM* perk, ScrollViewSlot* slot);
    // The pointer from where it is to under the selected slot, at pointerPosY; at once when asked.
    void RefreshPointerPosition(bool immediately);
    void Hide() { SelectedPerk = nullptr; }
    void Refresh();
    // Buys the next level: false, with nothing changed, when there is none or the price is
    // refused.
    bool UpgradePerk();

private:
    Factory_BM* ActualFactory() const;
    std::string LevelText(const FactoryPerk_BM::FactoryPerkLevel& level) const;
};
