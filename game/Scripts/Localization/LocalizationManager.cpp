#include "Scripts/Localization/LocalizationManager.h"

#include <algorithm>

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "engine/core/Log.h"

namespace {

// The out-of-range language last reported, so a bad record logs once, not on every look-up
// (1 is never out of range, so it stands for none).
int reportedBadLanguage = 1;
// Set while a hero's name is being looked up: its own text is shown as it is, so a name
// text that carries a token cannot send the look-up round in circles.
int namesBeingLookedUp = 0;

const std::vector<LocalizationManager::LocalizationEntry>& Table(LOCALIZATION_STRUCTURE structure) {
    return structure == LOCALIZATION_STRUCTURE::DIALOGS ? LocalizationManager::LocalizationEntriesDialogs
                                                        : LocalizationManager::LocalizationEntries;
}

// The byte length of the UTF-8 character that starts at `at` (a stray byte counts as one).
std::size_t CharLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8) length = 4;
    else if (lead >= 0xE0) length = lead < 0xF0 ? 3 : 1;
    else if (lead >= 0xC0) length = 2;
    return std::min(length, text.size() - at);
}

}  // namespace

void LocalizationManager::LocalizationChangedEvent::Add(const void* owner, std::function<void()> handler) {
    if (handler) handlers_.emplace_back(owner, std::move(handler));
}

void LocalizationManager::LocalizationChangedEvent::Remove(const void* owner) {
    std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
}

void LocalizationManager::LocalizationChangedEvent::Raise() const {
    const auto snapshot = handlers_;
    for (const auto& [owner, handler] : snapshot) {
        const bool stillThere = std::any_of(handlers_.begin(), handlers_.end(),
                                            [o = owner](const auto& h) { return h.first == o; });
        if (stillThere) handler();
    }
}

void LocalizationManager::Initialize() {
    LocalizationEntries = {};
    LocalizationEntriesDialogs = {};
}

void LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE structure, std::string key, std::string lang01,
                                          std::string lang02, std::string lang03, std::string lang04,
                                          std::string lang05, std::string lang06, std::string lang07,
                                          std::string lang08, std::string lang09, std::string lang10) {
    auto& table = structure == LOCALIZATION_STRUCTURE::DIALOGS ? LocalizationEntriesDialogs : LocalizationEntries;
    table.push_back(LocalizationEntry{
        std::move(key),
        {std::move(lang01), std::move(lang02), std::move(lang03), std::move(lang04), std::move(lang05),
         std::move(lang06), std::move(lang07), std::move(lang08), std::move(lang09), std::move(lang10)}});
}

std::string LocalizationManager::Localize(std::string_view key) {
    return LocalizeFromStructure(LOCALIZATION_STRUCTURE::DEFAULT, key);
}

std::string LocalizationManager::LocalizeFromStructure(LOCALIZATION_STRUCTURE structure, std::string_view key) {
    if (key.empty()) return {};
    for (const auto& entry : Table(structure))
        if (entry.key == key) return AdjustText(entry.localisedTexts[LanguageInUse() - 1]);
    return {};
}

int LocalizationManager::LanguageInUse() {
    if (!Globals::GameStats) return 1;
    const int language = Globals::GameStats->Language;
    if (language >= 1 && language <= LanguagesCount) return language;
    if (language != reportedBadLanguage) {
        reportedBadLanguage = language;
        engine::Log::Warning("Language " + std::to_string(language) + " is not one of the 1 to " +
                             std::to_string(LanguagesCount) + " of the localisation tables; texts show in language 1");
    }
    return 1;
}

std::string LocalizationManager::AdjustText(std::string_view text) {
    if (text.find('[') == std::string_view::npos || namesBeingLookedUp > 0) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;  // text before this is in `result`
    for (std::size_t i = text.find("[NA"); i != std::string_view::npos; i = text.find("[NA", i)) {
        // The token is five characters: "[NA", the hero's digit, and one more of any kind.
        const std::size_t fourth = i + 3;
        if (fourth >= text.size()) break;
        const std::size_t fifth = fourth + CharLength(text, fourth);
        if (fifth >= text.size()) break;
        const std::size_t end = fifth + CharLength(text, fifth);

        std::string name;
        if (text[fourth] >= '0' && text[fourth] <= '9') {
            ++namesBeingLookedUp;
            name = PlayersManager_BM::GetPlayerName(text[fourth] - '0');
            --namesBeingLookedUp;
        }
        result.append(text.substr(copied, i - copied));
        result.append(name);
        copied = i = end;
    }
    result.append(text.substr(copied));
    return result;
}

void LocalizationManager::ResetForTests() {
    LocalizationEntries = {};
    LocalizationEntriesDialogs = {};
    LocalizationChanged.Clear();
    reportedBadLanguage = 1;
    namesBeingLookedUp = 0;
}
