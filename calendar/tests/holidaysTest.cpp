// SPDX-License-Identifier: MIT
// Iran's official holidays and working days: two years against the official calendar's dates,
// a month counted by hand, the coverage, and every covered day against the year lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include <persiandate/hijri.h>
#include <persiandate/holidays.h>
#include <persiandate/modPersianDate.h>

namespace {

using namespace std::chrono;
using persian::holiday_calendar;

struct Expected {
    year_month_day day;
    std::string_view english;
};

void expectHolidays(int32_t persianYear, const std::vector<Expected>& expected) {
    const persian::holiday_list list = persian::holidays(persianYear);
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].english);
        EXPECT_EQ(list[i].day, sys_days{expected[i].day});
        EXPECT_EQ(list[i].english_name, expected[i].english);
        EXPECT_FALSE(list[i].persian_name.empty());
        EXPECT_TRUE(persian::is_holiday(list[i].day));
        EXPECT_TRUE(persian::is_day_off(list[i].day));
    }
}

// The official calendar of 1403 (2024-03-20 to 2025-03-20, a leap year): the lunar dates from
// the month starts of the record, 1445/9 to 1446/8 (Safar 1446 has 30 days).
TEST(Holidays, Year1403) {
    expectHolidays(
        1403,
        {
            {2024y / 3 / 20, "Nowruz"},                                            // 1/1
            {2024y / 3 / 21, "Nowruz holiday"},                                    // 1/2
            {2024y / 3 / 22, "Nowruz holiday"},                                    // 1/3, a Friday
            {2024y / 3 / 23, "Nowruz holiday"},                                    // 1/4
            {2024y / 3 / 31, "Islamic Republic Day"},                              // 1/12
            {2024y / 4 / 1, "Nature Day (Sizdah Bedar)"},                          // 1/13
            {2024y / 4 / 1, "Martyrdom of Imam Ali"},                              // 1445/9/21
            {2024y / 4 / 10, "Eid al-Fitr"},                                       // 1445/10/1
            {2024y / 4 / 11, "Eid al-Fitr holiday"},                               // 1445/10/2
            {2024y / 5 / 4, "Martyrdom of Imam Sadiq"},                            // 1445/10/25
            {2024y / 6 / 3, "Demise of Imam Khomeini"},                            // 3/14
            {2024y / 6 / 4, "Uprising of 15 Khordad"},                             // 3/15
            {2024y / 6 / 17, "Eid al-Adha"},                                       // 1445/12/10
            {2024y / 6 / 25, "Eid al-Ghadir"},                                     // 1445/12/18
            {2024y / 7 / 15, "Tasua"},                                             // 1446/1/9
            {2024y / 7 / 16, "Ashura"},                                            // 1446/1/10
            {2024y / 8 / 25, "Arbaeen"},                                           // 1446/2/20
            {2024y / 9 / 2, "Demise of the Prophet and martyrdom of Imam Hasan"},  // 1446/2/28
            {2024y / 9 / 4, "Martyrdom of Imam Reza"},                             // 1446/2/30
            {2024y / 9 / 12, "Martyrdom of Imam Hasan al-Askari"},                 // 1446/3/8
            {2024y / 9 / 21, "Birth of the Prophet and Imam Sadiq"},               // 1446/3/17
            {2024y / 12 / 5, "Martyrdom of Fatima"},                               // 1446/6/3
            {2025y / 1 / 14, "Birth of Imam Ali"},                                 // 1446/7/13
            {2025y / 1 / 28, "Mab'ath"},                                           // 1446/7/27
            {2025y / 2 / 10, "Victory of the Islamic Revolution"},                 // 11/22
            {2025y / 2 / 14, "Birth of Imam Mahdi"},                  // 1446/8/15, Friday
            {2025y / 3 / 19, "Nationalisation of the oil industry"},  // 12/29
            {2025y / 3 / 20,
             "Last day of a leap year (the Nowruz holidays run from 29 Esfand)"},  // 12/30
        });
}

// 1404 (2025-03-21 to 2026-03-20): 21 Ramadan falls twice, in 1446 and in 1447; Safar 1447 has
// 30 days.
TEST(Holidays, Year1404) {
    expectHolidays(1404,
                   {
                       {2025y / 3 / 21, "Nowruz"},                    // 1/1, Friday
                       {2025y / 3 / 22, "Nowruz holiday"},            // 1/2
                       {2025y / 3 / 22, "Martyrdom of Imam Ali"},     // 1446/9/21
                       {2025y / 3 / 23, "Nowruz holiday"},            // 1/3
                       {2025y / 3 / 24, "Nowruz holiday"},            // 1/4
                       {2025y / 3 / 31, "Eid al-Fitr"},               // 1446/10/1
                       {2025y / 4 / 1, "Islamic Republic Day"},       // 1/12
                       {2025y / 4 / 1, "Eid al-Fitr holiday"},        // 1446/10/2
                       {2025y / 4 / 2, "Nature Day (Sizdah Bedar)"},  // 1/13
                       {2025y / 4 / 24, "Martyrdom of Imam Sadiq"},   // 1446/10/25
                       {2025y / 6 / 4, "Demise of Imam Khomeini"},    // 3/14
                       {2025y / 6 / 5, "Uprising of 15 Khordad"},     // 3/15
                       {2025y / 6 / 6, "Eid al-Adha"},                // 1446/12/10, Friday
                       {2025y / 6 / 14, "Eid al-Ghadir"},             // 1446/12/18
                       {2025y / 7 / 5, "Tasua"},                      // 1447/1/9
                       {2025y / 7 / 6, "Ashura"},                     // 1447/1/10
                       {2025y / 8 / 14, "Arbaeen"},                   // 1447/2/20
                       {2025y / 8 / 22,
                        "Demise of the Prophet and martyrdom of Imam Hasan"},    // 1447/2/28, Fri
                       {2025y / 8 / 24, "Martyrdom of Imam Reza"},               // 1447/2/30
                       {2025y / 9 / 1, "Martyrdom of Imam Hasan al-Askari"},     // 1447/3/8
                       {2025y / 9 / 10, "Birth of the Prophet and Imam Sadiq"},  // 1447/3/17
                       {2025y / 11 / 24, "Martyrdom of Fatima"},                 // 1447/6/3
                       {2026y / 1 / 3, "Birth of Imam Ali"},                     // 1447/7/13
                       {2026y / 1 / 17, "Mab'ath"},                              // 1447/7/27
                       {2026y / 2 / 4, "Birth of Imam Mahdi"},                   // 1447/8/15
                       {2026y / 2 / 11, "Victory of the Islamic Revolution"},    // 11/22
                       {2026y / 3 / 11, "Martyrdom of Imam Ali"},                // 1447/9/21
                       {2026y / 3 / 20, "Nationalisation of the oil industry"},  // 12/29, Friday
                   });
}

TEST(Holidays, NamesCalendarsAndSources) {
    const persian::holiday_list list = persian::holidays(1404);
    EXPECT_EQ(list[0].persian_name, "\u0646\u0648\u0631\u0648\u0632");  // نوروز
    EXPECT_EQ(list[0].calendar, holiday_calendar::solar);
    EXPECT_FALSE(list[0].lunar_source);
    EXPECT_EQ(list[2].calendar, holiday_calendar::lunar);
    EXPECT_EQ(list[2].lunar_source, persian::hijri_source::observed);

    // 2026-12-23, 13 Rajab 1448 of the published calendar.
    const sys_days ali{2026y / December / 23};
    EXPECT_TRUE(persian::is_holiday(ali));
    bool found = false;
    for (const persian::holiday& h : persian::holidays(1405))
        if (h.day == ali) {
            found = true;
            EXPECT_EQ(h.english_name, "Birth of Imam Ali");
            EXPECT_EQ(h.lunar_source, persian::hijri_source::published);
        }
    EXPECT_TRUE(found);
    // 2025-03-31, 1 Shawwal 1446.
    EXPECT_TRUE(persian::is_holiday(sys_days{2025y / March / 31}));
    // A year of predicted months.
    for (const persian::holiday& h : persian::holidays(1450))
        if (h.calendar == holiday_calendar::lunar) {
            EXPECT_EQ(h.lunar_source, persian::hijri_source::predicted);
        }
}

// The last day of Safar: the 29th when Safar has 29 days (1442), the 30th when it has 30.
TEST(Holidays, LastDayOfSafar) {
    const auto reza = [](int32_t persianYear) {
        for (const persian::holiday& h : persian::holidays(persianYear))
            if (h.english_name == "Martyrdom of Imam Reza") return h.day;
        return sys_days{};
    };
    EXPECT_EQ(reza(1399), sys_days{2020y / October / 17});   // 1442/2/29
    EXPECT_EQ(reza(1403), sys_days{2024y / September / 4});  // 1446/2/30
}

// 1405/1/1 (2026-03-21) to 1405/2/1 (2026-04-21), counted by hand: H a holiday, F a Friday.
//   Mar 21 Sat H (Nowruz, and Eid al-Fitr 1447/10/1)   Apr  5 Sun
//   Mar 22 Sun H (Nowruz holiday, Eid al-Fitr holiday)  Apr  6 Mon
//   Mar 23 Mon H                                       Apr  7 Tue
//   Mar 24 Tue H                                       Apr  8 Wed
//   Mar 25 Wed                                         Apr  9 Thu
//   Mar 26 Thu                                         Apr 10 Fri F
//   Mar 27 Fri F                                       Apr 11 Sat
//   Mar 28 Sat                                         Apr 12 Sun
//   Mar 29 Sun                                         Apr 13 Mon
//   Mar 30 Mon                                         Apr 14 Tue H (Imam Sadiq, 1447/10/25)
//   Mar 31 Tue                                         Apr 15 Wed
//   Apr  1 Wed H (Islamic Republic Day)                Apr 16 Thu
//   Apr  2 Thu H (Nature Day)                          Apr 17 Fri F
//   Apr  3 Fri F                                       Apr 18 Sat
//   Apr  4 Sat                                         Apr 19 Sun
//                                                      Apr 20 Mon
// 31 days, 7 holidays on 7 days and 4 Fridays: 20 working days.
TEST(WorkingDays, Farvardin1405ByHand) {
    const sys_days from{2026y / March / 21}, to{2026y / April / 21};
    EXPECT_EQ(modPersianDate::PersianToSysDays({1405, 1, 1},
                                               modPersianDate::PersianCalendarRule::Observed),
              from);
    EXPECT_EQ(modPersianDate::PersianToSysDays({1405, 2, 1},
                                               modPersianDate::PersianCalendarRule::Observed),
              to);
    EXPECT_EQ(persian::working_days(from, to), 20);
    const std::vector<unsigned> offInMarch{21, 22, 23, 24, 27};
    const std::vector<unsigned> offInApril{1, 2, 3, 10, 14, 17};
    int32_t counted = 0;
    for (sys_days d = from; d < to; d += days{1}) {
        const year_month_day ymd{d};
        const auto& off = ymd.month() == March ? offInMarch : offInApril;
        const bool expected = std::find(off.begin(), off.end(), unsigned{ymd.day()}) != off.end();
        EXPECT_EQ(persian::is_day_off(d), expected)
            << unsigned{ymd.month()} << "/" << unsigned{ymd.day()};
        counted += expected ? 0 : 1;
    }
    EXPECT_EQ(counted, 20);
}

// Two holidays on one day, and a holiday on a Friday, are one day off.
TEST(WorkingDays, OneDayOffForTwoReasons) {
    // 2026-03-21: Nowruz and Eid al-Fitr; the week 2026-03-21 (Sat) to 2026-03-28 has 5 days off
    // (21 to 24, 27) and so 2 working days.
    EXPECT_EQ(persian::working_days(sys_days{2026y / 3 / 21}, sys_days{2026y / 3 / 28}), 2);
    // 2025-06-06, Eid al-Adha on a Friday: the week 2025-05-31 (Sat) to 2025-06-07 has the
    // holidays of 4 and 5 June and the Friday: 4 working days.
    EXPECT_EQ(persian::working_days(sys_days{2025y / 5 / 31}, sys_days{2025y / 6 / 7}), 4);
}

TEST(WorkingDays, RangesAndDirections) {
    const sys_days a{2025y / 1 / 1}, b{2025y / 6 / 1}, c{2026y / 1 / 1};
    EXPECT_EQ(persian::working_days(a, a), 0);
    EXPECT_EQ(*persian::working_days(b, a), -*persian::working_days(a, b));
    EXPECT_EQ(*persian::working_days(a, b) + *persian::working_days(b, c),
              *persian::working_days(a, c));
    // A Thursday then a Friday: one working day.
    EXPECT_EQ(persian::working_days(sys_days{2025y / 1 / 2}, sys_days{2025y / 1 / 4}), 1);
}

TEST(WorkingDays, AddWorkingDays) {
    // From Wednesday 2026-03-25: the next working days are Thu 26, Sat 28 (27 is a Friday).
    const sys_days wed{2026y / 3 / 25};
    EXPECT_EQ(persian::add_working_days(wed, 1), sys_days{2026y / 3 / 26});
    EXPECT_EQ(persian::add_working_days(wed, 2), sys_days{2026y / 3 / 28});
    EXPECT_EQ(persian::add_working_days(wed, 0), wed);
    // Back from it across Nowruz: the working day before 2026-03-25 is 2026-03-19 (Thu; 20 is a
    // Friday and the holiday of 29 Esfand, 21 to 24 Nowruz).
    EXPECT_EQ(persian::add_working_days(wed, -1), sys_days{2026y / 3 / 19});
    // From a day off, forwards and back.
    EXPECT_EQ(persian::add_working_days(sys_days{2026y / 3 / 21}, 1), wed);
    EXPECT_EQ(persian::add_working_days(sys_days{2026y / 3 / 21}, -1), sys_days{2026y / 3 / 19});
    // The inverse of working_days from working days, over a naive walk.
    for (sys_days start = sys_days{2024y / 1 / 1}; start < sys_days{2024y / 3 / 1};
         start += days{3}) {
        if (persian::is_day_off(start)) continue;
        for (int64_t n = -40; n <= 40; ++n) {
            sys_days walk = start;
            for (int64_t left = n > 0 ? n : -n; left > 0;) {
                walk += days{n > 0 ? 1 : -1};
                if (!persian::is_day_off(walk)) --left;
            }
            ASSERT_EQ(persian::add_working_days(start, n), walk) << n;
            ASSERT_EQ(persian::working_days(start, walk), n);
        }
    }
}

// Outside the covered years: nothing is known, and nothing is guessed.
TEST(Coverage, BeforeAndAfter) {
    EXPECT_EQ(persian::holidays_first_year, 1395);
    const int32_t last = persian::holidays_last_year();
    // The Hijri table ends with 1500/12, in 2077: Persian 1455 ends before it, 1456 after.
    EXPECT_EQ(last, 1455);
    for (const int32_t year : {1394, last + 1, 0, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max()}) {
        EXPECT_FALSE(persian::holidays_cover(year)) << year;
        EXPECT_TRUE(persian::holidays(year).empty()) << year;
    }
    for (const int32_t year : {1395, last}) {
        EXPECT_TRUE(persian::holidays_cover(year));
        EXPECT_FALSE(persian::holidays(year).empty());
    }
    const sys_days first = *modPersianDate::PersianToSysDays(
        {1395, 1, 1}, modPersianDate::PersianCalendarRule::Observed);
    const sys_days end = *modPersianDate::PersianToSysDays(
        {last + 1, 1, 1}, modPersianDate::PersianCalendarRule::Observed);
    EXPECT_EQ(first, sys_days{2016y / March / 20});
    EXPECT_TRUE(persian::holidays_cover(first));
    EXPECT_FALSE(persian::holidays_cover(first - days{1}));
    EXPECT_TRUE(persian::holidays_cover(end - days{1}));
    EXPECT_FALSE(persian::holidays_cover(end));
    // Outside, whether a day is off is unknown in the one call that tells both, Fridays too.
    using persian::day_off_state;
    for (const sys_days d : {first - days{1}, first - days{2}, end, end + days{6}, sys_days::min(),
                             sys_days::max(), sys_days{1970y / 1 / 2}})
        EXPECT_EQ(persian::day_off_state_of(d), day_off_state::unknown)
            << d.time_since_epoch().count();
    EXPECT_EQ(persian::day_off_state_of(first), day_off_state::off);  // Nowruz 1395
    EXPECT_EQ(persian::day_off_state_of(end - days{1}),
              persian::is_day_off(end - days{1}) ? day_off_state::off : day_off_state::working);
    EXPECT_EQ(static_cast<int>(day_off_state::unknown), -1);  // the faces' flags
    EXPECT_EQ(static_cast<int>(day_off_state::working), 0);
    EXPECT_EQ(static_cast<int>(day_off_state::off), 1);
    // Nowruz 1394 is not known as a holiday; Fridays outside are still days off.
    EXPECT_FALSE(persian::is_holiday(sys_days{2015y / March / 21}));
    EXPECT_FALSE(persian::is_day_off(sys_days{2015y / March / 21}));  // a Saturday
    EXPECT_TRUE(persian::is_day_off(sys_days{2015y / March / 20}));   // a Friday
    // The extremes (1970-01-01, count 0, was a Thursday: a Friday's count is 1 modulo 7).
    for (const sys_days d : {sys_days::min(), sys_days::max(), sys_days::min() + days{1}})
        EXPECT_EQ(persian::is_day_off(d), (d.time_since_epoch().count() % 7 + 7) % 7 == 1);
    EXPECT_FALSE(persian::is_holiday(sys_days::max()));
    EXPECT_FALSE(persian::working_days(first - days{1}, first + days{10}));
    EXPECT_FALSE(persian::working_days(end - days{10}, end + days{1}));
    EXPECT_TRUE(persian::working_days(end - days{10}, end));
    EXPECT_EQ(persian::working_days(sys_days::min(), sys_days::min()), 0);
    EXPECT_FALSE(persian::working_days(sys_days::min(), sys_days::max()));
    EXPECT_FALSE(persian::add_working_days(first - days{1}, 0));
    EXPECT_FALSE(persian::add_working_days(first, -1));
    EXPECT_EQ(persian::add_working_days(first, 0), first);
    EXPECT_FALSE(persian::add_working_days(end - days{1}, 1000));
    for (const int64_t n :
         {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
        EXPECT_FALSE(persian::add_working_days(sys_days{2025y / 1 / 1}, n));
    // The whole coverage, end to end.
    const auto all = persian::working_days(first, end);
    ASSERT_TRUE(all);
    EXPECT_EQ(persian::working_days(end, first), -*all);
    // The first and the last covered working days, reached from either end and not passed.
    sys_days firstWorking = first, lastWorking = end - days{1};
    while (persian::is_day_off(firstWorking)) firstWorking += days{1};
    while (persian::is_day_off(lastWorking)) lastWorking -= days{1};
    EXPECT_EQ(persian::add_working_days(first, *all), lastWorking);
    EXPECT_FALSE(persian::add_working_days(first, *all + 1));
    EXPECT_FALSE(persian::add_working_days(lastWorking, 1));
    EXPECT_EQ(persian::add_working_days(end - days{1}, -*all), firstWorking);
    EXPECT_FALSE(persian::add_working_days(end - days{1}, -*all - 1));
    EXPECT_FALSE(persian::add_working_days(firstWorking, -1));
    EXPECT_EQ(persian::add_working_days(lastWorking, 1 - *all), firstWorking);
}

// Every covered day: a day off is a Friday or a day of the year's list; counts add up day by day.
TEST(Coverage, EveryDayAgainstTheYearLists) {
    const int32_t last = persian::holidays_last_year();
    const sys_days first = *modPersianDate::PersianToSysDays(
        {1395, 1, 1}, modPersianDate::PersianCalendarRule::Observed);
    int64_t working = 0;
    for (int32_t year = 1395; year <= last; ++year) {
        const persian::holiday_list list = persian::holidays(year);
        const sys_days start = *modPersianDate::PersianToSysDays(
            {year, 1, 1}, modPersianDate::PersianCalendarRule::Observed);
        const sys_days end = *modPersianDate::PersianToSysDays(
            {year + 1, 1, 1}, modPersianDate::PersianCalendarRule::Observed);
        for (std::size_t i = 1; i < list.size(); ++i) ASSERT_LE(list[i - 1].day, list[i].day);
        for (sys_days d = start; d < end; d += days{1}) {
            bool listed = false;
            for (const persian::holiday& h : list) listed = listed || h.day == d;
            ASSERT_EQ(persian::is_holiday(d), listed);
            ASSERT_EQ(persian::is_day_off(d), listed || weekday{d} == Friday);
            ASSERT_EQ(persian::day_off_state_of(d), listed || weekday{d} == Friday
                                                        ? persian::day_off_state::off
                                                        : persian::day_off_state::working);
            ASSERT_EQ(persian::working_days(first, d), working);
            if (!persian::is_day_off(d)) {
                ASSERT_EQ(persian::add_working_days(first,
                                                    working + (persian::is_day_off(first) ? 1 : 0)),
                          d);
                ++working;
            }
        }
    }
}

}  // namespace
