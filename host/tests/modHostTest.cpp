// SPDX-License-Identifier: MIT
// The host layer: date values and their fields, today's date, number text, splitting, and
// month/day/year text.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "modHost.h"

namespace {

using namespace modHost;
using namespace std::string_literals;

std::string narrow(std::u16string_view text) {  // for failure messages; non-ASCII shown as '?'
    std::string out;
    for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// ---- Date values -----------------------------------------------------------------------------

// Every day a date value holds, from 100-01-01: fields advance by one day, the value converts
// back, and the weekday steps through the week (100-01-01 was a Friday).
TEST(DateValues, EveryDayFrom100To9999) {
    constexpr std::array<int32_t, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    CivilDate expected{100, 1, 1};
    int32_t weekday = 7;
    for (int32_t day = FirstDayNumber; day <= LastDayNumber; ++day) {
        ASSERT_EQ(DateFields(day), expected) << day;
        ASSERT_EQ(DateFromFields(expected.Year, expected.Month, expected.Day), day) << day;
        ASSERT_EQ(Weekday(day), weekday) << day;
        const bool leap =
            expected.Year % 4 == 0 && (expected.Year % 100 != 0 || expected.Year % 400 == 0);
        const int32_t length =
            lengths[static_cast<std::size_t>(expected.Month - 1)] + (expected.Month == 2 && leap);
        if (++expected.Day > length) {
            expected.Day = 1;
            if (++expected.Month > 12) {
                expected.Month = 1;
                ++expected.Year;
            }
        }
        weekday = weekday % 7 + 1;
    }
    EXPECT_EQ(expected, (CivilDate{10000, 1, 1}));
}

TEST(DateValues, WholePartIsTheDay) {
    struct Row {
        DateValue value;
        CivilDate date;
        int32_t weekday;
    };
    const Row rows[] = {Row{0, {1899, 12, 30}, 1},       Row{0.99, {1899, 12, 30}, 1},
                        Row{-0.5, {1899, 12, 30}, 1},    Row{-1.25, {1899, 12, 29}, 7},
                        Row{39674.5, {2008, 8, 14}, 6},  // a Thursday
                        Row{-657434.99, {100, 1, 1}, 7}, Row{2958465.99, {9999, 12, 31}, 7}};
    for (const Row row : rows) {
        EXPECT_EQ(DateFields(row.value), row.date) << row.value;
        EXPECT_EQ(Weekday(row.value), row.weekday) << row.value;
    }
}

TEST(DateValues, OtherDoublesAreNoDate) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double value : {-657435.0, 2958466.0, 1e300, -1e300, inf, -inf,
                               std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(DayNumber(value).has_value()) << value;
        EXPECT_EQ(DateFields(value), (CivilDate{0, 0, 0})) << value;
        EXPECT_EQ(Weekday(value), 0) << value;
        EXPECT_EQ(Year(value), 0) << value;
    }
}

TEST(DateValues, FieldsThatAreNoDay) {
    for (const CivilDate d :
         {CivilDate{2008, 2, 30}, CivilDate{2009, 2, 29}, CivilDate{1900, 2, 29},
          CivilDate{2008, 13, 1}, CivilDate{2008, 0, 1}, CivilDate{2008, 4, 31},
          CivilDate{2008, 1, 0}, CivilDate{99, 12, 31}, CivilDate{10000, 1, 1}})
        EXPECT_FALSE(DateFromFields(d.Year, d.Month, d.Day).has_value())
            << d.Year << '-' << d.Month << '-' << d.Day;
    EXPECT_EQ(DateFromFields(2000, 2, 29), 36585);
}

// ---- Today -----------------------------------------------------------------------------------

TEST(Today, ReadsTheLocalDateWithoutTime) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    const DateValue today = Today();
    const CivilDate fields = DateFields(today);
    EXPECT_EQ(today, static_cast<double>(static_cast<int64_t>(today)));
    // Unless midnight passed between the two readings.
    if (fields.Day == local.tm_mday) {
        EXPECT_EQ(fields, (CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}));
    }
}

TEST(Today, TestsCanFixIt) {
    SetTodayForTesting(39674.75);
    EXPECT_EQ(Today(), 39674);
    SetTodayForTesting(-1.25);
    EXPECT_EQ(Today(), -1);
    SetTodayForTesting(std::nullopt);
    EXPECT_NE(Today(), -1);
}

// ---- Number text -----------------------------------------------------------------------------

TEST(IntegerText, DecimalDigits) {
    struct Row {
        int32_t value;
        std::u16string text;
    };
    for (const Row& row :
         {Row{0, u"0"}, Row{7, u"7"}, Row{1387, u"1387"}, Row{-1, u"-1"}, Row{-45, u"-45"},
          Row{std::numeric_limits<int32_t>::max(), u"2147483647"},
          Row{std::numeric_limits<int32_t>::min(), u"-2147483648"}})
        EXPECT_EQ(IntegerToText(row.value), row.text) << row.value;
}

struct NumberRow {
    std::u16string text;
    bool numeric;
    std::optional<int32_t> integer;
};

class NumberText : public testing::TestWithParam<NumberRow> {};

TEST_P(NumberText, NumericTestAndInteger) {
    const NumberRow& row = GetParam();
    EXPECT_EQ(IsNumeric(row.text), row.numeric) << narrow(row.text);
    EXPECT_EQ(TextToInteger(row.text), row.integer) << narrow(row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Integers, NumberText,
    testing::Values(NumberRow{u"0", true, 0}, NumberRow{u"1387", true, 1387},
                    NumberRow{u"0001387", true, 1387}, NumberRow{u"-24", true, -24},
                    NumberRow{u"+24", true, 24}, NumberRow{u" \t24 ", true, 24},
                    NumberRow{u"2147483647", true, std::numeric_limits<int32_t>::max()},
                    NumberRow{u"-2147483648", true, std::numeric_limits<int32_t>::min()},
                    NumberRow{u"\u06F1\u06F3\u06F8\u06F7", true, 1387},  // Persian digits
                    NumberRow{u"\u0662\u0664", true, 24},                // Arabic-Indic digits
                    NumberRow{u"1\u06F3"
                              u"8\u0667",
                              true, 1387}));

INSTANTIATE_TEST_SUITE_P(
    FractionsRoundHalfToEven, NumberText,
    testing::Values(NumberRow{u"2.5", true, 2}, NumberRow{u"3.5", true, 4},
                    NumberRow{u"-2.5", true, -2}, NumberRow{u"-0.5", true, 0},
                    NumberRow{u"0.5000000000000000000001", true, 1}, NumberRow{u"2.49999", true, 2},
                    NumberRow{u"2.51", true, 3}, NumberRow{u".5", true, 0},
                    NumberRow{u"1.", true, 1}, NumberRow{u"-0.000", true, 0},
                    NumberRow{u"0.0000001", true, 0}, NumberRow{u"2147483646.5", true, 2147483646},
                    NumberRow{u"-2147483648.5", true, std::numeric_limits<int32_t>::min()}));

INSTANTIATE_TEST_SUITE_P(
    Exponents, NumberText,
    testing::Values(NumberRow{u"1e3", true, 1000}, NumberRow{u"1.387E3", true, 1387},
                    NumberRow{u"13870e-1", true, 1387}, NumberRow{u"25e-1", true, 2},
                    NumberRow{u"2.147483647e9", true, std::numeric_limits<int32_t>::max()},
                    NumberRow{u"0e999999999999999999999999", true, 0},
                    NumberRow{u"1e-999999999999999999999999", true, 0}, NumberRow{u"5e-1", true, 0},
                    NumberRow{u"15e-1", true, 2}));

INSTANTIATE_TEST_SUITE_P(
    BeyondThirtyTwoBits, NumberText,
    testing::Values(NumberRow{u"2147483648", true, std::nullopt},
                    NumberRow{u"-2147483649", true, std::nullopt},
                    NumberRow{u"2147483647.5", true, std::nullopt},  // rounds to 2^31
                    NumberRow{u"99999999999999999999", true, std::nullopt},
                    NumberRow{u"1e10", true, std::nullopt},
                    NumberRow{u"1e999999999999999999999999", true, std::nullopt},
                    NumberRow{u"0.00000000001e21", true, std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    NotNumbers, NumberText,
    testing::Values(
        NumberRow{u"", false, std::nullopt}, NumberRow{u" ", false, std::nullopt},
        NumberRow{u"1/2", false, std::nullopt}, NumberRow{u"/", false, std::nullopt},
        NumberRow{u".", false, std::nullopt}, NumberRow{u"+", false, std::nullopt},
        NumberRow{u"--1", false, std::nullopt}, NumberRow{u"1 2", false, std::nullopt},
        NumberRow{u"1e", false, std::nullopt}, NumberRow{u"e5", false, std::nullopt},
        NumberRow{u"1e+", false, std::nullopt}, NumberRow{u"1.2.3", false, std::nullopt},
        NumberRow{u"0x10", false, std::nullopt}, NumberRow{u"1,000", false, std::nullopt},
        NumberRow{u"12a", false, std::nullopt}, NumberRow{u"\u0967", false, std::nullopt},
        NumberRow{u"1\0"s, false, std::nullopt},
        NumberRow{u"\u00A01", false, std::nullopt}));  // no-break space is no blank

// ---- Split -----------------------------------------------------------------------------------

TEST(Split, AtMostThreePartsTheLastKeepingTheRest) {
    struct Row {
        std::u16string text;
        std::vector<std::u16string> parts;
    };
    for (const Row& row :
         {Row{u"1387/5/24", {u"1387", u"5", u"24"}}, Row{u"1387/5/24/1", {u"1387", u"5", u"24/1"}},
          Row{u"1387//24", {u"1387", u"", u"24"}}, Row{u"1387/5", {u"1387", u"5"}},
          Row{u"/", {u"", u""}}, Row{u"//", {u"", u"", u""}}, Row{u"a", {u"a"}}, Row{u"", {}}}) {
        std::array<std::u16string_view, 3> parts;
        const std::size_t count = Split(row.text, u'/', parts);
        EXPECT_EQ(std::vector<std::u16string>(parts.begin(),
                                              parts.begin() + static_cast<std::ptrdiff_t>(count)),
                  row.parts)
            << narrow(row.text);
    }
}

// ---- Month/day/year text ---------------------------------------------------------------------

TEST(TextToDate, MonthDayYearInThatOrder) {
    struct Row {
        std::u16string text;
        std::optional<CivilDate> date;
    };
    for (const Row& row : {Row{u"8/14/2008", CivilDate{2008, 8, 14}},
                           Row{u"08/14/2008", CivilDate{2008, 8, 14}},
                           Row{u"3/22/721", CivilDate{721, 3, 22}},
                           Row{u"1/1/100", CivilDate{100, 1, 1}},
                           Row{u"12/31/9999", CivilDate{9999, 12, 31}},
                           Row{u"2/29/2000", CivilDate{2000, 2, 29}},
                           Row{u"1/1/00000002008", CivilDate{2008, 1, 1}},
                           Row{u"13/1/2008", std::nullopt},
                           Row{u"2/30/2008", std::nullopt},
                           Row{u"2/29/1900", std::nullopt},
                           Row{u"1/1/10000", std::nullopt},
                           Row{u"12/31/99", std::nullopt},
                           Row{u"0/1/2008", std::nullopt},
                           Row{u"1/0/2008", std::nullopt},
                           Row{u"14/8/2008", std::nullopt},
                           Row{u"8/14", std::nullopt},
                           Row{u"8/14/2008/1", std::nullopt},
                           Row{u"8//2008", std::nullopt},
                           Row{u" 8/14/2008", std::nullopt},
                           Row{u"8/14/-2008", std::nullopt},
                           Row{u"", std::nullopt},
                           Row{u"8/14/99999999999999999999", std::nullopt},
                           Row{u"8-14-2008", std::nullopt}}) {
        const std::optional<DateValue> expected =
            row.date ? DateFromFields(row.date->Year, row.date->Month, row.date->Day)
                     : std::nullopt;
        EXPECT_EQ(TextToDate(row.text), expected) << narrow(row.text);
    }
}

// ---- Millisecond clock -----------------------------------------------------------------------

TEST(TickCount, DoesNotGoBackwards) {
    const uint32_t first = GetTickCount();
    const uint32_t second = GetTickCount();
    EXPECT_LT(static_cast<uint32_t>(second - first), 1000u);  // unsigned difference survives a wrap
}

}  // namespace
