// SPDX-License-Identifier: MIT
// Years 1 to 999 and below zero in the typed face: written with four digits and a sign, read
// as written when typed so, and every written form read back to its date; the procedures keep
// their two-digit reading. Also the reasons of the engine's reader of typed text.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <persiandate/date.h>
#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>
#include "testPrinters.h"

namespace {

using persian::arithmetic_date;
using persian::date;
using persian::reason;
constexpr auto Observed = persian::calendar_rule::Observed;
constexpr auto Arithmetic = persian::calendar_rule::Arithmetic;

TEST(TypedYears, AreWrittenWithFourDigitsAndTheirSign) {
    EXPECT_EQ(persian::to_string(date{78, 10, 11}), "0078/10/11");
    EXPECT_EQ(persian::to_string(date{1, 1, 1}), "0001/1/1");
    EXPECT_EQ(persian::to_string(date{999, 12, 29}), "0999/12/29");
    EXPECT_EQ(persian::to_string(date{1000, 1, 1}), "1000/1/1");
    EXPECT_EQ(persian::to_string(arithmetic_date{-5335, 9, 1}), "-5335/9/1");
    EXPECT_EQ(persian::to_string(arithmetic_date{-1, 12, 29}), "-0001/12/29");
    EXPECT_EQ(persian::format(date{78, 10, 11}, "%Y/%m/%d"), "0078/10/11");
    EXPECT_EQ(persian::format(arithmetic_date{-5, 1, 9}, "%Y %-m %-d"), "-0005 1 9");
    EXPECT_EQ(persian::format(date{78, 10, 11}, "%Y", {.digits = persian::DigitScript::Persian}),
              "\u06F0\u06F0\u06F7\u06F8");
    EXPECT_EQ(persian::format(date{1404, 1, 1}, "%Y %y"), "1404 04");
}

TEST(TypedYears, TheProceduresWriteAndReadAsBefore) {
    modPersianDate::FormatOptions options;
    options.rule = Observed;
    EXPECT_EQ(modPersianDate::FormatPersianDate({78, 10, 11}, "%Y/%m/%d", options), "78/10/11");
    options.fourDigitYears = true;
    EXPECT_EQ(modPersianDate::FormatPersianDate({78, 10, 11}, "%Y/%m/%d", options), "0078/10/11");
    EXPECT_EQ(modPersianDate::FormatPersianDate({-78, 10, 11}, u"%Y", {.fourDigitYears = true}),
              u"-0078");
    // Two digits or four, a year below 100 completes; no year is negative.
    EXPECT_EQ(modPersianDate::ReadPersianDateText("0078/10/11", Observed, 1404),
              (persian::DateParts{1378, 10, 11}));
    EXPECT_EQ(modPersianDate::ReadPersianDateText("78/10/11", Observed, 1404),
              (persian::DateParts{1378, 10, 11}));
    EXPECT_EQ(modPersianDate::ReadPersianDateText("-5/1/1", Arithmetic, 1404), std::nullopt);
}

struct TypedCase {
    std::string_view text;
    std::optional<date> expected;
};

TEST(TypedYears, AreReadAsWrittenWhenTypedWithFourDigitsOrASign) {
    const TypedCase cases[] = {
        {"0078/10/11", date{78, 10, 11}},
        {"11/10/0078", date{78, 10, 11}},  // the four-digit part is the year, last or first
        {"1/1/0005", date{5, 1, 1}},
        {"0005/1/1", date{5, 1, 1}},
        {"078/1/1", date{78, 1, 1}},
        {"+78/1/1", date{78, 1, 1}},
        {"\u06F0\u06F0\u06F7\u06F8/\u06F1\u06F0/\u06F1\u06F1", date{78, 10, 11}},
        {" 0078 /10/11", date{78, 10, 11}},
        {"78/10/11", date{1378, 10, 11}},  // two digits complete against 1404
        {"11/10/78", date{1378, 10, 11}},
        {"5/1/1", date{1405, 1, 1}},
        {"1404/1/1", date{1404, 1, 1}},
        {"0000/1/1", std::nullopt},  // no year 0
        {"-5/1/1", std::nullopt},    // outside the observed years
        {"0078/13/1", std::nullopt},
    };
    for (const TypedCase& c : cases) {
        EXPECT_EQ(persian::parse(c.text, 1404), c.expected) << c.text;
        if (std::ranges::any_of(c.text, [](char b) { return (b & 0x80) != 0; })) continue;
        const std::u16string units(c.text.begin(), c.text.end());  // ASCII: the same units
        EXPECT_EQ(persian::parse(units, 1404), c.expected) << c.text << " in UTF-16";
    }
    EXPECT_EQ(persian::parse(u"\u06F0\u06F0\u06F7\u06F8/\u06F1\u06F0/\u06F1\u06F1", 1404),
              (date{78, 10, 11}));
    EXPECT_EQ(persian::parse<arithmetic_date>("-5/1/1", 1404), (arithmetic_date{-5, 1, 1}));
    EXPECT_EQ(persian::parse<arithmetic_date>("1/12/-5335", 1404), (arithmetic_date{-5335, 12, 1}));
    EXPECT_EQ(persian::parse<arithmetic_date>("-0001/12/29", 1404), (arithmetic_date{-1, 12, 29}));
}

// Every written form reads back to its date: the first and last day of each observed year 1 to
// 1100, and of the arithmetic years -1100 to 1100, through to_string and through format with
// the pattern read back by the same pattern.
TEST(TypedYears, EveryWrittenFormReadsBack) {
    const auto check = [](auto first) {
        using Date = decltype(first);
        for (const Date d : {first, Date{first.year(), 12, first.add_months(11).days_in_month()}}) {
            ASSERT_TRUE(d.ok()) << d;
            EXPECT_EQ(persian::parse<Date>(persian::to_string(d), 1405), d) << d;
            const std::string text = persian::format(d, "%Y/%m/%d");
            EXPECT_EQ(persian::parse<Date>(text, 1405), d) << text;
            EXPECT_EQ(persian::parse<Date>(text, "%Y/%m/%d"), d) << text;
            EXPECT_EQ(persian::parse<Date>(persian::format(d, "%d.%m.%Y"), "%d.%m.%Y"), d);
        }
    };
    for (int32_t year = 1; year <= 1100; ++year) check(date{year, 1, 1});
    for (int32_t year = -1100; year <= 1100; ++year)
        if (year != 0) check(arithmetic_date{year, 1, 1});
}

struct ReasonCase {
    std::string_view text;
    persian::calendar_rule rule;
    std::optional<int32_t> reference;
    reason expected;
};

TEST(EngineText, SaysWhyTextIsNoDate) {
    const ReasonCase cases[] = {
        {"1404/1/1", Observed, std::nullopt, reason::none},
        {"0078/10/11", Observed, std::nullopt, reason::none},
        {"1403/12/30", Observed, std::nullopt, reason::none},
        {"1403/12/30", Arithmetic, std::nullopt, reason::not_a_date},
        {"1404/13/1", Observed, std::nullopt, reason::not_a_date},
        {"1404/1", Observed, std::nullopt, reason::not_a_date},
        {"abc", Observed, std::nullopt, reason::not_a_date},
        {"", Observed, std::nullopt, reason::not_a_date},
        {"\xFF/1/1", Observed, std::nullopt, reason::not_a_date},
        {"0000/1/1", Arithmetic, std::nullopt, reason::not_a_date},
        {"4000/1/1", Observed, std::nullopt, reason::out_of_range},
        {"-5/1/1", Observed, std::nullopt, reason::out_of_range},
        {"4000/1/1", Arithmetic, std::nullopt, reason::none},
        {"78/1/1", Observed, std::nullopt, reason::two_digit_year},
        {"78/1/1", Observed, 50, reason::two_digit_year},  // no century to complete against
        {"78/1/1", Observed, 1404, reason::none},
    };
    for (const ReasonCase& c : cases) {
        persian::DateParts out{-1, -1, -1};
        EXPECT_EQ(persian::read_date_text(c.text, c.rule, c.reference, out), c.expected) << c.text;
        if (c.expected != reason::none) {
            EXPECT_EQ(out, (persian::DateParts{-1, -1, -1})) << c.text;
        }
    }
    persian::DateParts out{};
    ASSERT_EQ(persian::read_date_text(u"11/10/78", Observed, 1404, out), reason::none);
    EXPECT_EQ(out, (persian::DateParts{1378, 10, 11}));
}

}  // namespace
