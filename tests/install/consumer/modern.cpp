// SPDX-License-Identifier: MIT
// A consumer of the modern face alone, <persiandate/date.h> (and <persiandate/fmt.h> where fmt
// is found: CONSUMER_WITH_FMT), printing one line:
// 1403/12/30 1404/1/1 1404/7/30 Friday 1387/5/24,1403/12/30,1404/1/1,1404/7/30
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include <persiandate/date.h>
#ifdef CONSUMER_WITH_FMT
#include <persiandate/fmt.h>
#endif

int main() {
    using namespace std::chrono;
    const persian::date eve{sys_days{2025y / March / 20}};  // the official calendar: 1403/12/30
#ifdef CONSUMER_WITH_FMT
    // Both branches must yield the same text, 1403/12/30, so that the printed line doesn't depend
    // on whether fmt was found.
    const std::string written = fmt::format("{}", eve);
#else
    const std::string written = persian::to_string(eve);
#endif
    const persian::arithmetic_date arithmetic{sys_days{2025y / March / 20}};  // 1404/1/1
    // Month 7 has only 30 days, so adding a month to day 31 clamps to day 30 rather than spilling
    // into month 8.
    const persian::date later = persian::date{1404, 6, 31}.add_months(1);     // 1404/7/30
    const bool friday = persian::date{1404, 1, 1}.weekday() == Friday;

    // The dates start out of order, so sorting has to move 1387/5/24 to the front and the eve just
    // before 1404/1/1.
    std::vector<persian::date> dates{{1404, 1, 1}, {1404, 7, 30}, {1387, 5, 24}, eve};
    std::sort(dates.begin(), dates.end());
    std::cout << written << ' ' << arithmetic << ' ' << later << ' '
              << (friday ? "Friday" : "not Friday") << ' ';
    // The separator precedes each element but the first, leaving no trailing comma.
    for (std::size_t i = 0; i < dates.size(); ++i) std::cout << (i ? "," : "") << dates[i];
    std::cout << '\n';
    return eve.ok() && later.ok() ? 0 : 1;
}
