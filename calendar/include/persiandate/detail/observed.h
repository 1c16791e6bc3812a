// SPDX-License-Identifier: MIT
// The observed Persian calendar's year starts, as the rule-taking procedures of modPersianDate
// read them. Not an interface of its own.
//
// The year starts come from modPersianDateObservedTable.h, which tools/persianObservedTable.py
// computed from the March equinoxes: one bit a year (366 days or 365) and the first day of every
// 64th year. Reading them is a few integer operations, with no astronomy and no allocation.
#pragma once

#include <cstdint>

#include <persiandate/detail/dateCore.h>
#include <persiandate/detail/observedTable.h>

namespace modPersianDate::detail::observed {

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
struct Table {
    const uint64_t* longYears;     // TableWords words: bit k of word i, the year 64 i + k
    const int32_t* wordFirstDays;  // TableWords days: 1 Farvardin of the year 64 i
};
inline constexpr Table HeaderTable{table::LongYears.data(), table::WordFirstDays.data()};

// The number of set bits. std::popcount becomes a library call unless the target has a
// population-count instruction; this is a handful of register operations on any target.
constexpr uint32_t bitCount(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555;
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return static_cast<uint32_t>((x * 0x0101010101010101) >> 56);
}
static_assert(bitCount(0) == 0 && bitCount(~uint64_t{0}) == 64 &&
              bitCount(0x8000000000000001) == 2);

struct YearStart {
    int64_t day;      // the day of 1 Farvardin
    uint32_t isLong;  // 1 when the year has 366 days, else 0
};

// The first day of the year FirstYear + index and whether it is long, for index in
// [0, TableYears]; the index TableYears, the year after the last, reads as short.
constexpr YearStart yearStart(Table t, uint32_t index) {
    const uint32_t word = index / YearsPerWord, bit = index % YearsPerWord;
    const uint64_t bits = t.longYears[word];
    const uint64_t before = bits & ((uint64_t{1} << bit) - 1);  // the long years before it
    return {int64_t{t.wordFirstDays[word]} + 365 * bit + bitCount(before),
            static_cast<uint32_t>(bits >> bit) & 1};
}

// The day number of 1 Farvardin of year, for year in [FirstYear, LastYear + 1].
constexpr int64_t firstDayOfYear(Table t, int32_t year) {
    return yearStart(t, static_cast<uint32_t>(year - FirstYear)).day;
}

// True when year, in [FirstYear, LastYear], has 366 days: its bit of the table.
constexpr bool isLeap(Table t, int32_t year) {
    const auto index = static_cast<uint32_t>(year - FirstYear);
    return (t.longYears[index / YearsPerWord] >> (index % YearsPerWord) & 1) != 0;
}

inline constexpr int64_t FirstDay = table::WordFirstDays[0];  // 1 Farvardin of FirstYear
inline constexpr int64_t EndDay = table::EndDay;              // 1 Farvardin of LastYear + 1

// The index of the year containing the day FirstDay + d, or the one before it: d / 365.24219
// as one multiplication, 2^32 / 365.24219 rounded down (checked below for every year).
inline constexpr uint64_t DaysToYearsScaled = 11759226;
constexpr uint32_t yearIndexEstimate(uint32_t d) {  // d < EndDay - FirstDay < 2^21
    return static_cast<uint32_t>((d * DaysToYearsScaled) >> 32);
}

// The observed Persian date of day n; no date outside the days of FirstYear to LastYear.
constexpr persian::detail::core::DateParts fromDay(Table t, int64_t n) {
    if (n < FirstDay || n >= EndDay) return persian::detail::core::NoDate;
    const auto d = static_cast<uint32_t>(n - FirstDay);  // [0, EndDay - FirstDay)
    uint32_t index = yearIndexEstimate(d);               // [0, TableYears)
    auto [start, isLong] = yearStart(t, index);
    const int64_t next = start + 365 + isLong;
    if (n >= next) {
        ++index;
        start = next;
    }
    return persian::detail::core::persianDateOfYearDay(
        static_cast<int32_t>(FirstYear + int64_t{index}),
        static_cast<uint32_t>(n - start));  // [0, 365]
}

// ---- The table's own consistency and the published days --------------------------------------

constexpr bool tableIsConsistent() {
    for (std::size_t w = 0; w + 1 < table::LongYears.size(); ++w)
        if (table::WordFirstDays[w + 1] !=
            table::WordFirstDays[w] + int64_t{365} * YearsPerWord + bitCount(table::LongYears[w]))
            return false;
    const uint64_t lastWord = table::LongYears.back();
    const auto usedBits =  // [1, 64]
        static_cast<uint32_t>(TableYears - (table::LongYears.size() - 1) * YearsPerWord);
    return yearStart(HeaderTable, TableYears).day == EndDay && (lastWord >> usedBits) == 0;
}
static_assert(tableIsConsistent());

// The estimate is the year or the one before it on the first and the last day of every year,
// and so on every day, since it grows with the day.
constexpr bool yearIndexEstimateHolds() {
    for (uint32_t index = 0; index < TableYears; ++index) {
        const auto first = static_cast<uint32_t>(yearStart(HeaderTable, index).day - FirstDay);
        const auto last =
            static_cast<uint32_t>(yearStart(HeaderTable, index + 1).day - 1 - FirstDay);
        for (const uint32_t estimate : {yearIndexEstimate(first), yearIndexEstimate(last)})
            if (estimate > index || estimate + 1 < index) return false;
    }
    return true;
}
static_assert(yearIndexEstimateHolds());

constexpr int64_t gregorianDay(int32_t year, int32_t month, int32_t day) {
    return persian::detail::core::daysFromCivil(year, month, day) +
           persian::detail::core::DayOf1970_01_01;
}
static_assert(firstDayOfYear(HeaderTable, 1304) == gregorianDay(1925, 3, 21));
static_assert(fromDay(HeaderTable, gregorianDay(1925, 3, 21)) ==
              persian::detail::core::DateParts{1304, 1, 1});
static_assert(fromDay(HeaderTable, gregorianDay(2024, 3, 20)) ==
              persian::detail::core::DateParts{1403, 1, 1});
static_assert(fromDay(HeaderTable, gregorianDay(2025, 3, 20)) ==
              persian::detail::core::DateParts{1403, 12, 30});
static_assert(fromDay(HeaderTable, gregorianDay(2025, 3, 21)) ==
              persian::detail::core::DateParts{1404, 1, 1});
static_assert(fromDay(HeaderTable, gregorianDay(2026, 3, 21)) ==
              persian::detail::core::DateParts{1405, 1, 1});
static_assert(fromDay(HeaderTable, FirstDay - 1) == persian::detail::core::NoDate &&
              fromDay(HeaderTable, EndDay) == persian::detail::core::NoDate);
static_assert(fromDay(HeaderTable, EndDay - 1).Year == LastYear &&
              fromDay(HeaderTable, FirstDay).Year == FirstYear);

}  // namespace modPersianDate::detail::observed
