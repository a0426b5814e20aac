/*
 * Turns a JSON object into a `GlobalParametersStructure`, starting from the defaults and replacing
 * a field only after its member has passed the type check and, for a tuning value, the range
 * check. Members are judged one by one, so a refused value is logged by name and the rest of the
 * record still loads.
 */
#include "Scripts_BM/Calculations/GlobalParametersStructure.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Scripts_BM/Calculations/TuningBounds.h"
#include "engine/core/Log.h"

namespace {

void Refuse(const char* name, const std::string& why) {
    engine::Log::Warning(std::string("Server tuning: '") + name + "' " + why + "; the value is not overridden");
}

template <class T> void ReadMember(const nlohmann::json& record, const char* name, T& field) {
    const auto it = record.find(name);
    if (it == record.end()) return;
    std::string why;
    T value = field;
    // The record's "not given" mark is no value, so it has no range to keep.
    const auto notGiven = static_cast<T>(GlobalParametersStructure::NotGiven);
    // The range is checked only on a value that could be read, and `why` holds the reason of
    // whichever check failed. For `ShopProbabilityPotions`, 80 is stored, 150 is refused as
    // outside 0 to 100, and -99999 passes as the mark.
    if (!ReadTuningValue(*it, value, why) ||
        (value != notGiven && !TuningValueInBounds(name, static_cast<double>(value), why)))
        Refuse(name, why);
    else
        field = value;
}

void ReadFlag(const nlohmann::json& record, const char* name, bool& field) {
    const auto it = record.find(name);
    if (it == record.end()) return;
    if (it->is_boolean())
        field = it->get<bool>();
    else
        Refuse(name, "is not true or false");
}

}  // namespace

GlobalParametersStructure GlobalParametersStructure::FromJson(const nlohmann::json& record) {
    GlobalParametersStructure r;
    if (!record.is_object()) {
        engine::Log::Warning("Server tuning: the record is not a JSON object");
        return r;
    }
    ReadMember(record, "Dummy_identificator", r.Dummy_identificator);
    ReadFlag(record, "Allow_cheats", r.Allow_cheats);
    ReadFlag(record, "Ads_test_mode", r.Ads_test_mode);
#define BM_TUNING_READ(type, name, assetDefault, startValue, divides) ReadMember(record, #name, r.name);
    BM_TUNING_VALUES(BM_TUNING_READ)
#undef BM_TUNING_READ
    return r;
}
