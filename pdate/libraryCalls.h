// SPDX-License-Identifier: MIT
// Every call pdate makes into the calendar library, in one place: reading typed Persian text
// (UTF-8), converting through Julian day numbers and std::chrono days, weekdays, month
// lengths, today's date, date arithmetic and formatting. Only the public API.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/date.h>
#include <persiandate/hijri.h>
#include <persiandate/holidays.h>
#include <persiandate/modPersianDate.h>

namespace pdate {

using modPersianDate::DateParts;
using modPersianDate::DigitScript;
using modPersianDate::FormatOptions;
using modPersianDate::NameLetters;
using modPersianDate::NameSet;
using modPersianDate::ObservedFirstYear;
using modPersianDate::ObservedLastYear;
using modPersianDate::PersianCalendarRule;

inline constexpr DateParts NoDate{0, 0, 0};

// The date typed Persian text (UTF-8) stands for, read exactly as the library reads it, or
// nothing when the library does not take it as a date under the rule. One call decodes the text
// once and reads today's date at most once.
inline std::optional<DateParts> readPersianText(std::string_view text, PersianCalendarRule rule) {
    return modPersianDate::ReadPersianDateText(text, rule);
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

using Day = std::chrono::sys_days;

// The day of a valid Persian date under the rule, or nothing; the Persian date of a day (NoDate
// outside the rule's years).
inline std::optional<Day> persianToDay(const DateParts& date, PersianCalendarRule rule) {
    return modPersianDate::PersianToSysDays(date, rule);
}
inline DateParts dayToPersian(Day day, PersianCalendarRule rule) {
    return modPersianDate::SysDaysToPersian(day, rule);
}

// The day of a proleptic Gregorian date that exists, of any 32-bit year.
inline Day gregorianToDay(const DateParts& date) {
    return Day{std::chrono::days{modHost::DaysFromCivil(date.Year, date.Month, date.Day)}};
}

// The proleptic Gregorian date of a day (NoDate beyond 32-bit years).
inline DateParts dayToGregorian(Day day) {
    return julianDayToGregorian(static_cast<double>(day.time_since_epoch().count()) + 2440587.5);
}

// The weekday of a day, 0 for Saturday to 6 for Friday.
inline int32_t weekdayFromSaturday(Day day) {
    return static_cast<int32_t>((std::chrono::weekday{day}.c_encoding() + 1) % 7);  // Sunday 0
}

// The name of weekday 1 (Saturday) to 7 (Friday) in the options' name set and letters.
inline std::string_view weekdayName(int32_t weekday, const FormatOptions& options) {
    return modPersianDate::WeekdayName(weekday, options.names, options.letters);
}

// The day of the year (1 to 366) and the week of the year (1 to 54: weeks from Saturday, week
// 1 holding 1 Farvardin) of a day within the rule's years, as the library writes them by %j
// and %U.
inline int32_t numberWritten(Day day, PersianCalendarRule rule, std::string_view pattern) {
    const std::string text = modPersianDate::FormatPersianDate(
        modPersianDate::SysDaysToPersian(day, rule), pattern, {rule});
    int32_t value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    return value;
}
inline int32_t dayOfYear(Day day, PersianCalendarRule rule) {
    return numberWritten(day, rule, "%j");
}
inline int32_t weekOfYear(Day day, PersianCalendarRule rule) {
    return numberWritten(day, rule, "%U");
}

// Today's local date, or nothing when the clock gives none.
inline std::optional<Day> today() {
    return modHost::DateToSysDays(modHost::Today());
}

// Today's Persian date under the rule (NoDate when there is none).
inline DateParts todayInPersian(PersianCalendarRule rule) {
    return modPersianDate::DateToPersian(modHost::Today(), rule);
}

// Date arithmetic, persian::date's: the day `days` days or `months` Persian months after
// (before, when negative) a day under the rule, the day of the month clamped to the length of
// the month reached (1403/6/31 + 1 month is 1403/7/30); nothing when the day or the result lies
// outside the rule's years. Any count is taken.
template <PersianCalendarRule Rule>
std::optional<Day> moved(Day day, int64_t days, int64_t months) {
    // Each step is checked: the 0/0/0 that a step gives for no date would convert to a day.
    const persian::basic_date<Rule> from{day};
    if (!from.ok()) return std::nullopt;
    const persian::basic_date<Rule> monthsOn = from.add_months(months);
    if (!monthsOn.ok()) return std::nullopt;
    const persian::basic_date<Rule> to = monthsOn + std::chrono::days{days};
    if (!to.ok()) return std::nullopt;
    return Day{to};
}
inline std::optional<Day> addDays(Day day, int64_t days, PersianCalendarRule rule) {
    return rule == PersianCalendarRule::Observed
               ? moved<PersianCalendarRule::Observed>(day, days, 0)
               : moved<PersianCalendarRule::Arithmetic>(day, days, 0);
}
inline std::optional<Day> addMonths(Day day, int64_t months, PersianCalendarRule rule) {
    return rule == PersianCalendarRule::Observed
               ? moved<PersianCalendarRule::Observed>(day, 0, months)
               : moved<PersianCalendarRule::Arithmetic>(day, 0, months);
}

// The date written by a pattern of the library's pattern language (see pdate.1); the empty
// text for a date that is not valid under the rule or a pattern that is not well-formed UTF-8.
inline std::string formatPersianDate(const DateParts& date, std::string_view pattern,
                                     const FormatOptions& options) {
    return modPersianDate::FormatPersianDate(date, pattern, options);
}

// The first conversion of a well-formed pattern that the library does not know for a date
// ("%q", or "%" for one at the end), which makes the pattern invalid; nothing when there is none.
inline std::optional<std::string> unknownConversion(std::string_view pattern,
                                                    bool timeOfDay = false) {
    return modPersianDate::UnknownConversion(pattern, timeOfDay);
}

// The same for a local time: the date and the time of day by a pattern that may hold the time
// conversions too.
inline std::string formatPersianTime(std::chrono::local_seconds time, std::string_view pattern,
                                     const FormatOptions& options) {
    return modPersianDate::FormatPersianDateTime(time, pattern, options);
}

// ---- The lunar Hijri calendar as Iran observes it, and the official holidays ----------------

using persian::hijri_date;
using persian::hijri_source;

// The lunar Hijri date of a day, with where its month's first day comes from; nothing outside
// the library's table (1265/1/1 to the end of 1500/12).
inline std::optional<hijri_date> dayToHijri(Day day) {
    return persian::to_hijri(day);
}

// A lunar Hijri date written by a pattern of the Persian dates' conversions (%B its month's
// Persian name); the empty text for a date the table does not hold or a pattern the library
// cannot write a Hijri date by.
inline std::string formatHijriDate(const DateParts& date, std::string_view pattern,
                                   const FormatOptions& options) {
    return modPersianDate::FormatHijriDate(date, pattern, options);
}

// Whether the library knows the official holidays of the observed Persian year; they are
// known for persian::holidays_first_year to persian::holidays_last_year().
inline bool holidaysKnown(int32_t persianYear) {
    return persian::holidays_cover(persianYear);
}
inline persian::holiday_list holidaysOf(int32_t persianYear) {
    return persian::holidays(persianYear);
}
inline bool isHoliday(Day day) {
    return persian::is_holiday(day);
}

}  // namespace pdate
