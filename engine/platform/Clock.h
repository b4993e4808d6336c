// Local date and time: the DateTime value, its fixed text form, and the Clock seam the game reads the
// current time through (SystemClock on the desktop, ManualClock in tests).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and wall-clock time, to the second.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Field-by-field order, which is chronological for valid values.
    auto operator<=>(const DateTime&) const = default;

    // True when every field is in range (month 1-12, day within the month, hour 0-23, minute and second
    // 0-59, year 0-9999 so that the text form keeps four digits).
    [[nodiscard]] bool IsValid() const;

    // The fields read as local time (mktime); out-of-range fields are normalised the way mktime does.
    [[nodiscard]] std::int64_t ToUnixSeconds() const;
    [[nodiscard]] static DateTime FromUnixSeconds(std::int64_t _Seconds);
};

// Seconds from _From to _To, negative when _To is earlier. Both are local times, so a daylight-saving
// change in between counts as the real time that passed.
[[nodiscard]] double TotalSecondsBetween(const DateTime& _From, const DateTime& _To);

// "YYYY-MM-DD HH:MM:SS", the same whatever the locale: the form stored and read back.
[[nodiscard]] std::string FormatDateTime(const DateTime& _Value);

// Reads the form FormatDateTime writes, or the same with 'T' between date and time. Anything else, and
// any field out of range, gives an empty result.
[[nodiscard]] std::optional<DateTime> ParseDateTime(std::string_view _Text);

class Clock {
public:
    Clock() = default;
    virtual ~Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // The current local date and time.
    [[nodiscard]] virtual DateTime Now() const = 0;
};

} // namespace engine
