// SPDX-License-Identifier: MIT
// Arbitrary 32-bit triples, 64-bit day counts and working-day counts, and arbitrary patterns into
// the lunar Hijri calendar, the holidays and the working days, raw and folded into the tables.
//   - a date that converts to a day converts back from it, and its day is in its month;
//   - a day that converts to a date converts back to it; the two faces agree;
//   - a holiday is a day off; a year's holidays are sorted and within the year;
//   - working days: antisymmetric, additive, at most the days of the range; add_working_days
//     from a working day is undone by working_days; no count overflows;
//   - formatting a date of the table with any pattern stays within what the engine writes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <persiandate/hijri.h>
#include <persiandate/holidays.h>
#include <persiandate/modPersianDate.h>
#include "fuzzCheck.h"

using fuzz::take;
using std::chrono::days;
using std::chrono::sys_days;

namespace {

// The table's days, and the covered days of the holidays, as counts since 1970.
const int64_t TableFirst = persian::from_hijri(1265, 1, 1)->time_since_epoch().count();
const int64_t TableEnd =
    persian::from_hijri(1500, 12, persian::hijri_month_days(1500, 12))->time_since_epoch().count() +
    1;
const int64_t CoverFirst =
    persian::holidays(persian::holidays_first_year)[0].day.time_since_epoch().count();
const int64_t CoverEnd =
    modPersianDate::PersianToSysDays({persian::holidays_last_year() + 1, 1, 1},
                                     modPersianDate::PersianCalendarRule::Observed)
        ->time_since_epoch()
        .count();

int64_t fold(uint64_t bits, int64_t first, int64_t end) {  // into [first - 2, end + 2)
    return first - 2 + static_cast<int64_t>(bits % static_cast<uint64_t>(end - first + 4));
}

void checkDate(int32_t year, int32_t month, int32_t day) {
    const auto d = persian::from_hijri(year, month, day);
    FUZZ_CHECK(d == modPersianDate::HijriToSysDays({year, month, day}));
    if (!d) return;
    FUZZ_CHECK(day >= 1 && day <= persian::hijri_month_days(year, month));
    const auto back = persian::to_hijri(*d);
    FUZZ_CHECK(back && back->year() == year && back->month() == month && back->day() == day);
    FUZZ_CHECK(persian::hijri_month_source(year, month) == back->source());
}

void checkDay(int64_t count) {
    const sys_days d{days{count}};
    const auto h = persian::to_hijri(d);
    const modPersianDate::DateParts parts = modPersianDate::SysDaysToHijri(d);
    FUZZ_CHECK(h.has_value() == (count >= TableFirst && count < TableEnd));
    if (h) {
        FUZZ_CHECK(parts == (modPersianDate::DateParts{h->year(), h->month(), h->day()}));
        FUZZ_CHECK(persian::from_hijri(h->year(), h->month(), h->day()) == d);
    } else {
        FUZZ_CHECK(parts == (modPersianDate::DateParts{0, 0, 0}));
    }
    const bool holiday = persian::is_holiday(d);
    FUZZ_CHECK(!holiday || persian::is_day_off(d));
    FUZZ_CHECK(persian::holidays_cover(d) == (count >= CoverFirst && count < CoverEnd));
    FUZZ_CHECK(!holiday || persian::holidays_cover(d));
}

void checkWorkingDays(int64_t a, int64_t b, int64_t c, int64_t n) {
    const sys_days da{days{a}}, db{days{b}}, dc{days{c}};
    const auto ab = persian::working_days(da, db);
    const auto ba = persian::working_days(db, da);
    FUZZ_CHECK(ab.has_value() == ba.has_value());
    if (ab) {
        FUZZ_CHECK(*ab == -*ba);
        FUZZ_CHECK((*ab >= 0 ? *ab : -*ab) <= (a <= b ? b - a : a - b));
        const auto bc = persian::working_days(db, dc);
        const auto ac = persian::working_days(da, dc);
        if (bc && ac) FUZZ_CHECK(*ab + *bc == *ac);
    }
    const auto moved = persian::add_working_days(da, n);
    if (moved) {
        FUZZ_CHECK(persian::holidays_cover(da) && persian::holidays_cover(*moved));
        FUZZ_CHECK(n == 0 ? *moved == da : !persian::is_day_off(*moved));
        if (!persian::is_day_off(da)) FUZZ_CHECK(persian::working_days(da, *moved) == n);
    }
}

void checkYear(int32_t year) {
    const persian::holiday_list list = persian::holidays(year);
    FUZZ_CHECK(list.empty() != persian::holidays_cover(year));
    FUZZ_CHECK(list.size() <= persian::holiday_list::capacity);
    for (std::size_t i = 0; i < list.size(); ++i) {
        FUZZ_CHECK(i == 0 || list[i - 1].day <= list[i].day);
        FUZZ_CHECK(persian::is_holiday(list[i].day));
        const auto p = modPersianDate::SysDaysToPersian(
            list[i].day, modPersianDate::PersianCalendarRule::Observed);
        FUZZ_CHECK(p.Year == year);
        FUZZ_CHECK(list[i].lunar_source.has_value() ==
                   (list[i].calendar == persian::holiday_calendar::lunar));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto a = take<int32_t>(data, size);
    const auto b = take<int32_t>(data, size);
    const auto c = take<int32_t>(data, size);
    const auto x = take<int64_t>(data, size);
    const auto y = take<int64_t>(data, size);
    const auto n = take<int64_t>(data, size);
    const std::string_view pattern(reinterpret_cast<const char*>(data), size);

    checkDate(a, b, c);
    const auto ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b),
               uc = static_cast<uint32_t>(c);
    const int32_t year = 1264 + static_cast<int32_t>(ua % 238);  // 1264..1501
    const int32_t month = static_cast<int32_t>(ub % 14);         // 0..13
    const int32_t day = static_cast<int32_t>(uc % 32);           // 0..31
    checkDate(year, month, day);

    checkDay(x);
    checkDay(fold(static_cast<uint64_t>(x), TableFirst, TableEnd));
    const int64_t fx = fold(static_cast<uint64_t>(x), CoverFirst, CoverEnd);
    const int64_t fy = fold(static_cast<uint64_t>(y), CoverFirst, CoverEnd);
    checkDay(fx);
    checkWorkingDays(x, y, fx, n);
    checkWorkingDays(fx, fy, fold(uc, CoverFirst, CoverEnd), n % 20000);

    checkYear(a);
    checkYear(1393 + static_cast<int32_t>(ua % 66));  // 1393..1458

    modPersianDate::FormatOptions options;
    options.names = static_cast<modPersianDate::NameSet>((ub >> 8) % 5);
    const std::string text = modPersianDate::FormatHijriDate({year, month, day}, pattern, options);
    if (!persian::from_hijri(year, month, day)) FUZZ_CHECK(text.empty());
    return 0;
}
