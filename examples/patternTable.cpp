// SPDX-License-Identifier: MIT
// Prints the README's tables of FormatPersianDate's conversions, from the engine's one table
// (persian::conversions()), and of the name sets, each with its output for one instant, and
// what ParsePersianDate reads back; a test keeps the README's copy the same as what this prints.
#include <chrono>
#include <cstdio>
#include <string>

#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>

using namespace modPersianDate;
using namespace std::chrono;

namespace {

// Tuesday 2025-04-29 at 14:05:09, 1404/2/9 in the observed calendar.
constexpr local_seconds Instant = local_days{2025y / April / 29} + 14h + 5min + 9s;
// Sets only the calendar rule. The other options keep their defaults, so the first table shows the
// default digits and names.
constexpr FormatOptions Observed{.rule = PersianCalendarRule::Observed};

// One row of the second table: a name set paired with the digit script it is shown in. The label
// is Markdown and is printed as it stands.
struct Set {
    NameSet names;
    const char* label;
    DigitScript digits;
};

constexpr Set Sets[] = {
    {NameSet::Persian, "`Persian` (with `NameLetters::Persian`)", DigitScript::Persian},
    {NameSet::Dari, "`Dari`", DigitScript::Persian},
    {NameSet::Pashto, "`Pashto`", DigitScript::Persian},
    {NameSet::Kurdish, "`Kurdish` (Sorani)", DigitScript::ArabicIndic},
    {NameSet::Latin, "`Latin`", DigitScript::Ascii},
};

}  // namespace

int main() {
    std::printf("| conversion | what it writes | Tuesday 2025-04-29 14:05:09 | read |\n");
    std::printf("| --- | --- | --- | --- |\n");
    for (const persian::conversion_info& c : persian::conversions()) {
        const std::string sequence(c.sequence), meaning(c.meaning);
        const std::string out = FormatPersianDate(Instant, sequence, Observed);
        std::printf("| `%s` | %s%s | `%s` | %s |\n", sequence.c_str(), meaning.c_str(),
                    c.time_of_day ? " (time only)" : "", out.c_str(), c.reads ? "yes" : "no");
    }
    std::printf("\n");
    constexpr const char* pattern = "%A %-d %B %Y, %-I:%M %p";
    std::printf("| name set | digits | `%s` | read back by `%%-d %%B %%Y` |\n", pattern);
    std::printf("| --- | --- | --- | --- |\n");
    for (const Set& s : Sets) {
        const FormatOptions options{PersianCalendarRule::Observed, s.digits, NameLetters::Persian,
                                    s.names};
        const std::string out = FormatPersianDate(Instant, pattern, options);
        const std::string date = FormatPersianDate(Instant, "%-d %B %Y", options);
        const auto read = ParsePersianDate(date, "%-d %B %Y", options);
        const char* digits = s.digits == DigitScript::Ascii     ? "`Ascii`"
                             : s.digits == DigitScript::Persian ? "`Persian`"
                                                                : "`ArabicIndic`";
        std::printf("| %s | %s | %s | %d/%d/%d |\n", s.label, digits, out.c_str(),
                    read ? read->Year : 0, read ? read->Month : 0, read ? read->Day : 0);
    }
    return 0;
}
