/*
 * Checks localisation tables and reports problems without changing the tables themselves.
 * CheckFile reads a file, passes its text to CheckText and logs the warnings that this adds.
 * CheckText walks the lines and uses IsValidUtf8 on each. The keys in seen_ carry over from call
 * to call, so one instance has to be given the tables in their loading order for the reported
 * first definition to be the one in use.
 */
#include "Scripts/Localization/LocalisationTableCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Scripts/Localization/LocalizationManager.h"
#include "engine/core/Log.h"

// The lead byte gives the sequence length and the top bits of the code, and each following byte
// adds six more. For E2 82 AC the code goes from 2 to 130 to 8364 (U+20AC), which is above the
// three-byte minimum of 0x800.
bool LocalisationTableCheck::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t lowest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            lowest = 0x10000;
        } else {
            return false;
        }
        // Has to come before the loop below, which would otherwise read past the end of a sequence
        // that is cut short.
        if (text.size() - i < static_cast<std::size_t>(length)) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // A code below `lowest` would have fitted in fewer bytes: C0 80 decodes to 0, under 0x80,
        // and is rejected.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

void LocalisationTableCheck::CheckText(std::string_view text, const std::string& file, ContentReport& report) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (const std::size_t cr = text.find('\r'); cr != std::string_view::npos) {
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cr), '\n');
        report.faults.push_back(file + ", line " + std::to_string(line) +
                                ": a carriage return; the tables end their lines with a line feed alone");
        return;
    }
    constexpr std::size_t languages = LocalizationManager::LanguagesCount;
    std::size_t start = 0;
    int number = 0;
    // The line feed that ends the last line opens no line of its own.
    while (start < text.size()) {
        ++number;
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // For a last line without a line feed this goes one past the size, which the loop
        // condition allows for: "ab" gives end 2 and start 3, and the loop ends.
        start = end + 1;
        const std::string where = file + ", line " + std::to_string(number);
        if (!IsValidUtf8(line)) report.warnings.push_back(where + ": bytes that are not UTF-8");
        const std::string_view key = line.substr(0, line.find(';'));
        // The key stands before the first semicolon, so the number of semicolons equals the number
        // of texts: "Yes;Ja" has 1 of 10. More than ten give no warning.
        const auto texts = static_cast<std::size_t>(std::count(line.begin(), line.end(), ';'));
        if (texts < languages)
            report.warnings.push_back(where + " \"" + std::string(key) + "\": " + std::to_string(texts) + " of " +
                                      std::to_string(languages) + " languages");
        // try_emplace leaves an existing entry untouched, so a third definition is still reported
        // against the first.
        const auto [first, isNew] = seen_.try_emplace(std::string(key), where);
        if (!isNew) report.warnings.push_back(where + ": the key \"" + std::string(key) + "\" is defined at " +
                                              first->second + " already, which the game uses");
    }
}

void LocalisationTableCheck::CheckFile(const std::string& path, ContentReport& report) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.faults.push_back(path + ": cannot be read");
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The report may already hold warnings from earlier tables; starting from this count logs only
    // the new ones.
    const std::size_t before = report.warnings.size();
    CheckText(text, path, report);
    for (std::size_t i = before; i < report.warnings.size(); ++i) engine::Log::Warning(report.warnings[i]);
}
