// SPDX-License-Identifier: MIT
// The observed Persian calendar: the published days and the 33-year pattern, a walk over every
// day of its years, the answers outside them, where it differs from the arithmetic calendar,
// the Arithmetic overloads against the rule-free forms, and typed text under the observed rule.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <persiandate/modPersianDate.h>
#include <persiandate/testing.h>
#include "testPrinters.h"

namespace {

using namespace modPersianDate;
using enum PersianCalendarRule;
using testing_text::show;
using namespace std::string_literals;

// The two int32 extremes serve as years, months and days in the tests below, where an intermediate
// sum or product held in 32 bits would overflow.
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();
// Compared against whatever the conversions return for a day they cannot give. No calendar date
// has month 0 or day 0, so it cannot be mistaken for a real one.
constexpr DateParts NoDate{0, 0, 0};

// The Julian day number at which the observed calendar's last year ends (there is no observed
// year after it to ask for).
double observedEnd() {
    // Asking for 1/1 of the following year would give NaN, so the end is the last day of month 12
    // plus one. PersianMonthDays supplies 29 or 30, so the result holds whether or not the last
    // year is leap. The value is exclusive: it is the first Julian day without an observed date.
    return PersianToJulianDay(ObservedLastYear, 12,
                              PersianMonthDays(12, ObservedLastYear, Observed), Observed) +
           1;
}

// The date value of a Gregorian day, by its Julian day number (date values count from
// 1899-12-30, Julian day 2415018.5).
modHost::DateValue dateValueOf(int32_t year, int32_t month, int32_t day) {
    // GregorianToJulianDay gives midnight, a number ending in .5, so the difference is whole:
    // 2025-03-20 is Julian day 2460754.5 and date value 45736.
    return GregorianToJulianDay(year, month, day) - 2415018.5;
}

// ---- Published days --------------------------------------------------------------------------

struct ObservedDay {
    DateParts persian;
    DateParts gregorian;
};

class ObservedKnownDays : public testing::TestWithParam<ObservedDay> {};

// Each row is checked in both directions and through both day counts, Julian day and date value,
// so a wrong offset in one of them shows up even when the other agrees.
TEST_P(ObservedKnownDays, ConvertBothWays) {
    const auto& [persian, gregorian] = GetParam();
    const double julianDay = GregorianToJulianDay(gregorian.Year, gregorian.Month, gregorian.Day);
    EXPECT_EQ(PersianToJulianDay(persian.Year, persian.Month, persian.Day, Observed), julianDay);
    EXPECT_EQ(JulianDayToPersian(julianDay, Observed), persian);
    EXPECT_EQ(DateToPersian(dateValueOf(gregorian.Year, gregorian.Month, gregorian.Day), Observed),
              persian);
    // Rows for 1/1 also check the std::chrono result. The Gregorian parts are put together by the
    // standard library here, so this check does not depend on GregorianToJulianDay.
    if (persian.Month == 1 && persian.Day == 1) {
        const std::chrono::year_month_day nowruz{
            std::chrono::year{gregorian.Year},
            std::chrono::month{static_cast<unsigned>(gregorian.Month)},
            std::chrono::day{static_cast<unsigned>(gregorian.Day)}};
        EXPECT_EQ(PersianToSysDays(persian, Observed), std::chrono::sys_days{nowruz});
    }
}

// Iran's official calendar: the days the change of year is known by.
INSTANTIATE_TEST_SUITE_P(Observed, ObservedKnownDays,
                         testing::Values(ObservedDay{{1304, 1, 1}, {1925, 3, 21}},
                                         ObservedDay{{1403, 1, 1}, {2024, 3, 20}},
                                         ObservedDay{{1403, 12, 30}, {2025, 3, 20}},
                                         ObservedDay{{1404, 1, 1}, {2025, 3, 21}},
                                         ObservedDay{{1404, 12, 29}, {2026, 3, 20}},
                                         ObservedDay{{1405, 1, 1}, {2026, 3, 21}}));

// Published: from 1178 to 1633 the observed leap years are those of the 33-year pattern.
TEST(ObservedCalendar, LeapYearsFrom1178To1633FollowThe33YearPattern) {
    for (int32_t year = 1178; year <= 1633; ++year) {
        // For 1403, 25 × 1403 + 11 = 35086, which leaves 7 when divided by 33, so the year is
        // leap. For 1404 the remainder is 32, so it is not.
        const bool pattern = (25 * year + 11) % 33 < 8;
        // The length is measured between two year starts and compared apart from
        // IsPersianLeapYear, so the leap answer and the day numbers must each match the pattern.
        // The last pass asks for the start of 1634, which must therefore be an observed year too.
        const double length =
            PersianToJulianDay(year + 1, 1, 1, Observed) - PersianToJulianDay(year, 1, 1, Observed);
        EXPECT_EQ(IsPersianLeapYear(year, Observed), pattern) << "year " << year;
        EXPECT_EQ(length, pattern ? 366 : 365) << "year " << year;
    }
}

// Within 1206 to 1498 the two calendars start only these five years on different days: the
// arithmetic calendar starts 1404, 1437 and 1470 a day early and 1210 and 1243 a day late.
TEST(ObservedCalendar, DiffersFromTheArithmeticInFiveYearStartsFrom1206To1498) {
    for (int32_t year = 1206; year <= 1498; ++year) {
        // Positive when the arithmetic year starts after the observed one. For 1404 the arithmetic
        // start is 2025-03-20 and the observed one 2025-03-21, which gives -1.
        const double lateBy =
            PersianToJulianDay(year, 1, 1, Arithmetic) - PersianToJulianDay(year, 1, 1, Observed);
        const double expected = year == 1404 || year == 1437 || year == 1470 ? -1
                                : year == 1210 || year == 1243               ? 1
                                                                             : 0;
        EXPECT_EQ(lateBy, expected) << "year " << year;
    }
}

// ---- Every day of the observed years ---------------------------------------------------------

// Each day follows the one before it (the next day of the month, or the first of the next month
// or year), converts back to its Julian day, lies within its month's length, and each year has
// 365 or 366 days as IsPersianLeapYear and Esfand's length say.
TEST(ObservedCalendar, EveryDayRoundTripsAndEveryYearAddsUp) {
    const double first = PersianToJulianDay(ObservedFirstYear, 1, 1, Observed);
    const double end = observedEnd();
    // These two checks fix the walk's limits from outside: the day before the first and the day at
    // the end have no observed date, so the loop below covers the whole range and nothing past it.
    ASSERT_EQ(JulianDayToPersian(first - 1, Observed), NoDate);
    ASSERT_EQ(JulianDayToPersian(end, Observed), NoDate);

    // The observed rule has no date for this day, so the arithmetic one stands in. The first pass
    // does not rely on it, since 1/1 is accepted through newYear alone.
    DateParts previous = JulianDayToPersian(first - 1, Arithmetic);  // any date before 1/1
    double yearStart = first;
    // Counting in doubles is exact here: the values end in .5 and are far too small for a step of
    // 1 to be rounded.
    for (double jd = first; jd < end; jd += 1) {
        const DateParts date = JulianDayToPersian(jd, Observed);
        // Looks at the new date only. That it really follows the last day of the year before is
        // checked further down, once a whole year has passed.
        const bool newYear = date.Month == 1 && date.Day == 1;
        // Compares only the month and year with the day before. The conversion back to jd below
        // settles that the month changed on the right day.
        const bool newMonth =
            date.Day == 1 && date.Month == previous.Month + 1 && date.Year == previous.Year;
        const bool nextDay = date.Year == previous.Year && date.Month == previous.Month &&
                             date.Day == previous.Day + 1;
        ASSERT_TRUE(nextDay || newMonth || newYear)
            << "Julian day " << jd << ": " << date.Year << '/' << date.Month << '/' << date.Day;
        ASSERT_EQ(PersianToJulianDay(date.Year, date.Month, date.Day, Observed), jd)
            << date.Year << '/' << date.Month << '/' << date.Day;
        ASSERT_LE(date.Day, PersianMonthDays(date.Month, date.Year, Observed))
            << "Julian day " << jd;
        // A new year closes the one before it, so the checks concern previous.Year. The first 1/1
        // is left out because no observed year ends there.
        if (newYear && jd > first) {
            const int32_t year = previous.Year;
            const double length = jd - yearStart;
            ASSERT_EQ(date.Year, year + 1) << "Julian day " << jd;
            ASSERT_TRUE(length == 365 || length == 366) << "year " << year << ": " << length;
            ASSERT_EQ(IsPersianLeapYear(year, Observed), length == 366) << "year " << year;
            ASSERT_EQ(PersianMonthDays(12, year, Observed), length == 366 ? 30 : 29)
                << "year " << year;
            // The day before 1/1 must be the last of month 12, day 30 after 366 days and day 29
            // after 365, so no day is dropped or added at the turn of the year.
            ASSERT_EQ(previous, (DateParts{year, 12, PersianMonthDays(12, year, Observed)}));
            yearStart = jd;
        }
        previous = date;
    }
    // The last year is never closed inside the loop, because no 1/1 follows it within the range.
    // This confirms that the walk did end in that year.
    EXPECT_EQ(previous.Year, ObservedLastYear);
}

// The procedures read the header's table when evaluated at compile time and the library's at
// run time: both give the same first day and length of every year, and the same dates on the
// first and last day of each.
constexpr auto CompileTimeYearStarts = [] {
    // One entry for each year and one more for the start of the year after the last, so that next
    // minus first gives a length for the last year as well.
    std::array<int64_t, ObservedLastYear - ObservedFirstYear + 2> starts{};
    for (int32_t year = ObservedFirstYear; year <= ObservedLastYear + 1; ++year)
        starts[static_cast<std::size_t>(year - ObservedFirstYear)] =
            persian::detail::observed::firstDayOfYear(persian::detail::observed::HeaderTable, year);
    return starts;
}();
// Being a static_assert, this runs PersianToJulianDay during compilation. The table counts whole
// day numbers and midnight lies half a day on: 1404/1/1 is entry 2460755 and Julian day 2460755.5.
static_assert(PersianToJulianDay(1404, 1, 1, Observed) ==
              CompileTimeYearStarts[1404 - ObservedFirstYear] + 0.5);

// The expected values were computed during compilation, while the calls in the loop run with the
// program. If the two tables drift apart, the first differing year stops the test.
TEST(ObservedCalendar, RunTimeReadsTheSameTableAsCompileTime) {
    for (int32_t year = ObservedFirstYear; year <= ObservedLastYear; ++year) {
        const auto index = static_cast<std::size_t>(year - ObservedFirstYear);
        const int64_t first = CompileTimeYearStarts[index], next = CompileTimeYearStarts[index + 1];
        const std::optional<std::chrono::sys_days> newYear =
            PersianToSysDays({year, 1, 1}, Observed);
        // Must come before the next line, which dereferences the optional.
        ASSERT_TRUE(newYear) << year;
        // 1970-01-01 is Julian day 2440587.5, and the table leaves out the half, hence 2440587.
        // For 1404, 2460755 - 2440587 = 20168 days, which is 2025-03-21.
        ASSERT_EQ(newYear->time_since_epoch().count(), first - 2440587) << year;  // 1970-01-01
        // 336 is the number of days before month 12: six months of 31 and five of 30. A year of
        // 366 days leaves 30 for month 12, one of 365 leaves 29.
        ASSERT_EQ(PersianMonthDays(12, year, Observed), next - first - 336) << year;
        ASSERT_EQ(PersianToJulianDay(year, 1, 1, Observed), static_cast<double>(first) + 0.5);
        ASSERT_EQ(IsPersianLeapYear(year, Observed), next - first == 366) << year;
        ASSERT_EQ(JulianDayToPersian(static_cast<double>(first) + 0.5, Observed),
                  (DateParts{year, 1, 1}));
        // The next year starts at next + 0.5, so next - 0.5 is the midnight one day earlier, the
        // last day of this year.
        ASSERT_EQ(JulianDayToPersian(static_cast<double>(next) - 0.5, Observed),
                  (DateParts{year, 12, static_cast<int32_t>(next - first - 336)}));
    }
}

// The limits are inequalities, so a table reaching further than 3177 still passes. At the lower
// end the parameters of ObservedOutside are stricter, as they list year 0 as having no days.
TEST(ObservedCalendar, CoversAtLeastTheYears1To3177) {
    EXPECT_LE(ObservedFirstYear, 1);
    EXPECT_GE(ObservedLastYear, 3177);
}

// ---- Outside the observed years --------------------------------------------------------------

class ObservedOutside : public testing::TestWithParam<int32_t> {};

// The year decides before the month and day do: dates that would be valid in an observed year and
// impossible ones such as 0/0 get the same answers.
TEST_P(ObservedOutside, YearsHaveNoDays) {
    const int32_t year = GetParam();
    for (const auto& [month, day] : {std::pair{1, 1}, {12, 29}, {12, 30}, {7, 15}, {0, 0}}) {
        // NaN is unequal even to itself, so EXPECT_EQ could not test for it.
        EXPECT_TRUE(std::isnan(PersianToJulianDay(year, month, day, Observed)))
            << year << '/' << month << '/' << day;
    }
    EXPECT_FALSE(IsPersianLeapYear(year, Observed)) << year;
    EXPECT_EQ(PersianToSysDays({year, 1, 1}, Observed), std::nullopt) << year;
    // Covers the real months 1 to 12 as well as the numbers on either side of them. A length of 0
    // means that no day number can be accepted for the year.
    for (int32_t month = -1; month <= 13; ++month)
        EXPECT_EQ(PersianMonthDays(month, year, Observed), 0) << "month " << month << ", " << year;
}

// The years next to the range catch a limit that is off by one. The int32 extremes catch a step
// such as year + 1, or a subtraction of the first year, done before the range is checked.
INSTANTIATE_TEST_SUITE_P(Observed, ObservedOutside,
                         testing::Values(ObservedFirstYear - 1, ObservedLastYear + 1, 0, -1,
                                         Int32Min, Int32Min + 1, Int32Max, Int32Max - 1));

// Converting NaN or a double too large for the integer type is undefined in C++, so the range has
// to be settled before any such cast. The list mixes those values with near misses at both ends.
TEST(ObservedCalendar, JulianDaysOutsideGiveNoDate) {
    const double first = PersianToJulianDay(ObservedFirstYear, 1, 1, Observed);
    const double end = observedEnd();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double big = std::numeric_limits<double>::max();
    for (const double jd :
         {first - 1, first - 0.5001, first - 1e-9 - 0.5, end, end + 1e6, 0.0, -0.0, -1.0, 1e15,
          -1e15, 1e300, -1e300, big, -big, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::denorm_min()}) {
        EXPECT_EQ(JulianDayToPersian(jd, Observed), NoDate) << "Julian day " << jd;
    }
    EXPECT_EQ(JulianDayToPersian(first, Observed), (DateParts{ObservedFirstYear, 1, 1}));
    // A Julian day up to half a day before a day's midnight still counts as that day. The cut is
    // sharp: first - 0.5 gives 1/1, while first - 0.5 - 1e-9 in the list above gives no date.
    EXPECT_EQ(JulianDayToPersian(first - 0.5, Observed), (DateParts{ObservedFirstYear, 1, 1}));
}

// The same limits as for Julian days, shifted by 2415018.5. Text for a day without a date is
// empty, not 0/0/0.
TEST(ObservedCalendar, DateValuesOutsideGiveNoDateAndEmptyText) {
    const double last = observedEnd() - 1;
    const double first = PersianToJulianDay(ObservedFirstYear, 1, 1, Observed);
    for (const modHost::DateValue date :
         {dateValueOf(100, 1, 1), dateValueOf(9999, 12, 31), first - 2415018.5 - 1,
          last - 2415018.5 + 1, std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300}) {
        EXPECT_EQ(DateToPersian(date, Observed), NoDate) << "date value " << date;
        EXPECT_EQ(DateToPersianText(date, Observed), u"") << "date value " << date;
    }
    // The outermost days themselves do convert, so the rejected values one day further out show
    // exactly where the range stops.
    EXPECT_EQ(DateToPersian(last - 2415018.5, Observed).Year, ObservedLastYear);
    EXPECT_EQ(DateToPersian(first - 2415018.5, Observed), (DateParts{ObservedFirstYear, 1, 1}));
}

// ---- Unchecked months and days extrapolate from the year's first day -------------------------

struct Extrapolated {
    DateParts persian;    // under the observed rule, possibly out of range
    DateParts gregorian;  // the day it stands for
};

class ObservedExtrapolation : public testing::TestWithParam<Extrapolated> {};

// Only the year has to be observed; month and day are counted on from its 1/1. Beyond month 7 each
// month counts as 30 days, month 12 included, so 13/1 is day 12 × 30 + 6 + 1 = 367 even though
// 1404 has only 365 days.
TEST_P(ObservedExtrapolation, CountsFromTheYearsFirstDay) {
    const auto& [p, g] = GetParam();
    EXPECT_EQ(PersianToJulianDay(p.Year, p.Month, p.Day, Observed),
              GregorianToJulianDay(g.Year, g.Month, g.Day))
        << p.Year << '/' << p.Month << '/' << p.Day;
}

// 1404 has 365 days (1405/1/1 is 2026-03-21); 1403 has 366 (1404/1/1 is 2025-03-21).
INSTANTIATE_TEST_SUITE_P(
    Observed, ObservedExtrapolation,
    testing::Values(Extrapolated{{1404, 12, 30}, {2026, 3, 21}},    // day 366 of 1404: 1405/1/1
                    Extrapolated{{1404, 13, 1}, {2026, 3, 22}},     // day 367
                    Extrapolated{{1404, 1, 0}, {2025, 3, 20}},      // the day before: 1403/12/30
                    Extrapolated{{1404, 0, 31}, {2025, 3, 20}},     // month 0 counts back 31 days
                    Extrapolated{{1404, 1, 366}, {2026, 3, 21}},    // day 366 again
                    Extrapolated{{1404, 1, -365}, {2024, 3, 20}},   // 1403/1/1, 366 days before
                    Extrapolated{{1403, 12, 31}, {2025, 3, 21}},    // 1404/1/1
                    Extrapolated{{1403, 24, 30}, {2026, 3, 15}}));  // day 30 × 24 + 30 − 24 = 726

TEST(ObservedCalendar, ExtremeMonthsAndDaysOfAnObservedYearAreFinite) {
    for (const int32_t year : {ObservedFirstYear, 1403, ObservedLastYear}) {
        for (const int32_t month : {Int32Min, -1, 0, 13, Int32Max}) {
            for (const int32_t day : {Int32Min, -1, 0, 32, Int32Max}) {
                const double jd = PersianToJulianDay(year, month, day, Observed);
                // floor rounds down for negative results too, so the fraction of a midnight is 0.5
                // on both sides of zero.
                EXPECT_TRUE(std::isfinite(jd) && jd - std::floor(jd) == 0.5)
                    << year << '/' << month << '/' << day << ": " << jd;
            }
        }
    }
}

// ---- The Arithmetic overloads give exactly the rule-free results -----------------------------

TEST(ArithmeticRule, EqualsTheRuleFreeFormsOnEveryDayFromMinus3000To4000) {
    // Both limits come from the rule-free form, which is the reference throughout this test.
    const double from = PersianToJulianDay(-3000, 1, 1);
    const double to = PersianToJulianDay(4000, 1, 1);
    for (double jd = from; jd < to; jd += 1) {
        const DateParts date = JulianDayToPersian(jd);
        ASSERT_EQ(JulianDayToPersian(jd, Arithmetic), date) << "Julian day " << jd;
        // jd ends in .5, so this also tries the whole Julian days, half a day before each
        // midnight.
        ASSERT_EQ(JulianDayToPersian(jd - 0.5, Arithmetic), JulianDayToPersian(jd - 0.5));
        ASSERT_EQ(PersianToJulianDay(date.Year, date.Month, date.Day, Arithmetic),
                  PersianToJulianDay(date.Year, date.Month, date.Day));
    }
    for (int32_t year = -3000; year <= 4000; ++year) {
        ASSERT_EQ(IsPersianLeapYear(year, Arithmetic), IsPersianLeapYear(year)) << year;
        for (int32_t month = -1; month <= 13; ++month)
            ASSERT_EQ(PersianMonthDays(month, year, Arithmetic), PersianMonthDays(month, year));
    }
}

// Equality of doubles fails for NaN, so the PersianToJulianDay line passes only if both forms give
// a number for every one of these years, unlike the observed rule outside its range.
TEST(ArithmeticRule, EqualsTheRuleFreeFormsForExtremeArguments) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const int32_t v : {Int32Min, Int32Min + 1, -1, 0, 1, 12, 13, Int32Max - 1, Int32Max}) {
        EXPECT_EQ(IsPersianLeapYear(v, Arithmetic), IsPersianLeapYear(v)) << v;
        for (const int32_t w : {Int32Min, 0, 1, 12, Int32Max}) {
            EXPECT_EQ(PersianMonthDays(w, v, Arithmetic), PersianMonthDays(w, v)) << w << ", " << v;
            // v is passed as year and as day, so both are extreme at once.
            EXPECT_EQ(PersianToJulianDay(v, w, v, Arithmetic), PersianToJulianDay(v, w, v));
        }
    }
    for (const double jd : {0.0, -1e15, 1e15, 1e300, -inf, inf,
                            std::numeric_limits<double>::quiet_NaN(), 7.9e11, -7.9e11}) {
        // The results are compared as DateParts, which hold integers, so NaN and infinity can be
        // used as input here.
        EXPECT_EQ(JulianDayToPersian(jd, Arithmetic), JulianDayToPersian(jd)) << jd;
        EXPECT_EQ(DateToPersian(jd, Arithmetic), DateToPersian(jd)) << jd;
    }
}

TEST(ArithmeticRule, EqualsTheRuleFreeFormsForEveryDateValue) {
    // Goes two days past each limit, so the answers just outside the range are compared as well.
    for (int32_t day = modHost::FirstDayNumber - 2; day <= modHost::LastDayNumber + 2; ++day) {
        // Adds a part of a day, so the forms must also agree on values that are not whole. Below
        // zero the addition moves towards zero: -3 becomes -2.25.
        const modHost::DateValue date = day + 0.75;
        ASSERT_EQ(DateToPersian(date, Arithmetic), DateToPersian(date)) << "date value " << date;
    }
}

// ---- Typed text under the observed rule ------------------------------------------------------

class ObservedText : public testing::Test {
  protected:
    // The day set for testing outlives the test that set it. GoogleTest runs TearDown after a
    // failed assertion too, so later tests do not inherit the day.
    void TearDown() override { modHost::SetTodayForTesting(std::nullopt); }
};

// 2025-03-20 is the day the rules disagree on: 1403/12/30 observed, 1404/1/1 arithmetic. The same
// text can therefore be valid under one rule and not the other, or stand for days one apart.
TEST_F(ObservedText, TheLastDayOf1403IsValidOnlyObserved) {
    modHost::SetTodayForTesting(dateValueOf(2025, 3, 20));
    EXPECT_TRUE(IsValidPersianDateText(u"1403/12/30", Observed));
    EXPECT_FALSE(IsValidPersianDateText(u"1404/12/30", Observed));
    EXPECT_FALSE(IsValidPersianDateText(u"1403/12/30", Arithmetic));
    // Without a rule the answer is the arithmetic one.
    EXPECT_FALSE(IsValidPersianDateText(u"1403/12/30"));
    EXPECT_EQ(PersianTextToDate(u"1403/12/30", Observed), dateValueOf(2025, 3, 20));
    EXPECT_EQ(PersianTextToDate(u"30/12/1403", Observed), dateValueOf(2025, 3, 20));
    EXPECT_EQ(PersianTextToDate(u"1404/1/1", Observed), dateValueOf(2025, 3, 21));
    EXPECT_EQ(PersianTextToDate(u"1404/1/1", Arithmetic), dateValueOf(2025, 3, 20));
    // 1404 has 29 days in month 12 under the observed rule. Text that is not valid gives ZeroDate
    // instead of running on into 1405/1/1, as PersianToJulianDay does for the same numbers.
    EXPECT_EQ(PersianTextToDate(u"1404/12/30", Observed), modHost::ZeroDate);
    EXPECT_EQ(NormalizePersianDateText(u"30/12/1403", Observed), u"1403/12/30");
    EXPECT_EQ(ParsePersianDateText(u"1403/12/30", Observed), (DateParts{1403, 12, 30}));
    EXPECT_EQ(DateToPersianText(dateValueOf(2025, 3, 20), Observed), u"1403/12/30");
    EXPECT_EQ(DateToPersianText(dateValueOf(2025, 3, 20), Arithmetic), u"1404/1/1");
}

struct TwoDigitRow {
    DateParts today;  // Gregorian
    int32_t typedYear;
    int32_t observed;    // completed under the observed rule
    int32_t arithmetic;  // completed under the arithmetic rule
};

class ObservedTwoDigitYears : public testing::TestWithParam<TwoDigitRow> {
  protected:
    // Repeated from ObservedText because this fixture derives from TestWithParam instead, and it
    // sets today's date as well.
    void TearDown() override { modHost::SetTodayForTesting(std::nullopt); }
};

// 2025-03-20 is 1403 observed and 1404 arithmetic: 74 lies more than 70 above 3 (the previous
// century) but not above 4; from 2025-03-21 on both years are 1404. 1831-03-21 is 1210 observed
// and 1209 arithmetic: 80 lies more than 70 above 9 but not above 10.
TEST_P(ObservedTwoDigitYears, CompleteAgainstTodaysYearUnderTheRule) {
    const TwoDigitRow& row = GetParam();
    // Has to come before the calls below, since the century is chosen from the Persian year of
    // this day.
    modHost::SetTodayForTesting(dateValueOf(row.today.Year, row.today.Month, row.today.Day));
    EXPECT_EQ(ExpandTwoDigitYear(row.typedYear, Observed), row.observed) << row.typedYear;
    EXPECT_EQ(ExpandTwoDigitYear(row.typedYear, Arithmetic), row.arithmetic) << row.typedYear;
    EXPECT_EQ(ExpandTwoDigitYear(row.typedYear), row.arithmetic) << row.typedYear;
    // Sends the same year through the text path, which must complete it in the same century. The
    // row with 3 gives 3/1/1, where the first number is taken as the year: 1403/1/1, not 1401/1/3.
    const std::u16string text = modHost::IntegerToText(row.typedYear) + u"/1/1";
    EXPECT_EQ(NormalizePersianDateText(text, Observed),
              modHost::IntegerToText(row.observed) + u"/1/1")
        << show(text);
    EXPECT_EQ(NormalizePersianDateText(text, Arithmetic),
              modHost::IntegerToText(row.arithmetic) + u"/1/1")
        << show(text);
}

// The rows sit on both sides of the limit. With today in 1403, 74 - 3 = 71 is more than 70 and
// gives 1374, while 73 - 3 = 70 is not and gives 1473. One day later the year is 1404 under both
// rules, and 74 stays at 1474.
INSTANTIATE_TEST_SUITE_P(Observed, ObservedTwoDigitYears,
                         testing::Values(TwoDigitRow{{2025, 3, 20}, 74, 1374, 1474},
                                         TwoDigitRow{{2025, 3, 20}, 73, 1473, 1473},
                                         TwoDigitRow{{2025, 3, 20}, 3, 1403, 1403},
                                         TwoDigitRow{{2025, 3, 21}, 74, 1474, 1474},
                                         TwoDigitRow{{1831, 3, 21}, 80, 1280, 1180},
                                         TwoDigitRow{{1831, 3, 22}, 80, 1280, 1280}));

// Text is valid under the observed rule only within its years; other text answers as invalid.
TEST_F(ObservedText, YearsOutsideTheObservedYearsAreNotValid) {
    modHost::SetTodayForTesting(dateValueOf(2025, 3, 21));
    const std::u16string last = modHost::IntegerToText(ObservedLastYear);
    // Day 29 of month 12 exists in leap and common years alike, so this does not depend on the
    // length of the last year.
    EXPECT_TRUE(IsValidPersianDateText(last + u"/12/29", Observed));
    EXPECT_EQ(NormalizePersianDateText(u"29/12/" + last, Observed), last + u"/12/29");
    // The s suffix makes the literals std::u16string like the first element; the type of a braced
    // list can be deduced only when its elements agree.
    for (const std::u16string& text : {modHost::IntegerToText(ObservedLastYear + 1) + u"/1/1",
                                       u"9378/10/12"s, u"2147483647/1/1"s}) {
        EXPECT_FALSE(IsValidPersianDateText(text, Observed)) << show(text);
        EXPECT_EQ(NormalizePersianDateText(text, Observed), u"") << show(text);
        EXPECT_EQ(PersianTextToDate(text, Observed), modHost::ZeroDate) << show(text);
        // The arithmetic rule accepts the same text, so the refusals above come from the year and
        // not from how the text is written.
        EXPECT_TRUE(IsValidPersianDateText(text, Arithmetic)) << show(text);
    }
}

// Every text procedure's Arithmetic overload answers as the rule-free form.
TEST_F(ObservedText, ArithmeticOverloadsEqualTheRuleFreeForms) {
    // On the first day the rules place today in different years, so an overload that used the
    // observed year would complete 74/1/1 to 1374 instead of 1474. On the second, 1387/5/24, both
    // rules agree.
    for (const modHost::DateValue today : {dateValueOf(2025, 3, 20), dateValueOf(2008, 8, 14)}) {
        modHost::SetTodayForTesting(today);
        // Mixes valid dates in either order, two-digit years, impossible months, a year too large
        // for int32 and Persian digits. Only agreement between the two forms is tested, not what
        // the answer is.
        for (const std::u16string_view text :
             {u"1403/12/30", u"1404/12/30", u"24/5/87", u"1387/5/24", u"74/1/1", u"1/1/74",
              u"0/0/0", u"", u"abc", u"1387/13/1", u"9378/10/13", u"3178/1/1", u"-1/1/1",
              u"99999999999/1/1", u"1387/5/24/1", u"\u06F1\u06F3\u06F8\u06F7/5/24"}) {
            EXPECT_EQ(IsValidPersianDateText(text, Arithmetic), IsValidPersianDateText(text))
                << show(text);
            EXPECT_EQ(ParsePersianDateText(text, Arithmetic), ParsePersianDateText(text))
                << show(text);
            EXPECT_EQ(NormalizePersianDateText(text, Arithmetic), NormalizePersianDateText(text))
                << show(text);
            EXPECT_EQ(PersianTextToDate(text, Arithmetic), PersianTextToDate(text)) << show(text);
        }
        // Runs past both ends of 0 to 99, so numbers that are not two-digit years are compared
        // too.
        for (int32_t year = -2; year <= 101; ++year)
            EXPECT_EQ(ExpandTwoDigitYear(year, Arithmetic), ExpandTwoDigitYear(year)) << year;
        for (const modHost::DateValue date : {today, 0.0, -657434.0, 2958465.0, 1e300})
            EXPECT_EQ(DateToPersianText(date, Arithmetic), DateToPersianText(date)) << date;
    }
}

}  // namespace
