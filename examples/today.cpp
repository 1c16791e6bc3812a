// SPDX-License-Identifier: MIT
// Prints today's Persian date and weekday, for example "1405/10/1 - سه‌شنبه" on 2026-12-22,
// a Tuesday.
#include <cstdio>
#include <string>

#include <persiandate/modPersianDate.h>

int main() {
    const modPersianDate::DateParts today = modPersianDate::DateToPersian(modHost::Today());
    std::printf("%s\n", modPersianDate::FormatPersianDate(today, "%Y/%-m/%-d - %A").c_str());
}
