// SPDX-License-Identifier: MIT
// The modern C++ face: persian::date, Iran's official calendar, with std::chrono and fmt. The
// lines between the two "[readme]" marks are the README's "Modern C++" example. Prints:
//   1403/12/30
//   1404/1/1
//   1404/7/30
//   Friday: true
//   1403/12/30 1404/1/1 1404/6/31
//   جمعه 1 فروردین 1404
#include <fmt/format.h>
#include <fmt/ranges.h>  // fmt::join

#include <algorithm>
#include <chrono>
#include <vector>

#include <persiandate/date.h>
#include <persiandate/fmt.h>

int main() {
    // [readme]
    using namespace std::chrono;
    const persian::date eve{sys_days{2025y / March / 20}};
    fmt::print("{}\n", eve);                                                     // 1403/12/30
    fmt::print("{}\n", persian::arithmetic_date{sys_days{2025y / March / 20}});  // 1404/1/1
    fmt::print("{}\n", persian::date{1404, 6, 31}.add_months(1));                // 1404/7/30
    fmt::print("Friday: {}\n", persian::date{1404, 1, 1}.weekday() == Friday);   // true

    std::vector<persian::date> dates{{1404, 6, 31}, eve, {1404, 1, 1}};
    std::ranges::sort(dates);
    fmt::print("{}\n", fmt::join(dates, " "));  // 1403/12/30 1404/1/1 1404/6/31

    fmt::print("{:%A %-d %B %Y}\n", persian::date{1404, 1, 1});  // جمعه 1 فروردین 1404
    // [readme]
}
