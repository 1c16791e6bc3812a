// SPDX-License-Identifier: MIT
// persian::date and persian::arithmetic_date: published days both ways, every day of the
// observed calendar through std::chrono::sys_days, month and year arithmetic in both calendars,
// ordering, the dates that are not ok() and the days they convert to, typed text, and the
// written form and patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <persiandate/date.h>
#include "testPrinters.h"

namespace {

using namespace std::chrono;
using persian::arithmetic_date;
using persian::date;
using Rule = modPersianDate::PersianCalendarRule;

// ---- What can be, is constexpr; what cannot allocate, is noexcept -----------------------------

constexpr date Nowruz1404{1404, 1, 1};
static_assert(Nowruz1404.ok() && Nowruz1404.weekday() == Friday);
static_assert(sys_days{Nowruz1404} == sys_days{2025y / March / 21});
static_assert(local_days{Nowruz1404} == local_days{2025y / March / 21});
static_assert(date{sys_days{2025y / March / 20}} == date{1403, 12, 30});
static_assert(date{local_days{2025y / March / 20}} == date{1403, 12, 30});
static_assert(arithmetic_date{sys_days{2025y / March / 20}} == arithmetic_date{1404, 1, 1});
static_assert(date{1404, 6, 31}.add_months(1) == date{1404, 7, 30});
static_assert(date{1403, 12, 30}.add_years(1) == date{1404, 12, 29});
static_assert(date{1403, 12, 30} + years{1} == date{1404, 12, 30});
static_assert(Nowruz1404 - days{1} == date{1403, 12, 30} &&
              Nowruz1404 + days{365} == date{1405, 1, 1});
static_assert(date{1405, 1, 1} - Nowruz1404 == days{365});
static_assert(date{1403, 12, 30} < Nowruz1404 && Nowruz1404 + months{1} == date{1404, 2, 1});
static_assert(Nowruz1404.day_of_year() == 1 && date{1404, 12, 29}.day_of_year() == 365);
static_assert(!Nowruz1404.is_leap_year() && date{1403, 1, 1}.is_leap_year());
static_assert(date{1403, 12, 1}.days_in_month() == 30 && date{1404, 12, 1}.days_in_month() == 29);
static_assert(date{}.year() == 0 && date{}.month() == 0 && date{}.day() == 0 && !date{}.ok());

static_assert(std::is_trivially_copyable_v<date> && sizeof(date) == 8);
// Values to test with, so that only the operations themselves are asked about (the standard
// library's duration and time_point constructors are not declared noexcept).
constexpr sys_days SomeDay{days{20168}};
constexpr local_days SomeLocalDay{days{20168}};
constexpr days OneDay{1};
constexpr months OneMonth{1};
constexpr years OneYear{1};
static_assert(noexcept(date{1404, 1,
                            1}) && noexcept(date{SomeDay}) && noexcept(date{SomeLocalDay}));
static_assert(noexcept(sys_days{Nowruz1404}) && noexcept(local_days{Nowruz1404}));
static_assert(
    noexcept(Nowruz1404.ok()) && noexcept(Nowruz1404.weekday()) && noexcept(Nowruz1404.day_of_year()) && noexcept(
        Nowruz1404.is_leap_year()) && noexcept(Nowruz1404
                                                   .days_in_month()) && noexcept(date::today()));
static_assert(
    noexcept(Nowruz1404 + OneDay) && noexcept(Nowruz1404 - OneDay) && noexcept(Nowruz1404 - Nowruz1404) && noexcept(
        Nowruz1404 +
        OneMonth) && noexcept(Nowruz1404 -
                              OneYear) && noexcept(Nowruz1404
                                                       .add_months(1)) && noexcept(Nowruz1404
                                                                                       .add_years(
                                                                                           1)));
static_assert(noexcept(Nowruz1404 == Nowruz1404) && noexcept(Nowruz1404 <=> Nowruz1404));
// The text allocates, and so may throw std::bad_alloc.
static_assert(!noexcept(persian::to_string(Nowruz1404)) &&
              !noexcept(persian::format(Nowruz1404, "%Y")) &&
              !noexcept(persian::parse("1404/1/1")));

std::string showDay(sys_days day) {
    const year_month_day ymd{day};
    return std::to_string(static_cast<int>(ymd.year())) + "-" +
           std::to_string(static_cast<unsigned>(ymd.month())) + "-" +
           std::to_string(static_cast<unsigned>(ymd.day()));
}

// ---- Published days ----------------------------------------------------------------------------

struct KnownDay {
    year_month_day gregorian;
    date observed;
    arithmetic_date arithmetic;
};

class DateKnownDays : public testing::TestWithParam<KnownDay> {};

// Nowruz of each year as Iran observed it, and the arithmetic calendar's days, from the same
// published conversions as the procedures' tests; the weekday is std::chrono's own.
TEST_P(DateKnownDays, BothWaysInBothCalendars) {
    const KnownDay& row = GetParam();
    const sys_days day{row.gregorian};
    EXPECT_EQ(date{day}, row.observed) << showDay(day);
    EXPECT_EQ(arithmetic_date{day}, row.arithmetic) << showDay(day);
    EXPECT_EQ(date{row.gregorian}, row.observed) << "a year_month_day converts through sys_days";
    EXPECT_EQ(date{local_days{row.gregorian}}, row.observed) << showDay(day);
    EXPECT_EQ(local_days{row.observed}, local_days{row.gregorian}) << row.observed;
    EXPECT_EQ(sys_days{row.observed}, day) << row.observed;
    EXPECT_EQ(sys_days{row.arithmetic}, day) << row.arithmetic;
    EXPECT_EQ(row.observed.weekday(), weekday{day}) << row.observed;
    EXPECT_EQ(row.arithmetic.weekday(), weekday{day}) << row.arithmetic;
    EXPECT_TRUE(row.observed.ok() && row.arithmetic.ok());
}

INSTANTIATE_TEST_SUITE_P(
    Published, DateKnownDays,
    testing::Values(KnownDay{2025y / March / 20, {1403, 12, 30}, {1404, 1, 1}},
                    KnownDay{2025y / March / 21, {1404, 1, 1}, {1404, 1, 2}},
                    KnownDay{2026y / March / 20, {1404, 12, 29}, {1404, 12, 30}},
                    KnownDay{2024y / March / 20, {1403, 1, 1}, {1403, 1, 1}},
                    KnownDay{2008y / August / 14, {1387, 5, 24}, {1387, 5, 24}},
                    KnownDay{1970y / January / 1, {1348, 10, 11}, {1348, 10, 11}},
                    KnownDay{2058y / March / 20, {1436, 12, 30}, {1437, 1, 1}}));

// ---- Every day of the observed calendar ------------------------------------------------------

// From the first day of ObservedFirstYear to the last of ObservedLastYear: each day gives a date
// that is ok() and converts back to it, the next day is the next date (the day of the month
// or the month or the year rising by one), the weekday is std::chrono's, and the procedure
// gives the same fields.
TEST(DateEveryDay, ObservedRoundTripsThroughSysDays) {
    const sys_days first{date{modPersianDate::ObservedFirstYear, 1, 1}};
    const date lastEsfand{modPersianDate::ObservedLastYear, 12, 1};
    const sys_days last{sys_days{lastEsfand} + days{lastEsfand.days_in_month() - 1}};
    ASSERT_EQ(date{first}, date(modPersianDate::ObservedFirstYear, 1, 1));
    const date lastDate{last};
    ASSERT_TRUE(lastDate.ok() && lastDate.year() == modPersianDate::ObservedLastYear &&
                lastDate.month() == 12 && (lastDate + days{1}).year() == 0)
        << lastDate;

    date previous{first - days{1}};
    EXPECT_EQ(previous, date{}) << "the day before the first observed day";
    weekday expectedWeekday{first};
    for (sys_days day = first; day <= last; day += days{1}) {
        const date d{day};
        ASSERT_TRUE(d.ok()) << showDay(day) << " gave " << d;
        ASSERT_EQ(sys_days{d}, day) << d;
        ASSERT_EQ(d.weekday(), expectedWeekday) << d;
        if (day != first) {
            const bool nextDay = d.year() == previous.year() && d.month() == previous.month() &&
                                 d.day() == previous.day() + 1;
            const bool nextMonth = d.year() == previous.year() &&
                                   d.month() == previous.month() + 1 && d.day() == 1 &&
                                   previous.day() == previous.days_in_month();
            const bool nextYear = d.year() == previous.year() + 1 && d.month() == 1 &&
                                  d.day() == 1 && previous.month() == 12 &&
                                  previous.day_of_year() == (previous.is_leap_year() ? 366 : 365);
            ASSERT_TRUE(nextDay || nextMonth || nextYear) << previous << " then " << d;
            ASSERT_EQ(previous + days{1}, d);
            ASSERT_EQ(d - previous, days{1});
        }
        const auto parts = modPersianDate::SysDaysToPersian(day, Rule::Observed);
        ASSERT_EQ(d, (date{parts.Year, parts.Month, parts.Day})) << showDay(day);
        previous = d;
        ++expectedWeekday;
    }
    EXPECT_EQ(date{last + days{1}}, date{}) << "the day after the last observed day";
}

// The arithmetic calendar over 6000 years around its epoch, the same way.
TEST(DateEveryDay, ArithmeticRoundTripsThroughSysDays) {
    const sys_days first{arithmetic_date{-3000, 1, 1}};
    const sys_days end{arithmetic_date{3001, 1, 1}};
    arithmetic_date previous{first - days{1}};
    EXPECT_EQ(previous, (arithmetic_date{-3001, 12, 29}));
    for (sys_days day = first; day < end; day += days{1}) {
        const arithmetic_date d{day};
        ASSERT_TRUE(d.ok()) << showDay(day) << " gave " << d;
        ASSERT_EQ(sys_days{d}, day) << d;
        ASSERT_NE(d.year(), 0);
        ASSERT_TRUE(previous < d) << previous << " then " << d;
        const auto parts = modPersianDate::SysDaysToPersian(day);
        ASSERT_EQ(d, (arithmetic_date{parts.Year, parts.Month, parts.Day})) << showDay(day);
        previous = d;
    }
}

// ---- Months and years --------------------------------------------------------------------------

template <class Date>
struct MonthCase {
    Date from;
    int64_t months;
    Date clamped;  // add_months(months)
    Date kept;     // + std::chrono::months{months}
};

template <class Date>
void checkMonths(const MonthCase<Date>& row) {
    EXPECT_EQ(row.from.add_months(row.months), row.clamped) << row.from << " " << row.months;
    EXPECT_EQ(row.from + months{row.months}, row.kept) << row.from << " " << row.months;
    if (row.months % 12 == 0) {
        EXPECT_EQ(row.from.add_years(row.months / 12), row.clamped) << row.from;
        EXPECT_EQ(row.from + years{row.months / 12}, row.kept) << row.from;
    }
    if (row.kept.ok() && row.months != std::numeric_limits<int64_t>::min()) {
        EXPECT_EQ(row.kept - months{row.months}, row.from) << row.kept << " " << row.months;
    }
}

// Observed: 1403 and 1408 are leap years, 1404 to 1407 common; arithmetic: 1403 common, 1404
// and 1408 leap.
class DateObservedMonths : public testing::TestWithParam<MonthCase<date>> {};
TEST_P(DateObservedMonths, ClampedAndKept) {
    checkMonths(GetParam());
}
INSTANTIATE_TEST_SUITE_P(
    Table, DateObservedMonths,
    testing::Values(MonthCase<date>{{1404, 6, 31}, 1, {1404, 7, 30}, {1404, 7, 31}},
                    MonthCase<date>{{1404, 6, 30}, 1, {1404, 7, 30}, {1404, 7, 30}},
                    MonthCase<date>{{1404, 1, 31}, 11, {1404, 12, 29}, {1404, 12, 31}},
                    MonthCase<date>{{1403, 11, 30}, 1, {1403, 12, 30}, {1403, 12, 30}},
                    MonthCase<date>{{1404, 11, 30}, 1, {1404, 12, 29}, {1404, 12, 30}},
                    MonthCase<date>{{1403, 12, 30}, 12, {1404, 12, 29}, {1404, 12, 30}},
                    MonthCase<date>{{1403, 12, 30}, 60, {1408, 12, 30}, {1408, 12, 30}},
                    MonthCase<date>{{1404, 1, 31}, -1, {1403, 12, 30}, {1403, 12, 31}},
                    MonthCase<date>{{1405, 1, 31}, -1, {1404, 12, 29}, {1404, 12, 31}},
                    MonthCase<date>{{1404, 12, 15}, 1, {1405, 1, 15}, {1405, 1, 15}},
                    MonthCase<date>{{1404, 1, 15}, -13, {1402, 12, 15}, {1402, 12, 15}},
                    MonthCase<date>{{1404, 5, 10}, 0, {1404, 5, 10}, {1404, 5, 10}},
                    MonthCase<date>{{1404, 5, 10}, 12 * 10, {1414, 5, 10}, {1414, 5, 10}},
                    // Beyond the observed years: the day is kept, the date is not ok().
                    MonthCase<date>{{3177, 12, 29}, 1, {3178, 1, 29}, {3178, 1, 29}},
                    MonthCase<date>{{1, 1, 31}, -1, {-1, 12, 31}, {-1, 12, 31}}));

class DateArithmeticMonths : public testing::TestWithParam<MonthCase<arithmetic_date>> {};
TEST_P(DateArithmeticMonths, ClampedAndKept) {
    checkMonths(GetParam());
}
INSTANTIATE_TEST_SUITE_P(
    Table, DateArithmeticMonths,
    testing::Values(
        MonthCase<arithmetic_date>{{1404, 6, 31}, 1, {1404, 7, 30}, {1404, 7, 31}},
        MonthCase<arithmetic_date>{{1404, 11, 30}, 1, {1404, 12, 30}, {1404, 12, 30}},
        MonthCase<arithmetic_date>{{1403, 11, 30}, 1, {1403, 12, 29}, {1403, 12, 30}},
        MonthCase<arithmetic_date>{{1404, 12, 30}, 12, {1405, 12, 29}, {1405, 12, 30}},
        MonthCase<arithmetic_date>{{1404, 12, 30}, 48, {1408, 12, 30}, {1408, 12, 30}},
        MonthCase<arithmetic_date>{{1405, 1, 31}, -1, {1404, 12, 30}, {1404, 12, 31}},
        MonthCase<arithmetic_date>{{1404, 1, 31}, -1, {1403, 12, 29}, {1403, 12, 31}},
        // No year 0: the month before Farvardin 1 is Esfand -1, and back.
        MonthCase<arithmetic_date>{{1, 1, 15}, -1, {-1, 12, 15}, {-1, 12, 15}},
        MonthCase<arithmetic_date>{{-1, 12, 15}, 1, {1, 1, 15}, {1, 1, 15}},
        MonthCase<arithmetic_date>{{1, 5, 5}, -12, {-1, 5, 5}, {-1, 5, 5}},
        MonthCase<arithmetic_date>{{-2, 5, 5}, 24, {1, 5, 5}, {1, 5, 5}},
        // A year beyond 32 bits, or a shift beyond every year, is no date.
        MonthCase<arithmetic_date>{{2147483647, 12, 1}, 1, {}, {}},
        MonthCase<arithmetic_date>{{-2147483647 - 1, 1, 1}, -1, {}, {}},
        MonthCase<arithmetic_date>{
            {2147483647, 1, 1}, 11, {2147483647, 12, 1}, {2147483647, 12, 1}},
        MonthCase<arithmetic_date>{{1404, 1, 1}, std::numeric_limits<int64_t>::max(), {}, {}},
        MonthCase<arithmetic_date>{{1404, 1, 1}, std::numeric_limits<int64_t>::min(), {}, {}}));

TEST(DateYears, HugeShiftsGiveNoDate) {
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(Nowruz1404.add_years(most), date{});
    EXPECT_EQ(Nowruz1404.add_years(least), date{});
    EXPECT_EQ(Nowruz1404 + years{least}, date{});
    EXPECT_EQ(Nowruz1404 - years{least}, date{});
    EXPECT_EQ(Nowruz1404 - months{least}, date{});
    EXPECT_EQ(arithmetic_date(1404, 1, 1).add_years(int64_t{2147483647} - 1404),
              arithmetic_date(2147483647, 1, 1));
    EXPECT_EQ(arithmetic_date(1404, 1, 1).add_years(int64_t{2147483647} - 1403), arithmetic_date{});
    // The observed calendar's years lie inside 32 bits: beyond them the date is not ok().
    EXPECT_FALSE(Nowruz1404.add_years(5000).ok());
    EXPECT_EQ(Nowruz1404.add_years(5000), date(6404, 1, 1));
}

// No date stays no date: the default 0/0/0 (arithmetic 0/0/0 + 0 days would otherwise be the
// real day -2/11/28) and any date without a month move to 0/0/0 by days, months and years.
template <class Date>
void expectNoMonthStaysNoDate() {
    for (const Date d : {Date{}, Date{1404, 0, 1}, Date{1404, 13, 1}, Date{-2, 0, 0}}) {
        EXPECT_EQ(d + days{0}, Date{}) << d;
        EXPECT_EQ(d - days{1}, Date{}) << d;
        EXPECT_EQ(d + months{1}, Date{}) << d;
        EXPECT_EQ(d.add_months(0), Date{}) << d;
        EXPECT_EQ(d.add_years(1), Date{}) << d;
        EXPECT_EQ(d - years{1}, Date{}) << d;
        EXPECT_FALSE((d + days{0}).ok()) << d;
    }
}
TEST(DateNoMonth, StaysNoDate) {
    expectNoMonthStaysNoDate<date>();
    expectNoMonthStaysNoDate<arithmetic_date>();
    // A day beyond the month's length still counts on, as std::chrono's does.
    EXPECT_EQ(arithmetic_date(1404, 7, 31) + days{0}, arithmetic_date(1404, 8, 1));
    EXPECT_EQ(date(1404, 1, 0) + days{1}, Nowruz1404);
}

// ---- Days --------------------------------------------------------------------------------------

TEST(DateDays, AddSubtractAndDifference) {
    // 1404/1/1 (2025-03-21) to 1405/1/1 (2026-03-21) is 365 days; 1403 observed has 366.
    EXPECT_EQ(date(1405, 1, 1) - Nowruz1404, days{365});
    EXPECT_EQ(Nowruz1404 - date(1403, 1, 1), days{366});
    EXPECT_EQ(date(1403, 1, 1) - Nowruz1404, days{-366});
    EXPECT_EQ(Nowruz1404 + weeks{1}, date(1404, 1, 8));
    EXPECT_EQ(days{10} + date(1387, 4, 24), date(1387, 5, 3));
    date d = Nowruz1404;
    d += days{31};
    EXPECT_EQ(d, date(1404, 2, 1));
    d -= days{32};
    EXPECT_EQ(d, date(1403, 12, 30));
    d += months{2};
    EXPECT_EQ(d, date(1404, 2, 30));
    d -= years{1};
    EXPECT_EQ(d, date(1403, 2, 30));
    // Shifts beyond every day, and the extremes of std::chrono::days, give no date.
    EXPECT_EQ(Nowruz1404 + days::max(), date{});
    EXPECT_EQ(Nowruz1404 - days::min(), date{});
    EXPECT_EQ(Nowruz1404 + days::min(), date{});
    EXPECT_EQ(arithmetic_date(1404, 1, 1) + days{1'000'000'000'000}, arithmetic_date{});
    EXPECT_EQ(date(3177, 12, 29) + days{1}, date{});
    EXPECT_EQ(date{sys_days{days::max()}}, date{});
    EXPECT_EQ(arithmetic_date{sys_days{days::min()}}, arithmetic_date{});
    // The first and the last day of the arithmetic calendar's 32-bit years.
    const arithmetic_date lastDay{2147483647, 12,
                                  arithmetic_date{2147483647, 12, 1}.days_in_month()};
    ASSERT_TRUE(lastDay.ok());
    EXPECT_EQ(arithmetic_date{sys_days{lastDay}}, lastDay);
    EXPECT_EQ(lastDay + days{1}, arithmetic_date{});
    const arithmetic_date firstDay{-2147483647 - 1, 1, 1};
    EXPECT_EQ(arithmetic_date{sys_days{firstDay}}, firstDay);
    EXPECT_EQ(firstDay - days{1}, arithmetic_date{});
}

// ---- Ordering ----------------------------------------------------------------------------------

TEST(DateOrdering, AcrossYearsAndAsTheirDays) {
    std::vector<date> dates{{1404, 1, 1},   {1403, 12, 30}, {1310, 6, 31}, {1404, 6, 31},
                            {1399, 12, 30}, {1404, 1, 2},   {1403, 1, 1},  {1310, 7, 1}};
    std::ranges::sort(dates);
    const std::vector<date> sorted{{1310, 6, 31},  {1310, 7, 1}, {1399, 12, 30}, {1403, 1, 1},
                                   {1403, 12, 30}, {1404, 1, 1}, {1404, 1, 2},   {1404, 6, 31}};
    EXPECT_EQ(dates, sorted);
    std::vector<arithmetic_date> arithmetic{{1, 1, 1}, {-1, 12, 29}, {-100, 1, 1}, {100, 1, 1}};
    std::ranges::sort(arithmetic);
    EXPECT_EQ(arithmetic,
              (std::vector<arithmetic_date>{{-100, 1, 1}, {-1, 12, 29}, {1, 1, 1}, {100, 1, 1}}));

    // For dates that are ok(), the order of the fields is the order of the days, and the
    // difference is the days between them.
    std::mt19937_64 random(16);
    const auto first = sys_days{date{modPersianDate::ObservedFirstYear, 1, 1}}.time_since_epoch();
    const auto last = sys_days{date{modPersianDate::ObservedLastYear, 12, 29}}.time_since_epoch();
    std::uniform_int_distribution<int64_t> pick(first.count(), last.count());
    for (int i = 0; i < 100000; ++i) {
        const sys_days a{days{pick(random)}},
            b{days{pick(random) % 4 == 0 ? a.time_since_epoch().count() : pick(random)}};
        ASSERT_EQ(date{a} <=> date{b}, a <=> b) << date{a} << " " << date{b};
        ASSERT_EQ(date{a} == date{b}, a == b);
        ASSERT_EQ(date{a} - date{b}, a - b);
    }
}

// ---- Dates that are not ok() -------------------------------------------------------------------

template <class Date>
struct NotOk {
    Date date;
    year_month_day day;  // the day it converts to, by the documented extrapolation
};

class DateObservedNotOk : public testing::TestWithParam<NotOk<date>> {};
TEST_P(DateObservedNotOk, ConvertsToTheDocumentedDay) {
    const NotOk<date>& row = GetParam();
    EXPECT_FALSE(row.date.ok()) << row.date;
    EXPECT_EQ(sys_days{row.date}, sys_days{row.day}) << row.date;
    EXPECT_EQ(row.date.weekday(), weekday{sys_days{row.day}}) << row.date;
    EXPECT_EQ(modPersianDate::FormatPersianDate({row.date.year(), row.date.month(), row.date.day()},
                                                "%Y", {Rule::Observed}),
              "")
        << row.date;
}
// Months and days count on from the year's first day (observed 1404/1/1 is 2025-03-21, 1405/1/1
// 2026-03-21); outside the observed years, the arithmetic calendar's day of the same fields.
INSTANTIATE_TEST_SUITE_P(
    Table, DateObservedNotOk,
    testing::Values(NotOk<date>{{1404, 12, 30}, 2026y / March / 21},
                    NotOk<date>{{1403, 12, 31}, 2025y / March / 21},
                    NotOk<date>{{1404, 7, 31}, 2025y / October / 23},  // 1404/8/1
                    NotOk<date>{{1404, 1, 0}, 2025y / March / 20},
                    NotOk<date>{{1404, 0, 1}, 2025y / February / 18},    // 31 days before 1/1
                    NotOk<date>{{1404, 13, 1}, 2026y / March / 22},      // 1404/12/30 + 1
                    NotOk<date>{{1404, 256, 1}, 2025y / February / 18},  // month held as 0
                    NotOk<date>{{1404, 1, -1}, 2025y / March / 20}));    // day held as 0

class DateArithmeticNotOk : public testing::TestWithParam<NotOk<arithmetic_date>> {};
TEST_P(DateArithmeticNotOk, ConvertsToTheDocumentedDay) {
    const NotOk<arithmetic_date>& row = GetParam();
    EXPECT_FALSE(row.date.ok()) << row.date;
    EXPECT_EQ(sys_days{row.date}, sys_days{row.day}) << row.date;
    // The same day as the procedure that extrapolates, PersianToJulianDay.
    const double julianDay =
        modPersianDate::PersianToJulianDay(row.date.year(), row.date.month(), row.date.day());
    EXPECT_EQ(julianDay - 2440587.5,
              static_cast<double>(sys_days{row.day}.time_since_epoch().count()))
        << row.date;
}
// Arithmetic 1404/1/1 is 2025-03-20 and 1404 has 366 days; 1/1/1 is 622-03-22.
INSTANTIATE_TEST_SUITE_P(
    Table, DateArithmeticNotOk,
    testing::Values(NotOk<arithmetic_date>{{1403, 12, 30}, 2025y / March / 20},
                    NotOk<arithmetic_date>{{1405, 12, 30}, 2027y / March / 21},
                    NotOk<arithmetic_date>{{1404, 7, 31}, 2025y / October / 22},
                    NotOk<arithmetic_date>{{1404, 1, 0}, 2025y / March / 19},
                    NotOk<arithmetic_date>{{0, 1, 1}, 621y / March / 21}));  // -1 has 366 days

// Outside the observed years an observed date converts to the arithmetic calendar's day of the
// same fields, and year 0 to that of -1.
TEST(DateNotOk, ObservedOutsideItsYearsCountsAsArithmetic) {
    for (const date d : {date{0, 1, 1}, date{-7, 3, 4}, date{3178, 1, 1}, date{4000, 12, 30},
                         date{2147483647, 12, 29}})
        EXPECT_EQ(sys_days{d}, (sys_days{arithmetic_date(d.year(), d.month(), d.day())})) << d;
    EXPECT_EQ((sys_days{date{0, 1, 1}}), (sys_days{arithmetic_date(-1, 1, 1)}));
}

TEST(DateNotOk, DaysOutsideTheCalendarGiveNoDate) {
    EXPECT_EQ(date{sys_days{622y / March / 21}}, date{});  // the day before observed 1/1/1
    EXPECT_EQ(date{sys_days{622y / March / 22}}, date(1, 1, 1));
    EXPECT_FALSE(date(modPersianDate::ObservedFirstYear - 1, 12, 29).ok());
    EXPECT_FALSE(date(modPersianDate::ObservedLastYear + 1, 1, 1).ok());
    EXPECT_TRUE(date(modPersianDate::ObservedLastYear, 12, 29).ok());
    EXPECT_FALSE(arithmetic_date(0, 1, 1).ok());
    EXPECT_TRUE(arithmetic_date(-1, 1, 1).ok());
    EXPECT_FALSE(date(1404, 1, 32).ok());
    EXPECT_FALSE(date(1404, 1, 256).ok());
    EXPECT_EQ(date(1404, 1, 256).day(), 0);
    EXPECT_EQ(date(1404, 300, 1).month(), 0);
    EXPECT_EQ(date(1404, 12, 255).day(), 255);
    EXPECT_EQ(date(3178, 1, 1).days_in_month(), 0);
    EXPECT_FALSE(date(3178, 1, 1).is_leap_year());
}

// Any fields and any shift: every operation answers (the sanitizer builds check that none
// overflows), a date that is ok() comes back from its day, and a shift that lands on a date
// that is ok() comes back by the opposite shift.
template <class Date>
void checkAnyInput(std::mt19937_64& random) {
    std::uniform_int_distribution<int32_t> anyInt32(std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max());
    std::uniform_int_distribution<int32_t> nearYear(-4000, 4000), field(-2, 260);
    std::uniform_int_distribution<int32_t> anyMonth(1, 12), anyDay(1, 31);
    std::uniform_int_distribution<int64_t> anyInt64(std::numeric_limits<int64_t>::min(),
                                                    std::numeric_limits<int64_t>::max());
    std::uniform_int_distribution<int64_t> nearShift(-100000, 100000);
    // Shifts at the edges of int64_t and of the limits beyond which nothing is a date.
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    constexpr int64_t years32 = int64_t{1} << 32;
    static constexpr std::array<int64_t, 14> Edges{least,
                                                   least + 1,
                                                   most,
                                                   most - 1,
                                                   years32,
                                                   -years32,
                                                   years32 + 1,
                                                   -years32 - 1,
                                                   12 * years32,
                                                   -12 * years32,
                                                   12 * years32 + 1,
                                                   -12 * years32 - 1,
                                                   999'999'999'999'999,
                                                   -999'999'999'999'999};
    for (int i = 0; i < 200000; ++i) {
        const bool fieldsInRange = i % 4 != 0;  // so that many dates are ok()
        const Date d{i % 2 == 0 ? anyInt32(random) : nearYear(random),
                     fieldsInRange ? anyMonth(random) : field(random),
                     fieldsInRange ? anyDay(random) : field(random)};
        const int64_t n = i % 5 == 0   ? Edges[static_cast<std::size_t>(i / 5) % Edges.size()]
                          : i % 5 == 1 ? anyInt64(random)
                                       : nearShift(random);
        const sys_days day{d};
        const Date back{day};
        if (d.ok()) {
            ASSERT_EQ(back, d) << d;
        }
        const Date later = d + days{n}, monthsOn = d + months{n}, yearsOn = d + years{n};
        if (later.ok() && d.ok()) {
            ASSERT_EQ(later - days{n}, d) << d << " " << n;
        }
        if (monthsOn.ok() && d.ok()) {
            ASSERT_EQ(monthsOn - months{n}, d) << d << " " << n;
        }
        if (yearsOn.ok() && d.ok()) {
            ASSERT_EQ(yearsOn - years{n}, d) << d << " " << n;
        }
        const Date clamped = d.add_months(n), clampedYears = d.add_years(n);
        if (clamped.ok()) {
            ASSERT_LE(clamped.day(), d.day()) << d << " " << n;
        }
        if (clampedYears.ok()) {
            ASSERT_EQ(clampedYears.month(), d.month()) << d << " " << n;
        }
        static_cast<void>(d.weekday().c_encoding() + static_cast<unsigned>(d.day_of_year()) +
                          static_cast<unsigned>(d.days_in_month()) + d.is_leap_year());
        static_cast<void>((later - d).count() + (back - d).count());
    }
}

TEST(DateAnyInput, EveryOperationAnswers) {
    std::mt19937_64 random(1404);
    checkAnyInput<date>(random);
    checkAnyInput<arithmetic_date>(random);
}

TEST(DateToday, IsTodaysLocalDate) {
    // Read between two readings of the host's today that agree, so that a midnight between
    // them cannot make the test fail.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const modHost::DateValue before = modHost::Today();
        const date today = date::today();
        const arithmetic_date arithmeticToday = arithmetic_date::today();
        if (modHost::Today() != before) continue;
        const auto day = modHost::DateToSysDays(before);
        ASSERT_TRUE(day.has_value());
        EXPECT_EQ(today, date{*day});
        EXPECT_EQ(arithmeticToday, arithmetic_date{*day});
        EXPECT_TRUE(today.ok());
        return;
    }
    FAIL() << "today's date changed three times";
}

// ---- Typed text --------------------------------------------------------------------------------

struct TextCase {
    std::string_view text;
    int32_t referenceYear;
    std::optional<date> observed;
    std::optional<arithmetic_date> arithmetic;
};

class DateParseWithReference : public testing::TestWithParam<TextCase> {};
TEST_P(DateParseWithReference, InBothCalendarsAndBothEncodings) {
    const TextCase& row = GetParam();
    EXPECT_EQ(persian::parse(row.text, row.referenceYear), row.observed) << row.text;
    EXPECT_EQ(persian::parse<arithmetic_date>(row.text, row.referenceYear), row.arithmetic)
        << row.text;
    std::u16string utf16;
    for (const char c : row.text) utf16 += static_cast<char16_t>(c);  // the rows are ASCII
    EXPECT_EQ(persian::parse(utf16, row.referenceYear), row.observed) << row.text;
}
// The two-digit rule: against 1405, 87 is 1387 and 16 is 1416; against 1387, 16 is 1416 and
// 17 is 1317. A reference year below 100 completes nothing, so two-digit years are not valid.
INSTANTIATE_TEST_SUITE_P(
    Table, DateParseWithReference,
    testing::Values(TextCase{"1404/1/1", 1405, date{1404, 1, 1}, arithmetic_date{1404, 1, 1}},
                    TextCase{"24/5/87", 1405, date{1387, 5, 24}, arithmetic_date{1387, 5, 24}},
                    TextCase{"87/5/24", 1405, date{1387, 5, 24}, arithmetic_date{1387, 5, 24}},
                    TextCase{"16/1/1", 1387, date{1416, 1, 1}, arithmetic_date{1416, 1, 1}},
                    TextCase{"17/1/1", 1387, date{1317, 1, 1}, arithmetic_date{1317, 1, 1}},
                    TextCase{"17/1/1", 2417, date{2417, 1, 1}, arithmetic_date{2417, 1, 1}},
                    TextCase{"24/5/87", 99, std::nullopt, std::nullopt},
                    TextCase{"24/5/87", 0, std::nullopt, std::nullopt},
                    TextCase{"1403/12/30", 1405, date{1403, 12, 30}, std::nullopt},
                    TextCase{"30/12/1403", 1405, date{1403, 12, 30}, std::nullopt},
                    TextCase{"1404/12/30", 1405, std::nullopt, arithmetic_date{1404, 12, 30}},
                    TextCase{" 1404 / 1 / 1 ", 1405, date{1404, 1, 1}, arithmetic_date{1404, 1, 1}},
                    TextCase{"1404/13/1", 1405, std::nullopt, std::nullopt},
                    TextCase{"4000/1/1", 1405, std::nullopt, arithmetic_date{4000, 1, 1}},
                    TextCase{"1404-1-1", 1405, std::nullopt, std::nullopt},
                    TextCase{"", 1405, std::nullopt, std::nullopt}));

TEST(DateParse, PersianDigitsAndMalformedUtf8) {
    EXPECT_EQ(persian::parse("\u06F2\u06F4/\u06F5/\u06F8\u06F7", 1405), date(1387, 5, 24));
    EXPECT_EQ(persian::parse(u"\u06F2\u06F4/\u06F5/\u06F8\u06F7", 1405), date(1387, 5, 24));
    EXPECT_EQ(persian::parse("1387\xC0\xAF"
                             "5/24",
                             1405),
              std::nullopt);
}

// Without a reference year, parse gives what the procedures give for the same text, under the
// same rule and today's date.
TEST(DateParse, WithoutReferenceAsTheProcedures) {
    for (const std::string_view text :
         {"1404/1/1", "24/5/87", "1/1/16", "1/1/17", "1403/12/30", "1404/12/30", "30/12/99",
          "1/1/0", "0/1/1", "4000/1/1", "31/1/31", "1387/5/24.5", "x"}) {
        const bool observedValid = modPersianDate::IsValidPersianDateText(text, Rule::Observed);
        const bool arithmeticValid = modPersianDate::IsValidPersianDateText(text);
        const auto observed = modPersianDate::ParsePersianDateText(text, Rule::Observed);
        const auto arithmetic = modPersianDate::ParsePersianDateText(text);
        EXPECT_EQ(persian::parse(text),
                  observedValid
                      ? std::optional<date>(date{observed.Year, observed.Month, observed.Day})
                      : std::nullopt)
            << text;
        EXPECT_EQ(persian::parse<arithmetic_date>(text),
                  arithmeticValid ? std::optional<arithmetic_date>(arithmetic_date{
                                        arithmetic.Year, arithmetic.Month, arithmetic.Day})
                                  : std::nullopt)
            << text;
        std::u16string utf16;
        for (const char c : text) utf16 += static_cast<char16_t>(c);  // the texts are ASCII
        EXPECT_EQ(persian::parse(utf16), persian::parse(text)) << text;
        // And the same as against today's year given explicitly.
        EXPECT_EQ(persian::parse(text), persian::parse(text, date::today().year())) << text;
    }
}

// ---- Text --------------------------------------------------------------------------------------

TEST(DateText, WrittenFormAndStream) {
    EXPECT_EQ(persian::to_string(date{1403, 12, 30}), "1403/12/30");
    // A year below 1000 in four digits, after the sign of a negative one, so that it reads back.
    EXPECT_EQ(persian::to_string(arithmetic_date{-5, 1, 9}), "-0005/1/9");
    EXPECT_EQ(persian::to_string(date{1404, 7, 31}), "1404/7/31 is not a valid date");
    EXPECT_EQ(persian::to_string(date{}), "0000/0/0 is not a valid date");
    EXPECT_EQ(persian::to_string(arithmetic_date{-2147483647 - 1, 12, 29}), "-2147483648/12/29");
    std::ostringstream out;
    out << Nowruz1404 << ' ' << arithmetic_date{1403, 12, 30};
    EXPECT_EQ(out.str(), "1404/1/1 1403/12/30 is not a valid date");
    // Written forms read back as the same dates.
    for (const date d : {date{1404, 1, 1}, date{1403, 12, 30}, date{100, 1, 1}, date{3177, 12, 29}})
        EXPECT_EQ(persian::parse(persian::to_string(d), 1405), d) << d;
}

TEST(DateText, PatternsWithTheRuleOfTheType) {
    // 1404/1/1 observed is Friday, 2025-03-21; arithmetic 1404/1/1 is Thursday, 2025-03-20.
    constexpr std::string_view Friday = "\u062C\u0645\u0639\u0647";
    constexpr std::string_view Thursday = "\u067E\u0646\u062C\u0634\u0646\u0628\u0647";
    constexpr std::string_view FarvardinPersian = "\u0641\u0631\u0648\u0631\u062F\u06CC\u0646";
    constexpr std::string_view FarvardinAsDefined = "\u0641\u0631\u0648\u0631\u062F\u064A\u0646";
    EXPECT_EQ(persian::format(Nowruz1404, "%A %-d %B %Y"),
              std::string(Friday) + " 1 " + std::string(FarvardinPersian) + " 1404");
    EXPECT_EQ(persian::format(arithmetic_date{1404, 1, 1}, "%A"), Thursday);
    EXPECT_EQ(persian::format(Nowruz1404, "%B", {.letters = persian::NameLetters::AsDefined}),
              FarvardinAsDefined);
    EXPECT_EQ(persian::format(Nowruz1404, "%Y/%m/%d", {.digits = persian::DigitScript::Persian}),
              "\u06F1\u06F4\u06F0\u06F4/\u06F0\u06F1/\u06F0\u06F1");
    EXPECT_EQ(persian::format(Nowruz1404, "%A %-d %B", {.names = persian::NameSet::Latin}),
              "Friday 1 Farvardin");
    EXPECT_EQ(persian::format(date{1403, 12, 30}, u"%j %Y"), u"366 1403");
    EXPECT_EQ(persian::format(arithmetic_date{1403, 12, 30}, "%Y"), "");  // not ok()
    EXPECT_EQ(persian::format(date{1404, 12, 30}, "%Y"), "");
}

// Reading by a pattern, under the rule of the type: 1403/12/30 exists only in the observed
// calendar; %B takes a name of any set whatever the options name; %y needs a reference year.
TEST(DateText, ReadByPattern) {
    constexpr std::string_view Esfand = "\u0627\u0633\u0641\u0646\u062F";
    const std::string text = "30 " + std::string(Esfand) + " 1403";
    EXPECT_EQ(persian::parse(text, "%-d %B %Y"), date(1403, 12, 30));
    EXPECT_EQ(persian::parse<arithmetic_date>(text, "%-d %B %Y"), std::nullopt);
    EXPECT_EQ(persian::parse(u"1404-07-30", u"%Y-%m-%d"), date(1404, 7, 30));
    EXPECT_EQ(persian::parse("1 Farvardin 1404", "%-d %B %Y", {.names = persian::NameSet::Dari}),
              date(1404, 1, 1));
    EXPECT_EQ(persian::parse("04/1/1", "%y/%-m/%-d"), std::nullopt);
    EXPECT_EQ(persian::parse("04/1/1", "%y/%-m/%-d", {}, 1405), date(1404, 1, 1));
    EXPECT_EQ(persian::parse("1404/7/31", "%Y/%-m/%-d"), std::nullopt);   // no such day
    EXPECT_EQ(persian::parse("1404/7/30 ", "%Y/%-m/%-d"), std::nullopt);  // text left over
    // What format writes in any name set and digit script, parse reads back.
    using persian::DigitScript, persian::NameSet;
    for (const date d : {date{1403, 12, 30}, date{1404, 1, 1}, date{1404, 6, 31}})
        for (const NameSet names :
             {NameSet::Persian, NameSet::Dari, NameSet::Pashto, NameSet::Kurdish, NameSet::Latin})
            for (const DigitScript digits :
                 {DigitScript::Ascii, DigitScript::Persian, DigitScript::ArabicIndic}) {
                const persian::format_options options{.digits = digits, .names = names};
                const std::string written = persian::format(d, "%-d %B %Y", options);
                EXPECT_EQ(persian::parse(written, "%-d %B %Y", options), d) << written;
            }
    // %A is written, never read.
    EXPECT_EQ(persian::parse(persian::format(Nowruz1404, "%A %Y/%m/%d"), "%A %Y/%m/%d"),
              std::nullopt);
}

}  // namespace
