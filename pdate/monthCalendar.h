// SPDX-License-Identifier: MIT
// Calendars of Persian months, as `cal` prints Gregorian ones: one month, the three around
// one, or the twelve of a year in three columns.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "io.h"
#include "libraryCalls.h"

namespace pdate {

struct GridOptions {
    FormatOptions format;      // the rule, the digits and the letters of names
    bool color = false;        // today in reverse video, Fridays and holidays in red
    bool holidays = false;     // the official holidays marked (red, or a "*" after the number)
    bool dayOfYear = false;    // the days numbered from the year's first (cal -j)
    bool weekNumbers = false;  // each row after its week of the year (cal -w)
    bool visual = false;       // lines in visual order, without marks (see writeBlocks)
};

// The year and month (its first day) that --month's YEAR/MONTH names, read as the engine reads
// typed dates (any of its digits, blanks around the numbers, a year typed with a sign or three
// digits or more as written, one of one or two digits completed), in month; otherwise why
// there is none: reason::out_of_range for a month of a year outside the rule's years,
// another reason for text that names no month.
reason readYearMonth(std::string_view text, PersianCalendarRule rule, DateParts& month);

// The year that --year's YEAR names, read the same way, in year, or why there is none.
reason readYear(std::string_view text, PersianCalendarRule rule, int32_t& year);

// Writes the calendar of months side by side (one to three of them; each a date's year and
// month) under a title of each month's name and year. A month is a title centred above the
// days, a line of weekday initials from Saturday to Friday, then the days in rows of seven.
// Every column holds one character: each day takes three, the number right-aligned after a
// space, so that all digits of a column line up whatever their script; today (when in one of
// the months) is written in brackets, [15] or [5], its digits where they would be without
// them, or in colour in reverse video, and in colour Fridays are red. With options.holidays
// the official holidays are red too, or, without colour, have a "*" after their number (in the
// column a bracket would take: today's brackets win it, so that today and the day before it
// show no mark). Every line begins with
// U+200E LEFT-TO-RIGHT MARK, and so does each title, initial and number, so that a terminal
// that applies the bidirectional algorithm keeps the line in its logical order from left to
// right: the columns under their initials. No line ends in blanks.
void writeMonths(Output& output, std::span<const DateParts> months, std::optional<DateParts> today,
                 const GridOptions& options);

// Writes the twelve months of a Persian year in four rows of three, under the year centred,
// as writeMonths writes months (their titles without the year), a blank line between rows.
void writeYear(Output& output, int32_t year, std::optional<DateParts> today,
               const GridOptions& options);

}  // namespace pdate
