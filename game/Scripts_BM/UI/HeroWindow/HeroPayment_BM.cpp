/*
 * Turns requirements into a price and takes that price through the item-reward event. Pay first
 * checks the whole price with CanPay, then debits entry by entry and reads the holding again after
 * each one. If a debit did not take, the earlier ones are raised again as gifts. UpgradeAbility
 * runs the same path and upgrades only after Pay has succeeded.
 */
#include "Scripts_BM/UI/HeroWindow/HeroPayment_BM.h"

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Log.h"

namespace {

// Null without an events config; Pay then refuses, as it has no way to debit.
ProcessedIndexedItemEvent* RewardChannel() {
    return Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
}

}  // namespace

namespace HeroPayment_BM {

std::vector<ProcessedIndexedItem> PriceAt(const std::vector<ResourceRequirements>& requirements, int level) {
    std::vector<ProcessedIndexedItem> price;
    for (const ResourceRequirements& requirement : requirements)
        price.emplace_back(requirement.IndexedItem, requirement.Required(level));
    return price;
}

bool UpgradeAbility(AbilityController_BM& ability) {
    bool hide = false;
    if (!ability.CanBeInstantlyUpgraded(hide)) return false;
    std::string reason;
    // The price is read at the level before the upgrade: going from 3 to 4 costs Required(3).
    if (!Pay(PriceAt(ability.UpgradeRequirements, ability.Level()), reason)) return false;
    ability.Upgrade();
    return true;
}

bool CanPay(const std::vector<ProcessedIndexedItem>& price) {
    for (const ProcessedIndexedItem& entry : price) {
        // Skipping here also lets an entry with no item through when it costs nothing, so Pay must
        // skip by the same test before it touches the item.
        if (entry.Quantity <= 0) continue;
        if (!entry.IndexedItem || entry.IndexedItem->Holding() < entry.Quantity) return false;
    }
    return true;
}

bool Pay(const std::vector<ProcessedIndexedItem>& price, std::string& reasonKey) {
    ProcessedIndexedItemEvent* channel = RewardChannel();
    if (!channel || !CanPay(price)) {
        reasonKey = "No_resources";
        return false;
    }
    std::vector<ProcessedIndexedItem> taken;
    for (const ProcessedIndexedItem& entry : price) {
        if (entry.Quantity <= 0) continue;
        const int before = entry.IndexedItem->Holding();
        // The event takes a pointer it could write through, so it gets a copy and the caller's
        // price stays as it was.
        ProcessedIndexedItem debit = entry;
        channel->Raise(&debit, 1, true);
        // Raise reports no result here, so the holding is the proof: with 10 held and a price of
        // 3, anything but 7 counts as refused.
        if (entry.IndexedItem->Holding() != before - entry.Quantity) {
            engine::Log::Warning("a payment of " + std::to_string(entry.Quantity) + " x item " +
                                 std::to_string(entry.IndexedItem->Index) + " was refused; nothing is given");
            // The refused entry is not in the list yet, so only debits that took are given back.
            for (ProcessedIndexedItem& back : taken) channel->Raise(&back, 1, false);
            reasonKey = "No_resources";
            return false;
        }
        taken.push_back(entry);
    }
    return true;
}

}  // namespace HeroPayment_BM
