// SPDX-License-Identifier: MIT
// The arithmetic under both the calendar module and the host layer, written once: floor
// division, the proleptic Gregorian day count in both directions, the Persian 2820-year cycle,
// the epochs they count from, and date values as day numbers.
//
// Not an interface of its own: modPersianDate.h and modHost.h are. It is installed only because
// their constexpr definitions use it.
//
// A day is the whole number n of the Julian day n + 0.5, the day that begins there (Persian
// 1/1/1 is day 1948320, 1970-01-01 is day 2440587). The int64_t parameters hold 32-bit years,
// months and days, or day numbers within about 1e15 (the day of every 32-bit year and more):
// for all of those the day counts are exact, in 64-bit arithmetic that cannot overflow, and
// each intermediate's range is given beside it. FloorDiv, FloorMod and FloorDivMod take every
// int64_t.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include <persiandate/dateParts.h>

namespace persian::detail::core {

// A date, Persian or Gregorian as the operation says; {0, 0, 0} stands for "no date". A public
// type (<persiandate/dateParts.h>), so that the library's exported names hold no detail.
using DateParts = persian::DateParts;

inline constexpr DateParts NoDate{0, 0, 0};

constexpr bool fitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// ---- Floor division --------------------------------------------------------------------------
//
// C++ division truncates toward zero; calendars need the quotient rounded down and a remainder
// that is never negative, so that the years and days before an epoch count like those after it.
// b > 0 throughout; a / b cannot overflow for b > 0.

constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}
constexpr int64_t FloorMod(int64_t a, int64_t b) {
    return a % b < 0 ? a % b + b : a % b;
}

struct QuotientRemainder {
    int64_t quotient;
    uint32_t remainder;  // [0, B)
};

// Floor quotient and remainder by a constant B. For the values that dates near the present give
// (a within [-Bias, UINT32_MAX - Bias], Bias a multiple of B) they come from one unsigned 32-bit
// division, the cheapest there is; every other 64-bit value takes the signed path.
template <int64_t B, int64_t Bias>
constexpr QuotientRemainder FloorDivMod(int64_t a) {
    static_assert(B > 0 && B <= UINT32_MAX && Bias % B == 0 && Bias >= 0 && Bias <= UINT32_MAX);
    if (a >= -Bias && a <= int64_t{UINT32_MAX} - Bias) {
        const auto shifted = static_cast<uint32_t>(a + Bias);  // [0, UINT32_MAX]
        constexpr auto b = static_cast<uint32_t>(B);
        return {int64_t{shifted / b} - Bias / B, shifted % b};
    }
    return {FloorDiv(a, B), static_cast<uint32_t>(FloorMod(a, B))};
}

// True when FloorDivMod<B, Bias> agrees with FloorDiv and FloorMod on both sides of both edges
// of its fast path; each instantiation below is pinned with it, so a changed bound fails the
// build.
template <int64_t B, int64_t Bias>
constexpr bool fastPathEdgesHold() {
    constexpr int64_t low = -Bias, high = int64_t{UINT32_MAX} - Bias;
    for (const int64_t a : {low - 1, low, high, high + 1}) {
        const QuotientRemainder qr = FloorDivMod<B, Bias>(a);
        if (qr.quotient != FloorDiv(a, B) || qr.remainder != FloorMod(a, B)) return false;
    }
    return true;
}

// ---- Epochs ----------------------------------------------------------------------------------

inline constexpr int64_t DayBeforeGregorianEpoch = 1721424;  // Julian day 1721424.5, 0000-12-31
inline constexpr int64_t DayOf1970_01_01 =  // Julian day 2440587.5: 1969 years after 0001-01-01
    DayBeforeGregorianEpoch + 1 + 1969 * 365 + 1969 / 4 - 1969 / 100 + 1969 / 400;
inline constexpr int64_t DayOfZeroDate =    // Julian day 2415018.5, 1899-12-30: 2 days and the
    DayOf1970_01_01 - (2 + 70 * 365 + 17);  // years 1900 to 1969, 17 of them leap
// Julian day 1948319.5, 0622-03-21, the day before 1/1/1: 621 Gregorian years and 80 days on.
inline constexpr int64_t DayBeforePersianEpoch =
    DayBeforeGregorianEpoch + 621 * 365 + 621 / 4 - 621 / 100 + 621 / 400 + 31 + 28 + 21;
// Julian day 2121445.5, 475/1/1: the arithmetic years 1 to 474 on, 115 of them leap.
inline constexpr int64_t FirstDayOfCycle475 = DayBeforePersianEpoch + 1 + 474 * 365 + 115;
static_assert(DayOf1970_01_01 == 2440587 && DayOfZeroDate == 2415018);
static_assert(DayBeforePersianEpoch == 1948319 && FirstDayOfCycle475 == 2121445);

// ---- The proleptic Gregorian calendar ---------------------------------------------------------
//
// Counted on 400-year eras of 146097 days whose years begin on 1 March, so that the leap day
// ends the year (H. Hinnant, "chrono-Compatible Low-Level Date Algorithms").

inline constexpr int64_t FourCenturyDays = 400 * 365 + 97;  // 146097
inline constexpr int64_t CenturyDays = 100 * 365 + 24;      // 36524, without its leap century day
inline constexpr int64_t FourYearDays = 4 * 365 + 1;        // 1461
static_assert(FourCenturyDays % 7 == 0, "every era starts on the same weekday");

// Days from 0000-03-01 to 1970-01-01: 1970 years less the January and February of year 0.
inline constexpr int64_t DaysFromEraStartTo1970 =
    1970 * 365 + 1970 / 4 - 1970 / 100 + 1970 / 400 - (31 + 29) + 1;  // 719468
static_assert(DaysFromEraStartTo1970 == 719468);

constexpr bool gregorianLeap(int64_t year) {
    return year % 4 == 0 && !(year % 100 == 0 && year % 400 != 0);
}

// Days from 1970-01-01 to a Gregorian date with a month from 1 to 12. The day is counted on as
// given: 2009-02-30 is 2009-03-02.
constexpr int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;  // [0, 399]
    const int64_t daysBeforeMonth =
        (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;  // [0, 337]
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + daysBeforeMonth;
    return era * FourCenturyDays + dayOfEra + day - 1 - DaysFromEraStartTo1970;
}

// The Gregorian date of a count of days from 1970-01-01; no date when its year does not fit in
// 32 bits.
constexpr DateParts civilFromDays(int64_t days) {
    const auto [era, dayOfEra] =  // dayOfEra in [0, 146096]
        FloorDivMod<FourCenturyDays, FourCenturyDays * 10000>(days + DaysFromEraStartTo1970);
    const uint32_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
    const uint32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // dayOfYear in [0, 365], from 1 March
    const uint32_t shiftedMonth = (5 * dayOfYear + 2) / 153;            // [0, 11], March = 0
    const uint32_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;  // [1, 31]
    const uint32_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;  // [1, 12]
    const int64_t year = int64_t{yearOfEra} + era * 400 + (month <= 2);
    if (!fitsInt32(year)) return NoDate;
    return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

static_assert(fastPathEdgesHold<FourCenturyDays, FourCenturyDays * 10000>());
static_assert(daysFromCivil(1970, 1, 1) == 0 && civilFromDays(0) == DateParts{1970, 1, 1});
static_assert(daysFromCivil(1899, 12, 30) == DayOfZeroDate - DayOf1970_01_01);
static_assert(daysFromCivil(1, 1, 1) == DayBeforeGregorianEpoch + 1 - DayOf1970_01_01);
static_assert(civilFromDays(daysFromCivil(2000, 2, 29)) == DateParts{2000, 2, 29});
static_assert(civilFromDays(-1) == DateParts{1969, 12, 31});

// ---- The arithmetic Persian calendar ---------------------------------------------------------
//
// 2820-year cycles of 1029983 days, counted from the cycle that begins with the year 475; year 0
// is counted like -1 (the year's offset is 474 from year 0 on and 473 below it).

inline constexpr int64_t CycleYears = 2820;
inline constexpr int64_t CycleDays = 2820 * 365 + 683;   // 1029983: 683 leap years a cycle
inline constexpr int64_t DaysInFirstSixMonths = 6 * 31;  // 186

// The day of the year, from 1, of a Persian month and day; months and days out of range
// extrapolate: 31 days a month up to month 7, 30 after it.
constexpr int64_t persianDayOfYear(int64_t month, int64_t day) {
    return month <= 7 ? 31 * month + day - 31 : 30 * month + day - 24;
}

// True when the arithmetic year has 366 days; year 0 is counted like year 1.
constexpr bool persianLeap(int32_t year) {
    const int64_t yearsFromBase = int64_t{year} - (year > 0 ? 474 : 473);
    const int64_t r = FloorMod(yearsFromBase, CycleYears);  // [0, 2819]
    return (r + 474 + 38) * 682 % 2816 < 682;
}

// The day of Persian year/month/day (unchecked: months and days extrapolate).
constexpr int64_t persianDay(int64_t year, int64_t month, int64_t day) {
    const int64_t yearsFrom474 = year - (year >= 0 ? 474 : 473);
    const auto [cycles, yearOfCycle] = FloorDivMod<CycleYears, CycleYears * 1000>(yearsFrom474);
    const uint32_t cycleYear = yearOfCycle + 474;  // [474, 3293]
    return persianDayOfYear(month, day) + (682 * cycleYear - 110) / 2816 + 365 * (cycleYear - 1) +
           cycles * CycleDays + DayBeforePersianEpoch;
}

// Days from the start of a cycle to the first day of its year yearInCycle (1 to 2820): the day
// count of the years before it, the same sum that persianDay takes for a year's first day,
// 365 × yearInCycle + floor((682 × (yearInCycle + 474) − 110) / 2816) − 480, as one fraction.
constexpr uint32_t daysBeforeYearInCycle(uint32_t yearInCycle) {
    return (1028522 * yearInCycle + 682 * 474 - 110) / 2816 - 480;  // 1028522 = 365 × 2816 + 682
}
static_assert(daysBeforeYearInCycle(1) == 0);
static_assert(daysBeforeYearInCycle(2820) + 366 == CycleDays);  // the cycle's last year is leap

// The year of the cycle that contains cycleDay, and the day's place in that year from 0: the
// largest y with daysBeforeYearInCycle(y) <= cycleDay inverts that fraction, and the remainder of
// the same division, over 2816, is how far into year y the day lies. The cycle's last day, which
// the fraction would give to a year 2821, is the 366th day of the leap year 2820.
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

// The month and the day of the month of each day of the year, counted from 0: Ceiling(day / 31)
// in the first 186 days and Ceiling((day - 6) / 30) after them (day counted from 1). Tables, not
// branches, since dates come in any order; both are read at once. Every calendar whose months
// are 6 × 31, 5 × 30 and a last month of 29 or 30 days shares them.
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

// The Persian date of a year and the day's place in it from 0 (at most 365).
constexpr DateParts persianDateOfYearDay(int32_t year, uint32_t dayOfYear) {
    return {year, PersianMonthOfDay[dayOfYear], PersianDayOfMonthOfDay[dayOfYear]};
}

// The Persian year that holds a day and the day's place in it from 0 (at most 365); year 0,
// which no calendar here has, stands for "no such year". A day's fields follow from these two
// without a branch on the month.
struct YearDay {
    int32_t year;
    uint32_t dayOfYear;
};
inline constexpr YearDay NoYearDay{0, 0};

constexpr DateParts persianDateOfYearDay(YearDay d) {
    return d.year == 0 ? NoDate : persianDateOfYearDay(d.year, d.dayOfYear);
}

// The arithmetic Persian year of day n and the day's place in it; no year when it does not fit
// in 32 bits. There is no year 0: the year before 1 is -1.
constexpr YearDay persianYearDayOfDay(int64_t n) {
    const auto [cycle, cycleDay] =  // cycleDay in [0, 1029982]
        FloorDivMod<CycleDays, CycleDays * 1000>(n - FirstDayOfCycle475);
    const auto [yearInCycle, dayOfYear] = yearInCycleOfDay(cycleDay);
    int64_t year = yearInCycle + CycleYears * cycle + 474;
    year -= year <= 0;
    if (!fitsInt32(year)) return NoYearDay;
    return {static_cast<int32_t>(year), dayOfYear};
}

// The arithmetic Persian date of day n; no date when its year does not fit in 32 bits.
constexpr DateParts persianFromDay(int64_t n) {
    return persianDateOfYearDay(persianYearDayOfDay(n));
}

static_assert(fastPathEdgesHold<CycleYears, CycleYears * 1000>());
static_assert(fastPathEdgesHold<CycleDays, CycleDays * 1000>());
static_assert(persianDay(1, 1, 1) == DayBeforePersianEpoch + 1);
static_assert([] {
    int leapYears = 0;
    for (int32_t year = 1; year <= 474; ++year) leapYears += persianLeap(year);
    return leapYears;
}() == 115);
static_assert(persianDay(475, 1, 1) == FirstDayOfCycle475);
static_assert(persianFromDay(FirstDayOfCycle475) == DateParts{475, 1, 1});

// ---- Weekdays --------------------------------------------------------------------------------

// The weekday of day n, numbered from Saturday, the first day of the Persian week: Saturday = 1
// ... Friday = 7 (day 2454692, 2008-08-14, was a Thursday). Days near the present take the one
// 32-bit division of the fast path.
inline constexpr int64_t WeekdayBias = 7 * 100'000'000;
constexpr int32_t weekdayOfDay(int64_t n) {
    return static_cast<int32_t>(FloorDivMod<7, WeekdayBias>(n + 3).remainder) + 1;
}
static_assert(fastPathEdgesHold<7, WeekdayBias>());
static_assert(weekdayOfDay(2454692) == 6 && weekdayOfDay(2454693) == 7 &&
              weekdayOfDay(2454694) == 1);
static_assert(weekdayOfDay(DayOfZeroDate) == 1);  // 1899-12-30 was a Saturday
static_assert(weekdayOfDay(-4) == 7 && weekdayOfDay(-3) == 1);
static_assert(weekdayOfDay(-700'000'010) == weekdayOfDay(-700'000'010 + 7 * 1000));  // slow path

// ---- Date values -----------------------------------------------------------------------------
//
// A date value (an OLE Automation date) counts days from 1899-12-30 in its whole part; its
// fraction is the time of day, and the whole part of a negative value is still the day (-1.25 is
// 1899-12-29 06:00). Date values hold the days 100-01-01 to 9999-12-31.

inline constexpr int32_t FirstDateValueDay = -657434;  // 100-01-01
inline constexpr int32_t LastDateValueDay = 2958465;   // 9999-12-31
static_assert(daysFromCivil(100, 1, 1) + DayOf1970_01_01 - DayOfZeroDate == FirstDateValueDay);
static_assert(daysFromCivil(9999, 12, 31) + DayOf1970_01_01 - DayOfZeroDate == LastDateValueDay);

// The days from 1899-12-30 of a date value, or nothing when the double is not a date (NaN, the
// infinities, days beyond the range).
constexpr std::optional<int32_t> dateValueDay(double date) {
    if (!(date > FirstDateValueDay - 1.0 && date < LastDateValueDay + 1.0)) return std::nullopt;
    return static_cast<int32_t>(date);  // truncation: the whole part is the day
}

}  // namespace persian::detail::core
