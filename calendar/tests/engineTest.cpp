// SPDX-License-Identifier: MIT
// The day-level engine: the facts of every day 1900-2100 in both rules against std::chrono's
// weekdays and year starts worked out apart from the library (the published arithmetic formulas,
// the observed years' 33-year pattern from a known Nowruz), hand-worked days, the first days of
// each period, the reasons, the limits and the table of pattern conversions.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <persiandate/engine.h>
#include "referenceAlgorithms.h"

namespace {

using namespace std::chrono;
using persian::calendar_rule;
using persian::day_fields;
using persian::period;
using persian::reason;

constexpr calendar_rule Observed = calendar_rule::Observed;
constexpr calendar_rule Arithmetic = calendar_rule::Arithmetic;

sys_days dayOf(int64_t count) {
    return sys_days{days{count}};
}

// The first day of a Persian year, worked out apart from the library: the arithmetic one from
// the published formulas step by step, the observed one from 1 Farvardin 1304 (1925-03-21) by
// the 33-year pattern its years 1178 to 1633 follow (a year is leap when (25 y + 11) mod 33 < 8).
sys_days yearStart(int32_t year, calendar_rule rule) {
    if (rule == Arithmetic) {
        const double julianDay = reference::PersianToJulianDay(year, 1, 1);
        return dayOf(static_cast<int64_t>(julianDay - 0.5) - 2440587);
    }
    const auto leap = [](int32_t y) { return (25 * y + 11) % 33 < 8; };
    sys_days start{1925y / March / 21};
    for (int32_t y = 1304; y < year; ++y) start += days{leap(y) ? 366 : 365};
    for (int32_t y = 1304; y > year; --y) start -= days{leap(y - 1) ? 366 : 365};
    return start;
}

int32_t fromSaturday(sys_days day) {  // std::chrono: Sunday 0 ... Saturday 6
    return static_cast<int32_t>((weekday{day}.c_encoding() + 1) % 7) + 1;
}

class EngineEveryDay : public testing::TestWithParam<calendar_rule> {};

// Every day of the Persian years that hold 1900-01-01 to 2100-12-31: its date, weekday, day and
// week of the year, and the first days of its week, month, quarter and year, each counted on
// from the year's first day and std::chrono's weekday.
TEST_P(EngineEveryDay, From1900To2100AgreesWithChronoAndTheYearStarts) {
    const calendar_rule rule = GetParam();
    const sys_days from{1900y / January / 1}, to{2100y / December / 31};
    int64_t checked = 0;
    for (int32_t year = 1278; year <= 1479; ++year) {
        const sys_days start = yearStart(year, rule), end = yearStart(year + 1, rule);
        ASSERT_TRUE(end - start == days{365} || end - start == days{366}) << year;
        int32_t week = 1;
        for (sys_days day = start; day < end; day += days{1}) {
            const auto dayOfYear = static_cast<int32_t>((day - start).count()) + 1;
            if (dayOfYear > 1 && weekday{day} == Saturday) ++week;
            if (day < from || day > to) continue;
            const int32_t month =
                dayOfYear <= 186 ? (dayOfYear - 1) / 31 + 1 : (dayOfYear - 187) / 30 + 7;
            const int32_t monthFirst = month <= 7 ? 31 * (month - 1) + 1 : 30 * (month - 1) + 7;
            const int32_t quarterMonth = (month - 1) / 3 * 3 + 1;
            const int32_t quarterFirst =
                quarterMonth <= 7 ? 31 * (quarterMonth - 1) + 1 : 30 * (quarterMonth - 1) + 7;

            day_fields f{};
            ASSERT_EQ(persian::fields_of(day, rule, f), reason::none) << year;
            EXPECT_EQ(f.year, year);
            EXPECT_EQ(f.month, month);
            EXPECT_EQ(f.day, dayOfYear - monthFirst + 1);
            EXPECT_EQ(f.weekday, fromSaturday(day));
            EXPECT_EQ(persian::weekday_from_saturday(day), fromSaturday(day));
            EXPECT_EQ(f.day_of_year, dayOfYear);
            ASSERT_EQ(f.week, week) << year << " day " << dayOfYear;
            EXPECT_EQ(f.quarter, (quarterMonth - 1) / 3 + 1);

            const auto expectFirst = [&](period p, sys_days expected) {
                sys_days first{};
                ASSERT_EQ(persian::first_day_of(day, p, rule, first), reason::none);
                EXPECT_EQ(first, expected) << year << " day " << dayOfYear;
            };
            expectFirst(period::day, day);
            expectFirst(period::week, day - days{(weekday{day} - Saturday).count()});
            expectFirst(period::month, start + days{monthFirst - 1});
            expectFirst(period::quarter, start + days{quarterFirst - 1});
            expectFirst(period::year, start);

            sys_days back{};
            ASSERT_EQ(persian::day_of(f.year, f.month, f.day, rule, back), reason::none);
            EXPECT_EQ(back, day);
            ++checked;
        }
    }
    EXPECT_EQ(checked, (to - from).count() + 1);  // every day of the range was seen
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineEveryDay, testing::Values(Observed, Arithmetic));

// ---- Hand-worked days --------------------------------------------------------------------------

struct KnownDay {
    sys_days day;
    calendar_rule rule;
    day_fields fields;
    sys_days week, month, quarter, year;  // the first days
};

class EngineKnownDays : public testing::TestWithParam<KnownDay> {};

TEST_P(EngineKnownDays, HaveTheirFieldsAndFirstDays) {
    const KnownDay& k = GetParam();
    day_fields f{};
    ASSERT_EQ(persian::fields_of(k.day, k.rule, f), reason::none);
    EXPECT_EQ(f.year, k.fields.year);
    EXPECT_EQ(f.month, k.fields.month);
    EXPECT_EQ(f.day, k.fields.day);
    EXPECT_EQ(f.weekday, k.fields.weekday);
    EXPECT_EQ(f.day_of_year, k.fields.day_of_year);
    EXPECT_EQ(f.week, k.fields.week);
    EXPECT_EQ(f.quarter, k.fields.quarter);
    const std::pair<period, sys_days> firsts[] = {{period::day, k.day},
                                                  {period::week, k.week},
                                                  {period::month, k.month},
                                                  {period::quarter, k.quarter},
                                                  {period::year, k.year}};
    for (const auto& [p, expected] : firsts) {
        sys_days first{};
        ASSERT_EQ(persian::first_day_of(k.day, p, k.rule, first), reason::none);
        EXPECT_EQ(first, expected) << static_cast<int>(p);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Engine, EngineKnownDays,
    testing::Values(
        // Nowruz 1404, a Friday: a week 1 of one day; the arithmetic year began a day earlier.
        KnownDay{sys_days{2025y / March / 21},
                 Observed,
                 {1404, 1, 1, 7, 1, 1, 1},
                 sys_days{2025y / March / 15},
                 sys_days{2025y / March / 21},
                 sys_days{2025y / March / 21},
                 sys_days{2025y / March / 21}},
        KnownDay{sys_days{2025y / March / 20},
                 Arithmetic,
                 {1404, 1, 1, 6, 1, 1, 1},
                 sys_days{2025y / March / 15},
                 sys_days{2025y / March / 20},
                 sys_days{2025y / March / 20},
                 sys_days{2025y / March / 20}},
        // The leap day of 1403, a Thursday, in week 53; Esfand began on 2025-02-19 and the
        // quarter on 1 Dey, 2024-12-21; the year on Wednesday 2024-03-20.
        KnownDay{sys_days{2025y / March / 20},
                 Observed,
                 {1403, 12, 30, 6, 366, 53, 4},
                 sys_days{2025y / March / 15},
                 sys_days{2025y / February / 19},
                 sys_days{2024y / December / 21},
                 sys_days{2024y / March / 20}},
        // 1399 began on Friday 2020-03-20 and has 366 days: its last day, a Saturday, begins
        // week 54.
        KnownDay{sys_days{2021y / March / 20},
                 Observed,
                 {1399, 12, 30, 1, 366, 54, 4},
                 sys_days{2021y / March / 20},
                 sys_days{2021y / February / 19},
                 sys_days{2020y / December / 21},
                 sys_days{2020y / March / 20}},
        KnownDay{sys_days{2020y / March / 21},
                 Observed,
                 {1399, 1, 2, 1, 2, 2, 1},
                 sys_days{2020y / March / 21},
                 sys_days{2020y / March / 20},
                 sys_days{2020y / March / 20},
                 sys_days{2020y / March / 20}},
        // 15 Mehr 1403, a Sunday: the third quarter began on 1 Mehr, 2024-09-22.
        KnownDay{sys_days{2024y / October / 6},
                 Observed,
                 {1403, 7, 15, 2, 201, 30, 3},
                 sys_days{2024y / October / 5},
                 sys_days{2024y / September / 22},
                 sys_days{2024y / September / 22},
                 sys_days{2024y / March / 20}},
        // 24 Mordad 1387, a Thursday.
        KnownDay{sys_days{2008y / August / 14},
                 Arithmetic,
                 {1387, 5, 24, 6, 148, 22, 2},
                 sys_days{2008y / August / 9},
                 sys_days{2008y / July / 22},
                 sys_days{2008y / June / 21},
                 sys_days{2008y / March / 20}}));

// ---- Days outside the rules' years -------------------------------------------------------------

TEST(Engine, DaysOutsideTheRulesYearsHaveNoFields) {
    day_fields f{-1, -1, -1, -1, -1, -1, -1};
    // The observed years begin with 1 Farvardin 1, 622-03-22, and end with the last of 3177.
    EXPECT_EQ(persian::fields_of(sys_days{622y / March / 21}, Observed, f), reason::out_of_range);
    EXPECT_EQ(f.year, -1);  // untouched
    ASSERT_EQ(persian::fields_of(sys_days{622y / March / 22}, Observed, f), reason::none);
    EXPECT_EQ(f.year, 1);
    EXPECT_EQ(f.day_of_year, 1);
    EXPECT_EQ(persian::fields_of(sys_days{622y / March / 21}, Arithmetic, f), reason::none);
    EXPECT_EQ(f.year, -1);  // the arithmetic year before 1

    sys_days last{};
    ASSERT_EQ(
        persian::day_of(persian::observed_last_year, 12,
                        modPersianDate::PersianMonthDays(12, persian::observed_last_year, Observed),
                        Observed, last),
        reason::none);
    EXPECT_EQ(persian::fields_of(last, Observed, f), reason::none);
    EXPECT_EQ(persian::fields_of(last + days{1}, Observed, f), reason::out_of_range);
    sys_days first{};
    EXPECT_EQ(persian::first_day_of(last + days{1}, period::day, Observed, first),
              reason::out_of_range);

    // Arithmetic: the 32-bit years end about 7.84e11 days from 1970.
    EXPECT_EQ(persian::fields_of(dayOf(700'000'000'000), Arithmetic, f), reason::none);
    EXPECT_GT(f.year, 1'900'000'000);
    for (const int64_t count :
         {int64_t{800'000'000'000}, int64_t{-800'000'000'000}, persian::day_count_limit,
          -persian::day_count_limit, persian::day_count_limit - 1})
        EXPECT_EQ(persian::fields_of(dayOf(count), Arithmetic, f), reason::out_of_range) << count;
    EXPECT_EQ(persian::fields_of(sys_days{days::max()}, Arithmetic, f), reason::out_of_range);
    EXPECT_EQ(persian::fields_of(sys_days{days::min()}, Observed, f), reason::out_of_range);
    // Weekdays of any day, however far: 2^63 - 1 is a multiple of 7 (2^3 is 1 more than 7), so
    // the last count is a Thursday like 1970-01-01, and the first, -2^63, a Wednesday.
    EXPECT_EQ(persian::weekday_from_saturday(sys_days{days::max()}), 6);
    EXPECT_EQ(persian::weekday_from_saturday(sys_days{days::min()}), 5);
}

// ---- Columns ------------------------------------------------------------------------------------

// dates_of gives each day of a column the year, month and day that fields_of gives it, on every
// observed day and a few beyond either end, and on days as far as 32 bits reach.
TEST(Engine, ColumnsGiveEachDayTheDateFieldsOfGives) {
    sys_days first{}, last{};
    ASSERT_EQ(persian::day_of(1, 1, 1, Observed, first), reason::none);
    ASSERT_EQ(
        persian::day_of(persian::observed_last_year, 12,
                        modPersianDate::PersianMonthDays(12, persian::observed_last_year, Observed),
                        Observed, last),
        reason::none);
    const auto count = [](sys_days day) {
        return static_cast<int32_t>(day.time_since_epoch().count());
    };
    std::vector<int32_t> column;
    for (sys_days day = first - days{3}; day <= last + days{3}; day += days{1})
        column.push_back(count(day));
    for (const int32_t far : {std::numeric_limits<int32_t>::min(), -1'000'000'000, 1'000'000'000,
                              std::numeric_limits<int32_t>::max()})
        column.push_back(far);
    for (const calendar_rule rule : {Observed, Arithmetic}) {
        std::vector<int32_t> years(column.size(), -1);
        std::vector<uint8_t> months(column.size(), 99), daysOfMonth(column.size(), 99);
        const std::size_t missing = persian::dates_of(column, rule, years, months, daysOfMonth);
        EXPECT_EQ(missing, rule == Observed ? 0 : column.size());
        for (std::size_t i = 0; i < column.size(); ++i) {
            day_fields f{};
            const sys_days day = dayOf(column[i]);
            if (persian::fields_of(day, rule, f) != reason::none) f = {};
            ASSERT_EQ(years[i], f.year) << column[i];
            ASSERT_EQ(months[i], f.month) << column[i];
            ASSERT_EQ(daysOfMonth[i], f.day) << column[i];
        }
    }
    // 1 Farvardin 1404 and 1403/12/30, then the day before the observed years: the first day
    // outside is the third.
    const std::vector<int32_t> some{20168, 20167, count(first - days{1}), 20168};
    std::vector<int32_t> years(4);
    std::vector<uint8_t> months(4), daysOfMonth(4);
    EXPECT_EQ(persian::dates_of(some, Observed, years, months, daysOfMonth), 2U);
    EXPECT_EQ(years, (std::vector<int32_t>{1404, 1403, 0, 1404}));
    EXPECT_EQ(daysOfMonth, (std::vector<uint8_t>{1, 30, 0, 1}));
    // As many days as the shortest span holds; the rest is left as it was.
    std::vector<int32_t> two(2);
    std::fill(months.begin(), months.end(), uint8_t{77});
    EXPECT_EQ(persian::dates_of(some, Arithmetic, two, months, daysOfMonth), 2U);
    EXPECT_EQ(two, (std::vector<int32_t>{1404, 1404}));  // arithmetic 1403 has no 30 Esfand
    EXPECT_EQ(months, (std::vector<uint8_t>{1, 1, 77, 77}));
}

// The week of the observed rule's first day begins before its years, and is still given.
TEST(Engine, TheFirstWeekOfTheObservedYearsBeginsBeforeThem) {
    const sys_days nowruz1{622y / March / 22};
    sys_days first{};
    ASSERT_EQ(persian::first_day_of(nowruz1, period::week, Observed, first), reason::none);
    EXPECT_EQ(weekday{first}, Saturday);
    EXPECT_LE(nowruz1 - first, days{6});
}

struct DayOfCase {
    int32_t year, month, day;
    calendar_rule rule;
    reason expected;
};

TEST(Engine, DayOfSaysWhyAnyFieldsAreNoDate) {
    const DayOfCase cases[] = {
        {1403, 12, 30, Observed, reason::none},
        {1403, 12, 30, Arithmetic, reason::not_a_date},
        {1404, 12, 30, Observed, reason::not_a_date},
        {0, 1, 1, Arithmetic, reason::not_a_date},
        {0, 1, 1, Observed, reason::not_a_date},
        {1404, 13, 1, Observed, reason::not_a_date},
        {1404, 0, 1, Arithmetic, reason::not_a_date},
        {1404, 7, 31, Arithmetic, reason::not_a_date},
        {1404, 1, 0, Arithmetic, reason::not_a_date},
        {4000, 1, 1, Observed, reason::out_of_range},
        {-5, 1, 1, Observed, reason::out_of_range},
        {-5, 1, 1, Arithmetic, reason::none},
        {4000, 1, 1, Arithmetic, reason::none},
        // Outside the observed years, fields of some year are out of range, others no date.
        {4000, 12, 30, Observed, reason::out_of_range},
        {4000, 12, 31, Observed, reason::not_a_date},
        {4000, 7, 31, Observed, reason::not_a_date},
        {4000, 6, 31, Observed, reason::out_of_range},
    };
    for (const DayOfCase& c : cases) {
        sys_days out{days{12345}};
        EXPECT_EQ(persian::day_of(c.year, c.month, c.day, c.rule, out), c.expected)
            << c.year << '/' << c.month << '/' << c.day;
        if (c.expected != reason::none) {
            EXPECT_EQ(out, sys_days{days{12345}});
        }
    }
    sys_days nowruz{};
    ASSERT_EQ(persian::day_of(1404, 1, 1, Observed, nowruz), reason::none);
    EXPECT_EQ(nowruz, sys_days{2025y / March / 21});
}

// ---- Gregorian dates ---------------------------------------------------------------------------

// Every day from 1600 to 2400 both ways against std::chrono's year_month_day, and the dates
// that are no date, the years far from 1970 and the days beyond the limit.
TEST(Engine, GregorianDatesAgreeWithChronoBothWays) {
    for (sys_days day{1600y / January / 1}; day <= sys_days{2400y / December / 31};
         day += days{1}) {
        const year_month_day ymd{day};
        const modPersianDate::DateParts expected{static_cast<int32_t>(int{ymd.year()}),
                                                 static_cast<int32_t>(unsigned{ymd.month()}),
                                                 static_cast<int32_t>(unsigned{ymd.day()})};
        ASSERT_EQ(persian::gregorian_of(day), expected) << day.time_since_epoch().count();
        sys_days back{};
        ASSERT_EQ(persian::gregorian_day_of(expected.Year, expected.Month, expected.Day, back),
                  reason::none);
        ASSERT_EQ(back, day);
    }
    struct NoDate {
        int32_t year, month, day;
    };
    for (const NoDate& d : {NoDate{2025, 2, 29}, NoDate{1900, 2, 29}, NoDate{2024, 2, 30},
                            NoDate{2024, 4, 31}, NoDate{2024, 0, 1}, NoDate{2024, 13, 1},
                            NoDate{2024, 1, 0}, NoDate{2024, 1, 32}, NoDate{2024, 12, -1}}) {
        sys_days out{days{12345}};
        EXPECT_EQ(persian::gregorian_day_of(d.year, d.month, d.day, out), reason::not_a_date)
            << d.year << '-' << d.month << '-' << d.day;
        EXPECT_EQ(out, sys_days{days{12345}});  // untouched
    }
    sys_days out{};
    EXPECT_EQ(persian::gregorian_day_of(2000, 2, 29, out), reason::none);
    EXPECT_EQ(out, sys_days{2000y / February / 29});
    EXPECT_EQ(persian::gregorian_day_of(0, 2, 29, out), reason::none);  // 1 BC was leap
    EXPECT_EQ(out, sys_days{year{0} / February / 29});
    // The ends of the 32-bit years.
    ASSERT_EQ(persian::gregorian_day_of(2147483647, 12, 31, out), reason::none);
    EXPECT_EQ(persian::gregorian_of(out), (modPersianDate::DateParts{2147483647, 12, 31}));
    EXPECT_EQ(persian::gregorian_of(out + days{1}), (modPersianDate::DateParts{0, 0, 0}));
    ASSERT_EQ(persian::gregorian_day_of(std::numeric_limits<int32_t>::min(), 1, 1, out),
              reason::none);
    EXPECT_EQ(persian::gregorian_of(out),
              (modPersianDate::DateParts{std::numeric_limits<int32_t>::min(), 1, 1}));
    EXPECT_EQ(persian::gregorian_of(out - days{1}), (modPersianDate::DateParts{0, 0, 0}));
    EXPECT_EQ(persian::gregorian_of(dayOf(persian::day_count_limit)),
              (modPersianDate::DateParts{0, 0, 0}));
    EXPECT_EQ(persian::gregorian_of(sys_days{days::max()}), (modPersianDate::DateParts{0, 0, 0}));
    EXPECT_EQ(persian::gregorian_of(sys_days{days::min()}), (modPersianDate::DateParts{0, 0, 0}));
}

// ---- Reasons and period names
// ---------------------------------------------------------------------

TEST(Engine, EachReasonHasItsOwnDescription) {
    EXPECT_EQ(persian::describe(reason::none), "");
    std::set<std::string_view> seen;
    for (const reason r : {reason::not_a_date, reason::out_of_range, reason::two_digit_year,
                           reason::unknown_conversion, reason::holidays_unknown}) {
        EXPECT_FALSE(persian::describe(r).empty());
        EXPECT_TRUE(seen.insert(persian::describe(r)).second) << persian::describe(r);
    }
    EXPECT_EQ(persian::describe(reason::not_a_date), "not a date");
    EXPECT_EQ(persian::describe(reason::out_of_range), "outside the calendar's years");
    EXPECT_EQ(persian::describe(static_cast<reason>(200)), "");
}

TEST(Engine, PeriodsAreNamedInAsciiOfAnyCase) {
    EXPECT_EQ(persian::period_named("day"), period::day);
    EXPECT_EQ(persian::period_named("Week"), period::week);
    EXPECT_EQ(persian::period_named("MONTH"), period::month);
    EXPECT_EQ(persian::period_named("quarter"), period::quarter);
    EXPECT_EQ(persian::period_named("yEaR"), period::year);
    for (const std::string_view word : {"", "weeks", "da", "d\xC3\xA1y", "year ", "decade"})
        EXPECT_EQ(persian::period_named(word), std::nullopt) << word;
}

TEST(Engine, FieldsAreNamedInAsciiOfAnyCase) {
    using persian::field;
    struct Row {
        std::string_view word;
        std::optional<field> named;
    };
    using namespace std::string_view_literals;
    for (const Row& row : {
             Row{"year", field::year},
             Row{"YEAR", field::year},
             Row{"quarter", field::quarter},
             Row{"Quarter", field::quarter},
             Row{"month", field::month},
             Row{"day", field::day},
             Row{"week", field::week},
             Row{"weekday", field::weekday},
             Row{"dow", field::weekday},
             Row{"Dow", field::weekday},
             Row{"day_of_year", field::day_of_year},
             Row{"DAY_OF_YEAR", field::day_of_year},
             Row{"doy", field::day_of_year},
             Row{"", std::nullopt},
             Row{"years", std::nullopt},
             Row{"yea", std::nullopt},
             Row{"year ", std::nullopt},
             Row{" year", std::nullopt},
             Row{"dow\0"sv, std::nullopt},
             Row{"day-of-year", std::nullopt},
             Row{"dayofyear", std::nullopt},
             Row{"d\xC3\xA1y", std::nullopt},
             Row{"\xC4\xB0", std::nullopt},
             Row{"hour", std::nullopt},
             Row{"fortnight", std::nullopt},
             Row{"isodow", std::nullopt},
             Row{"Week\xff", std::nullopt},
         })
        EXPECT_EQ(persian::field_named(row.word), row.named) << row.word;

    // Each word is named once, in lower case, and names what field_named reads it as; every
    // field has a word.
    std::set<std::string_view> words;
    std::set<field> named;
    for (const auto& [word, f] : persian::field_words) {
        EXPECT_TRUE(words.insert(word).second) << word;
        EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || c == '_';
        })) << word;
        EXPECT_EQ(persian::field_named(word), f) << word;
        named.insert(f);
    }
    EXPECT_EQ(named, (std::set<field>{field::year, field::quarter, field::month, field::day,
                                      field::week, field::weekday, field::day_of_year}));

    // A field's own word is its name in day_fields, not SQL's.
    for (const field f : named) EXPECT_EQ(persian::field_named(persian::field_word(f)), f);
    EXPECT_EQ(persian::field_word(field::weekday), "weekday");
    EXPECT_EQ(persian::field_word(field::day_of_year), "day_of_year");
    EXPECT_EQ(persian::field_word(field::quarter), "quarter");
    EXPECT_EQ(persian::field_word(static_cast<field>(200)), "");
}

// Days whose fields are known apart from the library: 1 Farvardin 1404 (Nowruz, Friday
// 2025-03-21), the last day of the leap year 1403 (Thursday 2025-03-20; 1403 began on a
// Wednesday, so that its week 2 began on 4 Farvardin), 1 Tir 1404 (93 days after Nowruz, a
// Sunday) and the last day of 1404 (Friday 2026-03-20, the day before Nowruz 1405).
// The lists the faces' messages and hints are made of, written out here as they read.
TEST(Engine, WordListsReadAsMessagesWriteThem) {
    EXPECT_STREQ(persian::word_list(persian::period_words, "'", " or ").data(),
                 "'day', 'week', 'month', 'quarter' or 'year'");
    EXPECT_STREQ(persian::word_list(persian::field_words, "", ", ").data(),
                 "year, quarter, month, day, week, weekday, dow, day_of_year, doy");
    EXPECT_STREQ(
        persian::word_list(
            persian::field_words, "", " or ",
            [](persian::field f) { return f == persian::field::year || f == persian::field::day; })
            .data(),
        "year or day");
    EXPECT_STREQ(
        persian::word_list(persian::field_words, "", " or ", [](persian::field) { return false; })
            .data(),
        "");
    // A list longer than the text holds is cut at 127 characters, NUL-terminated.
    constexpr std::array<std::pair<std::string_view, int>, 3> longWords{{
        {std::string_view{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}, 1},
        {std::string_view{"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"}, 2},
        {std::string_view{"cccc"}, 3},
    }};
    constexpr auto cut = persian::word_list(longWords, "", " or ");
    EXPECT_EQ(std::string_view{cut.data()}.size(), 127u);
    EXPECT_EQ(std::string_view{cut.data()}.substr(0, 66), std::string(64, 'a') + ", ");
}

TEST(Engine, FieldValuesOfKnownDays) {
    using persian::field;
    struct Row {
        sys_days day;
        int32_t year, quarter, month, dayOfMonth, week, weekday, dayOfYear;
    };
    for (const Row& row : {
             Row{sys_days{2025y / March / 21}, 1404, 1, 1, 1, 1, 7, 1},
             Row{sys_days{2025y / March / 20}, 1403, 4, 12, 30, 53, 6, 366},
             Row{sys_days{2025y / June / 22}, 1404, 2, 4, 1, 15, 2, 94},
             Row{sys_days{2026y / March / 20}, 1404, 4, 12, 29, 53, 7, 365},
         }) {
        day_fields f{};
        ASSERT_EQ(persian::fields_of(row.day, Observed, f), reason::none);
        EXPECT_EQ(persian::field_value(f, field::year), row.year);
        EXPECT_EQ(persian::field_value(f, field::quarter), row.quarter);
        EXPECT_EQ(persian::field_value(f, field::month), row.month);
        EXPECT_EQ(persian::field_value(f, field::day), row.dayOfMonth);
        EXPECT_EQ(persian::field_value(f, field::week), row.week);
        EXPECT_EQ(persian::field_value(f, field::weekday), row.weekday);
        EXPECT_EQ(persian::field_value(f, field::day_of_year), row.dayOfYear);
        // The words SQL gives the weekday and the day of the year name the same values.
        EXPECT_EQ(persian::field_value(f, *persian::field_named("dow")), row.weekday);
        EXPECT_EQ(persian::field_value(f, *persian::field_named("doy")), row.dayOfYear);
        EXPECT_EQ(persian::field_value(f, static_cast<field>(200)), 0);
        for (const auto& [word, which] : persian::field_words)
            EXPECT_EQ(f.*persian::field_member(which), persian::field_value(f, which)) << word;
    }
    EXPECT_EQ(persian::field_member(static_cast<field>(200)), nullptr);
}

TEST(Engine, APeriodOutsideTheEnumerationHasNoFirstDay) {
    sys_days first{days{7}};
    EXPECT_EQ(persian::first_day_of(sys_days{2025y / March / 21}, static_cast<period>(9), Observed,
                                    first),
              reason::out_of_range);
    EXPECT_EQ(first, sys_days{days{7}});
}

// ---- The table of conversions
// ---------------------------------------------------------------------

static_assert(persian::unknown_conversion("%Y/%m/%d %A", false) == std::nullopt);
static_assert(persian::unknown_conversion("%Y %Q", false) == "%Q");
static_assert(persian::unknown_conversion("%H", false) == "%H");
static_assert(persian::unknown_conversion("%H", true) == std::nullopt);

TEST(Conversions, EachSpecIsOnePercentConversionListedOnce) {
    std::set<std::string_view> sequences;
    for (const persian::conversion_info& c : persian::conversions()) {
        EXPECT_TRUE(sequences.insert(c.sequence).second) << c.sequence;
        ASSERT_GE(c.sequence.size(), 2u);
        EXPECT_EQ(c.sequence[0], '%');
        EXPECT_FALSE(c.meaning.empty()) << c.sequence;
        EXPECT_EQ(persian::conversion_named(c.sequence), &c);
        EXPECT_FALSE(c.reads && c.time_of_day) << c.sequence;
    }
    EXPECT_EQ(persian::conversion_named("%Q"), nullptr);
}

struct UnknownCase {
    std::string_view pattern;
    bool timeOfDay;
    std::optional<std::string_view> expected;
};

TEST(Conversions, UnknownConversionNamesTheFirstTheWriterDoesNotKnow) {
    const UnknownCase cases[] = {
        {"%Y/%m/%d", false, std::nullopt},
        {"%A %-d %B %Y %j %-j %e %u %U %y %%", false, std::nullopt},
        {"%Q", false, "%Q"},
        {"%Y %Q %Z", false, "%Q"},
        {"100%", false, "%"},
        {"%-", false, "%-"},
        {"%-x", false, "%-x"},
        {"%-Y", false, "%-Y"},
        {"%%Q", false, std::nullopt},
        {"%%%Q", false, "%Q"},
        {"%\xC3\xA9t\xC3\xA9", false, "%\xC3\xA9"},
        {"%-\xD8\xB3", false, "%-\xD8\xB3"},
        {"%H:%M", false, "%H"},
        {"%H:%M:%S %p %-H %I %-I", true, std::nullopt},
    };
    for (const UnknownCase& c : cases) {
        EXPECT_EQ(persian::unknown_conversion(c.pattern, c.timeOfDay), c.expected) << c.pattern;
        // The library's procedure says the same, as a text of its own.
        const auto procedure = modPersianDate::UnknownConversion(c.pattern, c.timeOfDay);
        EXPECT_EQ(procedure.has_value(), c.expected.has_value()) << c.pattern;
        if (procedure && c.expected) {
            EXPECT_EQ(*procedure, *c.expected);
        }
    }
}

// The writer knows exactly the table's conversions (the time ones in the time-of-day writer
// only), and the reader takes exactly those marked as read: every "%" and "%-" before each
// ASCII character.
TEST(Conversions, TheWriterAndTheReaderTakeExactlyTheTablesConversions) {
    const modPersianDate::DateParts date{1404, 1, 1};
    const local_seconds time = local_days{2025y / March / 21} + hours{13} + minutes{5};
    modPersianDate::FormatOptions options;
    options.rule = Observed;
    options.referenceYear = 1404;
    for (char c = ' '; c <= '~'; ++c) {
        for (const std::string prefix : {"%", "%-"}) {
            const std::string sequence = prefix + c;
            const persian::conversion_info* info = persian::conversion_named(sequence);
            const bool dateWriter =
                !modPersianDate::FormatPersianDate(date, sequence, options).empty();
            const bool timeWriter =
                !modPersianDate::FormatPersianDate(time, sequence, options).empty();
            EXPECT_EQ(dateWriter, info != nullptr && !info->time_of_day) << sequence;
            EXPECT_EQ(timeWriter, info != nullptr) << sequence;
            EXPECT_EQ(persian::unknown_conversion(sequence, false).has_value(), !dateWriter)
                << sequence;
            EXPECT_EQ(persian::unknown_conversion(sequence, true).has_value(), !timeWriter)
                << sequence;
            if (info == nullptr || info->time_of_day) continue;
            // Written after a full date, read back with the same pattern.
            const std::string pattern = "%Y/%m/%d " + sequence;
            const std::string text = modPersianDate::FormatPersianDate(date, pattern, options);
            const auto read = modPersianDate::ParsePersianDate(text, pattern, options);
            EXPECT_EQ(read.has_value(), info->reads) << sequence << " in \"" << text << '"';
        }
    }
}

}  // namespace
