#pragma once
// A boost card. Copies are held in the progress record; its level (0 = never owned) is
// raised by spending copies, up to MaxLevel.

#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"

class BoostPropertyDefinition;
class BoostCardRarityDefinition;

class NPIItem : public Valuable_BM {
public:
    bool UseAsBoostCard = true;  // listed in the boost-card window
    BoostCardRarityDefinition* Rarity = nullptr;
    BoostPropertyDefinition* Property = nullptr;
    int MaxLevel = 11;

    // Copies spent on the next level: base + level x per level (tuning).
    int RequiredForNextLevel() const;
    bool IsUpgradable() const;
    // The rarity's bonus per level x the level, in percent; the next is at level + 1 (at the
    // maximum, the maximum's).
    float ActualPropertyBonus() const;
    float NextPropertyBonus() const;
    std::string LocalisedProperty() const;

    // NPIItems element Index - 1.
    int Holding() const override;
    // NPIItemsLevel element Index - 1.
    int Level() const override;
    // Nothing for 0; a card never owned first gets level 1 (saved without a flush); then
    // adds the copies, saves them with a flush and raises the notice.
    void Receive(int quantity) override;

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;
};
