#pragma once
// Numbers in the server's text files: '.' is the decimal point whatever the locale, white
// space around the number (a carriage return at a row's end) is allowed, anything else is
// not a number.

#include <optional>
#include <string_view>

namespace ServerNumbers {
std::optional<int> ParseInt(std::string_view text);
// Finite values only.
std::optional<float> ParseFloat(std::string_view text);
}  // namespace ServerNumbers
