// SPDX-License-Identifier: MIT
// Arbitrary 32-bit triples and double bit patterns (NaN, infinities, subnormals, ±1e300) into
// every conversion, leap test, month length and name, and arbitrary text into the host's
// numeric test, text to integer and text to date.
//   - Julian day numbers always end in .5; conversions of valid dates come back unchanged;
//   - a Julian day converts to no date or to a valid date starting on its day;
//   - the leap tests agree with the month lengths; names exist exactly for their numbers;
//   - Ceiling is the held ceiling; a number that reads as an integer passes the numeric test;
//     month/day/year text that reads as a date names that date;
//   - the observed calendar: valid dates of its years round-trip through Julian days, a Julian
//     day within its years gives a valid date beginning on that day, every year has 365 or 366
//     days as its leap test and Esfand's length say, years outside give NaN, no date, false, 0
//     and invalid text; the Arithmetic overloads give exactly the rule-free results. Besides the
//     raw arguments, each input is also folded into and around the observed years;
//   - the engine: a day count (raw, and folded into the observed years) has fields in both rules
//     or out_of_range; fields give back the day through day_of; weekday 1 to 7, day of the year
//     1 to 366, week 1 to 54; each period's first day lies at most that period back, on a
//     Saturday for a week and on the first of a month, quarter or year for the others; the
//     day's Gregorian date gives it back.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>
#include "fuzzCheck.h"

using namespace modPersianDate;
using enum PersianCalendarRule;

using fuzz::take;

namespace {

bool isValidPersian(const DateParts& p) {
    return p.Year != 0 && p.Month >= 1 && p.Month <= 12 && p.Day >= 1 &&
           p.Day <= PersianMonthDays(p.Month, p.Year);
}

bool isValidGregorian(const DateParts& g) {
    constexpr int32_t lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return g.Month >= 1 && g.Month <= 12 && g.Day >= 1 &&
           g.Day <= lengths[g.Month - 1] + (g.Month == 2 && IsGregorianLeapYear(g.Year));
}

bool endsInHalf(double jd) {
    return std::isfinite(jd) && jd - std::floor(jd) == 0.5;
}

void checkTriple(int32_t a, int32_t b, int32_t c) {
    const double persian = PersianToJulianDay(a, b, c);
    const double gregorian = GregorianToJulianDay(a, b, c);
    FUZZ_CHECK(endsInHalf(persian) && endsInHalf(gregorian));
    if (isValidPersian({a, b, c})) FUZZ_CHECK(JulianDayToPersian(persian) == (DateParts{a, b, c}));
    if (isValidGregorian({a, b, c}))
        FUZZ_CHECK(JulianDayToGregorian(gregorian) == (DateParts{a, b, c}));
    FUZZ_CHECK(IsPersianLeapYear(a) == (PersianMonthDays(12, a) == 30));
    FUZZ_CHECK(PersianMonthName(b).empty() == (b < 1 || b > 12));
    FUZZ_CHECK(PersianWeekdayName(c).empty() == (c < 1 || c > 7));
    FUZZ_CHECK((PersianMonthDays(b, a) == 0) == (b < 1 || b > 12));
}

void checkDouble(double x) {
    const DateParts p = JulianDayToPersian(x);
    if (p.Month != 0) {
        FUZZ_CHECK(isValidPersian(p));
        FUZZ_CHECK(PersianToJulianDay(p.Year, p.Month, p.Day) == std::floor(x) + 0.5);
    } else {
        FUZZ_CHECK(p == (DateParts{0, 0, 0}));
    }
    const DateParts g = JulianDayToGregorian(x);
    if (g.Month != 0) {
        FUZZ_CHECK(isValidGregorian(g));
        FUZZ_CHECK(GregorianToJulianDay(g.Year, g.Month, g.Day) == std::floor(x - 0.5) + 0.5);
    }
    const int32_t ceiling = Ceiling(x);
    if (std::isnan(x)) {
        FUZZ_CHECK(ceiling == 0);
    } else {
        const double exact = std::ceil(x);
        const double held =
            exact > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
            : exact < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                          : exact;
        FUZZ_CHECK(ceiling == held);
    }
    const DateParts fromValue = DateToPersian(x);
    const std::u16string text = DateToPersianText(x);
    FUZZ_CHECK(text.empty() == (fromValue.Month == 0));
    FUZZ_CHECK((fromValue.Month == 0) == !modHost::DayNumber(x).has_value());
}

void checkHostText(std::u16string_view text) {
    const bool numeric = modHost::IsNumeric(text);
    if (modHost::TextToInteger(text)) FUZZ_CHECK(numeric);
    if (const auto value = modHost::TextToDate(text)) {
        const modHost::CivilDate d = modHost::DateFields(*value);
        FUZZ_CHECK(d.Year >= 100 && d.Year <= 9999);
        FUZZ_CHECK(modHost::DateFromFields(d.Year, d.Month, d.Day) == value);
    }
}

// ---- The observed calendar and the Arithmetic overloads ---------------------------------------

constexpr DateParts NoDate{0, 0, 0};

bool isObservedYear(int32_t year) {
    return year >= ObservedFirstYear && year <= ObservedLastYear;
}

// The Julian day numbers at which the observed years begin and end.
const double ObservedFirst = PersianToJulianDay(ObservedFirstYear, 1, 1, Observed);
const double ObservedEnd =
    PersianToJulianDay(ObservedLastYear, 12, PersianMonthDays(12, ObservedLastYear, Observed),
                       Observed) +
    1;

double observedYearEnd(int32_t year) {  // year in the observed years
    return year < ObservedLastYear ? PersianToJulianDay(year + 1, 1, 1, Observed) : ObservedEnd;
}

void checkObservedDate(int32_t year, int32_t month, int32_t day) {
    const double jd = PersianToJulianDay(year, month, day, Observed);
    if (!isObservedYear(year)) {
        FUZZ_CHECK(std::isnan(jd));
        FUZZ_CHECK(!IsPersianLeapYear(year, Observed));
        FUZZ_CHECK(PersianMonthDays(month, year, Observed) == 0);
        FUZZ_CHECK(PersianMonthDays(12, year, Observed) == 0);
        return;
    }
    FUZZ_CHECK(endsInHalf(jd));
    const double length = observedYearEnd(year) - PersianToJulianDay(year, 1, 1, Observed);
    FUZZ_CHECK(length == 365 || length == 366);
    FUZZ_CHECK(IsPersianLeapYear(year, Observed) == (length == 366));
    FUZZ_CHECK(PersianMonthDays(12, year, Observed) == (length == 366 ? 30 : 29));
    const int32_t monthDays = PersianMonthDays(month, year, Observed);
    FUZZ_CHECK((monthDays == 0) == (month < 1 || month > 12));
    if (monthDays != 0 && day >= 1 && day <= monthDays)
        FUZZ_CHECK(JulianDayToPersian(jd, Observed) == (DateParts{year, month, day}));
}

void checkObservedTriple(int32_t a, int32_t b, int32_t c) {
    FUZZ_CHECK(PersianToJulianDay(a, b, c, Arithmetic) == PersianToJulianDay(a, b, c));
    FUZZ_CHECK(IsPersianLeapYear(a, Arithmetic) == IsPersianLeapYear(a));
    FUZZ_CHECK(PersianMonthDays(b, a, Arithmetic) == PersianMonthDays(b, a));
    FUZZ_CHECK(ExpandTwoDigitYear(a, Arithmetic) == ExpandTwoDigitYear(a));
    checkObservedDate(a, b, c);
    // The same input folded into the observed years and the one on either side of them.
    constexpr int64_t span = int64_t{ObservedLastYear} - ObservedFirstYear + 3;
    const auto year =
        static_cast<int32_t>(ObservedFirstYear - 1 + persian::detail::core::FloorMod(a, span));
    const auto month = static_cast<int32_t>(1 + persian::detail::core::FloorMod(b, 12));
    const auto day = static_cast<int32_t>(1 + persian::detail::core::FloorMod(c, 31));
    checkObservedDate(year, month, day);
    checkObservedDate(year, b, c);  // unchecked months and days, finite within the years
}

void checkObservedDay(double x) {
    const DateParts p = JulianDayToPersian(x, Observed);
    const bool within = std::floor(x) + 0.5 >= ObservedFirst && std::floor(x) + 0.5 < ObservedEnd;
    FUZZ_CHECK((p.Month != 0) == within);  // false for NaN, where the comparisons are false
    if (!within) {
        FUZZ_CHECK(p == NoDate);
        return;
    }
    FUZZ_CHECK(isObservedYear(p.Year) && p.Month >= 1 && p.Month <= 12 && p.Day >= 1 &&
               p.Day <= PersianMonthDays(p.Month, p.Year, Observed));
    FUZZ_CHECK(PersianToJulianDay(p.Year, p.Month, p.Day, Observed) == std::floor(x) + 0.5);
}

void checkObservedDouble(double x) {
    FUZZ_CHECK(JulianDayToPersian(x, Arithmetic) == JulianDayToPersian(x));
    FUZZ_CHECK(DateToPersian(x, Arithmetic) == DateToPersian(x));
    FUZZ_CHECK(DateToPersianText(x, Arithmetic) == DateToPersianText(x));
    checkObservedDay(x);
    // The double as a date value under the observed rule.
    const DateParts fromValue = DateToPersian(x, Observed);
    if (const auto day = modHost::DayNumber(x)) {
        FUZZ_CHECK(fromValue == JulianDayToPersian(*day + 2415018.5, Observed));
    } else {
        FUZZ_CHECK(fromValue == NoDate);
    }
    FUZZ_CHECK(DateToPersianText(x, Observed).empty() == (fromValue.Month == 0));
    // The double's bits folded into the observed days and a day on either side of them.
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const auto days = static_cast<uint64_t>(ObservedEnd - ObservedFirst) + 2;
    checkObservedDay(ObservedFirst - 1 + static_cast<double>(bits % days) +
                     static_cast<double>(bits >> 54) / 1024.0);  // a fraction from 0 to 1023/1024
}

void checkObservedText(std::u16string_view text) {
    FUZZ_CHECK(IsValidPersianDateText(text, Arithmetic) == IsValidPersianDateText(text));
    FUZZ_CHECK(ParsePersianDateText(text, Arithmetic) == ParsePersianDateText(text));
    FUZZ_CHECK(NormalizePersianDateText(text, Arithmetic) == NormalizePersianDateText(text));
    FUZZ_CHECK(PersianTextToDate(text, Arithmetic) == PersianTextToDate(text));
    const bool valid = IsValidPersianDateText(text, Observed);
    FUZZ_CHECK(NormalizePersianDateText(text, Observed).empty() == !valid);
    if (valid) {
        const DateParts p = ParsePersianDateText(text, Observed);
        FUZZ_CHECK(isObservedYear(p.Year) && p.Month >= 1 && p.Month <= 12 && p.Day >= 1 &&
                   p.Day <= PersianMonthDays(p.Month, p.Year, Observed));
    } else {
        FUZZ_CHECK(PersianTextToDate(text, Observed) == modHost::ZeroDate);
    }
}

}  // namespace

void checkEngineDay(int64_t count) {
    const std::chrono::sys_days day{std::chrono::days{count}};
    for (const PersianCalendarRule rule : {Arithmetic, Observed}) {
        persian::day_fields f{};
        const persian::reason why = persian::fields_of(day, rule, f);
        FUZZ_CHECK(why == persian::reason::none || why == persian::reason::out_of_range);
        // A column of the one day, where it fits in 32 bits, holds the same date or none.
        if (count >= INT32_MIN && count <= INT32_MAX) {
            const auto one = static_cast<int32_t>(count);
            int32_t year = -1;
            uint8_t month = 99, dayOfMonth = 99;
            const std::size_t missing =
                persian::dates_of({&one, 1}, rule, {&year, 1}, {&month, 1}, {&dayOfMonth, 1});
            const bool has = why == persian::reason::none;
            FUZZ_CHECK(missing == (has ? 1U : 0U));
            FUZZ_CHECK(year == (has ? f.year : 0) && month == (has ? f.month : 0) &&
                       dayOfMonth == (has ? f.day : 0));
        }
        if (why != persian::reason::none) {
            FUZZ_CHECK(SysDaysToPersian(day, rule) == (DateParts{0, 0, 0}));
            continue;
        }
        FUZZ_CHECK(SysDaysToPersian(day, rule) == (DateParts{f.year, f.month, f.day}));
        FUZZ_CHECK(f.weekday >= 1 && f.weekday <= 7 && f.day_of_year >= 1 && f.day_of_year <= 366 &&
                   f.week >= 1 && f.week <= 54);
        FUZZ_CHECK(f.weekday == persian::weekday_from_saturday(day));
        FUZZ_CHECK(f.quarter >= 1 && f.quarter <= 4 && f.month > (f.quarter - 1) * 3 &&
                   f.month <= f.quarter * 3);
        std::chrono::sys_days back{};
        FUZZ_CHECK(persian::day_of(f.year, f.month, f.day, rule, back) == persian::reason::none &&
                   back == day);
        for (const auto p : {persian::period::week, persian::period::month,
                             persian::period::quarter, persian::period::year}) {
            std::chrono::sys_days first{};
            FUZZ_CHECK(persian::first_day_of(day, p, rule, first) == persian::reason::none);
            FUZZ_CHECK(first <= day && day - first < std::chrono::days{366});
            if (p == persian::period::week) {
                FUZZ_CHECK(persian::weekday_from_saturday(first) == 1 &&
                           day - first < std::chrono::days{7});
                continue;
            }
            persian::day_fields g{};
            FUZZ_CHECK(persian::fields_of(first, rule, g) == persian::reason::none);
            FUZZ_CHECK(g.year == f.year && g.day == 1);
            if (p == persian::period::year) FUZZ_CHECK(g.month == 1);
            if (p == persian::period::month) FUZZ_CHECK(g.month == f.month);
            if (p == persian::period::quarter)
                FUZZ_CHECK(g.month == (f.month - 1) / 3 * 3 + 1 && g.quarter == f.quarter);
        }
    }
    // The Gregorian date of any day with a 32-bit year gives the day back.
    const DateParts g = persian::gregorian_of(day);
    if (g.Month != 0) {
        std::chrono::sys_days back{};
        FUZZ_CHECK(persian::gregorian_day_of(g.Year, g.Month, g.Day, back) ==
                       persian::reason::none &&
                   back == day);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto a = take<int32_t>(data, size);
    const auto b = take<int32_t>(data, size);
    const auto c = take<int32_t>(data, size);
    checkTriple(a, b, c);
    checkObservedTriple(a, b, c);
    const int64_t count = (int64_t{a} << 32) | static_cast<uint32_t>(b);
    checkEngineDay(count);
    // Folded into the observed years and a little past them: 1 Farvardin 1 is 622-03-22, and
    // the years hold some 1.16 million days.
    checkEngineDay(-492267 + static_cast<int64_t>(static_cast<uint64_t>(count) % 1200000));
    const auto x = take<double>(data, size);
    checkDouble(x);
    checkObservedDouble(x);
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    checkHostText(text);
    checkObservedText(text);
    return 0;
}
