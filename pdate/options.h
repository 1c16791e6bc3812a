// SPDX-License-Identifier: MIT
// The command line: options in the GNU style (long options with "=" or the next argument,
// unambiguous abbreviations, "-fPATTERN" or "-f PATTERN", options and operands in any order,
// "--" ending the options) and the operands, DATE or "-".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "libraryCalls.h"

namespace pdate {

inline constexpr std::string_view UsageLine =
    "Usage: pdate [OPTION]... [DATE | -]...\n"
    "   or: pdate [OPTION]... --month[=YEAR/MONTH]\n";

inline constexpr std::string_view DefaultPattern = "%Y/%-m/%-d";

enum class Action { Convert, Today, Month, Help, Version };

struct Settings {
    Action action = Action::Today;
    FormatOptions format{PersianCalendarRule::Observed, DigitScript::Ascii, NameLetters::Persian};
    std::string_view pattern = DefaultPattern;
    std::optional<std::string_view> month;   // --month's YEAR/MONTH, when given
    std::vector<std::string_view> operands;  // DATE or "-", in order
};

// What is wrong with a command line, said in a few words ("unknown option '--x'").
struct UsageError {
    std::string message;
};

// Reads the arguments after the program's name. --help and --version end the reading where
// they stand; anything after them is not looked at.
std::variant<Settings, UsageError> parseCommandLine(std::span<char* const> arguments);

}  // namespace pdate
