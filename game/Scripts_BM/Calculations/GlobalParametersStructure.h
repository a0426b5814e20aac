#pragma once
// One record of the server tuning file: a data identifier, two run flags and the 112 tuning
// values. Every tuning value defaults to -99999, which means "the file does not give it".

#include <nlohmann/json_fwd.hpp>

#include "Scripts_BM/Calculations/GlobalParametersTable.h"

struct GlobalParametersStructure {
    static constexpr int NotGiven = -99999;

    int Dummy_identificator = 0;
    bool Allow_cheats = false;
    bool Ads_test_mode = true;
#define BM_TUNING_RECORD_FIELD(type, name, assetDefault, startValue, divides) type name = NotGiven;
    BM_TUNING_VALUES(BM_TUNING_RECORD_FIELD)
#undef BM_TUNING_RECORD_FIELD

    // Reads a record of the file. A member the record lacks keeps its default; a member of
    // the wrong type or out of its type's range is logged and keeps its default as well, so
    // a bad value overrides nothing. Members of other names are ignored. A `record` that is
    // not an object gives the defaults.
    static GlobalParametersStructure FromJson(const nlohmann::json& record);
};
