/*
 * Holds a level's loot and the per-hero fight tallies. Initialize sizes the tallies from the hero
 * definitions and must run before a hit can count, as Slot rejects every number while they are
 * empty. During the level AddValuable merges loot into CollectedValuables and rewrites the pending
 * record, while the hit and death handlers count only when isActive is set. Afterwards
 * CreditCollected sends the loot out entry by entry and releases that record.
 */
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

#include "Scripts/Tools/Helpers.h"
#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/SharedAssets/PendingLoot.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Log.h"

namespace {
// Bags, cups and bottles are listed under the plastics list's item of the same Index.
IndexedItem* KeyItem(IndexedItem* item) {
    // The cast gives null for a null item or another kind of item, and both come back unchanged.
    const auto* resource = dynamic_cast<const ResourceValuable_BM*>(item);
    if (!resource || !resource->IsPlastic()) return item;
    const Config_basic* basic = Globals_BM::Config_basic ? Globals_BM::Config_basic : Globals::Config_basic;
    IndexedItem* plastic =
        basic && basic->PlasticValuablesCollection ? basic->PlasticValuablesCollection->GetItemByIndex(item->Index)
                                                   : nullptr;
    // With no configuration, no plastics list or no match for the Index, the item is held under
    // itself rather than dropped.
    return plastic ? plastic : item;
}
}  // namespace

void InGameStatistics_BM::Initialize() {
    // Without its own list it takes the catalogue's, which may arrive after this asset.
    if (!AllHerosDefs && Globals::Config_collections) AllHerosDefs = Globals::Config_collections->PlayersDefsCollection;
    const std::size_t heroes = AllHerosDefs ? AllHerosDefs->Collection.size() : 0;
    if (!AllHerosDefs) engine::Log::Warning("Level statistics '" + name() + "' have no hero definitions; no hero is tallied");
    // Using assign drops earlier counts and gives all four lists the same length, which lets Slot
    // check EnemiesDefeated alone.
    TotalEnemiesHP.assign(heroes, 0.0f);
    TotalHitEnemies.assign(heroes, 0);
    TotalHitPlayers.assign(heroes, 0);
    EnemiesDefeated.assign(heroes, 0);
}

// Leaves isActive, heldInStore and the pending record as they are.
void InGameStatistics_BM::Reset() {
    for (ProcessedIndexedItem& entry : CollectedValuables) entry = ProcessedIndexedItem(nullptr, 0);
    std::fill(TotalEnemiesHP.begin(), TotalEnemiesHP.end(), 0.0f);
    std::fill(TotalHitEnemies.begin(), TotalHitEnemies.end(), 0);
    std::fill(TotalHitPlayers.begin(), TotalHitPlayers.end(), 0);
    std::fill(EnemiesDefeated.begin(), EnemiesDefeated.end(), 0);
    Experience = LevelExperience{};
}

void InGameStatistics_BM::AddValuable(const ProcessedIndexedItem* processedItem, int multiplier, bool consumed) {
    if (!processedItem || !processedItem->IndexedItem) return;
    IndexedItem* key = KeyItem(processedItem->IndexedItem);
    // Widened to 64 bits before the minus sign, because the lowest int has no positive
    // counterpart. Three items consumed with a multiplier of 2 give -3 * 2 = -6.
    const std::int64_t signedQuantity = consumed ? -std::int64_t{processedItem->Quantity} : processedItem->Quantity;
    const int quantity = Helpers::SaturateToInt(signedQuantity * multiplier);
    for (ProcessedIndexedItem& entry : CollectedValuables)
        if (entry.IndexedItem == key) {
            // An entry of 5 that takes -6 stays in the list at -1, and IsEmpty then treats it as
            // holding nothing.
            entry.Quantity = Helpers::SaturateToInt(std::int64_t{entry.Quantity} + quantity);
            PendingLoot::Rewrite(*this);
            return;
        }
    AddItemToList(key, quantity);
    PendingLoot::Rewrite(*this);
}

// Does not look for an entry that already has the item, so AddValuable searches first; a direct
// call could leave the same item in two entries.
void InGameStatistics_BM::AddItemToList(IndexedItem* item, int quantity) {
    for (ProcessedIndexedItem& entry : CollectedValuables)
        if (!entry.IndexedItem) {
            entry = ProcessedIndexedItem(item, quantity);
            return;
        }
    CollectedValuables.emplace_back(item, quantity);
}

bool InGameStatistics_BM::IsEmpty() const {
    return std::none_of(CollectedValuables.begin(), CollectedValuables.end(),
                        [](const ProcessedIndexedItem& e) { return e.IndexedItem && e.Quantity > 0; });
}

int InGameStatistics_BM::Slot(int playerIndex) const {
    // With four slots, heroes 1 to 4 map to 0 to 3, while 0 and 5 give -1. The lower bound is
    // tested first, so the cast to an unsigned type never sees a negative number.
    if (playerIndex < 1 || static_cast<std::size_t>(playerIndex) > EnemiesDefeated.size()) return -1;
    return playerIndex - 1;
}

// Tallied for the attacker. The damage is added as passed in, with no cap at the health the enemy
// had left.
void InGameStatistics_BM::EnemyHit(Character_BM*, Character_BM* attacker, float damage) {
    if (!isActive || !attacker) return;
    const int slot = Slot(attacker->index);
    if (slot < 0) return;
    ++TotalHitEnemies[static_cast<std::size_t>(slot)];
    TotalEnemiesHP[static_cast<std::size_t>(slot)] += damage;
}

// Tallied for the hero who was hit; the attacker and the damage are not looked at.
void InGameStatistics_BM::PlayerHit(Character_BM* whoWasHit, Character_BM*, float) {
    if (!isActive || !whoWasHit) return;
    const int slot = Slot(whoWasHit->index);
    if (slot >= 0) ++TotalHitPlayers[static_cast<std::size_t>(slot)];
}

void InGameStatistics_BM::EnemyDeath(Character_BM*, Character_BM* attacker) {
    if (!isActive || !attacker) return;
    const int slot = Slot(attacker->index);
    if (slot >= 0) ++EnemiesDefeated[static_cast<std::size_t>(slot)];
}

int InGameStatistics_BM::GetTotalEnemiesDefeated() const {
    // The 64-bit start value makes accumulate add in 64 bits; a plain 0 would let the sum overflow
    // int before it could be saturated.
    return Helpers::SaturateToInt(std::accumulate(EnemiesDefeated.begin(), EnemiesDefeated.end(), std::int64_t{0}));
}

float InGameStatistics_BM::GetTotalDefeatedEnemiesHP(int playerIndex) const {
    const int slot = Slot(playerIndex);
    return slot < 0 ? 0.0f : TotalEnemiesHP[static_cast<std::size_t>(slot)];
}

int InGameStatistics_BM::GetTotalHitEnemy(int playerIndex) const {
    const int slot = Slot(playerIndex);
    return slot < 0 ? 0 : TotalHitEnemies[static_cast<std::size_t>(slot)];
}

int InGameStatistics_BM::GetTotalHitPlayer(int playerIndex) const {
    const int slot = Slot(playerIndex);
    return slot < 0 ? 0 : TotalHitPlayers[static_cast<std::size_t>(slot)];
}

int InGameStatistics_BM::GetEnemiesDefeated(int playerIndex) const {
    const int slot = Slot(playerIndex);
    return slot < 0 ? 0 : EnemiesDefeated[static_cast<std::size_t>(slot)];
}

void InGameStatistics_BM::CreditCollected(int multiplier) {
    if (isActive) {
        engine::Log::Error("Level statistics '" + name() + "': the loot is credited only after the level; nothing is sent");
        return;
    }
    // Looked up before any entry is emptied, so without a channel the loot remains for a later
    // call.
    ProcessedIndexedItemEvent* channel = Globals::Config_events ? Globals::Config_events->ItemRewardEvent : nullptr;
    if (!channel) {
        engine::Log::Error("Level statistics '" + name() + "': no item-reward channel; the loot stays held");
        return;
    }
    // By index: the list is not touched by the channel while inactive, but a listener
    // could switch the statistics on again.
    for (std::size_t i = 0; i < CollectedValuables.size(); ++i) {
        // Copied out and blanked before the raise: a listener that calls back in finds the entry
        // already gone, and the copy stays valid even if the list grows and moves its elements.
        ProcessedIndexedItem entry = CollectedValuables[i];
        CollectedValuables[i] = ProcessedIndexedItem(nullptr, 0);
        // The multiplier is passed on, not applied here. Entries that were already blank are
        // raised too, with a null item and quantity 0.
        channel->Raise(&entry, multiplier, false);
    }
    // Comes after the loop, so the stored record is not ended while entries are still to be sent.
    PendingLoot::Release(*this);
}
