// SPDX-License-Identifier: MIT
// The day that -d STRING names: a base day (today, tomorrow, yesterday, a Persian or ISO date)
// and offsets after it in days, weeks, months or years.
#pragma once

#include <string_view>

#include "convert.h"
#include "libraryCalls.h"

namespace pdate {

struct NamedDay {
    Conversion status;  // Done, NotADate or OutOfRange (the day or a step lies outside the years)
    Day day;
};

// Reads STRING: an optional base, "today", "now", "tomorrow", "yesterday" (in any case) or a
// date as readDate reads it, the rule choosing the Persian calendar; then any number of
// offsets, each a count with an optional sign and a unit, "day", "week", "month" or "year" or
// their plurals (blanks allowed between count and unit), each after a blank: "1404/1/1 +10
// days", "today -1 month", "+2 weeks". Without a base the offsets count from today. Offsets
// apply one after another in the order written; months and years move in the Persian
// calendar, the day of the month clamped to the length of the month reached (1403/6/31 +1
// month is 1403/7/30, 1403/12/30 +1 year is 1404/12/29). Marks around the STRING are
// ignored. today is nothing when the clock gives no date, which makes every STRING needing it
// NotADate.
NamedDay readDayString(std::string_view text, PersianCalendarRule rule, std::optional<Day> today);

}  // namespace pdate
