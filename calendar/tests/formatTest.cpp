// SPDX-License-Identifier: MIT
// FormatPersianDate: every pattern element, the three digit scripts, the two letter forms,
// dates that are not valid, negative years, the observed and the arithmetic calendar, and the
// UTF-8 and UTF-16 forms giving the same text.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <persiandate/modPersianDate.h>
#include "referenceUtf.h"
#include "testPrinters.h"

namespace {

using namespace modPersianDate;
using reference_utf::showBytes;
using testing_text::show;
using namespace std::string_literals;

// 1387/5/24 is 2008-08-14, a Thursday, the 148th day of the year (4 × 31 + 24).
constexpr DateParts Day1387_5_24{1387, 5, 24};

// The names as the module defines them and in Persian letters, in UTF-8.
constexpr std::string_view Mordad = "\u0645\u0631\u062F\u0627\u062F";
constexpr std::string_view Thursday = "\u067E\u0646\u062C\u0634\u0646\u0628\u0647";
constexpr std::string_view Friday = "\u062C\u0645\u0639\u0647";
constexpr std::string_view FarvardinAsDefined = "\u0641\u0631\u0648\u0631\u062F\u064A\u0646";
constexpr std::string_view FarvardinPersian = "\u0641\u0631\u0648\u0631\u062F\u06CC\u0646";

// Both forms of FormatPersianDate for one pattern, the UTF-16 one brought to UTF-8; a pattern
// that is not well-formed UTF-8 has no UTF-16 form and is formatted as UTF-8 only.
struct Formatted {
    std::string utf8;
    std::string fromUtf16;
};
Formatted formatBoth(const DateParts& date, std::string_view pattern,
                     const FormatOptions& options = {}) {
    Formatted out{FormatPersianDate(date, pattern, options), {}};
    if (const auto pattern16 = reference_utf::utf8ToUtf16(pattern)) {
        out.fromUtf16 = reference_utf::utf16ToUtf8(FormatPersianDate(date, *pattern16, options))
                            .value_or("(not well-formed)");
    } else {
        out.fromUtf16 = out.utf8;
    }
    return out;
}

struct ElementRow {
    std::string pattern;
    std::string expected;
};

class PatternElements : public testing::TestWithParam<ElementRow> {};

TEST_P(PatternElements, OnThursday1387_5_24) {
    const ElementRow& row = GetParam();
    const Formatted f = formatBoth(Day1387_5_24, row.pattern);
    EXPECT_EQ(f.utf8, row.expected) << showBytes(row.pattern) << " gave " << showBytes(f.utf8);
    EXPECT_EQ(f.fromUtf16, row.expected)
        << showBytes(row.pattern) << " (UTF-16) gave " << showBytes(f.fromUtf16);
}

INSTANTIATE_TEST_SUITE_P(
    EachElement, PatternElements,
    testing::Values(ElementRow{"%Y", "1387"}, ElementRow{"%m", "05"}, ElementRow{"%d", "24"},
                    ElementRow{"%-m", "5"}, ElementRow{"%-d", "24"},
                    ElementRow{"%B", std::string(Mordad)}, ElementRow{"%A", std::string(Thursday)},
                    ElementRow{"%j", "148"}, ElementRow{"%%", "%"},
                    ElementRow{"%Y/%-m/%-d", "1387/5/24"},
                    ElementRow{"%A %-d %B %Y",
                               std::string(Thursday) + " 24 " + std::string(Mordad) + " 1387"},
                    ElementRow{"%d.%m.%Y", "24.05.1387"}));

// Text is copied as it stands, "%%" included.
INSTANTIATE_TEST_SUITE_P(
    CopiedAsTheyStand, PatternElements,
    testing::Values(ElementRow{"", ""}, ElementRow{"date", "date"}, ElementRow{"%%d", "%d"},
                    ElementRow{"%%%d", "%24"}, ElementRow{"\0"s, "\0"s},
                    ElementRow{"\U0001F4C5 %Y", "\U0001F4C5 1387"},  // beyond the BMP
                    ElementRow{"\u200F%Y\u200F", "\u200F1387\u200F"}));

// Any other "%" sequence makes the pattern invalid: the empty text, and UnknownConversion says
// which sequence it was. For a date alone the time conversions are unknown too.
TEST(FormatPersianDate, UnknownConversionGivesTheEmptyText) {
    struct Row {
        std::string pattern;
        std::string unknown;
    };
    for (const Row& row :
         {Row{"%", "%"}, Row{"100%", "%"}, Row{"%q", "%q"}, Row{"%Q %Y", "%Q"},
          Row{"%Y %b%a%M%D", "%b"}, Row{"%-", "%-"}, Row{"%-Y", "%-Y"}, Row{"%-%", "%-%"},
          Row{"%--d", "%--"}, Row{"%%%", "%"}, Row{"%-%d", "%-%"}, Row{"%\0Y"s, "%\0"s},
          Row{"%\u00E9", "%\u00E9"}, Row{"%Y %\U0001F4C5", "%\U0001F4C5"}, Row{"%H:%M", "%H"},
          Row{"%Y %-I", "%-I"}, Row{"%p", "%p"}}) {
        const Formatted f = formatBoth(Day1387_5_24, row.pattern);
        EXPECT_EQ(f.utf8, "") << showBytes(row.pattern);
        EXPECT_EQ(f.fromUtf16, "") << showBytes(row.pattern);
        EXPECT_EQ(UnknownConversion(row.pattern, false), row.unknown) << showBytes(row.pattern);
    }
    // With a time of day, the time conversions are known.
    EXPECT_EQ(UnknownConversion("%H:%M:%S %I %-I %-H %p"), std::nullopt);
    EXPECT_EQ(UnknownConversion("%H:%M %Q"), "%Q");
    EXPECT_EQ(UnknownConversion("%Y %y %m %d %-m %-d %e %j %-j %B %A %u %U %%", false),
              std::nullopt);
    // A pattern that is not well-formed has no unknown conversion: that is its fault.
    EXPECT_EQ(UnknownConversion("%\xFF"), std::nullopt);
    EXPECT_EQ(UnknownConversion("%Q \xFF"), std::nullopt);
    EXPECT_EQ(FormatPersianDate(Day1387_5_24, "%\xFF"), "");
}

// Patterns that are not well-formed UTF-8 (or UTF-16) give the empty text, so that the result
// always is well-formed.
TEST(FormatPersianDate, PatternThatIsNotWellFormedGivesTheEmptyText) {
    for (const std::string& pattern : {"\xC0\xAF%Y"s, "%Y\xED\xA0\x80"s, "%Y\xE2\x82"s, "\x80"s,
                                       "%\xFF"s, "%Y\xF4\x90\x80\x80"s}) {
        EXPECT_EQ(FormatPersianDate(Day1387_5_24, pattern), "") << showBytes(pattern);
    }
    for (const std::u16string& pattern :
         {u"%Y"s + char16_t{0xD800}, char16_t{0xDC00} + u"%Y"s, u"%"s + char16_t{0xDBFF} + u"Y"s}) {
        EXPECT_EQ(FormatPersianDate(Day1387_5_24, pattern), u"") << show(pattern);
    }
    EXPECT_EQ(FormatPersianDate(Day1387_5_24, u"\U0001F4C5%Y"), u"\U0001F4C51387");
}

TEST(FormatPersianDate, LeadingZerosAndDayOfYear) {
    struct Row {
        DateParts date;
        std::string expected;  // "%Y %m %d %-m %-d %j"
    };
    for (const Row& row :
         {Row{{1387, 1, 1}, "1387 01 01 1 1 001"}, Row{{1387, 1, 9}, "1387 01 09 1 9 009"},
          Row{{1387, 4, 8}, "1387 04 08 4 8 101"},      // 3 × 31 + 8
          Row{{1387, 7, 1}, "1387 07 01 7 1 187"},      // 6 × 31 + 1
          Row{{1387, 10, 10}, "1387 10 10 10 10 286"},  // 186 + 3 × 30 + 10
          Row{{1387, 12, 30}, "1387 12 30 12 30 366"},  // a leap year's last day
          Row{{1403, 12, 29}, "1403 12 29 12 29 365"}, Row{{5, 2, 3}, "5 02 03 2 3 034"}}) {
        const Formatted f = formatBoth(row.date, "%Y %m %d %-m %-d %j");
        EXPECT_EQ(f.utf8, row.expected) << testing::PrintToString(row.date);
        EXPECT_EQ(f.fromUtf16, row.expected) << testing::PrintToString(row.date);
    }
}

// The arithmetic calendar has every 32-bit year but 0; a year below 0 is written with "-".
TEST(FormatPersianDate, NegativeAndExtremeYears) {
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    struct Row {
        DateParts date;
        std::string expected;
    };
    for (const Row& row : {Row{{-1, 12, 29}, "-1/12/29"}, Row{{-1, 1, 1}, "-1/1/1"},
                           Row{{-523, 10, 11}, "-523/10/11"}, Row{{min, 1, 1}, "-2147483648/1/1"},
                           Row{{max, 11, 30}, "2147483647/11/30"}, Row{{1, 1, 1}, "1/1/1"}}) {
        const Formatted f = formatBoth(row.date, "%Y/%-m/%-d");
        EXPECT_EQ(f.utf8, row.expected) << testing::PrintToString(row.date);
        EXPECT_EQ(f.fromUtf16, row.expected) << testing::PrintToString(row.date);
    }
    const FormatOptions persianDigits{.digits = DigitScript::Persian};
    EXPECT_EQ(FormatPersianDate({-1, 1, 1}, "%Y", persianDigits), "-\u06F1");
    EXPECT_EQ(FormatPersianDate({min, 1, 1}, u"%Y", persianDigits),
              u"-\u06F2\u06F1\u06F4\u06F7\u06F4\u06F8\u06F3\u06F6\u06F4\u06F8");
}

TEST(FormatPersianDate, DigitScripts) {
    struct Row {
        DigitScript digits;
        std::string expected;  // "%Y/%m/%d %j" on 1387/5/24
    };
    for (const Row& row :
         {Row{DigitScript::Ascii, "1387/05/24 148"},
          Row{DigitScript::Persian,
              "\u06F1\u06F3\u06F8\u06F7/\u06F0\u06F5/\u06F2\u06F4 \u06F1\u06F4\u06F8"},
          Row{DigitScript::ArabicIndic,
              "\u0661\u0663\u0668\u0667/\u0660\u0665/\u0662\u0664 \u0661\u0664\u0668"}}) {
        const Formatted f = formatBoth(Day1387_5_24, "%Y/%m/%d %j", {.digits = row.digits});
        EXPECT_EQ(f.utf8, row.expected) << static_cast<int>(row.digits);
        EXPECT_EQ(f.fromUtf16, row.expected) << static_cast<int>(row.digits);
    }
    // Every digit of each script, and text in the pattern keeps its own digits.
    EXPECT_EQ(FormatPersianDate({1234, 5, 6}, "%Y%-m%-d 789 %Y", {.digits = DigitScript::Persian}),
              "\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6 789 \u06F1\u06F2\u06F3\u06F4");
    EXPECT_EQ(FormatPersianDate({7890, 1, 1}, u"%Y", {.digits = DigitScript::ArabicIndic}),
              u"\u0667\u0668\u0669\u0660");
    EXPECT_EQ(FormatPersianDate({7890, 1, 1}, "%Y", {.digits = DigitScript::ArabicIndic}),
              "\u0667\u0668\u0669\u0660");
}

// Long patterns (which the module measures before it writes them) give the short pieces' texts
// one after another.
TEST(FormatPersianDate, LongPatternsAreThePiecesInTurn) {
    const FormatOptions persian{PersianCalendarRule::Observed, DigitScript::Persian,
                                NameLetters::Persian};
    for (const std::string piece : {"%A %-d %B %Y|", "%Y%Y%Y", "%j%%", "\u0633\u0627\u0644 %Y "}) {
        const std::string once = FormatPersianDate(Day1387_5_24, piece, persian);
        std::string pattern, expected;
        for (int n = 1; n <= 40; ++n) {
            pattern += piece;
            expected += once;
            const Formatted f = formatBoth(Day1387_5_24, pattern, persian);
            ASSERT_EQ(f.utf8, expected) << showBytes(pattern);
            ASSERT_EQ(f.fromUtf16, expected) << showBytes(pattern);
        }
        EXPECT_EQ(FormatPersianDate(Day1387_5_24, pattern + "\xE2\x82", persian), "")
            << showBytes(pattern);
    }
}

// The names in Persian letters: Persian yeh (U+06CC) and keheh (U+06A9) for the Arabic yeh
// and kaf, everything else as defined (the zero-width non-joiner of Tuesday included).
TEST(FormatPersianDate, NameLetters) {
    const std::vector<std::string> months{
        "\u0641\u0631\u0648\u0631\u062F\u06CC\u0646",        // Farvardin
        "\u0627\u0631\u062F\u06CC\u0628\u0647\u0634\u062A",  // Ordibehesht
        "\u062E\u0631\u062F\u0627\u062F",                    // Khordad
        "\u062A\u06CC\u0631",                                // Tir
        "\u0645\u0631\u062F\u0627\u062F",                    // Mordad
        "\u0634\u0647\u0631\u06CC\u0648\u0631",              // Shahrivar
        "\u0645\u0647\u0631",                                // Mehr
        "\u0622\u0628\u0627\u0646",                          // Aban
        "\u0622\u0630\u0631",                                // Azar
        "\u062F\u06CC",                                      // Dey
        "\u0628\u0647\u0645\u0646",                          // Bahman
        "\u0627\u0633\u0641\u0646\u062F",                    // Esfand
    };
    const FormatOptions persianLetters{.letters = NameLetters::Persian};
    for (int32_t month = 1; month <= 12; ++month) {
        const DateParts date{1387, month, 1};
        const Formatted f = formatBoth(date, "%B", persianLetters);
        EXPECT_EQ(f.utf8, months[static_cast<std::size_t>(month - 1)]) << month;
        EXPECT_EQ(f.fromUtf16, months[static_cast<std::size_t>(month - 1)]) << month;
        // As defined, the names are the module's own.
        EXPECT_EQ(FormatPersianDate(date, u"%B"), PersianMonthName(month)) << month;
    }
    const std::vector<std::string> weekdays{
        "\u0634\u0646\u0628\u0647",                          // Saturday
        "\u06CC\u06A9\u0634\u0646\u0628\u0647",              // Sunday
        "\u062F\u0648\u0634\u0646\u0628\u0647",              // Monday
        "\u0633\u0647\u200C\u0634\u0646\u0628\u0647",        // Tuesday
        "\u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647",  // Wednesday
        "\u067E\u0646\u062C\u0634\u0646\u0628\u0647",        // Thursday
        "\u062C\u0645\u0639\u0647",                          // Friday
    };
    // 1387/5/19 (2008-08-09) was a Saturday.
    for (int32_t weekday = 1; weekday <= 7; ++weekday) {
        const DateParts date{1387, 5, 18 + weekday};
        const Formatted f = formatBoth(date, "%A", persianLetters);
        EXPECT_EQ(f.utf8, weekdays[static_cast<std::size_t>(weekday - 1)]) << weekday;
        EXPECT_EQ(f.fromUtf16, weekdays[static_cast<std::size_t>(weekday - 1)]) << weekday;
        EXPECT_EQ(FormatPersianDate(date, u"%A"), PersianWeekdayName(weekday)) << weekday;
    }
    EXPECT_EQ(FormatPersianDate({1387, 1, 1}, "%B"), FarvardinAsDefined);
    EXPECT_EQ(FormatPersianDate({1387, 1, 1}, "%B", persianLetters), FarvardinPersian);
}

// A date that is not valid under the rule gives the empty text, whatever the pattern.
TEST(FormatPersianDate, DateThatIsNotValidGivesTheEmptyText) {
    const std::vector<DateParts> notValid{
        {0, 0, 0},
        {1387, 0, 1},
        {1387, 13, 1},
        {1387, 1, 0},
        {1387, 1, 32},
        {1387, 7, 31},
        {1403, 12, 30},  // 1403 is a common year in the arithmetic calendar
        {1387, -1, 1},
        {0, 1, 1},  // there is no year 0
        {1387, 1, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 1}};
    for (const DateParts& date : notValid) {
        EXPECT_EQ(FormatPersianDate(date, "%Y"), "") << testing::PrintToString(date);
        EXPECT_EQ(FormatPersianDate(date, u"literal"), u"") << testing::PrintToString(date);
    }
    const FormatOptions observed{.rule = PersianCalendarRule::Observed};
    for (const DateParts& date : {DateParts{ObservedFirstYear - 1, 1, 1},
                                  DateParts{ObservedLastYear + 1, 1, 1}, DateParts{1387, 13, 1}}) {
        EXPECT_EQ(FormatPersianDate(date, "%Y", observed), "") << testing::PrintToString(date);
        EXPECT_EQ(FormatPersianDate(date, u"%Y", observed), u"") << testing::PrintToString(date);
    }
    EXPECT_EQ(FormatPersianDate({1404, 12, 30}, "%Y/%-m/%-d"), "1404/12/30");
}

// The observed calendar starts 1404 a day later than the arithmetic one: 1404/1/1 is Friday
// 2025-03-21 there and Thursday 2025-03-20 here; 1403 has a 30th of Esfand there only.
TEST(FormatPersianDate, ObservedAndArithmetic) {
    const FormatOptions observedPersian{PersianCalendarRule::Observed, DigitScript::Persian,
                                        NameLetters::Persian};
    const std::string expected = "\u062C\u0645\u0639\u0647 \u06F1 " +
                                 std::string(FarvardinPersian) +
                                 " \u06F1\u06F4\u06F0\u06F4";  // جمعه ۱ فروردین ۱۴۰۴
    const Formatted f = formatBoth({1404, 1, 1}, "%A %-d %B %Y", observedPersian);
    EXPECT_EQ(f.utf8, expected) << showBytes(f.utf8);
    EXPECT_EQ(f.fromUtf16, expected) << showBytes(f.fromUtf16);

    EXPECT_EQ(FormatPersianDate({1404, 1, 1}, "%A", {.rule = PersianCalendarRule::Observed}),
              Friday);
    EXPECT_EQ(FormatPersianDate({1404, 1, 1}, "%A"), Thursday);
    EXPECT_EQ(FormatPersianDate({1403, 12, 30}, "%-d %A", {.rule = PersianCalendarRule::Observed}),
              "30 " + std::string(Thursday));
    EXPECT_EQ(FormatPersianDate({1403, 12, 30}, "%-d"), "");
    // Where the two calendars agree, so do the weekdays.
    EXPECT_EQ(FormatPersianDate(Day1387_5_24, "%A", {.rule = PersianCalendarRule::Observed}),
              Thursday);
}

// Over every day of the date values from 1900 to 2100: the written form and the weekday agree
// with the module's text and the host's weekday count, and both encodings agree.
TEST(FormatPersianDate, EveryDayAgreesWithTheModuleAndTheHost) {
    const modHost::DateValue first = *modHost::DateFromFields(1900, 1, 1);
    const modHost::DateValue last = *modHost::DateFromFields(2100, 12, 31);
    const FormatOptions persian{PersianCalendarRule::Arithmetic, DigitScript::Persian,
                                NameLetters::Persian};
    for (modHost::DateValue value = first; value <= last; value += 1) {
        const DateParts date = DateToPersian(value);
        ASSERT_EQ(FormatPersianDate(date, u"%Y/%-m/%-d"), DateToPersianText(value)) << value;
        ASSERT_EQ(FormatPersianDate(date, u"%A"), PersianWeekdayName(modHost::Weekday(value)))
            << value;
        const Formatted f = formatBoth(date, "%A %-d %B %Y %j %m %d%%", persian);
        ASSERT_EQ(f.utf8, f.fromUtf16) << value;
    }
}

}  // namespace
