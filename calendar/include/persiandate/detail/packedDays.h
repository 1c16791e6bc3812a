// SPDX-License-Identifier: MIT
// The one reader of the library's packed day tables: one bit for each period or day, and a
// count for every word of 64 bits. The observed calendar's years (365 or 366 days), the lunar
// Hijri months (29 or 30) and the days off (off or working) are each held so, and read here.
// Not an interface of its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace persian::detail::packed {

inline constexpr uint32_t BitsPerWord = 64;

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

// Bit index of the words (bit k of word i is index 64 i + k).
constexpr bool bitAt(const uint64_t* words, uint32_t index) {
    return (words[index / BitsPerWord] >> (index % BitsPerWord) & 1) != 0;
}

// The set bits before bit index within its word.
constexpr uint32_t setBitsBeforeInWord(const uint64_t* words, uint32_t index) {
    const uint32_t bit = index % BitsPerWord;
    return bitCount(words[index / BitsPerWord] & ((uint64_t{1} << bit) - 1));
}

// Periods of ShortLength or ShortLength + 1 days, one after another: a bit set for each long
// one, and the first day of the period that begins each word.
struct Periods {
    const uint64_t* longPeriods;
    const int32_t* wordFirstDays;
};

// The first day of period index.
template <uint32_t ShortLength>
constexpr int64_t periodStart(Periods t, uint32_t index) {
    return int64_t{t.wordFirstDays[index / BitsPerWord]} +
           int64_t{ShortLength} * (index % BitsPerWord) + setBitsBeforeInWord(t.longPeriods, index);
}

// The days of period index.
template <uint32_t ShortLength>
constexpr int32_t periodLength(Periods t, uint32_t index) {
    return static_cast<int32_t>(ShortLength) + (bitAt(t.longPeriods, index) ? 1 : 0);
}

// True when each word's first day follows from the word before it, the periods end on endDay,
// and no bit is set past the last of the periods.
template <uint32_t ShortLength>
constexpr bool periodsAreConsistent(Periods t, std::size_t words, uint32_t periods,
                                    int64_t endDay) {
    for (std::size_t w = 0; w + 1 < words; ++w)
        if (t.wordFirstDays[w + 1] !=
            t.wordFirstDays[w] + int64_t{ShortLength} * BitsPerWord + bitCount(t.longPeriods[w]))
            return false;
    for (uint32_t i = periods; i < words * BitsPerWord; ++i)
        if (bitAt(t.longPeriods, i)) return false;
    return periodStart<ShortLength>(t, periods) == endDay;
}

}  // namespace persian::detail::packed
