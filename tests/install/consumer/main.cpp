// SPDX-License-Identifier: MIT
#include <modPersianDate.h>
#include <persianDateVersion.h>

#include <cstdio>
#include <string>

int main() {
    const std::u16string text = modPersianDate::NormalizePersianDateText(u"24/5/1387");
    const auto gregorian =
        modPersianDate::JulianDayToGregorian(modPersianDate::PersianToJulianDay(1387, 5, 24));
    for (const char16_t c : text) std::putchar(static_cast<char>(c));
    std::printf(" %d/%d/%d %s %d.%d.%d\n", gregorian.Year, gregorian.Month, gregorian.Day,
                PERSIANDATE_VERSION, PERSIANDATE_VERSION_MAJOR, PERSIANDATE_VERSION_MINOR,
                PERSIANDATE_VERSION_PATCH);
}
