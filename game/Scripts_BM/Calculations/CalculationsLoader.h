#pragma once
// Reads the balance asset's values from the defaults file (assets/balance/calculations.json):
// one JSON object whose members are the tuning values by name. A value the file does not
// give keeps the built-in default; an unknown member is logged as a warning naming the file
// and the member. A value of the wrong type, out of its type's range, or 0 where a formula
// divides by it refuses the whole file: `error` names the file and the member, and the
// asset is left untouched.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

class Calculations;

// The defaults file of the game's content.
std::filesystem::path DefaultCalculationsPath();

bool LoadCalculations(Calculations& asset, const std::filesystem::path& file, std::string& error);
// `sourceName` names the text in messages (a file name, or a test's label).
bool LoadCalculations(Calculations& asset, std::istream& in, std::string_view sourceName, std::string& error);
bool LoadCalculationsFromString(Calculations& asset, std::string_view text, std::string_view sourceName,
                                std::string& error);
