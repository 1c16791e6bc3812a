// SPDX-License-Identifier: MIT
// The names of the lunar Hijri months, as the formatting engine and the name procedures read them.
// Private to the library.
#pragma once

#include <array>
#include <string_view>

namespace persian::detail::hijri {

// In Persian as Iran's official calendar writes them: Persian yeh, a zero-width non-joiner
// (U+200C) between the parts of a compound name.
inline constexpr std::array<std::u16string_view, 12> PersianMonthNames{
    u"\u0645\u062D\u0631\u0645",                                                  // Muharram
    u"\u0635\u0641\u0631",                                                        // Safar
    u"\u0631\u0628\u06CC\u0639\u200C\u0627\u0644\u0627\u0648\u0644",              // Rabi al-Awwal
    u"\u0631\u0628\u06CC\u0639\u200C\u0627\u0644\u062B\u0627\u0646\u06CC",        // Rabi al-Thani
    u"\u062C\u0645\u0627\u062F\u06CC\u200C\u0627\u0644\u0627\u0648\u0644",        // Jumada al-Awwal
    u"\u062C\u0645\u0627\u062F\u06CC\u200C\u0627\u0644\u062B\u0627\u0646\u06CC",  // Jumada al-Thani
    u"\u0631\u062C\u0628",                                                        // Rajab
    u"\u0634\u0639\u0628\u0627\u0646",                                            // Shaban
    u"\u0631\u0645\u0636\u0627\u0646",                                            // Ramadan
    u"\u0634\u0648\u0627\u0644",                                                  // Shawwal
    u"\u0630\u06CC\u200C\u0627\u0644\u0642\u0639\u062F\u0647",                    // Dhu al-Qidah
    u"\u0630\u06CC\u200C\u0627\u0644\u062D\u062C\u0647",                          // Dhu al-Hijjah
};

// In Latin letters, plain ASCII.
inline constexpr std::array<std::u16string_view, 12> LatinMonthNames{
    u"Muharram",        u"Safar",           u"Rabi al-Awwal", u"Rabi al-Thani",
    u"Jumada al-Awwal", u"Jumada al-Thani", u"Rajab",         u"Shaban",
    u"Ramadan",         u"Shawwal",         u"Dhu al-Qidah",  u"Dhu al-Hijjah",
};

}  // namespace persian::detail::hijri
