#pragma once
// The progress record as the cloud slot carries it: exactly the keys and values that
// `GameStats::SaveAll` writes, in a versioned layout with a checksum, as base64 text.
// Reading it back never builds objects from the text: it checks the layout's bounds, the
// checksum and every key against the record's field table, and only then may the keys be
// written to the store, all in one transaction.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class GameStats;

namespace CloudSlotLayout {

using Value = std::variant<int, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;

constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kMaxEntries = 200000;
constexpr std::size_t kMaxKeyLength = 200;
constexpr std::size_t kMaxTextLength = 64 * 1024;
constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

// What SaveAll of `stats` writes, caught on a store of its own (the game's store is not
// touched). None when the record was never loaded.
std::optional<Entries> Capture(GameStats& stats);

std::vector<std::uint8_t> Encode(const Entries& entries);
// None (with the reason) for anything that is not a whole layout of this version.
std::optional<Entries> Decode(const std::vector<std::uint8_t>& bytes, std::string& reason);

// Whether the slot's keys are keys the record writes: each one a field's key, one of its
// element keys ("<key>_...") or a key the record on this device writes now; every plain field
// present; and a key the current record also writes of the same kind (number or text).
bool Validate(const Entries& slot, const Entries& current, std::string& reason);

// Writes the slot into the game's store and removes the record's keys the slot does not
// have, then flushes once: one transaction.
void WriteToStore(const Entries& slot, const Entries& current);

std::string ToBase64(const std::vector<std::uint8_t>& bytes);
// Strict: only the standard alphabet with its padding; none for anything else.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);

}  // namespace CloudSlotLayout
