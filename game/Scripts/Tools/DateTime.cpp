/*
 * Holds an instant as UTC ticks of 100 nanoseconds plus a kind, and converts it to and from the
 * system clock and a single 64-bit number. The kind is only a label: arithmetic and differences
 * use the ticks alone. Results built from clock readings, stored numbers or added seconds are
 * clamped to the range 0 to MaxTicks.
 */
#include "Scripts/Tools/DateTime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/WallClock.h"

namespace {
// The top two bits of the packed number hold the kind and the lower 62 the ticks.
constexpr std::uint64_t kKindMask = 0xC000000000000000ull;
constexpr std::uint64_t kLocalMask = 0x8000000000000000ull;
constexpr std::uint64_t kUtcMask = 0x4000000000000000ull;
constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFll;
constexpr std::int64_t kTicksCeiling = 0x4000000000000000ll;
constexpr std::int64_t kTicksPerDay = 864'000'000'000ll;

std::int64_t ClampTicks(std::int64_t t) { return std::clamp<std::int64_t>(t, 0, DateTime::MaxTicks); }
}  // namespace

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point t, DateTimeKind kind) {
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                           t.time_since_epoch())
                           .count();
    return {ClampTicks(ticks + UnixEpochTicks), kind};
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    const std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>> since(utcTicks - UnixEpochTicks);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

// Same instant as UtcNow, since the ticks stay in UTC; only the kind differs.
DateTime DateTime::Now() { return FromTimePoint(engine::WallClock::Current().UtcNow(), DateTimeKind::Local); }
DateTime DateTime::UtcNow() { return FromTimePoint(engine::WallClock::Current().UtcNow(), DateTimeKind::Utc); }

std::int64_t DateTime::ToBinary() const {
    switch (kind) {
        // The kind is added by setting a bit, which relies on the ticks leaving the top two bits
        // clear.
        case DateTimeKind::Local: return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | kLocalMask);
        case DateTimeKind::Utc: return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | kUtcMask);
        case DateTimeKind::Unspecified: return utcTicks;
    }
    return utcTicks;
}

DateTime DateTime::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary) & kKindMask;
    std::int64_t ticks = binary & kTicksMask;
    if (bits == kLocalMask) {
        // A local date written just before the year 1 in UTC wraps round the ceiling.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        // Ticks stored as the ceiling minus 5 have become -5 by now, and the clamp turns them into
        // 0.
        return {ClampTicks(ticks), DateTimeKind::Local};
    }
    if (bits == kUtcMask) return {ClampTicks(ticks), DateTimeKind::Utc};
    return {ClampTicks(ticks), DateTimeKind::Unspecified};
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracting as integers first keeps full tick precision; the result is negative when the
    // other date is later.
    return static_cast<double>(utcTicks - earlier.utcTicks) / static_cast<double>(TicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would pass through the clamp below and make the cast undefined, so the date is returned
    // unchanged.
    if (!std::isfinite(seconds)) return *this;
    const double ticks = seconds * static_cast<double>(TicksPerSecond);
    const double limit = static_cast<double>(MaxTicks);
    // Limited before the cast because a double outside the 64-bit range cannot be converted; a
    // huge step therefore ends at the first or last date.
    const auto delta = static_cast<std::int64_t>(std::clamp(ticks, -limit, limit));
    return {ClampTicks(utcTicks + delta), kind};
}
