// SPDX-License-Identifier: MIT
// One input converted: a Gregorian date in ISO form to its Persian date, or typed Persian
// text to its Gregorian date in ISO form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "io.h"
#include "libraryCalls.h"
#include "options.h"

namespace pdate {

// A Gregorian date in ISO form: YYYY-MM-DD with exactly four digits of year, or a sign and
// four or more digits (+10000-01-01, -0044-03-15, year 0 being 1 BC), the month and day in
// two digits each, ASCII digits only; the year within 32 bits and the day one that exists.
// Nothing for any other text.
std::optional<DateParts> readIsoDate(std::string_view text);

// Writes a Gregorian date in ISO form: years 0 to 9999 in four digits, later years with "+"
// and all their digits, earlier ones with "-" and at least four digits.
void writeIsoDate(Output& output, const DateParts& date);
std::string isoDateText(const DateParts& date);

// How the conversion of one input went.
enum class Conversion { Done, NotADate, OutOfRange, NoHijri };

// A date as read: Persian or Gregorian, or why there is none.
struct ReadDate {
    Conversion status;
    bool persian;  // a Persian date (under the rule) rather than a Gregorian one
    DateParts date;
    // A Gregorian date in ISO form whose year lies within the Persian years people write
    // today (1300 to 1499), read so without --input: worth a note that it is not Persian.
    bool persianLooking = false;
};

// Reads one input, with the marks around it dropped (see withoutMarks). By default (Auto)
// text with "/", or with "-" and Persian or Arabic-Indic digits (۱۴۰۴-۰۱-۰۱), is a Persian
// date as the library reads typed text, any other an ISO Gregorian date. With Persian, "-"
// stands for "/" whatever the digits; with Gregorian, the date is YEAR-MONTH-DAY or
// YEAR/MONTH/DAY in digits of any script, the year in four digits or signed as in ISO form, the
// month and day in one or two.
ReadDate readDate(std::string_view input, PersianCalendarRule rule,
                  InputCalendar calendar = InputCalendar::Auto);

// The note for a date read as persianLooking says, written once: what the date is read as,
// and what it is as a Persian date.
std::string persianLookingNote(std::string_view input, PersianCalendarRule rule);

// Converts one input read by readDate, writing the result without a line end: the Persian date
// of a Gregorian one by the pattern, the Gregorian date of a Persian one in ISO form; writes
// nothing unless it is Done.
Conversion convert(const ReadDate& read, const FormatOptions& options, std::string_view pattern,
                   Output& output);

// The same with --hijri: the lunar Hijri date of the input's day by the pattern, then its
// month's provenance unless observed (" (published)", " (predicted)"); NoHijri for a day
// beyond the lunar table.
Conversion convertToHijri(const ReadDate& read, const FormatOptions& options,
                          std::string_view pattern, bool source, Output& output);

// Writes the lunar Hijri date of a day so (with source false, or a pattern holding
// HijriSourceConversion, no provenance after it); NoHijri for a day beyond the lunar table.
Conversion writeHijri(Day day, const FormatOptions& options, std::string_view pattern, bool source,
                      Output& output);

// The day of a date read (Done), which always has one.
Day dayOf(const ReadDate& read, PersianCalendarRule rule);

// The conversion that writes where a Hijri month's first day comes from in a --hijri pattern:
// "observed", "published" or "predicted".
inline constexpr std::string_view HijriSourceConversion = "%o";

// The message for a conversion that is not Done, such as "not a date".
std::string_view problemText(Conversion conversion, PersianCalendarRule rule);

}  // namespace pdate
