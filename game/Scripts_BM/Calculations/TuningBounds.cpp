#include "Scripts_BM/Calculations/TuningBounds.h"

#include <array>

#include "Scripts_BM/Calculations/GlobalParametersTable.h"

namespace {

constexpr double kGeneral = 1'000'000.0;
// Crafting, upgrade, decode and cool-down times are minutes or seconds: a year of minutes.
constexpr double kLongestTime = 525'600.0;

struct Rule {
    std::string_view part;  // a part of the value's name
    TuningRange range;
};

// The first rule whose part the name holds decides.
constexpr std::array kRules{
    Rule{"Probability", {0.0, 100.0}},
    // A negative interval means "no further offer in this run".
    Rule{"Interval", {-1000.0, 1000.0}},
    Rule{"Time", {0.0, kLongestTime}},
    Rule{"Duration", {0.0, kLongestTime}},
    Rule{"CoolDown", {0.0, kLongestTime}},
    Rule{"Price", {0.0, kGeneral}},
    // Amounts and card counts are made into lists and loops.
    Rule{"Amount", {0.0, 1000.0}},
    Rule{"Required", {0.0, kGeneral}},
    Rule{"ReputationNeeded", {0.0, kGeneral}},
    Rule{"Reward", {0.0, kGeneral}},
    Rule{"Multiplier", {0.0, 1000.0}},
};

}  // namespace

TuningRange TuningRangeOf(std::string_view name) {
    for (const Rule& rule : kRules)
        if (name.find(rule.part) != std::string_view::npos) return rule.range;
    return {-kGeneral, kGeneral};
}

bool TuningValueInBounds(std::string_view name, double value, std::string& why) {
    bool tuning = false;
    for (const TuningValueInfo& info : TuningValues) tuning = tuning || info.name == name;
    if (!tuning) return true;  // the server record's own members (its identifier) are not tuning
    const TuningRange range = TuningRangeOf(name);
    if (value >= range.lowest && value <= range.highest) return true;
    auto number = [](double d) {
        std::string text = std::to_string(d);
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    };
    why = "is " + number(value) + ", outside " + number(range.lowest) + " to " + number(range.highest);
    return false;
}
