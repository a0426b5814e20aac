// Fuzzes the reading of the player's progress: a store filled from the input is read into a
// fresh progress record over the game's real content and scene lists, the balance is set up
// from it, and the record is written back.
//
// The input is a list of records: two bytes (little-endian) that pick one of the keys the
// record reads (modulo their number), then a tag byte: even, an integer of four bytes
// follows (little-endian); odd, a text of one length byte and that many bytes follows. A
// record cut short ends the list. The seed is the record a new game saves.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "engine/platform/Preferences.h"
#include "scenes/GameRunner.h"

namespace {

// A memory store that notes every key asked for and every value written.
class NotingStore final : public engine::Preferences {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override {
        Note(key);
        return store.GetInt(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        Note(key);
        return store.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override {
        written.push_back({std::string(key), true, value, {}});
        store.SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        written.push_back({std::string(key), false, 0, std::string(value)});
        store.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override {
        Note(key);
        return store.HasKey(key);
    }
    void DeleteKey(std::string_view key) override { store.DeleteKey(key); }
    void DeleteAll() override { store.DeleteAll(); }
    void Flush() override { store.Flush(); }

    struct Write {
        std::string key;
        bool isInt;
        int number;
        std::string text;
    };
    engine::MemoryPreferences store;
    mutable std::vector<std::string> asked;
    mutable std::set<std::string, std::less<>> seen;
    std::vector<Write> written;

private:
    void Note(std::string_view key) const {
        if (seen.insert(std::string(key)).second) asked.emplace_back(key);
    }
};

std::vector<std::string> keys;  // every key the record reads, in the order first asked for

// Reads a record over `store` into a fresh progress record, as the game's start does.
void LoadRecord(engine::Preferences& store) {
    engine::Preferences* previousStore = LoadSaveTools::Store();
    GameStats* previousStats = Globals::GameStats;
    auto stats = std::make_unique<GameStats>();
    LoadSaveTools::SetStore(&store);
    Globals::GameStats = stats.get();
    stats->LoadAll();
    GlobalParameters::Initialize();
    engine::MemoryPreferences written;
    LoadSaveTools::SetStore(&written);
    stats->SaveAll();
    Globals::GameStats = previousStats;
    LoadSaveTools::SetStore(previousStore);
}

void Put16(std::string& out, std::size_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::string& out, int v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xff));
}

void WriteSeedIfAsked() {
    const char* folder = std::getenv("BM_FUZZ_WRITE_SEEDS");
    if (!folder || !*folder) return;
    NotingStore saved;
    GameStats* previousStats = Globals::GameStats;
    auto stats = std::make_unique<GameStats>();
    engine::MemoryPreferences empty;
    LoadSaveTools::SetStore(&empty);
    Globals::GameStats = stats.get();
    stats->LoadAll();
    LoadSaveTools::SetStore(&saved);
    stats->SaveAll();
    Globals::GameStats = previousStats;
    std::string seed;
    for (const auto& write : saved.written) {
        std::size_t index = 0;
        while (index < keys.size() && keys[index] != write.key) ++index;
        if (index == keys.size()) continue;
        Put16(seed, index);
        if (write.isInt) {
            seed.push_back('\0');
            Put32(seed, write.number);
        } else {
            seed.push_back('\1');
            const std::string text = write.text.substr(0, 255);
            seed.push_back(static_cast<char>(text.size()));
            seed += text;
        }
    }
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / "new_game", std::ios::binary) << seed;
    std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    // The whole game starts once over an empty store, so content, run state and scene lists
    // are what the record is sized and checked against. The game stays up until the process
    // ends and is never taken down: its scenes outlive the statics they would unhook from.
    static auto* startStore = new engine::MemoryPreferences;
    static auto* runner = new GameRunner(*startStore, 1);
    runner->Start();
    for (int frame = 0; frame < 3000 && !(Globals::GameStats && Globals::GameStats->Loaded()); ++frame)
        runner->Step();
    if (!Globals::GameStats || !Globals::GameStats->Loaded()) std::abort();

    NotingStore noting;
    LoadRecord(noting);
    keys = noting.asked;
    if (keys.empty()) std::abort();
    WriteSeedIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::MemoryPreferences store;
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::string& key = keys[(data[at] | (data[at + 1] << 8)) % keys.size()];
        const std::uint8_t tag = data[at + 2];
        at += 3;
        if ((tag & 1) == 0) {
            if (at + 4 > size) break;
            const std::uint32_t u = data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) |
                                    (static_cast<std::uint32_t>(data[at + 3]) << 24);
            store.SetInt(key, static_cast<int>(u));
            at += 4;
        } else {
            if (at + 1 > size) break;
            const std::size_t length = data[at++];
            if (at + length > size) break;
            store.SetString(key, std::string_view(reinterpret_cast<const char*>(data) + at, length));
            at += length;
        }
    }
    LoadRecord(store);
    return 0;
}
