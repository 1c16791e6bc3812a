// SPDX-License-Identifier: MIT
// The month and weekday names and the day periods of each name set, in UTF-16, as the
// formatting and reading engines build their tables from them. Private to the module.
//
// Dari, Pashto and Latin are CLDR's wide format-context names for the Persian calendar in
// fa_AF, ps and en (the stand-alone ones are the same there, except that fa_AF's stand-alone
// months fall back to the Iranian names in older data). Kurdish weekdays are CLDR's for ckb;
// CLDR has no Persian-calendar months of its own for ckb (it inherits the Latin ones), so the
// Kurdish months are the Sorani names used in the Kurdistan Region. Dari weekdays are the
// Persian ones in Persian letters.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include <persiandate/modPersianDate.h>

namespace persian::detail::names {

using modPersianDate::NameSet;

inline constexpr std::size_t NameSets = 5;  // NameSet::Persian .. NameSet::Latin

constexpr std::size_t setIndex(NameSet names) {
    switch (names) {
        case NameSet::Dari:
            return 1;
        case NameSet::Pashto:
            return 2;
        case NameSet::Kurdish:
            return 3;
        case NameSet::Latin:
            return 4;
        case NameSet::Persian:
            break;
    }
    return 0;
}

using Months = std::array<std::u16string_view, 12>;
using Weekdays = std::array<std::u16string_view, 7>;  // Saturday first

inline constexpr Months DariMonths{
    u"\u062D\u0645\u0644",                    // Hamal
    u"\u062B\u0648\u0631",                    // Sawr
    u"\u062C\u0648\u0632\u0627",              // Jawza
    u"\u0633\u0631\u0637\u0627\u0646",        // Saratan
    u"\u0627\u0633\u062F",                    // Asad
    u"\u0633\u0646\u0628\u0644\u0647\u0654",  // Sonbola, with hamza above
    u"\u0645\u06CC\u0632\u0627\u0646",        // Mizan
    u"\u0639\u0642\u0631\u0628",              // Aqrab
    u"\u0642\u0648\u0633",                    // Qaws
    u"\u062C\u062F\u06CC",                    // Jadi
    u"\u062F\u0644\u0648",                    // Dalw
    u"\u062D\u0648\u062A",                    // Hut
};

inline constexpr Months PashtoMonths{
    u"\u0648\u0631\u06CC",                          // Wray
    u"\u063A\u0648\u06CC\u06CC",                    // Ghwayay
    u"\u063A\u0628\u0631\u06AF\u0648\u0644\u06CC",  // Ghbargolay
    u"\u0686\u0646\u06AF\u0627\u069A",              // Changakh
    u"\u0632\u0645\u0631\u06CC",                    // Zmaray
    u"\u0648\u0696\u06CC",                          // Wazhay
    u"\u062A\u0644\u0647",                          // Tala
    u"\u0644\u0693\u0645",                          // Laram
    u"\u0644\u06CC\u0646\u062F\u06CD",              // Lindey
    u"\u0645\u0631\u063A\u0648\u0645\u06CC",        // Marghumay
    u"\u0633\u0644\u0648\u0627\u063A\u0647",        // Salwagha
    u"\u06A9\u0628",                                // Kab
};

inline constexpr Weekdays PashtoWeekdays{
    u"\u0627\u0648\u0646\u06CD",              // Saturday
    u"\u064A\u0648\u0646\u06CD",              // Sunday
    u"\u062F\u0648\u0646\u06CD",              // Monday
    u"\u062F\u0631\u06D0\u0646\u06CD",        // Tuesday
    u"\u0685\u0644\u0631\u0646\u06CD",        // Wednesday
    u"\u067E\u064A\u0646\u0681\u0646\u06CD",  // Thursday
    u"\u062C\u0645\u0639\u0647",              // Friday
};

inline constexpr Months KurdishMonths{
    u"\u062E\u0627\u06A9\u06D5\u0644\u06CE\u0648\u06D5",        // Xakelêwe
    u"\u06AF\u0648\u06B5\u0627\u0646",                          // Gullan
    u"\u062C\u06C6\u0632\u06D5\u0631\u062F\u0627\u0646",        // Cozerdan
    u"\u067E\u0648\u0648\u0634\u067E\u06D5\u0695",              // Pûşperr
    u"\u06AF\u06D5\u0644\u0627\u0648\u06CE\u0698",              // Gelawêj
    u"\u062E\u06D5\u0631\u0645\u0627\u0646\u0627\u0646",        // Xermanan
    u"\u0695\u06D5\u0632\u0628\u06D5\u0631",                    // Rezber
    u"\u06AF\u06D5\u06B5\u0627\u0695\u06CE\u0632\u0627\u0646",  // Gellarêzan
    u"\u0633\u06D5\u0631\u0645\u0627\u0648\u06D5\u0632",        // Sermawez
    u"\u0628\u06D5\u0641\u0631\u0627\u0646\u0628\u0627\u0631",  // Befranbar
    u"\u0695\u06CE\u0628\u06D5\u0646\u062F\u0627\u0646",        // Rêbendan
    u"\u0695\u06D5\u0634\u06D5\u0645\u06D5",                    // Reşeme
};

inline constexpr Weekdays KurdishWeekdays{
    u"\u0634\u06D5\u0645\u0645\u06D5",                          // Saturday
    u"\u06CC\u06D5\u06A9\u0634\u06D5\u0645\u0645\u06D5",        // Sunday
    u"\u062F\u0648\u0648\u0634\u06D5\u0645\u0645\u06D5",        // Monday
    u"\u0633\u06CE\u0634\u06D5\u0645\u0645\u06D5",              // Tuesday
    u"\u0686\u0648\u0627\u0631\u0634\u06D5\u0645\u0645\u06D5",  // Wednesday
    u"\u067E\u06CE\u0646\u062C\u0634\u06D5\u0645\u0645\u06D5",  // Thursday
    u"\u06BE\u06D5\u06CC\u0646\u06CC",                          // Friday
};

inline constexpr Months LatinMonths{u"Farvardin", u"Ordibehesht", u"Khordad", u"Tir",
                                    u"Mordad",    u"Shahrivar",   u"Mehr",    u"Aban",
                                    u"Azar",      u"Dey",         u"Bahman",  u"Esfand"};

inline constexpr Weekdays LatinWeekdays{u"Saturday",  u"Sunday",   u"Monday", u"Tuesday",
                                        u"Wednesday", u"Thursday", u"Friday"};

// [set][0] before noon, [set][1] after.
inline constexpr std::array<std::array<std::u16string_view, 2>, NameSets> DayPeriods{{
    {u"\u0642.\u0638", u"\u0628.\u0638"},    // Persian: ق.ظ ب.ظ
    {u"\u0642.\u0638", u"\u0628.\u0638"},    // Dari
    {u"\u063A.\u0645.", u"\u063A.\u0648."},  // Pashto: غ.م. غ.و.
    {u"\u0642.\u0638", u"\u0628.\u0638"},    // Kurdish
    {u"AM", u"PM"},                          // Latin
}};

}  // namespace persian::detail::names
