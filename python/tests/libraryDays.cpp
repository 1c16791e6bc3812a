// SPDX-License-Identifier: MIT
// Prints the calendar library's own answers for every day from 1900-01-01 to 2100-12-31, one
// line a day, for the Python module's tests to compare with: the day count from 1970-01-01,
// the observed and the arithmetic Persian date, and the observed date written by
// "%A %-d %B %Y %j" in Persian digits and letters, whether the day is a holiday and a day off
// (1, 0, or -1 where its year's holidays are not known), and its lunar Hijri date (0/0/0 outside
// the lunar table). Tab-separated, UTF-8.
#include <chrono>
#include <cstdio>
#include <string>

#include <persiandate/hijri.h>
#include <persiandate/holidays.h>
#include <persiandate/modPersianDate.h>

int main() {
    using namespace std::chrono;
    using namespace modPersianDate;
    const FormatOptions written{PersianCalendarRule::Observed, DigitScript::Persian,
                                NameLetters::Persian};
    for (sys_days day = year{1900} / January / 1; day <= year{2100} / December / 31;
         day += days{1}) {
        const DateParts observed = SysDaysToPersian(day, PersianCalendarRule::Observed);
        const DateParts arithmetic = SysDaysToPersian(day, PersianCalendarRule::Arithmetic);
        const std::string text = FormatPersianDate(observed, "%A %-d %B %Y %j", written);
        const bool known = persian::holidays_cover(day);
        const int holiday = known ? static_cast<int>(persian::is_holiday(day)) : -1;
        const int dayOff = known ? static_cast<int>(persian::is_day_off(day)) : -1;
        const DateParts hijri = SysDaysToHijri(day);
        std::printf("%lld\t%d\t%d\t%d\t%d\t%d\t%d\t%s\t%d\t%d\t%d\t%d\t%d\n",
                    static_cast<long long>(day.time_since_epoch().count()), observed.Year,
                    observed.Month, observed.Day, arithmetic.Year, arithmetic.Month, arithmetic.Day,
                    text.c_str(), holiday, dayOff, hijri.Year, hijri.Month, hijri.Day);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
