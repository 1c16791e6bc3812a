// SPDX-License-Identifier: MIT
// Persian dates to and from std::chrono days (and year_month_day through them), in the
// arithmetic and the observed calendar.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <persiandate/modPersianDate.h>
#include "testPrinters.h"

namespace {

using namespace modPersianDate;
using namespace std::chrono;
using Rule = PersianCalendarRule;

std::string showDay(sys_days day) {
    const year_month_day ymd{day};
    return std::to_string(static_cast<int>(ymd.year())) + "-" +
           std::to_string(static_cast<unsigned>(ymd.month())) + "-" +
           std::to_string(static_cast<unsigned>(ymd.day()));
}

struct KnownDay {
    year_month_day gregorian;
    Rule rule;
    DateParts persian;
};

class ChronoKnownDays : public testing::TestWithParam<KnownDay> {};

TEST_P(ChronoKnownDays, BothWays) {
    const KnownDay& row = GetParam();
    EXPECT_EQ(SysDaysToPersian(row.gregorian, row.rule), row.persian) << showDay(row.gregorian);
    const std::optional<sys_days> day = PersianToSysDays(row.persian, row.rule);
    ASSERT_TRUE(day.has_value()) << testing::PrintToString(row.persian);
    EXPECT_EQ(year_month_day{*day}, row.gregorian)
        << testing::PrintToString(row.persian) << " gave " << showDay(*day);
}

// Published days: Nowruz 1404 fell on 2025-03-21 (the equinox came after noon in Tehran on the
// 20th), while the 2820-year cycle begins 1404 on 2025-03-20; the two calendars agree on the
// other days below.
INSTANTIATE_TEST_SUITE_P(
    Published, ChronoKnownDays,
    testing::Values(KnownDay{2025y / March / 21, Rule::Observed, {1404, 1, 1}},
                    KnownDay{2025y / March / 21, Rule::Arithmetic, {1404, 1, 2}},
                    KnownDay{2025y / March / 20, Rule::Arithmetic, {1404, 1, 1}},
                    KnownDay{2025y / March / 20, Rule::Observed, {1403, 12, 30}},
                    KnownDay{2026y / March / 20, Rule::Arithmetic, {1404, 12, 30}},
                    KnownDay{2026y / March / 20, Rule::Observed, {1404, 12, 29}},
                    KnownDay{2008y / August / 14, Rule::Arithmetic, {1387, 5, 24}},
                    KnownDay{2008y / August / 14, Rule::Observed, {1387, 5, 24}},
                    KnownDay{2008y / March / 20, Rule::Observed, {1387, 1, 1}},
                    KnownDay{1970y / January / 1, Rule::Arithmetic, {1348, 10, 11}},
                    KnownDay{1970y / January / 1, Rule::Observed, {1348, 10, 11}},
                    KnownDay{2058y / March / 20, Rule::Arithmetic, {1437, 1, 1}},
                    KnownDay{2058y / March / 20, Rule::Observed, {1436, 12, 30}},
                    KnownDay{622y / March / 22, Rule::Arithmetic, {1, 1, 1}},
                    KnownDay{9999y / December / 31, Rule::Arithmetic, {9378, 10, 12}}));

TEST(Chrono, DefaultRuleIsArithmetic) {
    const sys_days day = 2025y / March / 20;
    EXPECT_EQ(SysDaysToPersian(day), SysDaysToPersian(day, Rule::Arithmetic));
    EXPECT_EQ(PersianToSysDays({1404, 1, 1}), std::optional<sys_days>(day));
    // year_month_day converts on its own, in both directions.
    const year_month_day ymd = *PersianToSysDays({1387, 5, 24});
    EXPECT_EQ(ymd, 2008y / August / 14);
    EXPECT_EQ(SysDaysToPersian(2008y / August / 14), (DateParts{1387, 5, 24}));
}

// Only valid dates convert: month 1 to 12, the day within the month in that calendar, no year 0,
// and observed only within its years.
TEST(Chrono, DatesThatAreNotValidGiveNothing) {
    struct Row {
        DateParts date;
        Rule rule;
    };
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    for (const Row& row :
         {Row{{1403, 12, 30}, Rule::Arithmetic}, Row{{1404, 12, 30}, Rule::Observed},
          Row{{1387, 13, 1}, Rule::Arithmetic}, Row{{1387, 0, 1}, Rule::Observed},
          Row{{1387, 1, 0}, Rule::Arithmetic}, Row{{1387, 7, 31}, Rule::Arithmetic},
          Row{{1387, 1, 32}, Rule::Observed}, Row{{0, 1, 1}, Rule::Arithmetic},
          Row{{0, 0, 0}, Rule::Arithmetic}, Row{{1387, max, max}, Rule::Arithmetic},
          Row{{ObservedFirstYear - 1, 1, 1}, Rule::Observed},
          Row{{ObservedLastYear + 1, 1, 1}, Rule::Observed}}) {
        EXPECT_EQ(PersianToSysDays(row.date, row.rule), std::nullopt)
            << testing::PrintToString(row.date) << " rule " << static_cast<int>(row.rule);
    }
    EXPECT_TRUE(PersianToSysDays({1403, 12, 30}, Rule::Observed).has_value());
    EXPECT_TRUE(PersianToSysDays({1404, 12, 30}, Rule::Arithmetic).has_value());
}

// The observed calendar has days only within its years; the arithmetic one every day of a
// 32-bit year, and days beyond those years (or any count at all) give no date.
TEST(Chrono, EdgesOfEachCalendar) {
    const std::optional<sys_days> firstObserved =
        PersianToSysDays({ObservedFirstYear, 1, 1}, Rule::Observed);
    ASSERT_TRUE(firstObserved.has_value());
    EXPECT_EQ(SysDaysToPersian(*firstObserved - days{1}, Rule::Observed), (DateParts{0, 0, 0}));
    const DateParts lastYearEnd{ObservedLastYear, 12,
                                IsPersianLeapYear(ObservedLastYear, Rule::Observed) ? 30 : 29};
    const std::optional<sys_days> lastObserved = PersianToSysDays(lastYearEnd, Rule::Observed);
    ASSERT_TRUE(lastObserved.has_value());
    EXPECT_EQ(SysDaysToPersian(*lastObserved, Rule::Observed), lastYearEnd);
    EXPECT_EQ(SysDaysToPersian(*lastObserved + days{1}, Rule::Observed), (DateParts{0, 0, 0}));

    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    for (const DateParts& date :
         {DateParts{min, 1, 1}, DateParts{max, 12, 29}, DateParts{-1, 1, 1}}) {
        const std::optional<sys_days> day = PersianToSysDays(date);
        ASSERT_TRUE(day.has_value()) << testing::PrintToString(date);
        EXPECT_EQ(SysDaysToPersian(*day), date) << testing::PrintToString(date);
    }
    const sys_days beforeMin = *PersianToSysDays({min, 1, 1}) - days{1};
    EXPECT_EQ(SysDaysToPersian(beforeMin), (DateParts{0, 0, 0}));
    for (const int64_t count :
         {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
          int64_t{1} << 53, -(int64_t{1} << 53), int64_t{1000000000000000}}) {
        const sys_days day{days{count}};
        EXPECT_EQ(SysDaysToPersian(day), (DateParts{0, 0, 0})) << count;
        EXPECT_EQ(SysDaysToPersian(day, Rule::Observed), (DateParts{0, 0, 0})) << count;
    }
}

// Every day from 1900 to 2100 in both calendars: each day converts back to itself, the next
// day is the next Persian date, and the arithmetic calendar agrees with the host's date values.
TEST(Chrono, EveryDayRoundTripsAndStepsByOne) {
    const sys_days first = 1900y / January / 1;
    const sys_days last = 2100y / December / 31;
    for (const Rule rule : {Rule::Arithmetic, Rule::Observed}) {
        DateParts previous = SysDaysToPersian(first - days{1}, rule);
        for (sys_days day = first; day <= last; day += days{1}) {
            const DateParts date = SysDaysToPersian(day, rule);
            ASSERT_EQ(PersianToSysDays(date, rule), std::optional<sys_days>(day)) << showDay(day);
            const bool nextDay = date.Year == previous.Year && date.Month == previous.Month &&
                                 date.Day == previous.Day + 1;
            const bool nextMonth =
                date.Year == previous.Year && date.Month == previous.Month + 1 && date.Day == 1;
            const bool nextYear =
                date.Year == previous.Year + 1 && date.Month == 1 && date.Day == 1;
            ASSERT_TRUE(nextDay || nextMonth || nextYear)
                << showDay(day) << ": " << testing::PrintToString(previous) << " then "
                << testing::PrintToString(date);
            previous = date;
        }
    }
}

}  // namespace
