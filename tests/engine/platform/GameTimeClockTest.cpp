// The clock of recorded runs and replays: its start plus the whole seconds of game time, on the
// calendar and without the time zone.
#include "engine/platform/GameTimeClock.h"

#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace engine::test {
namespace {

class GameTimeClockTest : public EngineFixture {};

TEST_F(GameTimeClockTest, FollowsWholeSecondsOfGameTimeSinceItWasMade) {
    RunFrames(30); // game time before the clock exists does not count
    const GameTimeClock clock({2026, 1, 1, 23, 59, 59});
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 1, 23, 59, 59}));
    RunFrames(59);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 1, 23, 59, 59})) << "59 frames are not a second yet";
    RunFrames(1);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 2, 0, 0, 0})) << "60 fixed steps are one second, drift or not";
    RunFrames(1, 3600.0);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 2, 1, 0, 0}));
}

struct Addition {
    const char* name;
    DateTime from;
    std::int64_t seconds;
    DateTime to;
};

void PrintTo(const Addition& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class GameTimeClockAddTest : public testing::TestWithParam<Addition> {};

TEST_P(GameTimeClockAddTest, MovesOnTheCalendar) {
    EXPECT_EQ(FormatDateTime(GameTimeClock::AddSeconds(GetParam().from, GetParam().seconds)),
              FormatDateTime(GetParam().to));
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, GameTimeClockAddTest,
    testing::Values(Addition{"Nothing", {2026, 3, 29, 1, 30, 0}, 0, {2026, 3, 29, 1, 30, 0}},
                    Addition{"IntoALeapDay", {2024, 2, 28, 23, 0, 0}, 3600, {2024, 2, 29, 0, 0, 0}},
                    Addition{"OverNewYear", {2025, 12, 31, 23, 59, 30}, 45, {2026, 1, 1, 0, 0, 15}},
                    Addition{"NoLeapDayIn2100", {2100, 2, 28, 12, 0, 0}, 86400, {2100, 3, 1, 12, 0, 0}},
                    Addition{"Backwards", {2026, 3, 1, 0, 0, 5}, -10, {2026, 2, 28, 23, 59, 55}},
                    Addition{"AYearOfSeconds", {2026, 1, 1, 0, 0, 0}, 365LL * 86400, {2027, 1, 1, 0, 0, 0}},
                    // A daylight-saving change in many zones: the clock still moves by the seconds.
                    Addition{"OverAClockChange", {2026, 3, 29, 1, 30, 0}, 3600, {2026, 3, 29, 2, 30, 0}}),
    [](const testing::TestParamInfo<Addition>& _Info) { return std::string(_Info.param.name); });

// The same game time reads the same fields in any time zone.
TEST_F(GameTimeClockTest, ReadsTheSameInEveryTimeZone) {
    const char* before = std::getenv("TZ");
    const std::optional<std::string> saved =
        before != nullptr ? std::optional<std::string>(before) : std::nullopt;
    std::vector<std::string> readings;
    for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0"}) {
        setenv("TZ", zone, 1);
        tzset();
        Engine::ResetAll();
        const GameTimeClock clock({2026, 3, 29, 1, 30, 0});
        RunFrames(2, 1800.0);
        readings.push_back(FormatDateTime(clock.Now()));
    }
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    EXPECT_EQ(readings, std::vector<std::string>(3, "2026-03-29 02:30:00"));
}

} // namespace
} // namespace engine::test
