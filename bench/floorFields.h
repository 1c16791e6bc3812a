// SPDX-License-Identifier: MIT
// The floor of the benchmarks: proleptic Gregorian fields of a day, the least any calendar
// conversion costs. The benchmark's own reference, kept apart from the library on purpose, so
// that the floor stays what it is whatever the library's code becomes.
#pragma once

#include <cstdint>

namespace bench {

struct GregorianFields {
    uint32_t year, month, day;
};

// The fields of the day `days` after 1970-01-01, for days from 0000-03-01 on (the benchmarks'
// inputs are the years 100 to 9999), in unsigned 32-bit arithmetic on 400-year eras that begin
// on 1 March (H. Hinnant, "chrono-Compatible Low-Level Date Algorithms").
constexpr GregorianFields floorFields(int64_t days) {
    const auto sinceMarch0 = static_cast<uint32_t>(days + 719468);  // days from 0000-03-01
    const uint32_t d = sinceMarch0 % 146097;                        // day of the era
    // Years of the era: 365 days each, less the leap days of every 4th, 100th and 400th year.
    const uint32_t y = (d - d / 1460 + d / 36524 - d / 146096) / 365;
    const uint32_t yearDay = d - 365 * y - y / 4 + y / 100;  // from 1 March, [0, 365]
    const uint32_t m = (5 * yearDay + 2) / 153;              // months from March, [0, 11]
    const uint32_t month = m + (m < 10 ? 3 : -9u);
    return {sinceMarch0 / 146097 * 400 + y + (month <= 2), month, yearDay + 1 - (153 * m + 2) / 5};
}
static_assert(floorFields(0).year == 1970 && floorFields(0).month == 1 && floorFields(0).day == 1);
static_assert(floorFields(11016).year == 2000 && floorFields(11016).month == 2 &&
              floorFields(11016).day == 29);  // 2000-02-29
static_assert(floorFields(-1).year == 1969 && floorFields(-1).month == 12 &&
              floorFields(-1).day == 31);

}  // namespace bench
