/*
 * Turns the progress record into slot text and back. On the way out, Capture collects the entries,
 * Encode packs them into bytes and ToBase64 makes them text; on the way in, FromBase64, Decode,
 * Validate and WriteToStore run in that order. Decode judges only the structure of the bytes,
 * while Validate compares the keys with the field table and with a capture of the current record.
 * WriteToStore checks nothing itself, so both must have succeeded first, and it needs the same
 * current entries that Validate was given.
 */
#include "Scripts/CloudServices/CloudSlotLayout.h"

#include <array>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "engine/platform/Preferences.h"

namespace CloudSlotLayout {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'B', 'M', 'C', 'S'};
// These kind bytes are part of the stored layout and are separate from the variant's own index,
// which is 0 for int and 1 for string. Changing them makes existing slots unreadable.
constexpr std::uint8_t kIntKind = 1;
constexpr std::uint8_t kTextKind = 2;

// A store that only remembers what is written to it.
class RecordingStore final : public engine::Preferences {
public:
    Entries values;

    int GetInt(std::string_view key, int defaultValue) const override {
        // A key held as text answers an int request with the default, just as a missing key does;
        // GetString mirrors this. The map's transparent comparison finds a string_view without
        // building a string.
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                     : std::string(defaultValue);
    }
    // The last write of a key wins, even when it changes the value from text to number.
    void SetInt(std::string_view key, int value) override { values.insert_or_assign(std::string(key), value); }
    void SetString(std::string_view key, std::string_view value) override {
        values.insert_or_assign(std::string(key), std::string(value));
    }
    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    void DeleteKey(std::string_view key) override {
        if (auto it = values.find(key); it != values.end()) values.erase(it);
    }
    void DeleteAll() override { values.clear(); }
    void Flush() override {}
};

// The low byte goes first whatever the machine's own byte order, so 0x1234 becomes 34 12.
// Reader::Get relies on the same order.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Encode and Decode must share this exact calculation, constants included, since a slot is
// accepted only when both arrive at the same number.
std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

// A cursor over part of a byte vector, which it refers to without owning, so the vector must
// outlive it. `at` is the next byte to read and `end` is one past the last, and `at` must not pass
// `end`: Has subtracts them as unsigned numbers, and the difference would wrap to a huge one.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    std::size_t end = 0;
    bool Has(std::size_t n) const { return n <= end - at; }
    // Does no bounds check, so the caller must have made sure that `width` bytes remain. The bytes
    // 34 12 read with width 2 give 0x1234, and the cursor moves on by 2.
    std::uint64_t Get(int width) {
        std::uint64_t v = 0;
        for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
        at += static_cast<std::size_t>(width);
        return v;
    }
};

// Accepts printable ASCII without the space. An empty key passes here; Decode refuses it earlier
// by its length.
bool KeyCharactersValid(std::string_view key) {
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) return false;
    return true;
}

// The field of the record that writes `key`, or none.
const GameStats::FieldInfo* FieldOf(std::string_view key) {
    const GameStats::FieldInfo* best = nullptr;
    for (const GameStats::FieldInfo& info : GameStats::Fields) {
        const bool plain = info.kind == GameStats::FieldKind::Int || info.kind == GameStats::FieldKind::Flag ||
                           info.kind == GameStats::FieldKind::Date;
        const bool matches = key == info.key || (!plain && key.size() > info.key.size() + 1 &&
                                                 key.starts_with(info.key) && key[info.key.size()] == '_');
        if (matches && (!best || info.key.size() > best->key.size())) best = &info;
    }
    return best;
}

}  // namespace

std::optional<Entries> Capture(GameStats& stats) {
    if (!stats.Loaded()) return std::nullopt;
    RecordingStore recorder;
    engine::Preferences* previous = LoadSaveTools::Store();
    // SaveAll writes through the store set in LoadSaveTools, so swapping it diverts the writes
    // into the recorder. The recorder is local, so the previous store has to be back in place
    // before this function returns.
    LoadSaveTools::SetStore(&recorder);
    stats.SaveAll();
    LoadSaveTools::SetStore(previous);
    return std::move(recorder.values);
}

// Writes the magic, the version, the entry count, the entries and last the checksum of all bytes
// before it. The single entry \"a\" = 5 takes 8 bytes (kind 1, length 1 0, the letter, 5 0 0 0),
// which makes a slot of 26 bytes. The map is sorted, so equal entries give equal bytes.
std::vector<std::uint8_t> Encode(const Entries& entries) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    Put16(out, kVersion);
    Put32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        const bool isInt = std::holds_alternative<int>(value);
        out.push_back(isInt ? kIntKind : kTextKind);
        Put16(out, static_cast<std::uint16_t>(key.size()));
        out.insert(out.end(), key.begin(), key.end());
        if (isInt) {
            Put32(out, static_cast<std::uint32_t>(std::get<int>(value)));
        } else {
            const std::string& text = std::get<std::string>(value);
            Put32(out, static_cast<std::uint32_t>(text.size()));
            out.insert(out.end(), text.begin(), text.end());
        }
    }
    Put64(out, Checksum(out.data(), out.size()));
    return out;
}

std::optional<Entries> Decode(const std::vector<std::uint8_t>& bytes, std::string& reason) {
    auto fail = [&reason](std::string why) -> std::optional<Entries> {
        reason = std::move(why);
        return std::nullopt;
    };
    if (bytes.size() > kMaxBytes) return fail("the slot is larger than the layout allows");
    // The smallest slot, one without entries, is 4 + 2 + 4 + 8 = 18 bytes. This check also keeps
    // the subtractions of 8 below from wrapping and lets the header be read without calling Has.
    if (bytes.size() < kMagic.size() + 2 + 4 + 8) return fail("the slot is too short");
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return fail("the slot is not a progress copy");
    // The entry reader ends where the checksum begins, so no key or value can run into those last
    // 8 bytes.
    Reader r{bytes, kMagic.size(), bytes.size() - 8};
    Reader tail{bytes, bytes.size() - 8, bytes.size()};
    if (tail.Get(8) != Checksum(bytes.data(), bytes.size() - 8)) return fail("the slot's checksum does not match");
    const auto version = static_cast<std::uint16_t>(r.Get(2));
    if (version != kVersion) return fail("the slot's layout version " + std::to_string(version) + " is not known");
    const std::uint64_t count = r.Get(4);
    if (count > kMaxEntries) return fail("the slot holds too many keys");
    Entries entries;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!r.Has(3)) return fail("the slot ends inside a key");
        const auto kind = static_cast<std::uint8_t>(r.Get(1));
        const std::size_t keyLength = r.Get(2);
        // The extra 4 bytes are the number itself or the text's length, whichever kind follows, so
        // the Get(4) in either branch below needs no check of its own.
        if (keyLength == 0 || keyLength > kMaxKeyLength || !r.Has(keyLength + 4)) return fail("a key's length is out of bounds");
        std::string key(bytes.begin() + static_cast<std::ptrdiff_t>(r.at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(r.at + keyLength));
        r.at += keyLength;
        if (!KeyCharactersValid(key)) return fail("a key holds characters keys never have");
        Value value;
        if (kind == kIntKind) {
            // Going through the unsigned 32-bit type restores negative numbers: -1 is stored as FF
            // FF FF FF and comes back as -1.
            value = static_cast<int>(static_cast<std::uint32_t>(r.Get(4)));
        } else if (kind == kTextKind) {
            const std::size_t length = r.Get(4);
            if (length > kMaxTextLength || !r.Has(length)) return fail("the text of \"" + key + "\" is out of bounds");
            value = std::string(bytes.begin() + static_cast<std::ptrdiff_t>(r.at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(r.at + length));
            r.at += length;
        } else {
            return fail("the value of \"" + key + "\" is of no known kind");
        }
        // emplace leaves an existing key alone and reports false, so a repeated key is refused
        // instead of one value silently winning.
        if (!entries.emplace(std::move(key), std::move(value)).second) return fail("a key comes twice");
    }
    if (r.at != r.end) return fail("the slot has bytes after its last key");
    return entries;
}

bool Validate(const Entries& slot, const Entries& current, std::string& reason) {
    for (const auto& [key, value] : slot) {
        // Records that store themselves (shop offers, quests) use keys of their own, which
        // the record on this device writes as well.
        if (!FieldOf(key) && !current.count(key)) {
            reason = "\"" + key + "\" is not a key of the progress record";
            return false;
        }
        // Kinds can be compared only for keys the current record writes as well; an element key
        // that is new to this device passes on its name alone.
        if (auto it = current.find(key); it != current.end() && it->second.index() != value.index()) {
            reason = "\"" + key + "\" holds the wrong kind of value";
            return false;
        }
    }
    // A plain field is demanded only if the current record writes it, so a field in the table that
    // SaveAll does not write here cannot block a slot.
    for (const GameStats::FieldInfo& info : GameStats::Fields) {
        const bool plain = info.kind == GameStats::FieldKind::Int || info.kind == GameStats::FieldKind::Flag ||
                           info.kind == GameStats::FieldKind::Date;
        if (plain && current.count(std::string(info.key)) && !slot.count(std::string(info.key))) {
            reason = "the slot lacks \"" + std::string(info.key) + "\"";
            return false;
        }
    }
    return true;
}

void WriteToStore(const Entries& slot, const Entries& current) {
    engine::Preferences* store = LoadSaveTools::Store();
    if (!store) return;
    // Without this step, an element that exists here but not in the slot would survive the restore
    // and mix with the restored progress. Keys found in neither set, such as other preferences,
    // are left alone.
    for (const auto& [key, value] : current)
        if (!slot.count(key)) store->DeleteKey(key);
    for (const auto& [key, value] : slot) {
        if (std::holds_alternative<int>(value))
            store->SetInt(key, std::get<int>(value));
        else
            store->SetString(key, std::get<std::string>(value));
    }
    store->Flush();
}

// Each 3 bytes become 4 characters, and a short last group is filled with '='. The single byte
// 0x4D gives the indexes 19 and 16, hence \"TQ==\".
std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (static_cast<std::uint32_t>(bytes[i]) << 16) |
                                (i + 1 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0) |
                                (i + 2 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 2]) : 0);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// Empty text decodes to an empty vector, not to none.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only in the last group and only at its end. Any other '=' reaches
        // `value`, gets -1 and refuses the whole text.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        int v[4];
        for (int k = 0; k < 4 - padding; ++k)
            if ((v[k] = value(text[i + static_cast<std::size_t>(k)])) < 0) return std::nullopt;
        for (int k = 4 - padding; k < 4; ++k) v[k] = 0;
        const std::uint32_t n = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
                                (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        // The padding decides how many bytes the group yields: \"TQ==\" has 2, so only the top
        // byte, 0x4D, is added.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

}  // namespace CloudSlotLayout
