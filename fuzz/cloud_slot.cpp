// Fuzzes what the cloud slot brings back: the input stands in for the slot's base64 text, the
// decoded progress layout, or a slot file of the folder provider (see FuzzSupport.h). Each
// goes the way a restore takes it: a slot file is read, its bytes are the base64 text, the
// text is decoded to the layout, the layout is checked against a new game's record and, when
// it passes, written into a store. What reads back whole must write back the same.
//
// The seeds are what the game writes for a new game: the layout, its base64 text and the
// slot file that holds it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "FuzzSupport.h"
#include "Scripts/CloudServices/CloudSlotLayout.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Preferences.h"

namespace {

const std::vector<std::string>& Files() {
    static const std::vector<std::string> files = {"cloud/slot_text", "cloud/slot_layout", "cloud/slot_file"};
    return files;
}

CloudSlotLayout::Entries current;  // a new game's record as the slot carries it
std::filesystem::path scratch;      // where this process puts the slot files it reads

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The layout's path: decode, then check and write, as a restore does.
void RestoreLayout(const std::vector<std::uint8_t>& bytes) {
    std::string reason;
    const std::optional<CloudSlotLayout::Entries> slot = CloudSlotLayout::Decode(bytes, reason);
    if (!slot) return;
    // A layout that decodes encodes to itself, and its text decodes back to the same bytes.
    if (CloudSlotLayout::Encode(*slot) != bytes) std::abort();
    if (CloudSlotLayout::FromBase64(CloudSlotLayout::ToBase64(bytes)) != bytes) std::abort();
    if (!CloudSlotLayout::Validate(*slot, current, reason)) return;
    engine::MemoryPreferences store;
    engine::Preferences* previous = LoadSaveTools::Store();
    LoadSaveTools::SetStore(&store);
    CloudSlotLayout::WriteToStore(*slot, current);
    LoadSaveTools::SetStore(previous);
    for (const auto& [key, value] : *slot) {
        const bool same = std::holds_alternative<int>(value) ? store.GetInt(key, ~std::get<int>(value)) == std::get<int>(value)
                                                             : store.GetString(key) == std::get<std::string>(value);
        if (!same) std::abort();
    }
}

void RestoreText(std::string_view text) {
    const auto bytes = CloudSlotLayout::FromBase64(text);
    if (!bytes) return;
    if (CloudSlotLayout::FromBase64(CloudSlotLayout::ToBase64(*bytes)) != bytes) std::abort();
    RestoreLayout(*bytes);
}

void RestoreFile(std::string_view text) {
    const std::filesystem::path file = scratch / "in.slot";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
    const auto content = engine::FolderGameServices::ReadSlotFile(file);
    if (!content) return;
    // A slot file read whole writes back as a file that reads the same.
    const std::filesystem::path copy = scratch / "copy.slot";
    if (!engine::FolderGameServices::WriteSlotFile(copy, content->metadata, content->data)) std::abort();
    const auto again = engine::FolderGameServices::ReadSlotFile(copy);
    if (!again || again->data != content->data || again->metadata.Description != content->metadata.Description ||
        again->metadata.TotalTimePlayedSeconds != content->metadata.TotalTimePlayedSeconds)
        std::abort();
    RestoreText(std::string_view(reinterpret_cast<const char*>(content->data.data()), content->data.size()));
}

void WriteSeedsIfAsked() {
    const std::vector<std::uint8_t> layout = CloudSlotLayout::Encode(current);
    const std::string text = CloudSlotLayout::ToBase64(layout);
    engine::SavedGameMetadata metadata;
    metadata.Description = "Progress";
    metadata.TotalTimePlayedSeconds = 1234.5;
    const std::filesystem::path file = scratch / "seed.slot";
    engine::FolderGameServices::WriteSlotFile(file, metadata, engine::GameServices::Bytes(text.begin(), text.end()));
    fuzzsupport::WriteSeedsIfAsked(Files(), {{"cloud/slot_text", text},
                                             {"cloud/slot_layout", std::string(layout.begin(), layout.end())},
                                             {"cloud/slot_file", ReadWhole(file)}});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    scratch = std::filesystem::temp_directory_path() / ("bm-fuzz-cloud-slot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    // A new game's record: loaded over an empty store, then caught as the slot would carry it.
    engine::MemoryPreferences empty;
    LoadSaveTools::SetStore(&empty);
    auto stats = std::make_unique<GameStats>();
    stats->LoadAll();
    const auto captured = CloudSlotLayout::Capture(*stats);
    LoadSaveTools::SetStore(nullptr);
    if (!captured || captured->empty()) std::abort();
    current = *captured;
    WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Selected selected;
    if (!fuzzsupport::Select(data, size, Files().size(), selected)) return 0;
    switch (selected.file) {
    case 0: RestoreText(selected.text); break;
    case 1: RestoreLayout(std::vector<std::uint8_t>(selected.text.begin(), selected.text.end())); break;
    default: RestoreFile(selected.text); break;
    }
    return 0;
}
