/*
 * Checks a JSON number before narrowing it to the int or float a tuning value is kept in. `value`
 * is written only on the successful paths, so a caller's default survives a refusal.
 */
#include "Scripts_BM/Calculations/GlobalParametersTable.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

bool ReadTuningValue(const nlohmann::json& member, int& value, std::string& why) {
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    // This branch has to come first: the library's `is_number_integer` is also true for unsigned
    // numbers, and one above the signed 64-bit range would wrap when read as `std::int64_t`.
    if (member.is_number_unsigned()) {
        const auto n = member.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(highest)) {
            why = "does not fit a 32-bit int";
            return false;
        }
        value = static_cast<int>(n);
        return true;
    }
    if (member.is_number_integer()) {
        const auto n = member.get<std::int64_t>();
        if (n < lowest || n > highest) {
            why = "does not fit a 32-bit int";
            return false;
        }
        value = static_cast<int>(n);
        return true;
    }
    if (member.is_number_float()) {
        // A tool that writes every number with a decimal point still gives whole numbers.
        const double d = member.get<double>();
        // 180.0 is taken as 180 and 180.5 is refused; the range check after this keeps the cast to
        // int defined.
        if (!std::isfinite(d) || d != std::trunc(d)) {
            why = "is not a whole number";
            return false;
        }
        if (d < static_cast<double>(lowest) || d > static_cast<double>(highest)) {
            why = "does not fit a 32-bit int";
            return false;
        }
        value = static_cast<int>(d);
        return true;
    }
    why = "is not a number";
    return false;
}

bool ReadTuningValue(const nlohmann::json& member, float& value, std::string& why) {
    if (!member.is_number()) {
        why = "is not a number";
        return false;
    }
    const double d = member.get<double>();
    // 1e39 is finite as a double but above the float maximum of about 3.4e38, so it stops here.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        why = "is not a finite single-precision number";
        return false;
    }
    value = static_cast<float>(d);
    return true;
}
