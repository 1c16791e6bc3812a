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
    "   or: pdate [OPTION]... --holidays[=YEAR]\n";

inline constexpr std::string_view DefaultPattern = "%Y/%-m/%-d";

enum class Action { Convert, Today, Date, Month, Year, ThreeMonths, Holidays, Help, Version };

enum class Color { Auto, Always, Never };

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
    bool hijri = false;  // dates written in the lunar Hijri calendar instead of the Persian one
    Color color = Color::Auto;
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
