#pragma once
// A boost card. Copies are held in the progress record; its level (0 = never owned) is
// raised by spending copies, up to MaxLevel.

#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"

class BoostPropertyDefinition;

class NPIItem : public Valuable_BM {
public:
    bool UseAsBoostCard = true;  // listed in the boost-card window
    BoostPropertyDefinition* Property = nullptr;
    int MaxLevel = 11;

    // NPIItems element Index - 1.
    int Holding() const override;
    // NPIItemsLevel element Index - 1.
    int Level() const override;
    // Nothing for 0; a card never owned first gets level 1 (saved without a flush); then
    // adds the copies, saves them with a flush and raises the notice.
    void Receive(int quantity) override;

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;
};
