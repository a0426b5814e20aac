#pragma once
// The start-up check of the localisation tables (the format LocalisationInit reads). A table
// with carriage returns in it is refused: ours end their lines with a line feed alone, and
// a CR would stay at the end of every line's last text. A line with fewer texts than there
// are languages, a key defined twice and bytes that are no UTF-8 are warnings naming the
// file and the line; the tables still load as they are.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"

class LocalisationTableCheck {
public:
    // Checks one table's text. Keys met before (in this check's earlier tables too) are
    // reported as duplicates: the first definition is the one the look-ups find.
    void CheckText(std::string_view text, const std::string& file, ContentReport& report);
    // The same for a file; a file that cannot be read is a fault.
    void CheckFile(const std::string& path, ContentReport& report);

    // Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
    // U+10FFFF).
    static bool IsValidUtf8(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> seen_;  // key and where it was first defined
};
