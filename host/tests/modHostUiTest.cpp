// SPDX-License-Identifier: MIT
// Date text in regional formats, always with the full year.
#include <gtest/gtest.h>

#include <QLocale>
#include <string>

#include "modHostUi.h"

namespace {

// Checks that serial day numbers turn into date text in a locale's own order and separators, with
// the year in four digits. One parameterized test runs a single day through several locales, each
// row pairing a locale with the text expected for it. The plain tests after it take extreme
// serials, a value that yields empty text, and the rewriting of the format pattern itself.
struct FormatRow {
    QLocale::Language language;
    QLocale::Territory territory;
    std::u16string text;  // of 2008-08-14
};

class RegionalDateText : public testing::TestWithParam<FormatRow> {};

TEST_P(RegionalDateText, ShowsTheFullYear) {
    const FormatRow& row = GetParam();
    const QLocale locale(row.language, row.territory);
    // A failure also prints the locale's short format, which helps tell a wrong pattern from a
    // wrong day.
    EXPECT_EQ(modHostUi::DateToText(39674, locale), row.text)
        << modHostUi::ShortDateFormat(locale).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Locales, RegionalDateText,
    testing::Values(FormatRow{QLocale::C, QLocale::AnyTerritory, u"8/14/2008"},
                    FormatRow{QLocale::English, QLocale::UnitedStates, u"8/14/2008"},
                    FormatRow{QLocale::English, QLocale::UnitedKingdom, u"14/08/2008"},
                    FormatRow{QLocale::German, QLocale::Germany, u"14.08.2008"},
                    FormatRow{QLocale::Japanese, QLocale::Japan, u"2008/08/14"}));

TEST(RegionalDateText, YearsThatTwoDigitsWouldConfuse) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(modHostUi::DateToText(2958465, us), u"12/31/9999");
    // Serials count days from 1899-12-30, so 36526 days later is the first day of 2000.
    EXPECT_EQ(modHostUi::DateToText(36526, us), u"1/1/2000");
    EXPECT_EQ(modHostUi::DateToText(-657434, us), u"1/1/0100");  // four digits, not 1/1/00
}

TEST(RegionalDateText, ZeroDateAndValuesThatAreNoDate) {
    const QLocale c = QLocale::c();
    EXPECT_EQ(modHostUi::DateToText(modHost::ZeroDate, c), u"12/30/1899");
    EXPECT_EQ(modHostUi::DateToText(1e300, c), u"");
}

TEST(RegionalDateText, EveryUnquotedYearIsWidened) {
    EXPECT_EQ(modHostUi::WithFullYear(QStringLiteral("M/d/yy")), QStringLiteral("M/d/yyyy"));
    // A lone y widens as well, while the quoted 'yy' in the next case is literal text and stays.
    EXPECT_EQ(modHostUi::WithFullYear(QStringLiteral("y.M.d")), QStringLiteral("yyyy.M.d"));
    EXPECT_EQ(modHostUi::WithFullYear(QStringLiteral("d 'yy' M yy")),
              QStringLiteral("d 'yy' M yyyy"));
    EXPECT_EQ(modHostUi::WithFullYear(QStringLiteral("dd/MM/yyyy")), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace
