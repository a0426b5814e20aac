#pragma once
// Paying for what the hero window and the ability detail give: every price is checked and
// debited before anything is given. A price that is not held, or a debit that the valuables
// manager refuses, changes nothing and names its reason, so no button ever gives for free.

#include <string>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"

class AbilityController_BM;
class ResourceRequirements;

namespace HeroPayment_BM {

// The price of one step at `level`: each requirement's item and its Required(level).
std::vector<ProcessedIndexedItem> PriceAt(const std::vector<ResourceRequirements>& requirements, int level);

// Debits every entry (item and quantity; entries of quantity 0 or less cost nothing)
// through the item-reward channel. True when all were taken. False, with `reasonKey` set to
// "No_resources", when a holding is short or a debit did not take; what was taken before is
// given back, so a refused payment leaves every holding as it was.
bool Pay(const std::vector<ProcessedIndexedItem>& price, std::string& reasonKey);

// One level of the ability, when it may be upgraded now and its price is paid first; false,
// and nothing changed, otherwise.
bool UpgradeAbility(AbilityController_BM& ability);

// Whether every entry is held in full now.
bool CanPay(const std::vector<ProcessedIndexedItem>& price);

}  // namespace HeroPayment_BM
