// SPDX-License-Identifier: MIT
// The consumer's own "host" program, linking its "calendar" library and PersianDate::calendar.
#include <cstdio>

#include <persiandate/modPersianDate.h>

int daysInWeek();

int main() {
    const auto persian =
        modPersianDate::JulianDayToPersian(modPersianDate::GregorianToJulianDay(2008, 8, 14));
    std::printf("%d/%d/%d %d\n", persian.Year, persian.Month, persian.Day, daysInWeek());
}
