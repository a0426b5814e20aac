#pragma once
// A date and time as the game stores it: an instant (UTC ticks of 100 ns since 0001-01-01)
// plus a kind. Stored progress holds the 64-bit binary form, whose top two bits carry the
// kind; a local date is stored as its UTC instant, so moving between time zones or across
// a daylight-saving change never shifts it.

#include <chrono>
#include <cstdint>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    std::int64_t utcTicks = 0;  // for Unspecified: the ticks as written
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    // The current local date and time from the wall clock.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime FromTimePoint(std::chrono::system_clock::time_point t, DateTimeKind kind);
    std::chrono::system_clock::time_point ToTimePoint() const;

    // The stored form and back. FromBinary never fails: bits outside the valid range are
    // clamped into it.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t binary);

    // Seconds from `earlier` to this; both as instants.
    double SecondsSince(const DateTime& earlier) const;
    DateTime AddSeconds(double seconds) const;

    bool operator==(const DateTime&) const = default;
};
