// SPDX-License-Identifier: MIT
// Persian dates with std::chrono, UTF-8 text and formatting. Prints:
//   2025-03-21: 1404/1/1 observed, 1404/1/2 arithmetic
//   1404/1/1 observed: 2025-03-21
//   typed ۲۴/۵/۸۷: 1387/5/24
//   جمعه ۱ فروردین ۱۴۰۴
//   1404-01-01, day 001 of the year
//   date value 45737: 2025-03-21
#include <chrono>
#include <cstdio>
#include <string>

#include <persiandate/modPersianDate.h>

using namespace modPersianDate;
using namespace std::chrono;

namespace {

void show(const char* label, const year_month_day& day) {
    std::printf("%s%d-%02u-%02u\n", label, static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
}

}  // namespace

int main() {
    // A std::chrono day (or a year_month_day, which converts to one) to a Persian date.
    const year_month_day nowruz{2025y / March / 21};
    const DateParts observed = SysDaysToPersian(nowruz, PersianCalendarRule::Observed);
    const DateParts arithmetic = SysDaysToPersian(nowruz);
    std::printf("2025-03-21: %d/%d/%d observed, %d/%d/%d arithmetic\n", observed.Year,
                observed.Month, observed.Day, arithmetic.Year, arithmetic.Month, arithmetic.Day);

    // And back: nothing for a date that is not valid under the rule.
    if (const auto day = PersianToSysDays({1404, 1, 1}, PersianCalendarRule::Observed))
        show("1404/1/1 observed: ", year_month_day{*day});

    // UTF-8 text as people type it, here with Persian digits and a two-digit year (completed
    // against today's year: 87 is 1387 while today's year is 1317 to 1416).
    const std::string typed = "\u06F2\u06F4/\u06F5/\u06F8\u06F7";
    if (IsValidPersianDateText(typed))
        std::printf("typed %s: %s\n", typed.c_str(), NormalizePersianDateText(typed).c_str());

    // Formatting: weekday, day, month name and year in Persian digits and letters.
    const FormatOptions persian{PersianCalendarRule::Observed, DigitScript::Persian,
                                NameLetters::Persian};
    std::printf("%s\n", FormatPersianDate(observed, "%A %-d %B %Y", persian).c_str());
    std::printf("%s\n", FormatPersianDate(observed, "%Y-%m-%d, day %j of the year",
                                          {.rule = PersianCalendarRule::Observed})
                            .c_str());

    // Host date values and std::chrono days.
    if (const auto value = modHost::SysDaysToDate(nowruz)) {
        std::printf("date value %.0f: ", *value);
        show("", year_month_day{*modHost::DateToSysDays(*value)});
    }
}
