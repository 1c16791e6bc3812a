// SPDX-License-Identifier: MIT
// The library's own faces agree with the engine on every day 1900-2100 in both rules: the
// procedures (SysDaysToPersian, JulianDayToPersian, DateToPersian, PersianToSysDays and
// FormatPersianDate's %u %j %U), persian::date (its fields, weekday, day of the year and
// days) and the lunar Hijri face's weekday.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <persiandate/date.h>
#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>
#include "testPrinters.h"

namespace {

using namespace std::chrono;
using modPersianDate::PersianCalendarRule;

template <PersianCalendarRule Rule>
void agreeOnEveryDay() {
    const sys_days from{1900y / January / 1}, to{2100y / December / 31};
    modPersianDate::FormatOptions options;
    options.rule = Rule;
    for (sys_days day = from; day <= to; day += days{1}) {
        persian::day_fields f{};
        ASSERT_EQ(persian::fields_of(day, Rule, f), persian::reason::none);
        const persian::DateParts date{f.year, f.month, f.day};
        const int64_t count = day.time_since_epoch().count();

        EXPECT_EQ(modPersianDate::SysDaysToPersian(day, Rule), date) << count;
        EXPECT_EQ(modPersianDate::JulianDayToPersian(static_cast<double>(count) + 2440587.5, Rule),
                  date);
        EXPECT_EQ(modPersianDate::DateToPersian(static_cast<double>(count + 25569), Rule), date);
        EXPECT_EQ(modPersianDate::PersianToSysDays(date, Rule), day);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%d %03d %02d", f.weekday, f.day_of_year, f.week);
        EXPECT_EQ(modPersianDate::FormatPersianDate(date, "%u %j %U", options), expected) << count;

        const persian::basic_date<Rule> typed{day};
        EXPECT_EQ(typed, (persian::basic_date<Rule>{f.year, f.month, f.day}));
        EXPECT_EQ(sys_days{typed}, day);
        EXPECT_EQ(typed.day_of_year(), f.day_of_year);
        EXPECT_EQ((typed.weekday() - Saturday).count() + 1, f.weekday);
        EXPECT_EQ(persian::format(typed, "%u %j %U"), expected);
    }
}

TEST(FacesAgreeWithTheEngine, ObservedEveryDay1900To2100) {
    agreeOnEveryDay<PersianCalendarRule::Observed>();
}

TEST(FacesAgreeWithTheEngine, ArithmeticEveryDay1900To2100) {
    agreeOnEveryDay<PersianCalendarRule::Arithmetic>();
}

// The lunar Hijri face writes the weekday of the same day.
TEST(FacesAgreeWithTheEngine, HijriWeekdaysEveryDay1900To2100) {
    modPersianDate::FormatOptions options;
    for (sys_days day{1900y / January / 1}; day <= sys_days{2100y / December / 31};
         day += days{1}) {
        const persian::DateParts hijri = modPersianDate::SysDaysToHijri(day);
        if (hijri.Month == 0) continue;  // beyond the lunar table
        EXPECT_EQ(modPersianDate::FormatHijriDate(hijri, "%u", options),
                  std::to_string(persian::weekday_from_saturday(day)));
    }
}

}  // namespace
