// SPDX-License-Identifier: MIT
// Every call pdate makes into the calendar library, in one place: reading typed Persian text
// (UTF-8), converting through Julian day numbers, month lengths, today's date and formatting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/modPersianDate.h>

namespace pdate {

using modPersianDate::DateParts;
using modPersianDate::DigitScript;
using modPersianDate::FormatOptions;
using modPersianDate::NameLetters;
using modPersianDate::ObservedFirstYear;
using modPersianDate::ObservedLastYear;
using modPersianDate::PersianCalendarRule;

inline constexpr DateParts NoDate{0, 0, 0};

// The date typed Persian text (UTF-8) stands for, read exactly as the library reads it, or
// nothing when the library does not take it as a date under the rule.
inline std::optional<DateParts> readPersianText(std::string_view text, PersianCalendarRule rule) {
    if (!modPersianDate::IsValidPersianDateText(text, rule)) return std::nullopt;
    return modPersianDate::ParsePersianDateText(text, rule);
}

// The Julian day number at which a Persian date begins (NaN outside the rule's years), and
// the Persian date of a Julian day number (NoDate when there is none).
inline double persianToJulianDay(const DateParts& date, PersianCalendarRule rule) {
    return modPersianDate::PersianToJulianDay(date.Year, date.Month, date.Day, rule);
}
inline DateParts julianDayToPersian(double julianDay, PersianCalendarRule rule) {
    return modPersianDate::JulianDayToPersian(julianDay, rule);
}

inline double gregorianToJulianDay(const DateParts& date) {
    return modPersianDate::GregorianToJulianDay(date.Year, date.Month, date.Day);
}
inline DateParts julianDayToGregorian(double julianDay) {
    return modPersianDate::JulianDayToGregorian(julianDay);
}

// Days in a Persian month; 0 when there is no such month under the rule.
inline int32_t persianMonthDays(int32_t month, int32_t year, PersianCalendarRule rule) {
    return modPersianDate::PersianMonthDays(month, year, rule);
}

// The weekday of day n (the day beginning at Julian day n + 0.5), Saturday = 1 to Friday = 7.
inline int32_t weekdayOfDay(int64_t n) {
    return persian::detail::core::weekdayOfDay(n);
}

// Today's Persian date under the rule (NoDate when there is none).
inline DateParts todayInPersian(PersianCalendarRule rule) {
    return modPersianDate::DateToPersian(modHost::Today(), rule);
}

// The date written by a pattern of the library's pattern language (see pdate.1); the empty
// text for a date that is not valid under the rule or a pattern that is not well-formed UTF-8.
inline std::string formatPersianDate(const DateParts& date, std::string_view pattern,
                                     const FormatOptions& options) {
    return modPersianDate::FormatPersianDate(date, pattern, options);
}

// The first conversion of a well-formed pattern that the library does not know for a date
// ("%q", or "%" for one at the end), which makes the pattern invalid; nothing when there is none.
inline std::optional<std::string> unknownConversion(std::string_view pattern) {
    return modPersianDate::UnknownConversion(pattern, false);
}

}  // namespace pdate
