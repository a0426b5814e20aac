/*
 * Formats numbers as display texts, parses texts leniently, makes weighted random picks, sizes
 * sprites and converts doubles to int. The routines keep no state between calls, but the weighted
 * picks advance the engine's global random generator. Small helpers in the unnamed namespace carry
 * the shared rules: the text parsers trim through one function, both picks draw through another,
 * and both conversions from double end in one saturating cast. Bad text raises no error; the
 * caller sees a fallback value instead.
 */
#include "Scripts/Tools/Helpers.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

std::string Grouped(std::int64_t number) {
    const bool negative = number < 0;
    // Negating in unsigned arithmetic keeps the lowest 64-bit value correct, whose magnitude has
    // no signed counterpart.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: with 1234567
        // that is before i = 1 (six left) and i = 4 (three left). The test i > 0 stops a leading
        // comma for lengths such as 3 or 6.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return negative ? "-" + text : text;
}

std::string ZeroZeroIsZero(std::string text) { return text == "00" ? "0" : text; }

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    // Works from the last digit: nines turn to 0 and carry on, and the first other digit takes the
    // carry. "199" becomes "200".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached only when every digit was a nine, so the text grows by one: "99" becomes "100".
    digits.insert(digits.begin(), '1');
}

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A number that is the whole of `text` (a leading '+' allowed).
template <class T> bool ParseWhole(std::string_view text, T& value) {
    text = Trimmed(text);
    // from_chars takes no leading plus, so one is dropped here. "+-5" keeps its plus and therefore
    // fails instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring ptr == end rejects trailing characters. For "12a" `value` may already hold 12, so
    // callers must look at the result before using it.
    return ec == std::errc() && ptr == end;
}

// A uniform draw 0 <= r < total from the game's generator; 0 when total is not above 0.
std::int64_t DrawBelow(std::int64_t total) {
    // Returns before the generator is touched, so an empty draw does not advance its sequence.
    if (total <= 0) return 0;
    auto& random = engine::Random::Global();
    if (total <= std::numeric_limits<int>::max()) return random.Range(0, static_cast<int>(total));
    return static_cast<std::int64_t>(random.NextBits() % static_cast<std::uint64_t>(total));
}

// Both limits are tested before the cast because converting an out-of-range double to int is
// undefined. NaN would pass both tests, so callers filter non-finite values first.
int Saturated(double whole) {
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace

std::string Helpers::NumberToString(int number) { return ZeroZeroIsZero(Grouped(number)); }

std::string Helpers::NumberToString(int number, int digits) {
    // Only a count of 2 selects the padded, ungrouped form; any other count gives the grouped
    // text.
    if (digits != 2) return NumberToString(number);
    const bool negative = number < 0;
    std::string text = std::to_string(negative ? 0 - static_cast<std::int64_t>(number) : static_cast<std::int64_t>(number));
    if (text.size() < 2) text.insert(text.begin(), '0');
    return ZeroZeroIsZero(negative ? "-" + text : text);
}

std::string Helpers::NumberToString(float number, int _noOfDecimals) {
    const int decimals = _noOfDecimals == 0 ? 0 : (_noOfDecimals == 1 ? 1 : 2);
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";

    // Seven significant digits: "d.dddddde+XX".
    char buffer[32];
    // Worked example, 0.35f with one decimal: the text is "3.500000e-01", so the digits are
    // "3500000" and the exponent is -1. One digit is kept, "3"; the next is '5', so it becomes
    // "4". Padding to "04" and placing the point gives "0.4".
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(number));
    const std::string_view text(buffer);
    const bool negative = text.front() == '-';
    const std::string_view mantissa = text.substr(negative ? 1 : 0);
    std::string significant;
    significant += mantissa[0];
    significant += mantissa.substr(2, 6);
    const int exponent = std::atoi(buffer + text.find('e') + 1);

    // `scaled` becomes the digits of |number| x 10^decimals, rounded half away from zero.
    const int kept = exponent + 1 + decimals;
    std::string scaled;
    if (kept >= static_cast<int>(significant.size())) {
        // All seven digits lie left of the cut, so the remaining places are filled with zeros:
        // 12345678 with no decimals shows as "12345680".
        scaled = significant + std::string(static_cast<std::size_t>(kept) - significant.size(), '0');
    } else if (kept >= 0) {
        scaled = significant.substr(0, static_cast<std::size_t>(kept));
        // With no digit kept, the first significant digit alone decides between 0 and 1 in the
        // last place: 0.5 with no decimals becomes "1", 0.4 becomes "0".
        if (scaled.empty()) scaled = "0";
        if (significant[static_cast<std::size_t>(kept)] >= '5') Increment(scaled);
    } else {
        // The value is below a tenth of the last shown place, so it cannot round up to it.
        scaled = "0";
    }
    // The min leaves one character when all are zeros, since find_first_not_of then returns npos.
    // The test for zero below relies on this, and it keeps a small negative such as -0.04 from
    // showing as "-0.0".
    scaled.erase(0, std::min(scaled.find_first_not_of('0'), scaled.size() - 1));
    const bool zero = scaled == "0";
    if (scaled.size() < static_cast<std::size_t>(decimals) + 1)
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');

    std::string result = negative && !zero ? "-" : "";
    result += scaled.substr(0, scaled.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) result += "." + scaled.substr(scaled.size() - static_cast<std::size_t>(decimals));
    return ZeroZeroIsZero(result);
}

void Helpers::FitSpriteToImage(const engine::Sprite* sprite, engine::Image* image, float _imageSize) {
    if (!image) return;
    if (!sprite) {
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    image->sprite = sprite;
    auto* rect = image->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The aspect picks the side that gets the full size: with `_imageSize` 100, a 2:1 sprite
    // becomes 100 x 50 and a 1:2 sprite 50 x 100. A zero height gives infinity or NaN, which the
    // next test catches.
    const float aspect = sprite->size.x / sprite->size.y;
    if (!std::isfinite(aspect) || aspect <= 0) {
        rect->sizeDelta = {_imageSize, _imageSize};  // a sprite without an area: a square
    } else if (aspect < 1) {
        rect->sizeDelta = {aspect * _imageSize, _imageSize};
    } else {
        rect->sizeDelta = {_imageSize, _imageSize / aspect};
    }
}

DateTime Helpers::StringToDate(std::string_view text) {
    text = Trimmed(text);
    // Reads a fixed-width field that must consist of digits alone. The size check comes first so
    // that no read passes the end of the text.
    const auto number = [&](std::size_t at, std::size_t length, int& value) {
        if (text.size() < at + length) return false;
        const char* first = text.data() + at;
        const auto [ptr, ec] = std::from_chars(first, first + length, value);
        return ec == std::errc() && ptr == first + length && *first != '-' && *first != '+';
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool ok = number(0, 4, year) && text.size() >= 10 && text[4] == '-' && number(5, 2, month) && text[7] == '-' &&
              number(8, 2, day);
    if (ok && text.size() > 10) {
        ok = (text[10] == ' ' || text[10] == 'T') && number(11, 2, hour) && text.size() >= 16 && text[13] == ':' &&
             number(14, 2, minute);
        if (ok && text.size() > 16) ok = text.size() == 19 && text[16] == ':' && number(17, 2, second);
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // date.ok() rejects days the month lacks, such as 2023-02-30. The failure result equals what
    // "0001-01-01" parses to, so a caller cannot tell the two apart.
    if (!ok || year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return DateTime{};
    const auto days = std::chrono::sys_days{date}.time_since_epoch().count();
    const std::int64_t seconds = static_cast<std::int64_t>(days) * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime{DateTime::UnixEpochTicks + seconds * DateTime::TicksPerSecond, DateTimeKind::Unspecified};
}

float Helpers::StringToFloat(std::string_view text) {
    float value = 0;
    // The isfinite test is needed because from_chars also accepts "inf" and "nan".
    if (!ParseWhole(text, value) || !std::isfinite(value)) return std::numeric_limits<float>::lowest();
    return value;
}

int Helpers::StringToInt(std::string_view text) {
    int value = 0;
    return ParseWhole(text, value) ? value : 0;
}

float Helpers::GetTotalStatValue(float _statBase, float _bonusAddOn, float _bonusPercent, float _minValue) {
    // Base 10, add-on 5 and 20 percent give 15 x 1.2 = 18; the minimum applies after the
    // percentage.
    const float value = (_statBase + _bonusAddOn) * ((_bonusPercent + 100.0f) / 100.0f);
    return value < _minValue ? _minValue : value;
}

engine::Vec3 Helpers::SpriteScaleForWorldSize(const engine::Sprite* sprite, float _targetWorldSize, int _type,
                                              float _scaleCoef) {
    if (!sprite) return {1, 1, 1};
    const float width = sprite->size.x;
    const float height = sprite->size.y;
    const float measured = _type == 2 ? height : (_type == 1 ? width : std::max(width, height));
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(measured > 0)) return {1, 1, 1};
    const float s = _targetWorldSize / measured * _scaleCoef;
    return {s, s, s};
}

std::string Helpers::ConcatenatedString(std::span<const std::string> _strings) {
    std::string joined;
    for (const std::string& s : _strings) joined += s;
    return joined;
}

const ProcessedIndexedItem* Helpers::GetWeightedItem(std::span<const ProcessedIndexedItem> _list) {
    std::int64_t total = 0;
    for (const ProcessedIndexedItem& entry : _list)
        if (entry.IndexedItem) total += entry.Quantity;
    const std::int64_t r = DrawBelow(total);
    std::int64_t sum = 0;
    for (const ProcessedIndexedItem& entry : _list) {
        if (!entry.IndexedItem) continue;
        sum += entry.Quantity;
        if (sum > r) return &entry;
    }
    return nullptr;
}

int Helpers::GetWeightedInt(std::span<const int> _array) {
    std::int64_t total = 0;
    for (int weight : _array) total += weight;
    const std::int64_t r = DrawBelow(total);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < _array.size(); ++i) {
        sum += _array[i];
        // The strict comparison means a zero weight is never drawn: for {2, 0, 3}, r = 0 or 1
        // gives index 0 and 2 to 4 gives index 2.
        if (sum > r) return static_cast<int>(i);
    }
    return static_cast<int>(_array.size()) - 1;
}

int Helpers::RoundToInt(double value) {
    if (!std::isfinite(value)) return 0;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double whole = floor;
    // An exact half moves up only from an odd floor, which lands on the even neighbour: -2.5 has
    // floor -3 and becomes -2, while 2.5 has floor 2 and stays there.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) whole = floor + 1.0;
    return Saturated(whole);
}

int Helpers::TruncateToInt(double value) {
    if (!std::isfinite(value)) return 0;
    return Saturated(std::trunc(value));
}

int Helpers::SaturateToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
