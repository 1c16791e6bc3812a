// SPDX-License-Identifier: MIT
// Persian date text: validation, the order rule, two-digit years, the written form, and text to
// a host date value. Today is fixed through the host layer.
#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include <persiandate/modPersianDate.h>
#include <persiandate/testing.h>
#include "referenceUtf.h"
#include "testPrinters.h"

namespace {

using namespace modPersianDate;
using testing_text::show;
using namespace std::string_literals;

constexpr modHost::DateValue Day2008_08_14 = 39674;  // Persian 1387/5/24, a Thursday

modHost::DateValue gregorian(int32_t year, int32_t month, int32_t day) {
    return modHost::DateFromFields(year, month, day).value();
}

// Today is 2008-08-14, Persian 1387/5/24, unless a test says otherwise.
class PersianText : public testing::Test {
  protected:
    void SetUp() override { modHost::SetTodayForTesting(Day2008_08_14); }
    void TearDown() override { modHost::SetTodayForTesting(std::nullopt); }
};

struct TextRow {
    std::u16string text;
    std::u16string writtenForm;  // empty: not valid
};

class TypedText : public PersianText, public testing::WithParamInterface<TextRow> {};

TEST_P(TypedText, ValidatesAndNormalises) {
    const TextRow& row = GetParam();
    const bool valid = !row.writtenForm.empty();
    EXPECT_EQ(IsValidPersianDateText(row.text), valid) << show(row.text);
    EXPECT_EQ(NormalizePersianDateText(row.text), row.writtenForm) << show(row.text);
    if (valid) {
        // The written form is valid, reads as the same date and normalises to itself.
        const DateParts parsed = ParsePersianDateText(row.text);
        EXPECT_EQ(ParsePersianDateText(row.writtenForm), parsed) << show(row.text);
        EXPECT_EQ(NormalizePersianDateText(row.writtenForm), row.writtenForm) << show(row.text);
        EXPECT_EQ(DateToPersianText(PersianTextToDate(row.text)),
                  parsed.Year >= 100 && parsed.Year <= 9378 ? row.writtenForm : u"1278/10/9")
            << show(row.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AsTyped, TypedText,
    testing::Values(TextRow{u"1387/5/24", u"1387/5/24"}, TextRow{u"24/5/1387", u"1387/5/24"},
                    TextRow{u"87/5/24", u"1387/5/24"}, TextRow{u"24/5/87", u"1387/5/24"},
                    TextRow{u"5/5/5", u"1405/5/5"},      // year-first, 5 is 82 below 87
                    TextRow{u"24/5/0", u"1400/5/24"},    // last part 0: day-first, year 0
                    TextRow{u"31/1/31", u"1331/1/31"},   // both outer parts at most 31
                    TextRow{u"31/1/32", u"1332/1/31"},   // the last part above 31
                    TextRow{u"5/1/31", u"1405/1/31"},    // a last part of 31 is still a day
                    TextRow{u"087/5/24", u"1387/5/24"},  // a value below 100 is completed
                    TextRow{u"0100/1/1", u"100/1/1"},    // 100 is not
                    TextRow{u"0/1/1", u"1400/1/1"},
                    TextRow{u"16/1/1", u"1416/1/1"},        // 71 below 87: the next century
                    TextRow{u"17/1/1", u"1317/1/1"},        // 70 below: this century
                    TextRow{u"1387/12/30", u"1387/12/30"},  // a leap year
                    TextRow{u"30/12/91", u"1391/12/30"},    // measured in the completed year
                    TextRow{u"30/12/88", u""}, TextRow{u"1404/12/30", u"1404/12/30"},
                    TextRow{u"1403/12/30", u""},  // 1403 is a common year
                    TextRow{u"9378/10/12", u"9378/10/12"}, TextRow{u"1388/12/30", u""},
                    TextRow{u"1387/13/1", u""}, TextRow{u"1387/0/1", u""},
                    TextRow{u"1387/7/31", u""},
                    TextRow{u"1387/1/0", u""},   // day-first: year 0, day 1387
                    TextRow{u"5/24/1387", u""},  // month 24
                    TextRow{u"1387/5", u""}, TextRow{u"1387/5/24/1", u""},
                    TextRow{u"1387//24", u""}, TextRow{u"", u""}, TextRow{u"/", u""},
                    TextRow{u"//", u""}, TextRow{u"-1/1/1", u""}, TextRow{u"1387/-1/1", u""},
                    TextRow{u"1387/5/-1", u""},  // year-first, day below 1
                    TextRow{u"999999/1/1", u"999999/1/1"}));

// Text that only pasting brings: the numeric forms the host accepts, and numbers beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(
    AsPasted, TypedText,
    testing::Values(TextRow{u" 1387 / 5 / 24 ", u"1387/5/24"},
                    TextRow{u"+1387/+5/+24", u"1387/5/24"},
                    TextRow{u"1387/5/24.5", u"1387/5/24"},  // halves round to even
                    TextRow{u"1387/5/23.5", u"1387/5/24"}, TextRow{u"1387/5/24.6", u"1387/5/25"},
                    TextRow{u"1.387e3/5/2.4E1", u"1387/5/24"},
                    TextRow{u"\u06F1\u06F3\u06F8\u06F7/\u06F5/\u06F2\u06F4",
                            u"1387/5/24"},                                    // Persian digits
                    TextRow{u"\u0661\u0663\u0668\u0667/5/24", u"1387/5/24"},  // Arabic-Indic digits
                    TextRow{u"1387/5/0.4", u""},  // day 0 after rounding
                    TextRow{u"2147483647/1/1", u"2147483647/1/1"}, TextRow{u"2147483648/1/1", u""},
                    TextRow{u"1387/4294967301/1", u""}, TextRow{u"1387/1/4294967297", u""},
                    TextRow{u"1e10/1/1", u""}, TextRow{u"1e999999999999999999999/1/1", u""},
                    TextRow{u"1387/5/24e-999999999999999999", u""},  // rounds to day 0
                    TextRow{u"1387/5/24\0"s, u""},
                    TextRow{u"1387\u2044"
                            u"5\u2044"
                            u"24",
                            u""},
                    TextRow{u"1387/5/24 1", u""}, TextRow{u"0x56B/5/24", u""},
                    TextRow{u"1387/5/"s + char16_t{0xD800}, u""},
                    TextRow{u"1387/5/\u0967", u""}));  // Devanagari 1

TEST_F(PersianText, ExpandTwoDigitYearIn1387) {
    struct Row {
        int32_t year;
        int32_t expected;
    };
    for (const Row row :
         {Row{0, 1400}, Row{16, 1416}, Row{17, 1317}, Row{87, 1387}, Row{99, 1399}, Row{100, 100},
          Row{-5, -5}, Row{1387, 1387},
          Row{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()}})
        EXPECT_EQ(ExpandTwoDigitYear(row.year), row.expected) << row.year;
}

// Years far above today's within its century come from the previous century, years far below
// it from the next; within 70 years they stay in the century.
TEST_F(PersianText, ExpandTwoDigitYearAcrossCenturies) {
    struct Row {
        modHost::DateValue today;
        int32_t year;
        int32_t expected;
    };
    const modHost::DateValue in1405 = gregorian(2026, 12, 22);  // 1405/10/1
    const modHost::DateValue in1400 = gregorian(2021, 8, 1);    // 1400/5/10
    const modHost::DateValue in1428 = gregorian(2049, 8, 1);    // 1428/5/10
    const modHost::DateValue in1429 = gregorian(2050, 8, 1);    // 1429/5/10
    for (const Row row :
         {Row{in1405, 87, 1387}, Row{in1405, 76, 1376}, Row{in1405, 75, 1475}, Row{in1405, 5, 1405},
          Row{in1405, 0, 1400}, Row{in1400, 70, 1470}, Row{in1400, 71, 1371}, Row{in1400, 0, 1400},
          Row{in1428, 98, 1498}, Row{in1428, 99, 1399}, Row{in1429, 99, 1499},
          // In the years 100 to 199 no century of at least 100 lies below: 87 stays in it.
          Row{gregorian(730, 8, 1), 87, 187}, Row{gregorian(822, 8, 1), 87, 187}}) {
        modHost::SetTodayForTesting(row.today);
        EXPECT_EQ(ExpandTwoDigitYear(row.year), row.expected)
            << row.year << " in " << DateToPersian(row.today).Year;
    }
}

// The pure rule, against any current year: every 32-bit value is taken.
TEST(ExpandTwoDigitYear, AgainstAGivenYear) {
    constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
    struct Row {
        int32_t year;
        int32_t currentYear;
        int32_t expected;
    };
    for (const Row row :
         {Row{87, 1387, 1387}, Row{16, 1387, 1416}, Row{17, 1387, 1317}, Row{87, 1405, 1387},
          Row{5, 100, 105}, Row{99, 100, 199},  // no century of at least 100 below 100
          Row{0, 187, 200},                     // 87 above 0: the next century
          // Below the year 100 there is no century to complete against.
          Row{5, 99, 5}, Row{87, 0, 87}, Row{87, -523, 87}, Row{0, -1, 0},
          Row{87, std::numeric_limits<int32_t>::min(), 87},
          // The next century only when it fits in 32 bits.
          Row{0, Int32Max, 2147483600}, Row{47, Int32Max, 2147483647},
          // The current century only when it fits, the previous one when it does not.
          Row{48, Int32Max, 2147483548}, Row{99, Int32Max, 2147483599},
          Row{50, 2147483600, 2147483550}, Row{-1, 1387, -1}, Row{100, 1387, 100},
          Row{Int32Max, 1387, Int32Max}})
        EXPECT_EQ(ExpandTwoDigitYear(row.year, row.currentYear), row.expected)
            << row.year << " against " << row.currentYear;
}

// For every Persian year that today can be, every two-digit year in text completes to a
// year of at least 100 whose written form is valid and normalises to itself, or the text is
// not valid. Today is fixed to the first day of each year in turn.
TEST_F(PersianText, TwoDigitYearsHoldForEveryToday) {
    int32_t lastYear = 0;
    for (int32_t day = modHost::FirstDayNumber; day <= modHost::LastDayNumber; ++day) {
        const int32_t year = DateToPersian(day).Year;
        if (year == lastYear) continue;
        lastYear = year;
        modHost::SetTodayForTesting(day);
        for (int32_t twoDigits = 0; twoDigits < 100; ++twoDigits) {
            const std::u16string text = u"1/1/" + modHost::IntegerToText(twoDigits);
            const std::u16string written = NormalizePersianDateText(text);
            ASSERT_EQ(written.empty(), !IsValidPersianDateText(text)) << show(text) << ' ' << year;
            const int32_t completed = ExpandTwoDigitYear(twoDigits);
            ASSERT_GE(completed, 0) << twoDigits << " in " << year;
            if (written.empty()) {
                ASSERT_LT(year, 100) << show(text) << " is not valid in " << year;
                continue;
            }
            ASSERT_GE(ParsePersianDateText(text).Year, 100) << show(text) << " in " << year;
            ASSERT_EQ(NormalizePersianDateText(written), written) << show(text) << " in " << year;
        }
    }
}

// Without a today (a fixed value that is no date, or a clock that fails: Today() is NaN) there
// is no Persian date to show and no two-digit year completes, so text that needs one is not
// valid; text with its full year still is.
TEST_F(PersianText, TwoDigitYearsNeedAToday) {
    static constexpr modHost::ClockForTesting failingClock{
        [](std::time_t*) { return std::time_t{-1}; }, nullptr};
    struct Row {
        const char* what;
        std::optional<double> fixed;  // nothing: the failing clock
    };
    for (const Row& row :
         {Row{"1e300 fixed", 1e300}, Row{"NaN fixed", std::numeric_limits<double>::quiet_NaN()},
          Row{"clock failing", std::nullopt}}) {
        modHost::SetTodayForTesting(row.fixed);
        modHost::SetClockForTesting(row.fixed ? nullptr : &failingClock);
        EXPECT_EQ(DateToPersianText(modHost::Today()), u"") << row.what;
        EXPECT_FALSE(IsValidPersianDateText(u"24/5/87")) << row.what;
        EXPECT_EQ(NormalizePersianDateText(u"24/5/87"), u"") << row.what;
        EXPECT_EQ(PersianTextToDate(u"24/5/87"), modHost::ZeroDate) << row.what;
        EXPECT_EQ(ExpandTwoDigitYear(87), 87) << row.what;
        EXPECT_EQ(NormalizePersianDateText(u"24/5/1387"), u"1387/5/24") << row.what;
    }
    modHost::SetClockForTesting(nullptr);
}

TEST_F(PersianText, TwoDigitYearInTheDateBoxFollowsToday) {
    modHost::SetTodayForTesting(gregorian(2026, 12, 22));  // 1405/10/1
    EXPECT_EQ(NormalizePersianDateText(u"24/5/87"), u"1387/5/24");
    EXPECT_EQ(NormalizePersianDateText(u"5/1/1"), u"1405/1/1");
}

// Reading against a given year completes two-digit years against it and never against today
// (fixed here to 1387, which would give other years), in UTF-16 and UTF-8 alike; the rule
// decides the month lengths, and a year that stays below 100 is not valid.
TEST_F(PersianText, ReadAgainstAGivenYear) {
    using Rule = PersianCalendarRule;
    struct Row {
        std::u16string text;
        Rule rule;
        int32_t currentYear;
        std::optional<DateParts> expected;
    };
    for (const Row& row : {
             Row{u"24/5/87", Rule::Arithmetic, 1405, DateParts{1387, 5, 24}},
             Row{u"1/1/75", Rule::Arithmetic, 1405, DateParts{1475, 1, 1}},
             Row{u"3/12/30", Rule::Observed, 1405, DateParts{1403, 12, 30}},  // long in Iran
             Row{u"3/12/30", Rule::Arithmetic, 1405, std::nullopt},           // 29 days
             Row{u"1/1/1", Rule::Arithmetic, 1510, DateParts{1501, 1, 1}},
             Row{u"24/5/87", Rule::Arithmetic, 0, std::nullopt},  // no century to complete
             Row{u"24/5/1387", Rule::Arithmetic, 0, DateParts{1387, 5, 24}},
             Row{u"۱۴۰۳/۱۲/۳۰", Rule::Observed, 1387, DateParts{1403, 12, 30}},
             Row{u"1403/13/1", Rule::Observed, 1405, std::nullopt},
             Row{u"1387/5", Rule::Arithmetic, 1405, std::nullopt},
             Row{u"4000/1/1", Rule::Observed, 1405, std::nullopt},  // beyond the observed years
         }) {
        EXPECT_EQ(ReadPersianDateText(row.text, row.rule, row.currentYear), row.expected)
            << show(row.text) << " against " << row.currentYear;
        const std::string utf8 = reference_utf::utf16ToUtf8(row.text).value();
        EXPECT_EQ(ReadPersianDateText(std::string_view{utf8}, row.rule, row.currentYear),
                  row.expected)
            << show(row.text) << " in UTF-8";
    }
    EXPECT_EQ(ReadPersianDateText(std::string_view{"1387/5/\xff"}, Rule::Arithmetic, 1405),
              std::nullopt);
}

TEST_F(PersianText, ParseWithoutThreeNumbersGivesNoDate) {
    for (const std::u16string text :
         {u"", u"1387", u"1387/5", u"1387/5/x", u"/5/24", u"1387/5/24/1", u"99999999999/1/1"})
        EXPECT_EQ(ParsePersianDateText(text), (DateParts{0, 0, 0})) << show(text);
    // Three numbers are read without range checks.
    EXPECT_EQ(ParsePersianDateText(u"1387/13/1"), (DateParts{1387, 13, 1}));
}

struct ToDateRow {
    std::u16string text;
    std::optional<modHost::CivilDate> gregorian;  // nothing: the zero date value
};

class TextToDateValue : public PersianText, public testing::WithParamInterface<ToDateRow> {};

TEST_P(TextToDateValue, ThroughGregorianText) {
    const ToDateRow& row = GetParam();
    const modHost::DateValue expected =
        row.gregorian ? gregorian(row.gregorian->Year, row.gregorian->Month, row.gregorian->Day)
                      : modHost::ZeroDate;
    EXPECT_EQ(PersianTextToDate(row.text), expected) << show(row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, TextToDateValue,
    testing::Values(ToDateRow{u"1387/5/24", modHost::CivilDate{2008, 8, 14}},
                    ToDateRow{u"24/5/87", modHost::CivilDate{2008, 8, 14}},
                    ToDateRow{u"1387/1/1", modHost::CivilDate{2008, 3, 20}},
                    ToDateRow{u"1404/1/1", modHost::CivilDate{2025, 3, 20}},
                    ToDateRow{u"1387/12/30", modHost::CivilDate{2009, 3, 20}},
                    ToDateRow{u"100/1/1", modHost::CivilDate{721, 3, 22}},
                    ToDateRow{u"9378/10/12", modHost::CivilDate{9999, 12, 31}},
                    ToDateRow{u"9378/10/13", std::nullopt},  // 10000-01-01
                    ToDateRow{u"999999/1/1", std::nullopt},
                    ToDateRow{u"2147483647/12/29", std::nullopt},
                    // Text that is not valid has no date, not an extrapolated one.
                    ToDateRow{u"1387/13/1", std::nullopt}, ToDateRow{u"1403/12/30", std::nullopt},
                    ToDateRow{u"", std::nullopt}, ToDateRow{u"abc", std::nullopt}));

// Every day a date value holds: its Persian text is valid, normalises to itself and converts
// back to the same day.
TEST_F(PersianText, EveryDateValueRoundTripsThroughItsText) {
    for (int32_t day = modHost::FirstDayNumber; day <= modHost::LastDayNumber; ++day) {
        if (DateToPersian(day).Year < 100) continue;  // such a year's text would be completed
        const std::u16string text = DateToPersianText(day);
        ASSERT_EQ(NormalizePersianDateText(text), text) << day;
        ASSERT_EQ(PersianTextToDate(text), day) << show(text);
    }
}

}  // namespace
