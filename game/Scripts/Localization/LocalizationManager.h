#pragma once
// The localisation tables and their look-ups. Each entry holds a text key and its texts in
// the ten languages; the language in use is `GameStats.Language` (1 to 10). Two tables: the
// default one and the speech-bubble dialog lines. A look-up walks its table from the first
// entry, so the first definition of a key wins; a missing key gives the empty text. Texts may
// carry hero-name tokens ("[NA1]"), replaced by the hero's name when looked up.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Scripts/Localization/LOCALIZATION_STRUCTURE.h"

class LocalizationManager {
public:
    LocalizationManager() = delete;

    static constexpr int LanguagesCount = 10;

    struct LocalizationEntry {
        std::string key;                                          // compared exactly
        std::array<std::string, LanguagesCount> localisedTexts;  // element n - 1: language n
    };

    // A parameterless notice. Handlers are added and removed by their owner; a handler removed
    // while a raise runs is not called by it.
    class LocalizationChangedEvent {
    public:
        void Add(const void* owner, std::function<void()> handler);
        void Remove(const void* owner);
        void Raise() const;
        std::size_t size() const { return handlers_.size(); }
        void Clear() { handlers_.clear(); }

    private:
        std::vector<std::pair<const void*, std::function<void()>>> handlers_;
    };

    static inline std::vector<LocalizationEntry> LocalizationEntries;         // the default table
    static inline std::vector<LocalizationEntry> LocalizationEntriesDialogs;  // the dialogs table
    // Raised when the player picks another language (the options window's language button);
    // every `LocalizedText` looks its key up again.
    static inline LocalizationChangedEvent LocalizationChanged;

    // Both tables become empty.
    static void Initialize();
    // Appends an entry to the dialogs table for DIALOGS, else to the default table.
    static void AddLocalization(LOCALIZATION_STRUCTURE structure, std::string key, std::string lang01 = {},
                                std::string lang02 = {}, std::string lang03 = {}, std::string lang04 = {},
                                std::string lang05 = {}, std::string lang06 = {}, std::string lang07 = {},
                                std::string lang08 = {}, std::string lang09 = {}, std::string lang10 = {});
    // The key's text in the language in use, from the default table; "" when absent.
    static std::string Localize(std::string_view key);
    // The same from the dialogs table for DIALOGS, else from the default table.
    static std::string LocalizeFromStructure(LOCALIZATION_STRUCTURE structure, std::string_view key);
    // Replaces the hero-name tokens: "[NA" + the hero's digit + one more character becomes
    // that hero's name (`PlayersManager_BM::GetPlayerName`); a non-digit in fourth place gives
    // the empty name. Inserted names are never searched, and a "[NA" with fewer than five
    // characters left stays as it is.
    static std::string AdjustText(std::string_view text);

    // The language whose column the look-ups read, 1 to 10. A progress record whose Language
    // lies outside that range (or no record at all) reads language 1.
    static int LanguageInUse();

    // Back to a fresh process: no tables, no handlers.
    static void ResetForTests();
};
