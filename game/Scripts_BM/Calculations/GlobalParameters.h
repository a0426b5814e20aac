#pragma once
// The tuning values every formula of the game reads: 112 statics, one per value of the
// table in GlobalParametersTable.h. They start at the values a fresh process has, receive
// the balance asset's values at creation time (`Initialize`) and may later be overridden by
// the server tuning file (`ApplyServerRecord`). Nothing else writes them.

#include <nlohmann/json_fwd.hpp>

#include "Scripts_BM/Calculations/GlobalParametersTable.h"

class Calculations;
struct GlobalParametersStructure;

class GlobalParameters {
public:
    GlobalParameters() = delete;

#define BM_TUNING_STATIC(type, name, assetDefault, startValue, divides) static inline type name = startValue;
    BM_TUNING_VALUES(BM_TUNING_STATIC)
#undef BM_TUNING_STATIC

    // Copies every value, name by name, from the balance asset of `Globals::Config_basic`.
    // Without that asset nothing changes and an error is logged.
    static void Initialize();
    static void Initialize(const Calculations& asset);

    // Copies each value of the server record that is not -99999 (the record's "not given").
    static void ApplyServerRecord(const GlobalParametersStructure& record);
    // The same, straight from a parsed record of the server file; members of the wrong type
    // or out of range are logged and leave their value as it is. False (and nothing changed)
    // when the record is not a JSON object.
    static bool ApplyServerRecord(const nlohmann::json& record);

    // Back to the values of a fresh process.
    static void ResetForTests();
};
