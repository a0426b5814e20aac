/*
 * Loads the tuning values from JSON, all or nothing. The file and stream overloads reduce to
 * LoadCalculationsFromString, which warns of unknown keys, reads each row of the tuning table into
 * a scratch asset and copies that over the target once every row has passed. The first bad value
 * ends the load and leaves its message in the error text.
 */
#include "Scripts_BM/Calculations/CalculationsLoader.h"

#include <fstream>
#include <istream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Calculations/TuningBounds.h"
#include "engine/core/Log.h"

namespace {

bool IsTuningValue(std::string_view key) {
    for (const TuningValueInfo& info : TuningValues)
        if (info.name == key) return true;
    return false;
}

template <class T>
bool ReadValue(const nlohmann::json& root, const char* name, bool divides, T& field, std::string_view source,
               std::string& error) {
    const auto it = root.find(name);
    // An absent member counts as success and leaves the field at its default.
    if (it == root.end()) return true;
    std::string why;
    // Read into a local so that the field changes only after the type, range and divisor checks
    // have passed.
    T value = field;
    if (!ReadTuningValue(*it, value, why) || !TuningValueInBounds(name, static_cast<double>(value), why)) {
        error = std::string(source) + ": '" + name + "' " + why;
        return false;
    }
    // Only rows marked as divisors refuse 0 here; for the others the bounds alone decide.
    if (divides && value == static_cast<T>(0)) {
        error = std::string(source) + ": '" + name + "' may not be 0: the game divides by it";
        return false;
    }
    field = value;
    return true;
}

}  // namespace

std::filesystem::path DefaultCalculationsPath() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "balance" / "calculations.json";
}

bool LoadCalculationsFromString(Calculations& asset, std::string_view text, std::string_view sourceName,
                                std::string& error) {
    // The last argument turns parser exceptions off, so malformed text comes back as a discarded
    // value.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = std::string(sourceName) + ": not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        error = std::string(sourceName) + ": expected one JSON object of tuning values";
        return false;
    }
    for (const auto& [key, value] : root.items())
        if (!IsTuningValue(key))
            engine::Log::Warning(std::string(sourceName) + ": unknown key '" + key + "' ignored");

    // Read into a fresh asset so that a refused file leaves nothing half applied.
    Calculations parsed;
// The return inside the macro leaves the whole function at the first bad row. Since the scratch
// asset starts from the built-in defaults, a missing member resets the target: if it held 5 and
// the default is 3, it ends at 3.
#define BM_TUNING_LOAD(type, name, assetDefault, startValue, divides) \
    if (!ReadValue(root, #name, divides, parsed.name, sourceName, error)) return false;
    BM_TUNING_VALUES(BM_TUNING_LOAD)
#undef BM_TUNING_LOAD
    Calculations::CopyValues(parsed, asset);
    return true;
}

bool LoadCalculations(Calculations& asset, std::istream& in, std::string_view sourceName, std::string& error) {
    std::ostringstream text;
    // An empty input gives an empty text, which the parser then refuses as invalid JSON.
    text << in.rdbuf();
    if (in.bad()) {
        error = std::string(sourceName) + ": could not be read";
        return false;
    }
    return LoadCalculationsFromString(asset, text.str(), sourceName, error);
}

bool LoadCalculations(Calculations& asset, const std::filesystem::path& file, std::string& error) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": could not be opened";
        return false;
    }
    return LoadCalculations(asset, in, file.string(), error);
}
