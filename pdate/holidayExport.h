// SPDX-License-Identifier: MIT
// The official holidays of a Persian year for calendar programs and other programs: an
// iCalendar file (RFC 5545), a JSON array, or CSV rows (RFC 4180).
#pragma once

#include <cstdint>
#include <string_view>

#include "clock.h"
#include "io.h"
#include "libraryCalls.h"
#include "options.h"

namespace pdate {

// Writes the holidays of an observed Persian year in the form asked for (not Text):
//   ics: a VCALENDAR with one all-day VEVENT a holiday: UID of its Gregorian date and its
//     English name (20250321-nowruz@holidays.persiandate, the same in every run), DTSTAMP now,
//     DTSTART and DTEND of the day, SUMMARY "Persian name (English name)" in Persian, a
//     DESCRIPTION with the Persian date and, for a lunar holiday, whether its month is
//     observed, published or predicted; CRLF line ends, lines folded at 75 octets;
//   json: an array of objects with date (ISO), persian_date (YYYY-MM-DD), weekday (1 for
//     Saturday to 7), weekday_name, persian_name, english_name, calendar (solar or lunar) and
//     source (observed, published, predicted; null for a solar holiday);
//   csv: a header line and a row a holiday with the same fields, CRLF line ends.
// Names are in options.names and options.letters; numbers in ASCII.
void writeHolidays(Output& output, int32_t year, Export form, const FormatOptions& options,
                   const Moment& now);

}  // namespace pdate
