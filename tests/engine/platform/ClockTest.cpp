// DateTime's text form, parsing, local-time arithmetic and the manual test clock.
#include "engine/platform/Clock.h"

#include "engine/platform/testing/ManualClock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks the calendar date-time in its text form, its parsing, its arithmetic in seconds and the
// clock that tests move by hand. Values go to text and back, and to Unix seconds and back, and
// must return unchanged. The chosen dates sit at edges such as leap days, midnight and New Year,
// where a carry from one field to the next could go wrong.
TEST(ClockTest, TextFormRoundTrips) {
    const struct {
        DateTime value;
        const char* text;
    } cases[] = {
        {{2026, 1, 1, 12, 0, 0}, "2026-01-01 12:00:00"},
        {{2024, 2, 29, 23, 59, 59}, "2024-02-29 23:59:59"},
        {{2000, 12, 31, 0, 0, 1}, "2000-12-31 00:00:01"},
        {{9, 3, 4, 5, 6, 7}, "0009-03-04 05:06:07"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(FormatDateTime(testCase.value), testCase.text);
        EXPECT_EQ(ParseDateTime(testCase.text), testCase.value) << testCase.text;
        std::string withT = testCase.text;
        // Index 10 is the separator between date and time. Parsing takes a blank or a T there,
        // while formatting writes the blank.
        withT[10] = 'T';
        EXPECT_EQ(ParseDateTime(withT), testCase.value) << withT;
    }
}

// Each text after the first two departs from a valid one in a single way. The year 2100 has no 29
// February, as it divides by 100 but not by 400. The signed fields keep the right width, so a
// check of length alone would let them through.
TEST(ClockTest, ParseRejectsGarbageAndOutOfRangeFields) {
    for (const char* text : {"",
                             "abc",
                             "2026-13-01 00:00:00",
                             "2026-00-01 00:00:00",
                             "2026-01-32 00:00:00",
                             "2026-02-29 00:00:00",
                             "2100-02-29 00:00:00",
                             "2026-04-31 00:00:00",
                             "2026-01-01 24:00:00",
                             "2026-01-01 00:60:00",
                             "2026-01-01 00:00:60",
                             "2026-01-01",
                             "2026-1-01 00:00:00",
                             "2026-01-01 00:00:00 ",
                             " 2026-01-01 00:00:00",
                             "2026/01/01 00:00:00",
                             "2026-01-01x00:00:00",
                             "+026-01-01 00:00:00",
                             "2026-01-01 -1:00:00",
                             "2026-01-01 00:00:0a"}) {
        EXPECT_EQ(ParseDateTime(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(ClockTest, SecondsBetweenCrossDayAndYearBoundaries) {
    EXPECT_EQ(TotalSecondsBetween({2026, 6, 15, 23, 59, 30}, {2026, 6, 16, 0, 0, 30}), 60.0);
    EXPECT_EQ(TotalSecondsBetween({2025, 12, 31, 23, 59, 59}, {2026, 1, 1, 0, 0, 1}), 2.0);
    // The result runs from the first argument to the second, so an earlier second argument gives a
    // negative count, here one whole day.
    EXPECT_EQ(TotalSecondsBetween({2026, 1, 2, 12, 0, 0}, {2026, 1, 1, 12, 0, 0}), -86400.0);

    const DateTime value{2026, 6, 15, 23, 59, 30};
    EXPECT_EQ(DateTime::FromUnixSeconds(value.ToUnixSeconds()), value);
    EXPECT_LT(value, (DateTime{2026, 6, 16, 0, 0, 0}));
    EXPECT_LT((DateTime{2026, 6, 15, 23, 59, 29}), value);
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    ManualClock clock({2026, 1, 1, 12, 0, 0});
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 1, 12, 0, 0}));
    // Twelve hours reach midnight and the extra second enters the next day; the step of -2 then
    // crosses back over it.
    clock.Advance(12 * 3600 + 1);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 2, 0, 0, 1}));
    clock.Advance(-2);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 1, 23, 59, 59}));
    clock.Set({2027, 3, 4, 5, 6, 7});
    EXPECT_EQ(clock.Now(), (DateTime{2027, 3, 4, 5, 6, 7}));
}

} // namespace
} // namespace engine
