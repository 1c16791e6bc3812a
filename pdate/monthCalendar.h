// SPDX-License-Identifier: MIT
// The calendar of one Persian month, as `cal` prints a Gregorian one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "io.h"
#include "libraryCalls.h"

namespace pdate {

// The year and month that --month's YEAR/MONTH names, read as the library reads typed dates
// (any of its digits, blanks around the numbers, a two-digit year completed), or nothing when
// they name no month of the rule's calendar.
std::optional<DateParts> readYearMonth(std::string_view text, PersianCalendarRule rule);

// Writes the month of date's year and month: a title with the month's name and the year
// centred above, a line of weekday initials from Saturday to Friday, then the days in rows of
// seven, each row ending where its last day does. Every column holds one character: each day
// takes three, the number right-aligned after a space, so that all digits of a column line up
// whatever their script; today's day, when given, is written in brackets, [15] or [5], its
// digits where they would be without them.
void writeMonthCalendar(Output& output, const DateParts& month, std::optional<int32_t> today,
                        const FormatOptions& options);

// The number of columns a terminal gives well-formed UTF-8 text, such as the library writes:
// one for each character (counted by its first byte) except the zero-width marks (U+200B to
// U+200F). Every character pdate writes takes one column or none.
std::size_t displayWidth(std::string_view text);

}  // namespace pdate
