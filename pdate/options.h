// SPDX-License-Identifier: MIT
// The command line, read by getopt_long in the GNU style: long options with "=" or the next
// argument, unambiguous abbreviations of names and of keyword values, clustered short options
// ("-3", "-fFILE" or "-f FILE"), options and operands in any order, "--" ending the options;
// the operands, DATE, "-" or one +FORMAT.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "libraryCalls.h"

namespace pdate {

inline constexpr std::string_view UsageLine =
    "Usage: pdate [OPTION]... [+FORMAT] [DATE | -]...\n"
    "   or: pdate [OPTION]... [+FORMAT] -d STRING\n"
    "   or: pdate [OPTION]... --month[=YEAR/MONTH] | --year[=YEAR] | -3\n"
    "   or: pdate [OPTION]... [-1 | -3 | -y | -m MONTH] [[DAY] MONTH] YEAR\n"
    "   or: pdate [OPTION]... --holidays[=YEAR] [--output=text|ics|json|csv]\n";

inline constexpr std::string_view DefaultPattern = "%Y/%-m/%-d";

enum class Action { Convert, Today, Date, Month, Year, Holidays, Help, Version };

enum class Color { Auto, Always, Never };

// How lines with right-to-left text reach the terminal: in logical order with the few
// direction marks a terminal applying the bidirectional algorithm needs (Logical), already in
// visual order for a terminal that applies none (Visual), or chosen by the terminal (Auto).
enum class Bidi { Auto, Logical, Visual };

// Which calendar a DATE operand, a -d date or a batch line is read in: Persian text with "/"
// and ISO Gregorian text with "-" (Auto), or every date in one calendar.
enum class InputCalendar { Auto, Persian, Gregorian };

// How --holidays writes its list.
enum class Export { Text, Ics, Json, Csv };

// The fixed forms of a moment that -I, -R and --persian-iso write instead of a pattern.
enum class Stamp { None, Date, Hours, Minutes, Seconds, Rfc };

// Where dates to convert come from, in the order given: a DATE operand, or a file of dates
// (-f FILE; "-" is standard input, as the operand "-" is).
struct Input {
    bool file;
    std::string_view text;  // the DATE or the file's name
};

struct Settings {
    Action action = Action::Today;
    FormatOptions format{PersianCalendarRule::Observed, DigitScript::Ascii, NameLetters::Persian};
    std::string_view pattern = DefaultPattern;
    std::optional<std::string_view> month;         // --month's YEAR/MONTH, when given
    std::optional<std::string_view> year;          // --year's YEAR, when given
    std::optional<std::string_view> date;          // -d's STRING
    std::optional<std::string_view> holidaysYear;  // --holidays's YEAR, when given
    bool hijri = false;     // dates written in the lunar Hijri calendar instead of the Persian one
    bool noSource = false;  // --no-source: no " (published)" after a Hijri date
    Color color = Color::Auto;
    Bidi bidi = Bidi::Auto;
    bool namesGiven = false;  // --names given (else the locale's LC_TIME chooses)
    InputCalendar input = InputCalendar::Auto;
    Export exportAs = Export::Text;
    bool utc = false;                    // -u: the time in UTC
    Stamp gregorianStamp = Stamp::None;  // -I[FMT] or -R
    Stamp persianStamp = Stamp::None;    // --persian-iso[=FMT]
    // The calendar views as cal reads them: -1 / -3 / -A N / -B N, -j, -w, -m MONTH and the
    // numbers of [[DAY] MONTH] YEAR, each within its range.
    int32_t monthsBefore = 0;
    int32_t monthsAfter = 0;
    bool dayOfYear = false;
    bool weekNumbers = false;
    std::optional<int32_t> calendarYear;
    std::optional<int32_t> calendarMonth;
    std::optional<int32_t> calendarDay;
    std::optional<std::string_view> highlight;  // -H DATE: the day the grids mark as today
    std::vector<Input> inputs;
};

// What is wrong with a command line, said in a few words ("unknown option '--x'").
struct UsageError {
    std::string message;
};

// Reads the command line, argv[0] being the program's name. --help and --version end the
// reading where they stand; anything after them is not looked at. Reads getopt's state, so it
// is called once.
std::variant<Settings, UsageError> parseCommandLine(int argc, char** argv);

}  // namespace pdate
