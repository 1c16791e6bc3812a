// SPDX-License-Identifier: MIT
// A consumer of the observed calendar: each procedure called with values known only at run
// time. Compiled, never linked: CheckNoTable.cmake reads its object file.
#include <persiandate/modPersianDate.h>

namespace observed_consumer {

using modPersianDate::PersianCalendarRule;

bool leap(int32_t year) {
    return modPersianDate::IsPersianLeapYear(year, PersianCalendarRule::Observed);
}
int32_t monthDays(int32_t month, int32_t year) {
    return modPersianDate::PersianMonthDays(month, year, PersianCalendarRule::Observed);
}
double julianDay(int32_t year, int32_t month, int32_t day) {
    return modPersianDate::PersianToJulianDay(year, month, day, PersianCalendarRule::Observed);
}
modPersianDate::DateParts fromJulianDay(double julianDay) {
    return modPersianDate::JulianDayToPersian(julianDay, PersianCalendarRule::Observed);
}
modPersianDate::DateParts fromDateValue(modHost::DateValue value) {
    return modPersianDate::DateToPersian(value, PersianCalendarRule::Observed);
}

}  // namespace observed_consumer
