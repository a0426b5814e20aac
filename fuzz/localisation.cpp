// Fuzzes the localisation tables: the input stands in for one table file (see FuzzSupport.h;
// the selector byte also picks the language the look-ups read), which is read into its
// table, and then every key the file defines is looked up, hero-name tokens and all.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "Scripts/Localization/LocalisationInit.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"

namespace {

const std::vector<std::string>& Files() {
    static const std::vector<std::string> files = {"localization/texts.txt", "localization/items.txt",
                                                   "localization/world.txt", "localization/units.txt",
                                                   "localization/dialogs.txt"};
    return files;
}

// Only the dialogs file goes into the dialogs table.
LOCALIZATION_STRUCTURE StructureOf(std::size_t file) {
    return Files()[file] == "localization/dialogs.txt" ? LOCALIZATION_STRUCTURE::DIALOGS
                                                       : LOCALIZATION_STRUCTURE::DEFAULT;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    fuzzsupport::Texts texts;
    for (const std::string& file : Files()) texts.emplace(file, fuzzsupport::ReadAsset(file));
    fuzzsupport::WriteSeedsIfAsked(Files(), texts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Selected selected;
    if (!fuzzsupport::Select(data, size, Files().size(), selected)) return 0;
    const LOCALIZATION_STRUCTURE structure = StructureOf(selected.file);

    // A new game's record: four heroes with no names of their own, so a hero-name token
    // reads the hero's default name from the table.
    auto stats = std::make_unique<GameStats>();
    stats->Language = static_cast<int>(data[0] / Files().size()) % (LocalizationManager::LanguagesCount + 2);
    stats->PlayersNames.assign(4, std::string());
    Globals::GameStats = stats.get();

    LocalizationManager::Initialize();
    LocalisationInit::ReadLocalisationText(structure, selected.text);
    const auto& table = structure == LOCALIZATION_STRUCTURE::DIALOGS ? LocalizationManager::LocalizationEntriesDialogs
                                                                     : LocalizationManager::LocalizationEntries;
    std::vector<std::string> keys;
    for (const auto& entry : table) {
        if (keys.size() == 256) break;
        keys.push_back(entry.key);
    }
    for (const std::string& key : keys) {
        LocalizationManager::LocalizeFromStructure(structure, key);
        LocalizationManager::Localize(key);
    }
    for (int hero = 1; hero <= 4; ++hero) LocalizationManager::Localize("HeroName_" + std::to_string(hero));

    Globals::GameStats = nullptr;
    fuzzsupport::ResetStatics();
    return 0;
}
