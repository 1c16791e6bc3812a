// SPDX-License-Identifier: MIT
#include "libraryCalls.h"

#include <algorithm>
#include <limits>

namespace pdate {

// Does the month arithmetic on one count of months rather than on year and month apart, so that a
// step over a year's end needs no case of its own. A start day or month reached that the rule does
// not hold gives nothing.
std::optional<Day> addMonths(Day day, int64_t months, PersianCalendarRule rule) {
    const DateParts date = dayToPersian(day, rule);
    if (date == NoDate) return std::nullopt;
    // Months counted from 1/1, the year before 1 being -1: [-2^35, 2^35] before the offset.
    const int64_t yearIndex = date.Year > 0 ? date.Year - 1 : date.Year;
    const int64_t count = yearIndex * 12 + (date.Month - 1) + months;
    // Division truncates toward zero, hence the 11: 1/1 less one month has count -1, index -1, and
    // so is month 12 of year -1.
    const int64_t newIndex = (count >= 0 ? count : count - 11) / 12;  // floor(count / 12)
    const int64_t year = newIndex >= 0 ? newIndex + 1 : newIndex;
    if (year < std::numeric_limits<int32_t>::min() || year > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    const DateParts month{static_cast<int32_t>(year),
                          static_cast<int32_t>(count - newIndex * 12 + 1), 1};
    const int32_t length = persianMonthDays(month.Month, month.Year, rule);
    if (length == 0) return std::nullopt;
    // The first of the month served only to look up the length; the day is clamped here.
    return persianToDay({month.Year, month.Month, std::min(date.Day, length)}, rule);
}

}  // namespace pdate
