/*
 * Checks the 64-bit form in which dates are stored, and how the load treats stored text that is
 * not such a number. The first test takes one instant through ticks, binary form and back for each
 * kind. The second saves a date through LoadSaveTools, then replaces its text with unreadable
 * ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "engine/platform/Preferences.h"

namespace {

TEST(DateTimeTest, TheBinaryFormCarriesTheKindInItsTopBits) {
    // 2026-03-14 09:26:53 UTC.
    const auto instant = std::chrono::system_clock::time_point(std::chrono::seconds(1773480413));
    struct Case {
        DateTimeKind kind;
        std::uint64_t kindBits;
    };
    const Case cases[] = {{DateTimeKind::Local, 0x8000000000000000ull},
                          {DateTimeKind::Utc, 0x4000000000000000ull},
                          {DateTimeKind::Unspecified, 0}};
    for (const auto& c : cases) {
        const DateTime date = DateTime::FromTimePoint(instant, c.kind);
        EXPECT_EQ(date.utcTicks, 1773480413ll * DateTime::TicksPerSecond + DateTime::UnixEpochTicks);
        const auto binary = static_cast<std::uint64_t>(date.ToBinary());
        // The top two bits hold the kind and the rest the ticks. For the local date,
        // 639090772130000000 ticks with the top bit set read as a signed number are
        // -9223372036854775808 + 639090772130000000 = -8584281264724775808.
        EXPECT_EQ(binary & 0xC000000000000000ull, c.kindBits);
        EXPECT_EQ(DateTime::FromBinary(date.ToBinary()), date);
        EXPECT_EQ(date.ToTimePoint(), instant);
    }
    // The decimal text the store holds for that local date.
    EXPECT_EQ(DateTime::FromTimePoint(instant, DateTimeKind::Local).ToBinary(), -8584281264724775808ll);
}

TEST(DateTimeTest, StoredDatesThatCannotBeReadGiveTheDefault) {
    engine::MemoryPreferences store;
    LoadSaveTools::SetStore(&store);
    const DateTime fallback{12345, DateTimeKind::Local};
    const DateTime date = DateTime::FromTimePoint(std::chrono::system_clock::time_point(std::chrono::hours(500000)),
                                                  DateTimeKind::Local);
    LoadSaveTools::SaveDateTime(date, "When");
    EXPECT_EQ(LoadSaveTools::LoadDateTime("When", fallback), date);
    // Rejected in turn: no digits, trailing letters, a number beyond 64 bits and a leading space.
    // A partly readable text is not cut down to its digits.
    for (const char* text : {"", "12ab", "99999999999999999999999", " 5"}) {
        store.SetString("When", text);
        EXPECT_EQ(LoadSaveTools::LoadDateTime("When", fallback), fallback) << "'" << text << "'";
    }
    EXPECT_EQ(LoadSaveTools::LoadDateTime("Absent", fallback), fallback);
    // The store is local to this test, so the pointer to it must be let go before it is destroyed.
    LoadSaveTools::SetStore(nullptr);
}

}  // namespace
