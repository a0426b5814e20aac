#pragma once
// What the chests of one kind of play of a location hold (first play, a sublocation, a
// replay): the gold chest, the potion resources and the other resources. The equipment
// resources are the same for every location: the basic configuration's chest.

class ChestContents;

class LocationChestContents {
public:
    ChestContents* ChestBasic = nullptr;
    ChestContents* ChestResourcesPotion = nullptr;
    ChestContents* ChestResourcesOther = nullptr;

    // What a fallen enemy drops from: with `includingGoldChest`, a draw above 0.85 gives the
    // gold chest; else a second draw above 0.5 the potion resources; else the equipment
    // resources.
    ChestContents* GetRandomResourceChest(bool includingGoldChest) const;
    // True when none of the four chests holds an item with a quantity above 0.
    bool IsEmpty() const;
    // The basic configuration's equipment-resources chest; none without a configuration.
    static ChestContents* GetChestResourcesEquipment();
};
