#pragma once
// What a won level gathered, kept in the store from the moment the level is saved as finished
// until the loot is credited. The finish and this record are written in the same frame, so they
// reach the disk in one commit; crediting the loot and removing the record are one commit too.
// A game that died in between finds the record on its next start and credits it then, once.

#include <string>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"

class InGameStatistics_BM;

class PendingLoot {
public:
    PendingLoot() = delete;

    // The store key that holds the record (a JSON list of {"item": name, "quantity": n}).
    static constexpr const char* kKey = "LevelLootPending";

    // Writes every entry `statistics` holds as the pending loot and asks for a flush; from now
    // on every change to what the statistics hold is written again (see Rewrite).
    static void Hold(InGameStatistics_BM& statistics);
    // Writes the held entries again when the statistics are held in the store; else nothing.
    static void Rewrite(const InGameStatistics_BM& statistics);
    // The loot was credited: the record goes, in the same commit as the credit.
    static void Release(InGameStatistics_BM& statistics);

    // At start-up, once the channels are wired: a record left by a game that died before its
    // loot window closed is credited through the item-reward channel and removed, in one commit.
    // Entries that name no catalogue item are logged and dropped. Returns how many were credited.
    static int CreditLeftOver();

    // The record's text for a list of entries, and back (empty entries are left out; an
    // unreadable text gives nothing and sets `ok` false).
    static std::string Encode(const std::vector<ProcessedIndexedItem>& entries);
    struct Entry {
        std::string item;
        int quantity = 0;
    };
    static std::vector<Entry> Decode(const std::string& text, bool& ok);
};
