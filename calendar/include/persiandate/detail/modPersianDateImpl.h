// SPDX-License-Identifier: MIT
// The constexpr definitions of modPersianDate.h, which includes this header at its end. Not an
// interface of its own: the declarations and their documentation are in modPersianDate.h.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

#include <persiandate/detail/dateCore.h>
#include <persiandate/engine.h>
#include <persiandate/modHost.h>

namespace modPersianDate {
namespace detail {

// Julian day numbers beyond this magnitude, the engine's limit of day counts, hold no day of a
// 32-bit year (those lie within about ±7.9e11); within it every double converts to a 64-bit day
// exactly.
constexpr double JulianDayLimit = static_cast<double>(persian::day_count_limit);

constexpr bool isWithinLimit(double julianDay) {  // false for NaN
    return (julianDay < 0 ? -julianDay : julianDay) < JulianDayLimit;
}

constexpr int64_t floorToInt64(double x) {  // |x| < JulianDayLimit
    const auto t = static_cast<int64_t>(x);
    return static_cast<double>(t) > x ? t - 1 : t;
}

constexpr double julianDayOf(int64_t day) {  // the Julian day number at which day n begins
    return static_cast<double>(day) + 0.5;
}

// floor((367 × month − 362) / 12) plus the leap correction: the days before a month's first day
// in the year's count, less one. Months outside 1 to 12 extrapolate by this formula.
constexpr int64_t gregorianMonthOffset(int64_t month, bool leap) {
    const int64_t correction = month <= 2 ? 0 : (leap ? -1 : -2);
    return persian::detail::core::FloorDiv(367 * month - 362, 12) + correction;
}

constexpr int64_t gregorianDay(int64_t year, int64_t month, int64_t day) {
    // Months of the year take the civil day count, which needs no leap test; other months
    // extrapolate by the calendar's month formula below. Both give the same days.
    if (month >= 1 && month <= 12)
        return persian::detail::core::daysFromCivil(year, month, day) +
               persian::detail::core::DayOf1970_01_01;
    const int64_t y = year - 1;
    const int64_t centuries = persian::detail::core::FloorDiv(y, 100);
    // floor(y / 4) is an arithmetic shift; floor(y / 400) is floor(floor(y / 100) / 4).
    return persian::detail::core::DayBeforeGregorianEpoch + 365 * y + (y >> 2) - centuries +
           (centuries >> 2) +
           gregorianMonthOffset(month, month > 2 && persian::detail::core::gregorianLeap(year)) +
           day;
}

// ---- The written form ------------------------------------------------------------------------

// Room for year/month/day with three numbers of any 32-bit value.
inline constexpr std::size_t DateTextCapacity = 3 * modHost::MaxIntegerTextLength + 2;

// Writes a, "/", b, "/", c to start, which has room for them; returns the text's length.
constexpr std::size_t writeDateText(int32_t a, int32_t b, int32_t c, char16_t* start) {
    char16_t* out = modHost::WriteInteger(a, start);
    *out++ = u'/';
    out = modHost::WriteInteger(b, out);
    *out++ = u'/';
    out = modHost::WriteInteger(c, out);
    return static_cast<std::size_t>(out - start);
}

// The written form of the fields, 1387/5/24, as a std::u16string or a std::string (UTF-8: the
// same ASCII digits and slashes, one byte each).
template <class Text>
constexpr Text writtenForm(int32_t year, int32_t month, int32_t day) {
    std::array<char16_t, DateTextCapacity> units{};
    const std::size_t length = writeDateText(year, month, day, units.data());
    Text text(length, '/');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<typename Text::value_type>(units[i]);
    return text;
}

// ---- Names -----------------------------------------------------------------------------------

inline constexpr std::array<std::u16string_view, 7> WeekdayNames{
    u"\u0634\u0646\u0628\u0647",                          // Saturday
    u"\u064A\u0643\u0634\u0646\u0628\u0647",              // Sunday
    u"\u062F\u0648\u0634\u0646\u0628\u0647",              // Monday
    u"\u0633\u0647\u200C\u0634\u0646\u0628\u0647",        // Tuesday, a zero-width non-joiner inside
    u"\u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647",  // Wednesday
    u"\u067E\u0646\u062C\u0634\u0646\u0628\u0647",        // Thursday
    u"\u062C\u0645\u0639\u0647",                          // Friday
};

inline constexpr std::array<std::u16string_view, 12> MonthNames{
    u"\u0641\u0631\u0648\u0631\u062F\u064A\u0646",        // Farvardin
    u"\u0627\u0631\u062F\u064A\u0628\u0647\u0634\u062A",  // Ordibehesht
    u"\u062E\u0631\u062F\u0627\u062F",                    // Khordad
    u"\u062A\u064A\u0631",                                // Tir
    u"\u0645\u0631\u062F\u0627\u062F",                    // Mordad
    u"\u0634\u0647\u0631\u064A\u0648\u0631",              // Shahrivar
    u"\u0645\u0647\u0631",                                // Mehr
    u"\u0622\u0628\u0627\u0646",                          // Aban
    u"\u0622\u0630\u0631",                                // Azar
    u"\u062F\u064A",                                      // Dey
    u"\u0628\u0647\u0645\u0646",                          // Bahman
    u"\u0627\u0633\u0641\u0646\u062F",                    // Esfand
};

}  // namespace detail

// ---- Persian calendar and Julian day numbers -------------------------------------------------

constexpr bool IsPersianLeapYear(int32_t year) {
    return persian::detail::core::persianLeap(year);
}

constexpr bool IsPersianLeapYear(int32_t year, PersianCalendarRule rule) {
    return persian::is_leap_year(year, rule);
}

constexpr double PersianToJulianDay(int32_t year, int32_t month, int32_t day) {
    return detail::julianDayOf(persian::detail::core::persianDay(year, month, day));
}

constexpr double PersianToJulianDay(int32_t year, int32_t month, int32_t day,
                                    PersianCalendarRule rule) {
    if (rule == PersianCalendarRule::Arithmetic) return PersianToJulianDay(year, month, day);
    if (!persian::detail::isObservedYear(year)) return std::numeric_limits<double>::quiet_NaN();
    return detail::julianDayOf(persian::detail::observedDay(year, month, day));
}

constexpr DateParts JulianDayToPersian(double julianDay) {
    if (!detail::isWithinLimit(julianDay)) return persian::detail::core::NoDate;
    return persian::detail::core::persianFromDay(detail::floorToInt64(julianDay));
}

constexpr DateParts JulianDayToPersian(double julianDay, PersianCalendarRule rule) {
    if (rule == PersianCalendarRule::Arithmetic) return JulianDayToPersian(julianDay);
    if (!detail::isWithinLimit(julianDay)) return persian::detail::core::NoDate;
    return persian::detail::persianOfDayNumber(detail::floorToInt64(julianDay), rule);
}

constexpr int32_t Ceiling(double x) {
    if (x != x) return 0;  // NaN
    if (x > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (x <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    const auto i = static_cast<int32_t>(detail::floorToInt64(x));
    return i != x ? i + 1 : i;
}

// ---- Gregorian calendar ----------------------------------------------------------------------

constexpr bool IsGregorianLeapYear(int32_t year) {
    return persian::detail::core::gregorianLeap(year);
}

constexpr double GregorianToJulianDay(int32_t year, int32_t month, int32_t day) {
    return detail::julianDayOf(detail::gregorianDay(year, month, day));
}

constexpr DateParts JulianDayToGregorian(double julianDay) {
    if (!detail::isWithinLimit(julianDay)) return persian::detail::core::NoDate;
    return persian::detail::core::civilFromDays(detail::floorToInt64(julianDay - 0.5) -
                                                persian::detail::core::DayOf1970_01_01);
}

// ---- Names and month lengths -----------------------------------------------------------------

constexpr std::u16string_view PersianWeekdayName(int32_t dayNumber) {
    if (dayNumber < 1 || dayNumber > 7) return {};
    return detail::WeekdayNames[static_cast<std::size_t>(dayNumber - 1)];
}

constexpr std::u16string_view PersianMonthName(int32_t month) {
    if (month < 1 || month > 12) return {};
    return detail::MonthNames[static_cast<std::size_t>(month - 1)];
}

constexpr int32_t PersianMonthDays(int32_t month, int32_t year) {
    return persian::days_in_month(year, month, PersianCalendarRule::Arithmetic);
}

constexpr int32_t PersianMonthDays(int32_t month, int32_t year, PersianCalendarRule rule) {
    return persian::days_in_month(year, month, rule);
}

// ---- Date values -----------------------------------------------------------------------------

// A date value's day converts directly: reading its Gregorian fields and converting them to a
// Julian day number gives the same day for every date value.
constexpr DateParts DateToPersian(DateValue date) {
    return DateToPersian(date, PersianCalendarRule::Arithmetic);
}

constexpr DateParts DateToPersian(DateValue date, PersianCalendarRule rule) {
    const auto day = modHost::DayNumber(date);
    if (!day) return persian::detail::core::NoDate;
    return persian::detail::persianOfDayNumber(*day + persian::detail::core::DayOfZeroDate, rule);
}

// ---- The two-digit rule ----------------------------------------------------------------------

constexpr int32_t ExpandTwoDigitYear(int32_t year, int32_t currentYear) {
    return persian::expand_two_digit_year(year, currentYear);
}

}  // namespace modPersianDate
