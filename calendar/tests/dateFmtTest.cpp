// SPDX-License-Identifier: MIT
// <persiandate/fmt.h>: the written form for "{}", the library's patterns after the colon, both
// calendars, dates that are not ok(), and ranges of dates.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <persiandate/date.h>
#include <persiandate/fmt.h>

namespace {

using namespace std::chrono;
using persian::arithmetic_date;
using persian::date;

// The names in Persian letters (Persian yeh U+06CC), in UTF-8.
constexpr std::string_view Friday = "\u062C\u0645\u0639\u0647";
constexpr std::string_view Farvardin = "\u0641\u0631\u0648\u0631\u062F\u06CC\u0646";
constexpr std::string_view Esfand = "\u0627\u0633\u0641\u0646\u062F";

TEST(DateFmt, WrittenFormForAnEmptySpec) {
    EXPECT_EQ(fmt::format("{}", date{sys_days{2025y / March / 20}}), "1403/12/30");
    EXPECT_EQ(fmt::format("{:}", date{sys_days{2025y / March / 20}}), "1403/12/30");
    EXPECT_EQ(fmt::format("{}", arithmetic_date{sys_days{2025y / March / 20}}), "1404/1/1");
    EXPECT_EQ(fmt::format("[{}]", date{1404, 12, 30}), "[1404/12/30 is not a valid date]");
    EXPECT_EQ(fmt::format("{} {}", date{1, 2, 3}, date{}), "0001/2/3 0000/0/0 is not a valid date");
}

TEST(DateFmt, PatternsAfterTheColon) {
    const date nowruz{1404, 1, 1};
    EXPECT_EQ(fmt::format("{:%A %-d %B %Y}", nowruz),
              std::string(Friday) + " 1 " + std::string(Farvardin) + " 1404");
    EXPECT_EQ(fmt::format("{:%Y-%m-%d (%j)}", date{1403, 12, 30}), "1403-12-30 (366)");
    EXPECT_EQ(fmt::format("{:%B}", arithmetic_date{1404, 12, 30}), Esfand);
    EXPECT_EQ(fmt::format("{:%%%Y%%}", nowruz), "%1404%");
    // The same text as persian::format, and none for a date that is not ok().
    EXPECT_EQ(fmt::format("{:%d/%m/%Y}", nowruz), persian::format(nowruz, "%d/%m/%Y"));
    EXPECT_EQ(fmt::format("<{:%Y}>", date{1404, 12, 30}), "<>");
    // A pattern read at run time.
    EXPECT_EQ(fmt::format(fmt::runtime("{:%-m/%-d}"), nowruz), "1/1");
}

// A conversion persian::format does not know is fmt's error, not an empty text; with a literal
// format string it does not compile (dateFmtCompileError.cpp).
TEST(DateFmt, AnUnknownConversionIsAFormatError) {
    const date nowruz{1404, 1, 1};
    for (const char* formatString :
         {"{:%H}", "{:%Q}", "{:%Y %}", "{:%-x}", "{:%-}", "{:%Y/%m/%d %p}"})
        EXPECT_THROW((void)fmt::format(fmt::runtime(formatString), nowruz), fmt::format_error)
            << formatString;
    try {
        (void)fmt::format(fmt::runtime("{:%Y %H:%M}"), nowruz);
        ADD_FAILURE() << "no error";
    } catch (const fmt::format_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"%H\""), std::string::npos) << e.what();
    }
    // Every known conversion still formats, and %% is no conversion of its own.
    EXPECT_EQ(fmt::format(fmt::runtime("{:%%H}"), nowruz), "%H");
    EXPECT_EQ(fmt::format(fmt::runtime("{:%u %U}"), nowruz), "7 01");
}

TEST(DateFmt, RangesAndArguments) {
    std::vector<date> dates{{1404, 1, 1}, {1403, 12, 30}, {1404, 6, 31}};
    std::ranges::sort(dates);
    EXPECT_EQ(fmt::format("{}", fmt::join(dates, ", ")), "1403/12/30, 1404/1/1, 1404/6/31");
    EXPECT_EQ(fmt::format("{1:%Y} {0}", date{1404, 1, 1}, date{1387, 5, 24}), "1387 1404/1/1");
}

}  // namespace
