// SPDX-License-Identifier: MIT
// The observed Persian calendar's year starts, as the engine (<persiandate/engine.h>) reads
// them through the one reader of packed day tables (packedDays.h). Not an interface of its own.
//
// The year starts come from observedTable.h, which tools/persianObservedTable.py
// computed from the March equinoxes: one bit a year (366 days or 365) and the first day of every
// 64th year. Reading them is a few integer operations, with no astronomy and no allocation.
#pragma once

#include <cstdint>

#include <persiandate/detail/dateCore.h>
#include <persiandate/detail/observedTable.h>
#include <persiandate/detail/packedDays.h>

namespace persian::detail::observed {

inline constexpr int32_t FirstYear = table::FirstYear;
inline constexpr int32_t LastYear = table::LastYear;
static_assert(FirstYear <= 1 && LastYear >= 3177);  // at least the years 1 to 3177

inline constexpr uint32_t YearsPerWord = table::YearsPerWord;  // bits of a table word
inline constexpr uint32_t TableYears = LastYear - FirstYear + 1;
inline constexpr std::size_t TableWords = table::LongYears.size();
static_assert(YearsPerWord == 64 && table::WordFirstDays.size() == TableWords &&
              TableWords * YearsPerWord > TableYears);

// Where the table is read: the header's copy (HeaderTable) in a constant evaluation, the
// library's (modPersianDate::ObservedYears) at run time, so that a program holds one copy.
// Bit k of word i of longPeriods: the year FirstYear + 64 i + k has 366 days.
using Table = packed::Periods;
inline constexpr Table HeaderTable{table::LongYears.data(), table::WordFirstDays.data()};

// The day number of 1 Farvardin of year, for year in [FirstYear, LastYear + 1].
constexpr int64_t firstDayOfYear(Table t, int32_t year) {
    return packed::periodStart<365>(t, static_cast<uint32_t>(year - FirstYear));
}

// True when year, in [FirstYear, LastYear], has 366 days: its bit of the table.
constexpr bool isLeap(Table t, int32_t year) {
    return packed::bitAt(t.longPeriods, static_cast<uint32_t>(year - FirstYear));
}

inline constexpr int64_t FirstDay = table::WordFirstDays[0];  // 1 Farvardin of FirstYear
inline constexpr int64_t EndDay = table::EndDay;              // 1 Farvardin of LastYear + 1

// The index of the year containing the day FirstDay + d, or the one before it: d / 365.24219
// as one multiplication, 2^32 / 365.24219 rounded down (checked below for every year).
inline constexpr uint64_t DaysToYearsScaled = 11759226;
constexpr uint32_t yearIndexEstimate(uint32_t d) {  // d < EndDay - FirstDay < 2^21
    return static_cast<uint32_t>((d * DaysToYearsScaled) >> 32);
}

// The observed year that holds day n and the day's place in it from 0; no year outside the days
// of FirstYear to LastYear. The estimate is the year or the one before it, and which of the two
// is taken without a branch, since days come in any order.
constexpr core::YearDay yearDayOf(Table t, int64_t n) {
    if (n < FirstDay || n >= EndDay) return core::NoYearDay;
    const auto d = static_cast<uint32_t>(n - FirstDay);  // [0, EndDay - FirstDay)
    const uint32_t index = yearIndexEstimate(d);         // [0, TableYears)
    const auto dayOfYear = static_cast<uint32_t>(n - packed::periodStart<365>(t, index));
    const auto length = static_cast<uint32_t>(packed::periodLength<365>(t, index));
    const bool later = dayOfYear >= length;  // the day is in the year after
    return {static_cast<int32_t>(FirstYear + int64_t{index} + later),
            later ? dayOfYear - length : dayOfYear};  // [0, 365]
}

// The observed Persian date of day n; no date outside the days of FirstYear to LastYear.
constexpr core::DateParts fromDay(Table t, int64_t n) {
    return core::persianDateOfYearDay(yearDayOf(t, n));
}

// ---- The table's own consistency and the published days --------------------------------------

constexpr bool tableIsConsistent() {
    return packed::periodsAreConsistent<365>(HeaderTable, TableWords, TableYears, EndDay);
}
static_assert(tableIsConsistent());

// The estimate is the year or the one before it on the first and the last day of every year,
// and so on every day, since it grows with the day.
constexpr bool yearIndexEstimateHolds() {
    for (uint32_t index = 0; index < TableYears; ++index) {
        const auto first =
            static_cast<uint32_t>(packed::periodStart<365>(HeaderTable, index) - FirstDay);
        const auto last =
            static_cast<uint32_t>(packed::periodStart<365>(HeaderTable, index + 1) - 1 - FirstDay);
        for (const uint32_t estimate : {yearIndexEstimate(first), yearIndexEstimate(last)})
            if (estimate > index || estimate + 1 < index) return false;
    }
    return true;
}
static_assert(yearIndexEstimateHolds());

constexpr int64_t gregorianDay(int32_t year, int32_t month, int32_t day) {
    return core::daysFromCivil(year, month, day) + core::DayOf1970_01_01;
}
static_assert(firstDayOfYear(HeaderTable, 1304) == gregorianDay(1925, 3, 21));
static_assert(fromDay(HeaderTable, gregorianDay(1925, 3, 21)) == core::DateParts{1304, 1, 1});
static_assert(fromDay(HeaderTable, gregorianDay(2024, 3, 20)) == core::DateParts{1403, 1, 1});
static_assert(fromDay(HeaderTable, gregorianDay(2025, 3, 20)) == core::DateParts{1403, 12, 30});
static_assert(fromDay(HeaderTable, gregorianDay(2025, 3, 21)) == core::DateParts{1404, 1, 1});
static_assert(fromDay(HeaderTable, gregorianDay(2026, 3, 21)) == core::DateParts{1405, 1, 1});
static_assert(fromDay(HeaderTable, FirstDay - 1) == core::NoDate &&
              fromDay(HeaderTable, EndDay) == core::NoDate);
static_assert(fromDay(HeaderTable, EndDay - 1).Year == LastYear &&
              fromDay(HeaderTable, FirstDay).Year == FirstYear);

}  // namespace persian::detail::observed
