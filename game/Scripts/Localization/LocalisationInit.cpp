/*
 * Fills LocalizationManager's tables from semicolon-separated text files. Initialize empties the
 * tables and then goes through the files; ReadLocalisationFile loads one file's bytes and drops a
 * byte-order mark, and ReadLocalisationText cuts them into lines and fields and appends one entry
 * per line. Entries are only ever appended and look-ups take the first match, so the order of
 * these calls decides which definition of a key is shown.
 */
#include "Scripts/Localization/LocalisationInit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Scripts/Localization/LocalizationManager.h"
#include "engine/core/Log.h"

void LocalisationInit::Initialize() {
    LocalizationManager::Initialize();
    AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Loading", "Loading...");
    for (const auto& file : LocalisationFiles) ReadLocalisationFile(LOCALIZATION_STRUCTURE::DEFAULT, file);
    ReadLocalisationFile(LOCALIZATION_STRUCTURE::DIALOGS, LocalisationFileDialogs);
}

void LocalisationInit::AddLocalization(LOCALIZATION_STRUCTURE structure, std::string key, std::string lang01,
                                       std::string lang02, std::string lang03, std::string lang04,
                                       std::string lang05, std::string lang06, std::string lang07,
                                       std::string lang08, std::string lang09, std::string lang10) {
    LocalizationManager::AddLocalization(structure, std::move(key), std::move(lang01), std::move(lang02),
                                         std::move(lang03), std::move(lang04), std::move(lang05), std::move(lang06),
                                         std::move(lang07), std::move(lang08), std::move(lang09), std::move(lang10));
}

bool LocalisationInit::ReadLocalisationFile(LOCALIZATION_STRUCTURE structure, const std::string& file) {
    std::ifstream in;
    std::error_code error;
    // The stream is opened only for a regular file, since opening a directory can succeed on some
    // platforms. Otherwise it stays closed, and the one is_open test below covers both cases.
    // Binary mode keeps the bytes as they are on every platform.
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        engine::Log::Error("Localisation file '" + file + "' cannot be read; its texts are missing");
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A byte-order mark belongs to the file's encoding, not to the first key.
    std::string_view content = text;
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    ReadLocalisationText(structure, content);
    return true;
}

void LocalisationInit::ReadLocalisationText(LOCALIZATION_STRUCTURE structure, std::string_view text) {
    // One key and ten texts make 11 fields, matching the fields[0] to fields[10] passed on below.
    constexpr std::size_t fieldsUsed = 1 + LocalizationManager::LanguagesCount;
    std::size_t lineStart = 0;
    while (true) {
        // Without a further line feed find gives npos, which min turns into text.size(); that
        // value also marks the last line for the break below.
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);

        // Declared inside the loop so that a short line leaves its remaining fields empty instead
        // of keeping the previous line's. For example, "Yes;Ja" sets fields 0 and 1, and fields 2
        // to 10 stay empty.
        std::string fields[fieldsUsed];
        std::size_t fieldStart = 0;
        for (std::size_t n = 0; n < fieldsUsed; ++n) {
            const std::size_t fieldEnd = std::min(line.find(';', fieldStart), line.size());
            fields[n] = line.substr(fieldStart, fieldEnd - fieldStart);
            if (fieldEnd == line.size()) break;
            fieldStart = fieldEnd + 1;
        }
        LocalizationManager::AddLocalization(structure, std::move(fields[0]), std::move(fields[1]),
                                             std::move(fields[2]), std::move(fields[3]), std::move(fields[4]),
                                             std::move(fields[5]), std::move(fields[6]), std::move(fields[7]),
                                             std::move(fields[8]), std::move(fields[9]), std::move(fields[10]));
        // The test comes after the entry is added, so a text that ends in a line feed adds one
        // more entry with an empty key: "A;B\n" ends its first line at 3, then reads an empty line
        // at 4. Look-ups return early for an empty key, so that entry is never found.
        if (lineEnd == text.size()) break;
        lineStart = lineEnd + 1;
    }
}
