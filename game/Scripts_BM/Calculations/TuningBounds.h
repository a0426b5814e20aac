#pragma once
// The range each tuning value may take, whoever gives it (the defaults file or the server
// file): a value outside it would make a formula overflow, loop for hours or allocate without
// end, so it is refused where it enters. Ranges follow what a value counts (a probability in
// percent, a time, a price, an interval of windows); every value stays within a million.

#include <string>
#include <string_view>

// The range of the tuning value `name` (any name gets the general one).
struct TuningRange {
    double lowest;
    double highest;
};
TuningRange TuningRangeOf(std::string_view name);

// True when `value` lies in the range of the tuning value `name` (or `name` is not one); else
// `why` says which range it left.
bool TuningValueInBounds(std::string_view name, double value, std::string& why);
