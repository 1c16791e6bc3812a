// SPDX-License-Identifier: MIT
// The lunar Hijri calendar as Iran observes it, read from the table that tools/hijriTable.py
// generates (hijriTable.h): one bit a month (30 days or 29) and the first day of every 64th
// month, read by the one reader of packed day tables (packedDays.h), with no allocation.
// Private to the library.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <persiandate/detail/dateCore.h>
#include <persiandate/detail/observed.h>
#include <persiandate/detail/packedDays.h>
#include <persiandate/hijri.h>
#include "hijriTable.h"

namespace persian {

// Makes hijri_date values, which only the library does.
struct hijri_date_access {
    static constexpr hijri_date make(int32_t year, int32_t month, int32_t day,
                                     hijri_source source) {
        return {year, month, day, source};
    }
};

}  // namespace persian

namespace persian::detail::hijri {

inline constexpr int32_t FirstYear = table::FirstYear;
inline constexpr int32_t LastYear = table::LastYear;
inline constexpr uint32_t Months = table::Months;
inline constexpr uint32_t MonthsPerWord = table::MonthsPerWord;
static_assert(FirstYear == hijri_first_year && LastYear == hijri_last_year);
static_assert(Months == static_cast<uint32_t>(LastYear - FirstYear + 1) * 12);
// Every month has a word, and so has the month after the last, whose first day ends the table.
static_assert(MonthsPerWord == 64 && table::LongMonths.size() == table::WordFirstDays.size() &&
              table::LongMonths.size() == Months / MonthsPerWord + 1);
static_assert(table::FirstPublished <= table::FirstPredicted && table::FirstPredicted <= Months);

// The months as the one reader of packed day tables reads them: 29 days, or 30 for a set bit.
inline constexpr packed::Periods MonthTable{table::LongMonths.data(), table::WordFirstDays.data()};

inline constexpr int64_t FirstDay = table::WordFirstDays[0];  // FirstYear/1/1
inline constexpr int64_t EndDay = table::EndDay;              // (LastYear + 1)/1/1

// The first day of the month of index i (FirstYear/1 is 0), for i in [0, Months].
constexpr int64_t monthStart(uint32_t i) {
    return packed::periodStart<29>(MonthTable, i);
}

// 29 or 30, for i in [0, Months).
constexpr int32_t monthDays(uint32_t i) {
    return packed::periodLength<29>(MonthTable, i);
}

constexpr hijri_source sourceOf(uint32_t i) {
    if (i < table::FirstPublished) return hijri_source::observed;
    if (i < table::FirstPredicted) return hijri_source::published;
    return hijri_source::predicted;
}

// The index of the month of year and month; nothing outside the table.
constexpr std::optional<uint32_t> monthIndex(int32_t year, int32_t month) {
    if (year < FirstYear || year > LastYear || month < 1 || month > 12) return std::nullopt;
    return static_cast<uint32_t>((year - FirstYear) * 12 + month - 1);
}

// The index of the month containing the day FirstDay + d, or of the month after it:
// (d + EstimateOffset) / 29.530589 days (the mean synodic month) as one multiplication by
// 2^32 / 29.530589 rounded down. The offset is about half a month, more than the months of the
// table ever run behind the mean (a few days) and less than a month minus what they run ahead;
// checked below for every month.
inline constexpr uint64_t DaysToMonthsScaled = 145441302;  // 2^32 / 29.530588853
inline constexpr uint32_t EstimateOffset = 15;
constexpr uint32_t monthIndexEstimate(uint32_t d) {  // d < EndDay - FirstDay < 2^17
    return static_cast<uint32_t>(((d + EstimateOffset) * DaysToMonthsScaled) >> 32);
}

struct Date {
    int32_t year;
    int32_t month;   // [1, 12]
    int32_t day;     // [1, 30]
    uint32_t index;  // the month's index
};

// The date of day n; nothing outside the table.
constexpr std::optional<Date> fromDay(int64_t n) {
    if (n < FirstDay || n >= EndDay) return std::nullopt;
    const auto d = static_cast<uint32_t>(n - FirstDay);  // [0, EndDay - FirstDay)
    uint32_t i = monthIndexEstimate(d);                  // [0, Months]
    int64_t start = monthStart(i);
    if (n < start) start = monthStart(--i);
    return Date{FirstYear + static_cast<int32_t>(i / 12), static_cast<int32_t>(i % 12) + 1,
                static_cast<int32_t>(n - start) + 1, i};
}

// The day of a date in the table; nothing for any other.
constexpr std::optional<int64_t> toDay(int32_t year, int32_t month, int32_t day) {
    const std::optional<uint32_t> i = monthIndex(year, month);
    if (!i || day < 1 || day > monthDays(*i)) return std::nullopt;
    return monthStart(*i) + day - 1;
}

// ---- The table's own consistency ---------------------------------------------------------------

constexpr bool tableIsConsistent() {
    return packed::periodsAreConsistent<29>(MonthTable, table::LongMonths.size(), Months, EndDay);
}
static_assert(tableIsConsistent());

// The estimate is the month or the one after it on the first and the last day of every month,
// and so on every day, since it grows with the day.
constexpr bool monthIndexEstimateHolds() {
    for (uint32_t i = 0; i < Months; ++i) {
        const auto first = static_cast<uint32_t>(monthStart(i) - FirstDay);
        const auto last = static_cast<uint32_t>(monthStart(i + 1) - 1 - FirstDay);
        for (const uint32_t estimate : {monthIndexEstimate(first), monthIndexEstimate(last)})
            if (estimate < i || estimate > i + 1) return false;
    }
    return true;
}
static_assert(monthIndexEstimateHolds());

using observed::gregorianDay;
static_assert(FirstDay == gregorianDay(1848, 11, 28));
static_assert(toDay(1447, 10, 1) == gregorianDay(2026, 3, 21));
static_assert(fromDay(FirstDay - 1) == std::nullopt && fromDay(EndDay) == std::nullopt);

}  // namespace persian::detail::hijri
