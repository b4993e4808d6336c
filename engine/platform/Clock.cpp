// DateTime conversions through the C library's local-time functions, and the fixed text form.
#include "engine/platform/Clock.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr int c_MaxYear = 9999;

[[nodiscard]] bool IsLeapYear(int _Year) {
    return (_Year % 4 == 0 && _Year % 100 != 0) || _Year % 400 == 0;
}

[[nodiscard]] int DaysInMonth(int _Year, int _Month) {
    constexpr std::array<int, 12> c_Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return _Month == 2 && IsLeapYear(_Year) ? 29 : c_Days[static_cast<std::size_t>(_Month - 1)];
}

// Reads exactly _Count decimal digits; signs and spaces, which number parsers accept, are refused.
[[nodiscard]] bool ReadDigits(std::string_view _Text, std::size_t _Offset, std::size_t _Count, int& _Value) {
    _Value = 0;
    for (std::size_t i = _Offset; i < _Offset + _Count; ++i) {
        if (_Text[i] < '0' || _Text[i] > '9') {
            return false;
        }
        _Value = _Value * 10 + (_Text[i] - '0');
    }
    return true;
}

} // namespace

bool DateTime::IsValid() const {
    return year >= 0 && year <= c_MaxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

std::int64_t DateTime::ToUnixSeconds() const {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // Let the C library decide whether daylight saving applies at that moment.
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields));
}

DateTime DateTime::FromUnixSeconds(std::int64_t _Seconds) {
    const std::time_t time = static_cast<std::time_t>(_Seconds);
    std::tm fields{};
    localtime_r(&time, &fields);
    return DateTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                    fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

double TotalSecondsBetween(const DateTime& _From, const DateTime& _To) {
    return static_cast<double>(_To.ToUnixSeconds() - _From.ToUnixSeconds());
}

std::string FormatDateTime(const DateTime& _Value) {
    // Wide enough for any int fields, so that a bad value is written out rather than cut.
    std::array<char, 80> buffer{};
    const int length =
        std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d %02d:%02d:%02d", _Value.year,
                      _Value.month, _Value.day, _Value.hour, _Value.minute, _Value.second);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::optional<DateTime> ParseDateTime(std::string_view _Text) {
    // "YYYY-MM-DD HH:MM:SS": fixed positions for every separator.
    constexpr std::size_t c_Length = 19;
    if (_Text.size() != c_Length || _Text[4] != '-' || _Text[7] != '-' ||
        (_Text[10] != ' ' && _Text[10] != 'T') || _Text[13] != ':' || _Text[16] != ':') {
        return std::nullopt;
    }
    DateTime value;
    if (!ReadDigits(_Text, 0, 4, value.year) || !ReadDigits(_Text, 5, 2, value.month) ||
        !ReadDigits(_Text, 8, 2, value.day) || !ReadDigits(_Text, 11, 2, value.hour) ||
        !ReadDigits(_Text, 14, 2, value.minute) || !ReadDigits(_Text, 17, 2, value.second)) {
        return std::nullopt;
    }
    if (!value.IsValid()) {
        return std::nullopt;
    }
    return value;
}

} // namespace engine
