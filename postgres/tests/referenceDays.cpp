// SPDX-License-Identifier: MIT
// Writes the library's Persian dates of every day from 1900-01-01 to 2100-12-31, one line a
// day in PostgreSQL's COPY text format, for the extension's tests to compare with:
//   day  observed year month day  written  written in Persian digits  arithmetic year month
//   day  written  dow  observed doy week  arithmetic doy week  holiday  day off  lunar Hijri
//   year month day source
// (the holiday and day off NULL outside the years whose holidays the library knows, the lunar
// Hijri date NULL outside the library's table)
// The weekday, the day of the year and the week are the library's (%u, %-j and %U), and are
// checked against a walk over the days from a Monday (1899-01-02) and each rule's first
// Farvardin: the program fails where the two differ.
#include <chrono>
#include <cstdio>
#include <string>

#include <persiandate/hijri.h>
#include <persiandate/holidays.h>
#include <persiandate/modPersianDate.h>

namespace {

using namespace std::chrono;
using modPersianDate::DateParts;
using Rule = modPersianDate::PersianCalendarRule;

// The day of the year and the week, counted day by day; 0 until the first 1 Farvardin.
struct YearWalk {
    int doy = 0;
    int week = 0;
    void step(const DateParts& date, int dow) {
        if (date.Month == 1 && date.Day == 1) {
            doy = 1;
            week = 1;
        } else if (doy > 0) {
            ++doy;
            if (dow == 1) ++week;  // a Saturday begins a week
        }
    }
};

std::string written(const DateParts& date, modPersianDate::DigitScript digits) {
    return modPersianDate::FormatPersianDate(date, "%Y/%-m/%-d", {Rule::Observed, digits});
}

// The library's weekday, day of the year and week of a date under a rule, which the walk
// must match; false (with a message) where it does not.
bool matchesLibrary(const DateParts& date, Rule rule, int dow, const YearWalk& walk) {
    const std::string library = modPersianDate::FormatPersianDate(date, "%u %-j %U", {rule});
    char walked[32];
    std::snprintf(walked, sizeof walked, "%d %d %02d", dow, walk.doy, walk.week);
    if (library == walked) return true;
    std::fprintf(stderr, "%d/%d/%d: the library gives %s, the walk %s\n", date.Year, date.Month,
                 date.Day, library.c_str(), walked);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const sys_days walkStart = 1899y / January / 2;  // a Monday: weekday 3 counted from Saturday
    const sys_days first = 1900y / January / 1;
    const sys_days final = 2100y / December / 31;
    int dow = 3;
    YearWalk observed;
    YearWalk arithmetic;
    for (sys_days day = walkStart; day <= final; day += days{1}, dow = dow % 7 + 1) {
        const DateParts o = modPersianDate::SysDaysToPersian(day, Rule::Observed);
        const DateParts a = modPersianDate::SysDaysToPersian(day, Rule::Arithmetic);
        observed.step(o, dow);
        arithmetic.step(a, dow);
        if (day < first) continue;
        if (!matchesLibrary(o, Rule::Observed, dow, observed) ||
            !matchesLibrary(a, Rule::Arithmetic, dow, arithmetic))
            return 1;
        const year_month_day g{day};
        const std::string oText = written(o, modPersianDate::DigitScript::Ascii);
        const std::string oPersian = written(o, modPersianDate::DigitScript::Persian);
        const std::string aText = modPersianDate::FormatPersianDate(a, "%Y/%-m/%-d");
        const bool covered = persian::holidays_cover(day);
        const char* const holiday = !covered ? "\\N" : persian::is_holiday(day) ? "t" : "f";
        const char* const dayOff = !covered ? "\\N" : persian::is_day_off(day) ? "t" : "f";
        const auto lunar = persian::to_hijri(day);
        char hijri[64] = "\\N\t\\N\t\\N\t\\N";
        if (lunar) {
            const char* const sources[] = {"observed", "published", "predicted"};
            std::snprintf(hijri, sizeof hijri, "%d\t%d\t%d\t%s", lunar->year(), lunar->month(),
                          lunar->day(), sources[static_cast<int>(lunar->source())]);
        }
        std::fprintf(
            out,
            "%04d-%02u-%02u\t%d\t%d\t%d\t%s\t%s\t%d\t%d\t%d\t%s\t%d\t%d\t%d\t%d\t%d\t%s\t%s\t%s\n",
            static_cast<int>(g.year()), static_cast<unsigned>(g.month()),
            static_cast<unsigned>(g.day()), o.Year, o.Month, o.Day, oText.c_str(), oPersian.c_str(),
            a.Year, a.Month, a.Day, aText.c_str(), dow, observed.doy, observed.week, arithmetic.doy,
            arithmetic.week, holiday, dayOff, hijri);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
