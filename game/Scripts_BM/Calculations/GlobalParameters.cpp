/*
 * Moves tuning values into the statics of `GlobalParameters` by expanding `BM_TUNING_VALUES` with
 * a different macro for each direction, so a new table row needs no code here. `Initialize` writes
 * every value and `ApplyServerRecord` only those a record gives, so the record has to come after
 * the asset; an `Initialize` run later wipes its overrides.
 */
#include "Scripts_BM/Calculations/GlobalParameters.h"

#include <nlohmann/json.hpp>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Calculations/GlobalParametersStructure.h"
#include "engine/core/Log.h"

void GlobalParameters::Initialize() {
    const Calculations* asset = Globals::Config_basic ? Globals::Config_basic->Calculations : nullptr;
    if (!asset) {
        engine::Log::Error("GlobalParameters: the basic configuration has no balance asset; tuning values unchanged");
        return;
    }
    Initialize(*asset);
}

void GlobalParameters::Initialize(const Calculations& asset) {
#define BM_TUNING_FROM_ASSET(type, name, assetDefault, startValue, divides) name = asset.name;
    BM_TUNING_VALUES(BM_TUNING_FROM_ASSET)
#undef BM_TUNING_FROM_ASSET
}

// Overrides add up over calls: a value this record does not give keeps what the asset or an
// earlier record put there. With `BaseSalePrice` at 5, a record giving only 8 for it changes that
// one static.
void GlobalParameters::ApplyServerRecord(const GlobalParametersStructure& record) {
    // An int compares as an int and a float as a float, as the record holds them.
#define BM_TUNING_OVERRIDE(type, name, assetDefault, startValue, divides) \
    if (record.name != static_cast<type>(GlobalParametersStructure::NotGiven)) name = record.name;
    BM_TUNING_VALUES(BM_TUNING_OVERRIDE)
#undef BM_TUNING_OVERRIDE
}

bool GlobalParameters::ApplyServerRecord(const nlohmann::json& record) {
    if (!record.is_object()) {
        engine::Log::Warning("Server tuning: the record is not a JSON object; nothing overridden");
        return false;
    }
    ApplyServerRecord(GlobalParametersStructure::FromJson(record));
    return true;
}

void GlobalParameters::ResetForTests() {
#define BM_TUNING_RESET(type, name, assetDefault, startValue, divides) name = startValue;
    BM_TUNING_VALUES(BM_TUNING_RESET)
#undef BM_TUNING_RESET
}
