/*
 * Turns elapsed game time into calendar fields using whole-number day and second arithmetic, with
 * no call to the system's calendar functions. Now measures the game time since construction,
 * floors it to seconds and hands it to AddSeconds. That method flattens the start date to seconds
 * since 1970, adds the offset, and splits the sum back into a date and a time of day.
 */
#include "engine/platform/GameTimeClock.h"

#include "engine/core/Time.h"

#include <cmath>

namespace engine {

namespace {

constexpr std::int64_t c_SecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t _Year, int _Month, int _Day) {
    _Year -= _Month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first: year -1 gives (-1 -
    // 399) / 400 = -1, and yearOfEra stays in 0 to 399.
    const std::int64_t era = (_Year >= 0 ? _Year : _Year - 399) / 400;
    const std::int64_t yearOfEra = _Year - era * 400;
    // Months count from March, which puts the leap day at the end of the year: March 1 gives day
    // 0.
    const std::int64_t dayOfYear = (153 * (_Month + (_Month > 2 ? -3 : 9)) + 2) / 5 + _Day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DateTime CivilFromDays(std::int64_t _Days) {
    _Days += 719468;
    const std::int64_t era = (_Days >= 0 ? _Days : _Days - 146096) / 146097;
    const std::int64_t dayOfEra = _Days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    DateTime result;
    result.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    result.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    result.year = static_cast<int>(yearOfEra + era * 400 + (result.month <= 2 ? 1 : 0));
    return result;
}

std::int64_t FloorDiv(std::int64_t _Value, std::int64_t _Divisor) {
    // Rounds down for a positive divisor: -1 second gives day -1, which leaves 86399 in the day,
    // or 23:59:59.
    return _Value / _Divisor - ((_Value % _Divisor != 0 && _Value < 0) ? 1 : 0);
}

} // namespace

GameTimeClock::GameTimeClock(const DateTime& _Start)
    : m_Start(_Start), m_StartGameTime(Time::GetTimeAsDouble()) {}

DateTime GameTimeClock::Now() const {
    const double elapsed = Time::GetTimeAsDouble() - m_StartGameTime;
    // The tolerance makes a sum of frame times that lands just under a whole second count as that
    // second.
    return AddSeconds(m_Start, static_cast<std::int64_t>(std::floor(elapsed + Time::c_Tolerance)));
}

DateTime GameTimeClock::AddSeconds(const DateTime& _Value, std::int64_t _Seconds) {
    const std::int64_t total = DaysFromCivil(_Value.year, _Value.month, _Value.day) * c_SecondsPerDay +
                               _Value.hour * 3600 + _Value.minute * 60 + _Value.second + _Seconds;
    const std::int64_t days = FloorDiv(total, c_SecondsPerDay);
    const std::int64_t inDay = total - days * c_SecondsPerDay;
    DateTime result = CivilFromDays(days);
    result.hour = static_cast<int>(inDay / 3600);
    result.minute = static_cast<int>(inDay % 3600 / 60);
    result.second = static_cast<int>(inDay % 60);
    return result;
}

} // namespace engine
