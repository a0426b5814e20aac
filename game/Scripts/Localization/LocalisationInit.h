#pragma once
// Loads the localisation tables at start: the default table from `LocalisationFiles`, in
// their order, and the dialogs table from `LocalisationFileDialogs`.
//
// A table file is plain text: lines end at a line feed alone (a carriage return before it
// stays at the end of the line's last text); each line is split at every ';' into the key
// and the texts of languages 1 to 10. There is no quoting, no comment and no header line:
// every line is an entry, an empty one included. Missing texts are empty; fields after the
// tenth text are ignored.

#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Localization/LOCALIZATION_STRUCTURE.h"
#include "engine/core/Component.h"

class LocalisationInit : public engine::Component {
public:
    std::vector<std::string> LocalisationFiles;  // paths, read into the default table in this order
    std::string LocalisationFileDialogs;         // path, read into the dialogs table

    // Empties both tables, adds the built-in "Loading" entry first (so no file can replace
    // it), then reads the default files and the dialogs file. A file that cannot be read is
    // logged by name and skipped.
    virtual void Initialize();

    void AddLocalization(LOCALIZATION_STRUCTURE structure, std::string key, std::string lang01 = {},
                         std::string lang02 = {}, std::string lang03 = {}, std::string lang04 = {},
                         std::string lang05 = {}, std::string lang06 = {}, std::string lang07 = {},
                         std::string lang08 = {}, std::string lang09 = {}, std::string lang10 = {});

    // Adds every line of the file to the table; false (logged) when it cannot be read.
    bool ReadLocalisationFile(LOCALIZATION_STRUCTURE structure, const std::string& file);
    // Adds every line of a table text to the table.
    static void ReadLocalisationText(LOCALIZATION_STRUCTURE structure, std::string_view text);
};
