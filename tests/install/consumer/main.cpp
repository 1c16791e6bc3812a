// SPDX-License-Identifier: MIT
#include <modPersianDate.h>
#include <persiandate/version.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// std::chrono, UTF-8 text typed with Persian digits, and formatting in Persian.
void modernUse() {
    using namespace std::chrono;
    using modPersianDate::PersianCalendarRule;
    // On this day the two rules disagree: observed gives 1404/1/1, while arithmetic, which began
    // the year on 20 March, gives 1404/1/2.
    const year_month_day nowruz1404{2025y / March / 21};
    const auto observed =
        modPersianDate::SysDaysToPersian(nowruz1404, PersianCalendarRule::Observed);
    const auto arithmetic = modPersianDate::SysDaysToPersian(nowruz1404);
    // Converting back must name the same rule as the observed conversion, or 1404/1/1 would land
    // on 20 March instead of 21 March.
    const year_month_day back{
        *modPersianDate::PersianToSysDays({1404, 1, 1}, PersianCalendarRule::Observed)};

    // An ordinary literal takes the compiler's execution character set, so these escapes become
    // UTF-8 bytes only when that set is UTF-8.
    const std::string typed = "\u06F2\u06F4/\u06F5/\u06F1\u06F3\u06F8\u06F7";  // ۲۴/۵/۱۳۸۷
    const std::string written = modPersianDate::IsValidPersianDateText(typed)
                                    ? modPersianDate::NormalizePersianDateText(typed)
                                    : "not valid";
    const std::string formatted = modPersianDate::FormatPersianDate(
        {1404, 1, 1}, "%A %-d %B %Y",
        {PersianCalendarRule::Observed, modPersianDate::DigitScript::Persian,
         modPersianDate::NameLetters::Persian});
    // The chrono year, month and day are class types, which printf's variable arguments can't
    // format, hence the casts to built-in integers.
    std::printf("%d/%d/%d %d/%d/%d %d-%02u-%02u %s %s\n", observed.Year, observed.Month,
                observed.Day, arithmetic.Year, arithmetic.Month, arithmetic.Day,
                static_cast<int>(back.year()), static_cast<unsigned>(back.month()),
                static_cast<unsigned>(back.day()), written.c_str(), formatted.c_str());
}

}  // namespace

int main() {
    const std::u16string text = modPersianDate::NormalizePersianDateText(u"24/5/1387");
    // The Julian day is the bridge between the calendars: 1387/5/24 becomes 2008/8/14.
    const auto gregorian =
        modPersianDate::JulianDayToGregorian(modPersianDate::PersianToJulianDay(1387, 5, 24));
    // The cast suits ASCII digits and separators; a Persian digit wouldn't survive narrowing to
    // one char.
    for (const char16_t c : text) std::putchar(static_cast<char>(c));
    std::printf(" %d/%d/%d %s %d.%d.%d\n", gregorian.Year, gregorian.Month, gregorian.Day,
                PERSIANDATE_VERSION, PERSIANDATE_VERSION_MAJOR, PERSIANDATE_VERSION_MINOR,
                PERSIANDATE_VERSION_PATCH);
    modernUse();
}
