// Fuzzes the screens laid out as data: the input stands in for one file of assets/ui (see
// FuzzSupport.h). The look file is read as a look; a screen file goes through the content
// check against the game's look and text keys, and then is built into a scene's objects.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "scenes/UiScreen.h"

namespace {

const std::vector<std::string>& Files() {
    static const std::vector<std::string> files = {"ui/look.json", "ui/dialog.json", "ui/loot.json", "ui/pause.json",
                                                   "ui/pause_button.json"};
    return files;
}

// Every key of the game's text tables, as the start-up check collects them.
const UiLook::KeySet& TextKeys() {
    static const UiLook::KeySet keys = [] {
        UiLook::KeySet all;
        for (const char* table : {"texts", "items", "world", "units"}) {
            std::ifstream file(std::string(BM_SOURCE_DIR "/assets/localization/") + table + ".txt", std::ios::binary);
            for (std::string line; std::getline(file, line);) all.insert(line.substr(0, line.find(';')));
        }
        return all;
    }();
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    fuzzsupport::Texts texts;
    for (const std::string& file : Files()) texts.emplace(file, fuzzsupport::ReadAsset(file));
    fuzzsupport::WriteSeedsIfAsked(Files(), texts);
    TextKeys();
    UiLook::Game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Selected selected;
    if (!fuzzsupport::Select(data, size, Files().size(), selected)) return 0;
    const nlohmann::json json = nlohmann::json::parse(selected.text, nullptr, false);
    if (json.is_discarded()) return 0;
    const std::string& file = Files()[selected.file];
    if (file == "ui/look.json") {
        std::string faults;
        UiLook::Read(json, file, BM_SOURCE_DIR "/assets/ui/pictures", "ui/pictures", faults);
        return 0;
    }
    const std::string faults = UiScreen::Check(json, file, UiLook::Game(), TextKeys());
    // Built into a loaded scene of an engine of its own, which takes it down again.
    engine::Engine engine;
    engine.scenes().Register(0, "fuzz", [&json](engine::Scene& scene) {
        UiScreen::Build(scene, nullptr, json, UiLook::Game());
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    return 0;
}
