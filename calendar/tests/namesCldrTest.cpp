// SPDX-License-Identifier: MIT
// Every name of the name sets against CLDR's for the Persian calendar, as Debian's ICU holds
// it: the wide format-context months and weekdays of fa (the Persian set in Persian letters),
// fa_AF (Dari), ps (Pashto), ckb (Kurdish weekdays) and en (Latin), and the day periods of ps
// and en.
#include <gtest/gtest.h>

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <memory>
#include <string>

#include <persiandate/modPersianDate.h>

namespace {

using namespace modPersianDate;

std::u16string text(const icu::UnicodeString& s) {
    return {s.getBuffer(), static_cast<std::size_t>(s.length())};
}

std::unique_ptr<icu::DateFormatSymbols> symbols(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto s = std::make_unique<icu::DateFormatSymbols>(icu::Locale(locale), "persian", status);
    EXPECT_TRUE(U_SUCCESS(status)) << locale << ": " << u_errorName(status);
    return s;
}

struct Row {
    const char* locale;
    NameSet names;
    NameLetters letters;
};

class CldrNames : public testing::TestWithParam<Row> {};

TEST_P(CldrNames, MonthsAndWeekdays) {
    const Row& row = GetParam();
    const auto s = symbols(row.locale);
    int32_t count = 0;
    const icu::UnicodeString* months =
        s->getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    ASSERT_EQ(count, 12);
    for (int32_t month = 1; month <= 12; ++month)
        EXPECT_EQ(MonthNameUtf16(month, row.names, row.letters), text(months[month - 1]))
            << row.locale << " month " << month;
    // ICU counts weekdays from Sunday = 1 (index 0 is empty); the module from Saturday = 1.
    const icu::UnicodeString* weekdays =
        s->getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    ASSERT_EQ(count, 8);
    for (int32_t weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(WeekdayNameUtf16(weekday, row.names, row.letters),
                  text(weekdays[weekday == 1 ? 7 : weekday - 1]))
            << row.locale << " weekday " << weekday;
}

INSTANTIATE_TEST_SUITE_P(EachSet, CldrNames,
                         testing::Values(Row{"fa", NameSet::Persian, NameLetters::Persian},
                                         Row{"fa_AF", NameSet::Dari, NameLetters::AsDefined},
                                         Row{"ps", NameSet::Pashto, NameLetters::AsDefined},
                                         Row{"en", NameSet::Latin, NameLetters::AsDefined}));

// CLDR's ckb has weekday names of its own but no Persian-calendar months: they fall back to the
// root's Latin ones (Farvardin ...). The Kurdish set keeps CLDR's weekdays and writes the months
// in Sorani; should CLDR gain Sorani months, this test says so and the table can follow it.
TEST(CldrNames, KurdishWeekdaysAndTheFallbackMonths) {
    const auto s = symbols("ckb");
    int32_t count = 0;
    const icu::UnicodeString* weekdays =
        s->getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    ASSERT_EQ(count, 8);
    for (int32_t weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(WeekdayNameUtf16(weekday, NameSet::Kurdish),
                  text(weekdays[weekday == 1 ? 7 : weekday - 1]))
            << weekday;
    const icu::UnicodeString* months =
        s->getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    ASSERT_EQ(count, 12);
    for (int32_t month = 1; month <= 12; ++month)
        EXPECT_EQ(text(months[month - 1]), MonthNameUtf16(month, NameSet::Latin)) << month;
}

// %p: CLDR's abbreviated day periods for Pashto and English.
TEST(CldrNames, DayPeriods) {
    using namespace std::chrono;
    const local_days day{2025y / March / 21};
    for (const Row& row : {Row{"ps", NameSet::Pashto, NameLetters::AsDefined},
                           Row{"en", NameSet::Latin, NameLetters::AsDefined}}) {
        const auto s = symbols(row.locale);
        int32_t count = 0;
        const icu::UnicodeString* periods = s->getAmPmStrings(count);
        ASSERT_EQ(count, 2);
        EXPECT_EQ(FormatPersianDate(day + 9h, u"%p", {.names = row.names}), text(periods[0]));
        EXPECT_EQ(FormatPersianDate(day + 21h, u"%p", {.names = row.names}), text(periods[1]));
    }
}

}  // namespace
