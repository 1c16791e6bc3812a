// SPDX-License-Identifier: MIT
// Prints, as a Markdown table, the Persian years from 1206 to 1498 whose first day differs
// between the arithmetic and the observed calendar, with the Gregorian days on which a date
// reads differently in the two. The README shows this table; a test compares the two.
#include <cstdint>
#include <cstdio>

#include <persiandate/modPersianDate.h>

namespace {

using modPersianDate::DateParts;
using modPersianDate::PersianCalendarRule;

constexpr int32_t FromYear = 1206;
constexpr int32_t ToYear = 1498;

void printGregorian(double julianDay) {
    const DateParts g = modPersianDate::JulianDayToGregorian(julianDay);
    std::printf("%04d-%02d-%02d", g.Year, g.Month, g.Day);
}

}  // namespace

int main() {
    using enum PersianCalendarRule;
    std::printf(
        "| Persian year | 1 Farvardin, arithmetic | 1 Farvardin, observed | "
        "days that read one day apart |\n");
    std::printf("|---:|---|---|---|\n");
    const double from = modPersianDate::PersianToJulianDay(FromYear, 1, 1, Observed);
    const double to = modPersianDate::PersianToJulianDay(ToYear + 1, 1, 1, Observed);
    double runStart = 0;  // the first day of the current run of differing days, or 0
    for (double day = from; day <= to; day += 1) {
        const DateParts arithmetic = modPersianDate::JulianDayToPersian(day, Arithmetic);
        const DateParts observed = modPersianDate::JulianDayToPersian(day, Observed);
        const bool differs = !(arithmetic == observed) && day < to;
        if (differs && runStart == 0) runStart = day;
        if (differs || runStart == 0) continue;
        // The run began with the first day of the year that one calendar starts early.
        const DateParts first = modPersianDate::JulianDayToPersian(runStart, Arithmetic);
        const DateParts other = modPersianDate::JulianDayToPersian(runStart, Observed);
        const int32_t year = first.Year > other.Year ? first.Year : other.Year;
        std::printf("| %d | ", year);
        printGregorian(modPersianDate::PersianToJulianDay(year, 1, 1, Arithmetic));
        std::printf(" | ");
        printGregorian(modPersianDate::PersianToJulianDay(year, 1, 1, Observed));
        std::printf(" | ");
        printGregorian(runStart);
        std::printf(" to ");
        printGregorian(day - 1);
        std::printf(" |\n");
        runStart = 0;
    }
}
