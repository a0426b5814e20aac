#pragma once
// Reads the units' knock-back from content (assets/units/knockback.json): the default
// strength, how long a knock-back lasts and the push-back curve that shapes its motion, into
// the unit configuration. Without the curve a struck unit would stand still for the whole
// knock-back, and units left overlapping would never meet again.
//
// The file is one object: "KnockbackDefaultStrength" (>= 0), "KnockbackDuration" (seconds,
// > 0) and "PushBackCurve", a list of at least two keys {"Time", "Value", optional
// "InTangent", "OutTangent"} with times in [0, 1] and values in [0, 1].

#include <filesystem>
#include <string_view>

#include "Scripts/SharedAssets/ContentLoader.h"

class Config_characters_BM;

class KnockbackLoader_BM {
public:
    static std::filesystem::path DefaultPath();
    static ContentReport LoadFile(const std::filesystem::path& path, Config_characters_BM& config);
    // Fills the configuration only when the text has no fault.
    static ContentReport LoadText(std::string_view file, std::string_view text, Config_characters_BM& config);
};
