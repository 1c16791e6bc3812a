// SPDX-License-Identifier: MIT
// The lunar Hijri month names against CLDR's, as Debian's ICU has them (the islamic calendar's
// stand-alone month names in Persian and in English). ICU is used here only.
#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <persiandate/hijri.h>

namespace {

// The stand-alone name ICU gives the month of its islamic calendar.
std::string icuMonthName(const char* locale, int32_t month) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString("LLLL"), icu::Locale(locale), status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    std::unique_ptr<icu::Calendar> calendar(format.getCalendar()->clone());
    EXPECT_STREQ(calendar->getType(), "islamic");
    calendar->clear();
    calendar->set(1447, month - 1, 10);
    icu::UnicodeString text;
    format.format(calendar->getTime(status), text);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// CLDR writes the last two months without the article, as one word: ذیقعده, ذیحجه. Iran's
// official calendar writes ذی‌القعده, ذی‌الحجه, the article after a zero-width
// non-joiner.
TEST(HijriNamesIcu, PersianAsCldrWithTheArticleOfTheOfficialCalendar) {
    for (int32_t month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const std::string ours(persian::hijri_month_name(month));
        const std::string cldr = icuMonthName("fa@calendar=islamic", month);
        if (month <= 10) {
            EXPECT_EQ(ours, cldr);
        } else {
            EXPECT_NE(ours, cldr);
            EXPECT_EQ(replaced(ours, "\u200C\u0627\u0644", ""), cldr);
        }
    }
}

// CLDR's English names in plain ASCII: "Rabiʻ I" is Rabi al-Awwal, "Jumada II" Jumada al-Thani,
// "Dhuʻl-Hijjah" Dhu al-Hijjah, "Shaʻban" Shaban.
TEST(HijriNamesIcu, LatinAsCldrInAscii) {
    for (int32_t month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        std::string cldr = icuMonthName("en@calendar=islamic", month);
        if (cldr.ends_with(" II")) cldr.replace(cldr.size() - 3, 3, " al-Thani");
        if (cldr.ends_with(" I")) cldr.replace(cldr.size() - 2, 2, " al-Awwal");
        cldr = replaced(replaced(cldr, "\u02BBl-", " al-"), "\u02BB", "");
        EXPECT_EQ(persian::hijri_month_name(month, persian::hijri_names::latin), cldr);
    }
}

}  // namespace
