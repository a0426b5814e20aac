/*
 * Splits a fuzz input into a file index and a text, and writes seeds in that same layout, so the
 * reading and writing sides must change together. The rest prepares a run: asset texts, a silent
 * log and fresh statics.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Log.h"
#include "support/StaticsReset.h"

namespace fuzzsupport {

std::string ReadAsset(const std::string& relative) {
    std::ifstream in(std::filesystem::path(BM_SOURCE_DIR) / "assets" / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Quiet() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Log::SetThreshold(engine::LogLevel::Error);
}

void ResetStatics() { testsupport::ResetAllStatics(); }

bool Select(const std::uint8_t* data, std::size_t size, std::size_t count, Selected& out) {
    if (size == 0 || count == 0) return false;
    // With 3 files, bytes 0, 3 and 6 all pick file 0. A lone selector byte is valid and gives an
    // empty text.
    out.file = data[0] % count;
    // The view points into `data`, so it lasts only as long as the input.
    out.text = std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
    return true;
}

void WriteSeedsIfAsked(const std::vector<std::string>& files, const Texts& texts) {
    const char* folder = std::getenv("BM_FUZZ_WRITE_SEEDS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto it = texts.find(files[i]);
        if (it == texts.end() || it->second.empty()) {
            std::cerr << "no text for " << files[i] << "\n";
            std::exit(1);
        }
        std::string name = files[i];
        // Flattens the path, as "units/buffs.json" would need a subfolder.
        for (char& c : name)
            if (c == '/') c = '_';
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
        // One byte holds the index, so Select recovers it only for lists of up to 256 files.
        out.put(static_cast<char>(i));
        out << it->second;
    }
    std::cerr << "wrote " << files.size() << " seeds into " << folder << "\n";
    std::exit(0);
}

}  // namespace fuzzsupport
