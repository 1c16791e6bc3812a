// SPDX-License-Identifier: MIT
// The arithmetic Persian (Solar Hijri) calendar with its 2820-year cycle, the proleptic
// Gregorian calendar, Julian day numbers, Persian month and weekday names, host date values in
// Persian, and Persian date text as people type it.
//
// Julian day numbers are doubles; a civil day begins at a value ending in .5 (Persian 1/1/1
// begins at 1948320.5, Gregorian 1/1/1 at 1721425.5). The arithmetic is exact integer
// arithmetic giving the same results as the calendar's published formulas in double precision
// wherever those do not overflow 32 bits, and never overflows itself: every int32_t argument is
// taken, and every double is either converted or answered with "no date" (see below).
//
// "No date" is DateParts{0, 0, 0}: no day has month 0. The conversions from Julian day numbers
// return it for NaN, the infinities and days whose year does not fit in 32 bits.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "modHost.h"

namespace modPersianDate {

using modHost::DateValue;

// A date, Persian or Gregorian as the operation says.
struct DateParts {
    int32_t Year;
    int32_t Month;
    int32_t Day;
    friend constexpr bool operator==(const DateParts&, const DateParts&) = default;
};

// ---- Persian calendar and Julian day numbers -------------------------------------------------

// True when the Persian year has 366 days. Year 0 is counted like year 1.
constexpr bool IsPersianLeapYear(int32_t year);

// Julian day number at which the Persian day begins. Not validated: months and days out of
// range extrapolate by the same formula (1403/12/30 is 1404/1/1). Year 0 is counted like -1.
constexpr double PersianToJulianDay(int32_t year, int32_t month, int32_t day);

// The Persian date of the day containing julianDay; a value ending in .0 is read as the day
// beginning half a day later. Never yields year 0: the year before 1 is -1.
constexpr DateParts JulianDayToPersian(double julianDay);

// The smallest whole number not below x, held within the int32_t range; 0 for NaN.
constexpr int32_t Ceiling(double x);

// ---- Gregorian calendar (proleptic) and Julian day numbers -----------------------------------

constexpr bool IsGregorianLeapYear(int32_t year);

// Julian day number at which the Gregorian day begins. Not validated; year 0 is 1 BC.
constexpr double GregorianToJulianDay(int32_t year, int32_t month, int32_t day);

// The Gregorian date of the day containing julianDay (a value ending in .0 is midnight, the
// start of the day half a day earlier ends there: 2454545.0 is 2008/3/19).
constexpr DateParts JulianDayToGregorian(double julianDay);

// ---- Month and weekday names and lengths -----------------------------------------------------

// "شنبه" (Saturday) for 1 to "جمعه" (Friday) for 7; the empty text for any other number.
constexpr std::u16string_view PersianWeekdayName(int32_t dayNumber);

// "فروردين" for 1 to "اسفند" for 12; the empty text for any other number.
constexpr std::u16string_view PersianMonthName(int32_t month);

// 31 for months 1 to 6, 30 for 7 to 11, 30 or 29 for month 12 as the year is leap or not;
// 0 for any other month.
constexpr int32_t PersianMonthDays(int32_t month, int32_t year);

// ---- Host date values in Persian -------------------------------------------------------------

// The Persian date of a date value's day (its time of day is ignored); no date, {0, 0, 0}, for
// a value that is not a date (see modHost::DateValue).
constexpr DateParts DateToPersian(DateValue date);

// The same date as written text, such as 1387/5/24; the empty text for a value that is not a
// date.
std::u16string DateToPersianText(DateValue date);

// ---- Persian date text -----------------------------------------------------------------------
//
// Read form: three numeric parts separated by "/" (see modHost::IsNumeric; a fraction rounds to
// nearest, halves to even). The middle part is the month. The text is year-first when the last
// part is not 0 and (the first part is above 31 or the last is at most 31), otherwise day-first.
// A year below 100 is completed by ExpandTwoDigitYear. Written form: year/month/day in decimal
// without leading zeros, such as 1387/5/24.

// True when the text is a Persian date: year >= 0, month 1 to 12, day 1 to the month's length
// in the completed year. A part beyond 32 bits makes the text invalid.
bool IsValidPersianDateText(std::u16string_view text);

// A year from 0 to 99 completed against today's Persian year y (r = y rem 100): into the
// century of y, or the next one when the year lies more than 70 below r, or the previous one
// when it lies more than 70 above r. With y = 1387: 0..16 -> 1400..1416, 17..99 -> 1317..1399;
// with y = 1405: 87 -> 1387. The previous century is taken only when it is at least 100, so
// that from today's year 200 on every completed year is at least 100. Other years come back
// unchanged, without reading today's date.
int32_t ExpandTwoDigitYear(int32_t year);

// The Persian date that valid text stands for, its year completed. Text with other than three
// numeric parts of 32 bits gives {0, 0, 0}; other invalid text is read by the same rules without
// range checks (1387/13/1 gives {1387, 13, 1}).
DateParts ParsePersianDateText(std::u16string_view text);

// The written form of valid text; the empty text for text that is not valid.
std::u16string NormalizePersianDateText(std::u16string_view text);

// The date value of the Persian date that valid text stands for, built through its Gregorian
// month/day/year text. The zero date value (modHost::ZeroDate, 1899-12-30) when the text is not
// valid or its Gregorian date lies outside 100-01-01 to 9999-12-31 (1387/5/24 gives
// 2008-08-14; 9378/10/13, whose Gregorian date is 10000-01-01, gives the zero date value).
DateValue PersianTextToDate(std::u16string_view text);

// ---- Implementation of the arithmetic ------------------------------------------------------

namespace detail {

// C++ division truncates; the calendars need floor division and a modulus that is never
// negative. b > 0 throughout.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}
constexpr int64_t FloorMod(int64_t a, int64_t b) {
    return a % b < 0 ? a % b + b : a % b;
}

// Floor quotient and modulus by a constant. For the values dates near the present give (a
// within 2^32 of -Bias, Bias being a multiple of B) they come from one unsigned 32-bit
// division, the cheapest there is; any other 64-bit value takes the signed path.
struct QuotientRemainder {
    int64_t quotient;
    uint32_t remainder;  // [0, B)
};
template <int64_t B, int64_t Bias>
constexpr QuotientRemainder FloorDivMod(int64_t a) {
    static_assert(B > 0 && B <= UINT32_MAX && Bias % B == 0 && Bias >= 0);
    if (a >= -Bias && a <= int64_t{UINT32_MAX} - Bias) {
        const auto shifted = static_cast<uint32_t>(a + Bias);
        constexpr auto b = static_cast<uint32_t>(B);
        return {int64_t{shifted / b} - Bias / B, shifted % b};
    }
    return {FloorDiv(a, B), static_cast<uint32_t>(FloorMod(a, B))};
}

// Internally a day is the whole number n of Julian day n + 0.5, the day that begins there.
// Julian day numbers beyond this magnitude hold no day of a 32-bit year (those lie within
// about ±7.9e11); within it every double converts to a 64-bit day exactly.
constexpr double JulianDayLimit = 1e15;

constexpr bool isWithinLimit(double julianDay) {  // false for NaN
    return (julianDay < 0 ? -julianDay : julianDay) < JulianDayLimit;
}

constexpr int64_t floorToInt64(double x) {  // |x| < JulianDayLimit
    const auto t = static_cast<int64_t>(x);
    return static_cast<double>(t) > x ? t - 1 : t;
}

constexpr bool fitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Persian calendar: 2820-year cycles of 1029983 days, counted from the cycle that begins with
// the year 475 (1 Farvardin 475 = Julian day 2121445.5).
constexpr int64_t CycleYears = 2820;
constexpr int64_t CycleDays = 2820 * 365 + 683;     // 1029983
constexpr int64_t DayBeforePersianEpoch = 1948319;  // Julian day 1948319.5, before 1 Farvardin 1
constexpr int64_t FirstDayOfCycle475 = 2121445;     // Julian day 2121445.5, 1 Farvardin 475
constexpr int64_t DaysInFirstSixMonths = 6 * 31;    // 186
constexpr int64_t DayOfZeroDate = 2415018;          // Julian day 2415018.5, 1899-12-30

constexpr int64_t persianDayOfYear(int64_t month, int64_t day) {
    return month <= 7 ? 31 * month + day - 31 : 30 * month + day - 24;
}

// Day of Persian year/month/day; the year's offset is 474 from year 0 on and 473 below it.
constexpr int64_t persianDay(int64_t year, int64_t month, int64_t day) {
    const int64_t yearsFrom474 = year - (year >= 0 ? 474 : 473);
    const auto [cycles, yearOfCycle] = FloorDivMod<CycleYears, CycleYears * 1000>(yearsFrom474);
    const uint32_t cycleYear = yearOfCycle + 474;  // [474, 3293]
    return persianDayOfYear(month, day) + (682 * cycleYear - 110) / 2816 + 365 * (cycleYear - 1) +
           cycles * CycleDays + DayBeforePersianEpoch;
}

// Days from the start of a cycle to the first day of its year yearInCycle (1 to 2820): the
// day count of the years before it, the same sum that persianDay takes for a year's first day,
// 365 × yearInCycle + floor((682 × (yearInCycle + 474) − 110) / 2816) − 480, as one fraction.
constexpr uint32_t daysBeforeYearInCycle(uint32_t yearInCycle) {
    return (1028522 * yearInCycle + 682 * 474 - 110) / 2816 - 480;  // 1028522 = 365 × 2816 + 682
}
static_assert(daysBeforeYearInCycle(1) == 0);
static_assert(daysBeforeYearInCycle(2820) + 366 == CycleDays);  // the cycle's last year is leap

// The year of the cycle that contains cycleDay, and the day's place in that year from 0: the
// largest y with daysBeforeYearInCycle(y) <= cycleDay inverts that fraction, and the
// remainder of the same division, over 2816, is how far into year y the day lies. The cycle's
// last day, which the fraction would give to a year 2821, is the 366th day of the leap year 2820.
struct YearInCycle {
    uint32_t year;       // [1, 2820]
    uint32_t dayOfYear;  // [0, 365]
};
constexpr YearInCycle yearInCycleOfDay(uint32_t cycleDay) {  // [0, 1029982]
    if (cycleDay == CycleDays - 1) return {CycleYears, 365};
    const uint32_t scaled = 2816 * cycleDay + 2816 * 481 - (682 * 474 - 110) - 1;  // < 2^32
    const uint32_t year = scaled / 1028522;
    return {year, (scaled - year * 1028522) / 2816};
}
static_assert(yearInCycleOfDay(0).year == 1 && yearInCycleOfDay(0).dayOfYear == 0);
static_assert(yearInCycleOfDay(daysBeforeYearInCycle(2820) - 1).dayOfYear == 364);
static_assert(yearInCycleOfDay(daysBeforeYearInCycle(1234) + 17).year == 1234 &&
              yearInCycleOfDay(daysBeforeYearInCycle(1234) + 17).dayOfYear == 17);

// The month and the day of the month of each day of the year, counted from 0: Ceiling(day /
// 31) in the first 186 days and Ceiling((day - 6) / 30) after them (day counted from 1). Tables,
// not branches, since dates come in any order; both are read at once.
inline constexpr auto PersianMonthOfDay = [] {
    std::array<uint8_t, 366> months{};
    for (uint32_t day = 1; day <= 366; ++day)
        months[day - 1] = static_cast<uint8_t>(day <= DaysInFirstSixMonths ? (day + 30) / 31
                                                                           : (day - 6 + 29) / 30);
    return months;
}();
inline constexpr auto PersianDayOfMonthOfDay = [] {
    std::array<uint8_t, 366> days{};
    for (uint32_t day = 1; day <= 366; ++day)
        days[day - 1] = static_cast<uint8_t>(day - persianDayOfYear(PersianMonthOfDay[day - 1], 0));
    return days;
}();

constexpr DateParts persianFromDay(int64_t n) {
    const auto [cycle, cycleDay] =  // cycleDay in [0, 1029982]
        FloorDivMod<CycleDays, CycleDays * 1000>(n - FirstDayOfCycle475);
    const auto [yearInCycle, dayOfYear] = yearInCycleOfDay(cycleDay);
    int64_t year = yearInCycle + CycleYears * cycle + 474;
    year -= year <= 0;  // there is no year 0: the year before 1 is -1
    if (!fitsInt32(year)) return {0, 0, 0};

    const uint32_t month = PersianMonthOfDay[dayOfYear];
    const uint32_t day = PersianDayOfMonthOfDay[dayOfYear];
    return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

// Gregorian calendar: 400-year periods of 146097 days, counted from 1 January 1.
constexpr int64_t DayBeforeGregorianEpoch = 1721424;  // Julian day 1721424.5, before 1 January 1
constexpr int64_t FourCenturyDays = 400 * 365 + 97;   // 146097
constexpr int64_t CenturyDays = 100 * 365 + 24;       // 36524
constexpr int64_t FourYearDays = 4 * 365 + 1;         // 1461
constexpr int64_t DayOf1970_01_01 = 2440587;          // Julian day 2440587.5, 1970-01-01

constexpr bool gregorianLeap(int64_t year) {
    return year % 4 == 0 && !(year % 100 == 0 && year % 400 != 0);
}

// floor((367 × month − 362) / 12) plus the leap correction: the days before a month's first day
// in the year's count, less one.
constexpr int64_t gregorianMonthOffset(int64_t month, bool leap) {
    const int64_t correction = month <= 2 ? 0 : (leap ? -1 : -2);
    return FloorDiv(367 * month - 362, 12) + correction;
}

constexpr int64_t gregorianDay(int64_t year, int64_t month, int64_t day) {
    // Months of the year take the host's count of civil days, which needs no leap test; other
    // months extrapolate by the calendar's month formula below. Both give the same days.
    if (month >= 1 && month <= 12)
        return modHost::DaysFromCivil(year, month, day) + DayOf1970_01_01;
    const int64_t y = year - 1;
    const int64_t centuries = FloorDiv(y, 100);
    // floor(y / 4) is an arithmetic shift; floor(y / 400) is floor(floor(y / 100) / 4).
    return DayBeforeGregorianEpoch + 365 * y + (y >> 2) - centuries + (centuries >> 2) +
           gregorianMonthOffset(month, month > 2 && gregorianLeap(year)) + day;
}

constexpr DateParts gregorianFromDay(int64_t n) {
    const auto [quadricent, dqc] =  // dqc in [0, 146096]
        FloorDivMod<FourCenturyDays, FourCenturyDays * 10000>(n - (DayBeforeGregorianEpoch + 1));
    constexpr uint32_t century = CenturyDays, fourYears = FourYearDays;
    const uint32_t cent = dqc / century;                        // [0, 4]
    const uint32_t dcent = dqc - cent * century;                // [0, 36523]
    const uint32_t quad = dcent / fourYears;                    // [0, 24]
    const uint32_t dquad = dcent - quad * fourYears;            // [0, 1460]
    const uint32_t yindex = dquad / 365;                        // [0, 4]
    const bool lastDayOfLeapPeriod = cent == 4 || yindex == 4;  // 31 December of a leap year
    const int64_t year = 400 * quadricent + 100 * cent + 4 * quad + yindex + !lastDayOfLeapPeriod;
    if (!fitsInt32(year)) return {0, 0, 0};

    const uint32_t yearDay = lastDayOfLeapPeriod ? 365 : dquad - 365 * yindex;  // [0, 365]
    const bool leap = gregorianLeap(year);
    const uint32_t leapAdjust = yearDay < 59u + leap ? 0 : (leap ? 1 : 2);  // from 1 March on
    const uint32_t month = ((yearDay + leapAdjust) * 12 + 373) / 367;
    const int64_t day = yearDay - gregorianMonthOffset(month, leap) + 1;
    return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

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

constexpr bool IsPersianLeapYear(int32_t year) {
    const int64_t yearsFromBase = int64_t{year} - (year > 0 ? 474 : 473);
    const int64_t r = detail::FloorMod(yearsFromBase, detail::CycleYears);  // [0, 2819]
    return (r + 474 + 38) * 682 % 2816 < 682;
}

constexpr double PersianToJulianDay(int32_t year, int32_t month, int32_t day) {
    return static_cast<double>(detail::persianDay(year, month, day)) + 0.5;
}

constexpr DateParts JulianDayToPersian(double julianDay) {
    if (!detail::isWithinLimit(julianDay)) return {0, 0, 0};
    return detail::persianFromDay(detail::floorToInt64(julianDay));
}

constexpr int32_t Ceiling(double x) {
    if (x != x) return 0;  // NaN
    if (x > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (x <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    const auto i = static_cast<int32_t>(detail::floorToInt64(x));
    return i != x ? i + 1 : i;
}

constexpr bool IsGregorianLeapYear(int32_t year) {
    return detail::gregorianLeap(year);
}

constexpr double GregorianToJulianDay(int32_t year, int32_t month, int32_t day) {
    return static_cast<double>(detail::gregorianDay(year, month, day)) + 0.5;
}

constexpr DateParts JulianDayToGregorian(double julianDay) {
    if (!detail::isWithinLimit(julianDay)) return {0, 0, 0};
    return detail::gregorianFromDay(detail::floorToInt64(julianDay - 0.5));
}

constexpr std::u16string_view PersianWeekdayName(int32_t dayNumber) {
    if (dayNumber < 1 || dayNumber > 7) return {};
    return detail::WeekdayNames[static_cast<std::size_t>(dayNumber - 1)];
}

constexpr std::u16string_view PersianMonthName(int32_t month) {
    if (month < 1 || month > 12) return {};
    return detail::MonthNames[static_cast<std::size_t>(month - 1)];
}

constexpr int32_t PersianMonthDays(int32_t month, int32_t year) {
    if (month < 1 || month > 12) return 0;
    if (month <= 6) return 31;
    if (month <= 11) return 30;
    return IsPersianLeapYear(year) ? 30 : 29;
}

// A date value's day converts directly: reading its Gregorian fields and converting them to a
// Julian day number gives the same day for every date value.
constexpr DateParts DateToPersian(DateValue date) {
    const auto day = modHost::DayNumber(date);
    if (!day) return {0, 0, 0};
    return detail::persianFromDay(*day + detail::DayOfZeroDate);
}

}  // namespace modPersianDate
