// SPDX-License-Identifier: MIT
// Prints the README's tables of FormatPersianDate's conversions and name sets, each with its
// output for one instant, and what ParsePersianDate reads back; a test keeps the README's copy
// the same as what this prints.
#include <chrono>
#include <cstdio>
#include <string>

#include <persiandate/modPersianDate.h>

using namespace modPersianDate;
using namespace std::chrono;

namespace {

// Tuesday 2025-04-29 at 14:05:09, 1404/2/9 in the observed calendar.
constexpr local_seconds Instant = local_days{2025y / April / 29} + 14h + 5min + 9s;
// Sets only the calendar rule. The other options keep their defaults, so the first table shows the
// default digits and names.
constexpr FormatOptions Observed{.rule = PersianCalendarRule::Observed};

// One row of the first table. The pattern is both printed as the row's label and passed to the
// formatter, so label and output can't drift apart.
struct Conversion {
    const char* pattern;
    const char* meaning;
};

// Rows print in this order. For 1404/2/9 the day of the year is 31 + 9 = 40, which %j pads to
// three digits and %-j doesn't; counting from Saturday = 1, Tuesday is 4 for %u.
constexpr Conversion Conversions[] = {
    {"%Y", "the year, all its digits (`-` before a negative year)"},
    {"%y", "the year's last two digits"},
    {"%m", "the month, two digits"},
    {"%-m", "the month, no leading zero"},
    {"%d", "the day, two digits"},
    {"%-d", "the day, no leading zero"},
    {"%e", "the day, a blank for a leading zero"},
    {"%j", "the day of the year, three digits"},
    {"%-j", "the day of the year, no leading zeros"},
    {"%B", "the month's name"},
    {"%A", "the weekday's name"},
    {"%u", "the weekday's number, Saturday = 1"},
    {"%U", "the week of the year: weeks begin on Saturday, week 1 holds 1 Farvardin"},
    {"%H", "the hour, 00 to 23 (time only)"},
    {"%-H", "the hour, no leading zero (time only)"},
    {"%I", "the hour, 01 to 12 (time only)"},
    {"%-I", "the hour on the 12-hour clock, no leading zero (time only)"},
    {"%M", "the minute (time only)"},
    {"%S", "the second (time only)"},
    {"%p", "before or after noon (time only)"},
    {"%%", "a percent sign"},
};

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
    std::printf("| conversion | what it writes | Tuesday 2025-04-29 14:05:09 |\n");
    std::printf("| --- | --- | --- |\n");
    for (const Conversion& c : Conversions) {
        const std::string out = FormatPersianDate(Instant, c.pattern, Observed);
        std::printf("| `%s` | %s | `%s` |\n", c.pattern, c.meaning, out.c_str());
    }
    std::printf("\n");
    constexpr const char* pattern = "%A %-d %B %Y, %-I:%M %p";
    // This is a printf format, so the doubled percent signs print as single ones; the pattern goes
    // in through %s and needs no doubling.
    std::printf("| name set | digits | `%s` | read back by `%%-d %%B %%Y` |\n", pattern);
    std::printf("| --- | --- | --- | --- |\n");
    for (const Set& s : Sets) {
        // The same options format and parse, so the text is read back with the names and digits
        // that wrote it.
        const FormatOptions options{PersianCalendarRule::Observed, s.digits, NameLetters::Persian,
                                    s.names};
        const std::string out = FormatPersianDate(Instant, pattern, options);
        const std::string date = FormatPersianDate(Instant, "%-d %B %Y", options);
        // A successful read gives 1404/2/9 again; a failed one leaves this empty and the row shows
        // 0/0/0.
        const auto read = ParsePersianDate(date, "%-d %B %Y", options);
        // Any script other than the first two is labelled ArabicIndic, so a further script in Sets
        // needs its own branch here.
        const char* digits = s.digits == DigitScript::Ascii     ? "`Ascii`"
                             : s.digits == DigitScript::Persian ? "`Persian`"
                                                                : "`ArabicIndic`";
        std::printf("| %s | %s | %s | %d/%d/%d |\n", s.label, digits, out.c_str(),
                    read ? read->Year : 0, read ? read->Month : 0, read ? read->Day : 0);
    }
    return 0;
}
