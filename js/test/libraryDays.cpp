// SPDX-License-Identifier: MIT
// The library's own answers for every day of a range of Gregorian years, as CSV, for the
// package's tests to hold the WebAssembly module against:
//   libraryDays --from 1800 --to 2200 --rule observed|arithmetic
//   day,year,month,day_of_month,weekday,day_of_year,week
// (day as days since 1970-01-01; weekday from Saturday 1; the week as FormatPersianDate's %U).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <persiandate/date.h>
#include <persiandate/modPersianDate.h>

int main(int argc, char** argv) {
    int from = 1800, to = 2200;
    auto rule = modPersianDate::PersianCalendarRule::Observed;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i], value = argv[i + 1];
        if (option == "--from") from = std::atoi(argv[i + 1]);
        if (option == "--to") to = std::atoi(argv[i + 1]);
        if (option == "--rule" && value == "arithmetic")
            rule = modPersianDate::PersianCalendarRule::Arithmetic;
    }
    using namespace std::chrono;
    const sys_days first{year{from} / January / 1}, last{year{to} / December / 31};
    std::puts("day,year,month,day_of_month,weekday,day_of_year,week");
    for (sys_days d = first; d <= last; d += days{1}) {
        const auto p = modPersianDate::SysDaysToPersian(d, rule);
        const std::string facts =
            modPersianDate::FormatPersianDate(p, "%u,%-j,%-U", modPersianDate::FormatOptions{rule});
        std::printf("%d,%d,%d,%d,%s\n", static_cast<int>(d.time_since_epoch().count()), p.Year,
                    p.Month, p.Day, facts.c_str());
    }
}
