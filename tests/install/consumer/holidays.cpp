// SPDX-License-Identifier: MIT
// A consumer of the lunar Hijri calendar and the holidays alone, <persiandate/holidays.h> (which
// includes <persiandate/hijri.h>), printing one line:
// 1448/7/13 published holiday 20 Nowruz
#include <chrono>
#include <iostream>

#include <persiandate/holidays.h>

int main() {
    using namespace std::chrono;
    const sys_days day{2026y / December / 23};  // 13 Rajab 1448, the Birth of Imam Ali
    const auto hijri = persian::to_hijri(day);
    const auto working =
        persian::working_days(sys_days{2026y / March / 21}, sys_days{2026y / April / 21});
    const persian::holiday_list list = persian::holidays(1405);
    if (!hijri || !working || list.empty()) return 1;
    std::cout << *hijri << ' '
              << (hijri->source() == persian::hijri_source::published ? "published" : "other")
              << ' ' << (persian::is_holiday(day) ? "holiday" : "working") << ' ' << *working << ' '
              << list[0].english_name << '\n';
    return 0;
}
