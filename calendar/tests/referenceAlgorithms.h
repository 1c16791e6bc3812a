// SPDX-License-Identifier: MIT
// The calendar formulas written out step by step as they are published: divisions in double
// precision, integer steps in 32 bits, floor/trunc/round where the formulas say so. The library
// computes the same results in exact integer arithmetic; the tests hold the two side by side.
// Valid only where the 32-bit steps do not overflow (Gregorian years within about ±5.8 million).
#pragma once

#include <cmath>
#include <cstdint>

#include <persiandate/modPersianDate.h>

namespace reference {

using modPersianDate::DateParts;

inline int32_t mod(int32_t a, int32_t b) {  // floored: never negative for b > 0
    const int32_t r = a % b;
    return r < 0 ? r + b : r;
}

// Within this file the halves have already cancelled when this is called, so the argument is whole
// and the call only changes its type.
inline int32_t roundToInt(double x) {
    return static_cast<int32_t>(std::nearbyint(x));
}

inline bool IsPersianLeapYear(int32_t year) {
    const int32_t base = year > 0 ? 474 : 473;
    const int32_t e = year - base;
    const int32_t r = mod(e, 2820);
    // 1404 gives r = 930 and remainder 660, a leap year; 1403 gives 929 and 2794, a common one.
    return mod((r + 512) * 682, 2816) < 682;
}

inline double PersianToJulianDay(int32_t year, int32_t month, int32_t day) {
    // There is no year 0, so negative years shift by one to stay adjacent: -1 gives e = -474 and 1
    // gives -473.
    const int32_t base = year >= 0 ? 474 : 473;
    const int32_t e = year - base;
    const int32_t cycleYear = mod(e, 2820) + 474;
    // Six months of 31 days come first; both branches agree on month 7, with 186 days before it.
    const int32_t dayOfYear = month <= 7 ? 31 * month + day - 31 : 30 * month + day - 24;
    return dayOfYear + std::floor((682 * cycleYear - 110) / 2816.0) + 365 * (cycleYear - 1) +
           std::floor(e / 2820.0) * 1029983 + 1948319.5;
}

inline int32_t Ceiling(double x) {
    const auto i = static_cast<int32_t>(std::floor(x));
    return i != x ? i + 1 : i;
}

inline DateParts JulianDayToPersian(double julianDay) {
    const double c = std::floor(julianDay) + 0.5;
    const double d = c - PersianToJulianDay(475, 1, 1);
    const auto cycle = static_cast<int32_t>(std::floor(d / 1029983));
    const int32_t cycleDay = roundToInt(d - std::floor(d / 1029983) * 1029983);
    int32_t yearInCycle = 0;
    // The last day of the 2820-year cycle needs its own case: the formula below would give 2821
    // for it.
    if (cycleDay == 1029982) {
        yearInCycle = 2820;
    } else {
        const auto a1 = static_cast<int32_t>(std::floor(cycleDay / 366.0));
        const int32_t a2 = cycleDay % 366;
        // For 1387/5/24, cycleDay is 333247, so a1 = 910, a2 = 187 and the quotient 2; the result
        // 913 plus 474 is 1387.
        yearInCycle = (2134 * a1 + 2816 * a2 + 2815) / 1028522 + a1 + 1;
    }
    int32_t year = yearInCycle + 2820 * cycle + 474;
    // Must precede the calls below, which expect numbering without a year 0.
    if (year <= 0) year = year - 1;
    const int32_t dayOfYear = roundToInt(c - PersianToJulianDay(year, 1, 1) + 1);
    const int32_t month =
        dayOfYear <= 186 ? Ceiling(dayOfYear / 31.0) : Ceiling((dayOfYear - 6) / 30.0);
    const int32_t day = roundToInt(c - PersianToJulianDay(year, month, 1) + 1);
    return {year, month, day};
}

inline bool IsGregorianLeapYear(int32_t year) {
    return year % 4 == 0 && !(year % 100 == 0 && year % 400 != 0);
}

inline double GregorianToJulianDay(int32_t year, int32_t month, int32_t day) {
    // The month term counts February as 30 days; from March on this takes back one day in a leap
    // year, otherwise two.
    const int32_t correction = month <= 2 ? 0 : (IsGregorianLeapYear(year) ? -1 : -2);
    return 1721424.5 + 365 * (year - 1) + std::floor((year - 1) / 4.0) -
           std::floor((year - 1) / 100.0) + std::floor((year - 1) / 400.0) +
           std::floor((367 * month - 362) / 12.0 + correction) + day;
}

inline DateParts JulianDayToGregorian(double julianDay) {
    // Days begin at .5, so this drops the time of day.
    const double w = std::floor(julianDay - 0.5) + 0.5;
    const double d = w - 1721425.5;
    // Floor, not truncation, keeps the remainder dqc non-negative before year 1.
    const auto quadricent = static_cast<int32_t>(std::floor(d / 146097));
    const int32_t dqc = roundToInt(d - std::floor(d / 146097) * 146097);
    const auto cent = static_cast<int32_t>(std::floor(dqc / 36524.0));
    const int32_t dcent = roundToInt(dqc - std::floor(dqc / 36524.0) * 36524);
    const auto quad = static_cast<int32_t>(std::floor(dcent / 1461.0));
    const int32_t dquad = roundToInt(dcent - std::floor(dcent / 1461.0) * 1461);
    const auto yindex = static_cast<int32_t>(std::floor(dquad / 365.0));
    int32_t year = 400 * quadricent + 100 * cent + 4 * quad + yindex;
    // An index of 4 occurs only on the last day of a leap year, such as 2000/12/31, whose year is
    // already complete.
    if (!(cent == 4 || yindex == 4)) year = year + 1;
    const int32_t yearDay = roundToInt(w - GregorianToJulianDay(year, 1, 1));
    // Pads February to 30 days again, so that one linear formula finds the month: 2008/8/14 has
    // yearDay 226, and (227 * 12 + 373) / 367 floors to 8.
    const int32_t leapAdjust =
        w < GregorianToJulianDay(year, 3, 1) ? 0 : (IsGregorianLeapYear(year) ? 1 : 2);
    const auto month =
        static_cast<int32_t>(std::floor(((yearDay + leapAdjust) * 12 + 373) / 367.0));
    const int32_t day = roundToInt(w - GregorianToJulianDay(year, month, 1) + 1);
    return {year, month, day};
}

}  // namespace reference
