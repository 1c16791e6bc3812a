// SPDX-License-Identifier: MIT
// Month and weekday names (their exact code points) and month lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include <persiandate/modPersianDate.h>
#include "testPrinters.h"

namespace {

using namespace modPersianDate;
using testing_text::show;

// Compares the library's weekday names, month names and month lengths with tables written into the
// tests. The name tables hold numbers and UTF-16 code units, which the loops view as strings and
// compare with the library's answer, so a look-alike letter shows up as a difference. Numbers that
// name nothing must give empty text, and months that do not exist must have 0 days.
struct Name {
    int32_t number;
    std::vector<char16_t> codePoints;
};

TEST(Names, WeekdaysFromSaturday) {
    const std::vector<Name> weekdays{
        {1, {0x0634, 0x0646, 0x0628, 0x0647}},
        {2, {0x064A, 0x0643, 0x0634, 0x0646, 0x0628, 0x0647}},
        {3, {0x062F, 0x0648, 0x0634, 0x0646, 0x0628, 0x0647}},
        {4, {0x0633, 0x0647, 0x200C, 0x0634, 0x0646, 0x0628, 0x0647}},
        {5, {0x0686, 0x0647, 0x0627, 0x0631, 0x0634, 0x0646, 0x0628, 0x0647}},
        {6, {0x067E, 0x0646, 0x062C, 0x0634, 0x0646, 0x0628, 0x0647}},
        {7, {0x062C, 0x0645, 0x0639, 0x0647}},
    };
    for (const Name& name : weekdays) {
        // The view borrows the row's vector, which outlives it, and takes its length from size()
        // because the list has no terminating zero.
        const std::u16string_view expected(name.codePoints.data(), name.codePoints.size());
        EXPECT_EQ(PersianWeekdayName(name.number), expected)
            << name.number << ": " << show(PersianWeekdayName(name.number));
    }
}

TEST(Names, Months) {
    const std::vector<Name> months{
        {1, {0x0641, 0x0631, 0x0648, 0x0631, 0x062F, 0x064A, 0x0646}},
        {2, {0x0627, 0x0631, 0x062F, 0x064A, 0x0628, 0x0647, 0x0634, 0x062A}},
        {3, {0x062E, 0x0631, 0x062F, 0x0627, 0x062F}},
        {4, {0x062A, 0x064A, 0x0631}},
        {5, {0x0645, 0x0631, 0x062F, 0x0627, 0x062F}},
        {6, {0x0634, 0x0647, 0x0631, 0x064A, 0x0648, 0x0631}},
        {7, {0x0645, 0x0647, 0x0631}},
        {8, {0x0622, 0x0628, 0x0627, 0x0646}},
        {9, {0x0622, 0x0630, 0x0631}},
        {10, {0x062F, 0x064A}},
        {11, {0x0628, 0x0647, 0x0645, 0x0646}},
        {12, {0x0627, 0x0633, 0x0641, 0x0646, 0x062F}},
    };
    for (const Name& name : months) {
        // Rows differ in length, from 2 units for month 10 to 8 for month 2, so a missing or extra
        // trailing letter fails too.
        const std::u16string_view expected(name.codePoints.data(), name.codePoints.size());
        EXPECT_EQ(PersianMonthName(name.number), expected)
            << name.number << ": " << show(PersianMonthName(name.number));
    }
}

TEST(Names, OtherNumbersHaveNoName) {
    for (const int32_t n :
         {0, 8, 13, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        // 8 is a month but no weekday, so the month check passes over it.
        if (n != 8) {
            EXPECT_TRUE(PersianMonthName(n).empty()) << n;
        }
        if (n != 13) {
            EXPECT_TRUE(PersianWeekdayName(n).empty()) << n;
        }
    }
}

TEST(MonthDays, LengthsAndTheLeapMonth) {
    struct Row {
        int32_t month;
        int32_t year;
        int32_t days;
    };
    // Without a rule the arithmetic calendar answers: month 12 has 29 days in 1403 and 30 in 1404.
    // The extreme rows must not overflow: the smallest month gives 0, and the largest year still
    // gives 29.
    for (const Row row :
         {Row{1, 1387, 31}, Row{6, 1403, 31}, Row{7, 1387, 30}, Row{11, 1403, 30},
          Row{12, 1387, 30}, Row{12, 1403, 29}, Row{12, 1404, 30}, Row{0, 1387, 0},
          Row{13, 1387, 0}, Row{-1, 1404, 0}, Row{std::numeric_limits<int32_t>::min(), 0, 0},
          Row{12, std::numeric_limits<int32_t>::max(), 29}})
        EXPECT_EQ(PersianMonthDays(row.month, row.year), row.days) << row.month << ' ' << row.year;
}

}  // namespace
