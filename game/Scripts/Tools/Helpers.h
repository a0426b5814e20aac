#pragma once
// Small routines many parts share: number texts, the stat formula, weighted random picks,
// sprite fitting, text joining, lenient parsing, and the float-to-int conversions every
// formula rounds with.
//
// Number texts use the invariant culture: ',' groups thousands and '.' is the decimal point.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Scripts/Tools/DateTime.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine
class ProcessedIndexedItem;

class Helpers {
public:
    Helpers() = delete;

    // Four scratch bytes, zero from the start; nothing reads them.
    static inline std::array<std::uint8_t, 4> TempBytes{};

    // A whole number with group separators: 1234567 -> "1,234,567".
    static std::string NumberToString(int number);
    // 0 decimals, 1 decimal, or two for any other count. The float is first taken to 7
    // significant digits, and that digit string is rounded with halves away from zero, so
    // 0.35f shows "0.4" although the float lies just below 0.35.
    static std::string NumberToString(float number, int _noOfDecimals);
    // As NumberToString(int), or at least two digits when `digits` is 2 (7 -> "07").
    // A text "00" shows as "0".
    static std::string NumberToString(int number, int digits);

    // Shows the sprite on the image, its longer side `_imageSize` long and its aspect kept;
    // without a sprite the image is switched off and left as it is.
    static void FitSpriteToImage(const engine::Sprite* sprite, engine::Image* image, float _imageSize);

    // "yyyy-MM-dd", optionally followed by ' ' or 'T' and "HH:mm" or "HH:mm:ss"; anything
    // else gives the smallest date.
    static DateTime StringToDate(std::string_view text);
    // A finite number with '.' as decimal point, surrounding spaces allowed; anything else
    // gives the lowest float.
    static float StringToFloat(std::string_view text);
    // A whole number that fits 32 bits, surrounding spaces allowed; anything else gives 0.
    static int StringToInt(std::string_view text);

    // The shared stat formula: (base + addOn) x (percent + 100) / 100, at least `_minValue`.
    static float GetTotalStatValue(float _statBase, float _bonusAddOn, float _bonusPercent, float _minValue);

    // The uniform scale that gives the sprite a world height (type 2), width (type 1) or
    // larger side (any other type) of `_targetWorldSize`, times `_scaleCoef`. A missing or
    // empty sprite gives (1, 1, 1).
    static engine::Vec3 SpriteScaleForWorldSize(const engine::Sprite* sprite, float _targetWorldSize, int _type,
                                                float _scaleCoef);

    // The non-empty strings, joined in order.
    static std::string ConcatenatedString(std::span<const std::string> _strings);

    // An entry drawn with the quantities as weights, among the entries that have an item;
    // none when no entry counts (no items, or every quantity 0).
    static const ProcessedIndexedItem* GetWeightedItem(std::span<const ProcessedIndexedItem> _list);
    // An index drawn with the elements as weights; the last index when no weight counts
    // (-1 for an empty array).
    static int GetWeightedInt(std::span<const int> _array);

    // Float to int, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Values beyond the int
    // range saturate; NaN and infinities give 0.
    static int RoundToInt(double value);
    // Float to int, cut toward zero, with the same saturation and non-finite rule.
    static int TruncateToInt(double value);
    // The whole number clamped into int's range (sums of counts that may overflow).
    static int SaturateToInt(std::int64_t value);
};
