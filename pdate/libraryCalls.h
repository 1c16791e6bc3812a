// SPDX-License-Identifier: MIT
// Every call pdate makes into the calendar library, in one place: reading typed Persian text
// (UTF-8), the day-level engine's facts of a day (its Persian date, weekday, day and week of
// the year, whether it lies within the rule's years), month lengths, today's date, date
// arithmetic and formatting. Only the public API; pdate computes none of these facts itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/date.h>
#include <persiandate/engine.h>
#include <persiandate/hijri.h>
#include <persiandate/holidays.h>
#include <persiandate/modPersianDate.h>

namespace pdate {

using modPersianDate::DateParts;
using modPersianDate::DigitScript;
using modPersianDate::FormatOptions;
using modPersianDate::NameLetters;
using modPersianDate::NameSet;
using modPersianDate::PersianCalendarRule;

inline constexpr DateParts NoDate{0, 0, 0};

using Day = std::chrono::sys_days;
using persian::reason;

// Today's Persian date under the rule (NoDate when there is none).
inline DateParts todayInPersian(PersianCalendarRule rule) {
    return modPersianDate::DateToPersian(modHost::Today(), rule);
}

// The date typed Persian text (UTF-8) stands for, in out, read once by the engine; otherwise
// why there is none: reason::out_of_range for a date in a year outside the rule's years,
// reason::not_a_date (or two_digit_year) for text that is no date. A year typed with a sign or
// with three digits or more is read as written (0078/10/11 is the year 78); one of one or two
// digits completes against today's Persian year under the rule (PDATE_TODAY's in tests), or
// under the arithmetic rule when today lies outside the rule's years, so that 1/1/78 is then a
// date outside them rather than no date.
inline reason readPersianText(std::string_view text, PersianCalendarRule rule, DateParts& out) {
    int32_t reference = todayInPersian(rule).Year;
    if (reference == 0) reference = todayInPersian(PersianCalendarRule::Arithmetic).Year;
    return persian::read_date_text(text, rule, reference, out);
}

// Days in a Persian month; 0 when there is no such month under the rule.
inline int32_t persianMonthDays(int32_t month, int32_t year, PersianCalendarRule rule) {
    return modPersianDate::PersianMonthDays(month, year, rule);
}

// The engine's fields of a day (its Persian date, weekday from Saturday 1 to Friday 7, day of
// the year and week of the year), or nothing outside the rule's years.
inline std::optional<persian::day_fields> fieldsOf(Day day, PersianCalendarRule rule) {
    persian::day_fields fields{};
    if (persian::fields_of(day, rule, fields) != reason::none) return std::nullopt;
    return fields;
}

// The day of a valid Persian date under the rule, or nothing; the Persian date of a day (NoDate
// outside the rule's years).
inline std::optional<Day> persianToDay(const DateParts& date, PersianCalendarRule rule) {
    Day day;
    if (persian::day_of(date.Year, date.Month, date.Day, rule, day) != reason::none)
        return std::nullopt;
    return day;
}
// Why a Persian year holds no day under the rule (reason::out_of_range outside the rule's years,
// reason::not_a_date for the year 0), or reason::none when it holds its days.
inline reason yearReason(int32_t year, PersianCalendarRule rule) {
    Day day;
    return persian::day_of(year, 1, 1, rule, day);
}
inline DateParts dayToPersian(Day day, PersianCalendarRule rule) {
    const auto fields = fieldsOf(day, rule);
    return fields ? DateParts{fields->year, fields->month, fields->day} : NoDate;
}

// The weekday of any day, Saturday 1 to Friday 7; the day of the year (1 to 366) and the week
// of the year (1 to 54: weeks from Saturday, week 1 holding 1 Farvardin) of a day within the
// rule's years.
inline int32_t weekdayOf(Day day) {
    return persian::weekday_from_saturday(day);
}
inline int32_t dayOfYear(Day day, PersianCalendarRule rule) {
    return fieldsOf(day, rule).value().day_of_year;
}
inline int32_t weekOfYear(Day day, PersianCalendarRule rule) {
    return fieldsOf(day, rule).value().week;
}

// The day of a proleptic Gregorian date that exists, of any 32-bit year, and the Gregorian
// date of a day (NoDate beyond 32-bit years), by the engine's integer days.
inline Day gregorianToDay(const DateParts& date) {
    Day day{};
    persian::gregorian_day_of(date.Year, date.Month, date.Day, day);
    return day;
}
inline DateParts dayToGregorian(Day day) {
    return persian::gregorian_of(day);
}

// Whether a Gregorian year, month and day name a day that exists.
inline bool isGregorianDate(const DateParts& date) {
    Day day;
    return persian::gregorian_day_of(date.Year, date.Month, date.Day, day) == reason::none;
}

// The name of weekday 1 (Saturday) to 7 (Friday) in the options' name set and letters.
inline std::string_view weekdayName(int32_t weekday, const FormatOptions& options) {
    return modPersianDate::WeekdayName(weekday, options.names, options.letters);
}

// Date arithmetic, persian::date's (the engine has no day-level month arithmetic yet): the day
// `days` days or `months` Persian months after (before, when negative) a day under the rule, the
// day of the month clamped to the length of the month reached (1403/6/31 + 1 month is 1403/7/30);
// nothing when the day or the result lies outside the rule's years. Any count is taken.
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

// A number in a script of digits, as the library writes the numbers of a date, with at least
// `width` digits (leading zeros) after a "-" for a negative one.
inline std::string numberIn(int64_t number, DigitScript digits, std::size_t width = 1) {
    std::string ascii = std::to_string(number < 0 ? -number : number);
    if (ascii.size() < width) ascii.insert(0, width - ascii.size(), '0');
    std::string out = number < 0 ? "-" : "";
    for (const char c : ascii) {
        if (digits == DigitScript::Ascii) {
            out += c;
        } else {
            out += digits == DigitScript::Persian ? '\xDB' : '\xD9';
            out += static_cast<char>((digits == DigitScript::Persian ? 0xB0 : 0xA0) + (c - '0'));
        }
    }
    return out;
}

// The date written by a pattern of the library's pattern language (see pdate.1), a year from
// -999 to 999 in four digits (0078/10/11, not 78/10/11, which reads as 1378), as pdate writes
// such years so that they read back as written; the empty text for a date that is not valid
// under the rule or a pattern that is not well-formed UTF-8.
inline std::string formatPersianDate(const DateParts& date, std::string_view pattern,
                                     FormatOptions options) {
    options.fourDigitYears = true;
    return modPersianDate::FormatPersianDate(date, pattern, options);
}

// The first conversion of a pattern that the library does not know ("%q", or "%" for one at
// the end; the time conversions only with timeOfDay), which makes the pattern invalid; nothing
// when there is none. From the engine's one table of conversions.
inline std::optional<std::string_view> unknownConversion(std::string_view pattern,
                                                         bool timeOfDay = false) {
    return persian::unknown_conversion(pattern, timeOfDay);
}

// The same for a local time: the date and the time of day by a pattern that may hold the time
// conversions too.
inline std::string formatPersianTime(std::chrono::local_seconds time, std::string_view pattern,
                                     FormatOptions options) {
    options.fourDigitYears = true;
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
