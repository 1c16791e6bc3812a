// SPDX-License-Identifier: MIT
// pdate: today's Persian date, conversions between the Persian and Gregorian calendars one
// argument or one input line at a time, and the calendar of a Persian month.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <persiandate/testing.h>
#include <persiandate/version.h>
#include "convert.h"
#include "io.h"
#include "libraryCalls.h"
#include "monthCalendar.h"
#include "options.h"

namespace pdate {
namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;  // an input that is not a date, a read or write error
constexpr int ExitUsage = 2;

constexpr std::string_view HelpText =
    R"(Print today's Persian (Solar Hijri) date, convert dates between the Persian
and Gregorian calendars, or print the calendar of a Persian month.

With no DATE, print today's Persian date. Each DATE is converted on a line of
its own: a Gregorian date in ISO form (2025-03-20) gives its Persian date, and
a Persian date as people type it (1403/12/30, 30/12/1403, 24/5/87, in ASCII,
Persian or Arabic-Indic digits) gives its Gregorian date in ISO form. A DATE
of - reads dates from standard input, one per line; a blank line gives a blank
line.

Options:
      --calendar=RULE   observed (the official calendar, the default) or
                          arithmetic (the 2820-year cycle)
  -f, --format=PATTERN  write Persian dates by PATTERN (default %Y/%-m/%-d):
                          %Y year, %m month, %d day (two digits),
                          %-m, %-d without leading zeros, %B month name,
                          %A weekday name, %j day of the year, %% a percent
      --digits=SCRIPT   digits of Persian output: ascii (the default),
                          persian or arabic
      --letters=LETTERS names with Persian yeh and kaf: persian (the
                          default), or as-defined, as the library lists them
      --month[=YEAR/MONTH]  print the calendar of a Persian month (the
                          current one without YEAR/MONTH); today is shown
                          in brackets
      --help            print this help and exit
      --version         print the version and exit

Exit status: 0 when every date was converted, 1 when an input was not a date
or output failed, 2 for a bad option. See pdate(1) for more.
)";

std::string_view versionText() {
    return "pdate (PersianDate) " PERSIANDATE_VERSION "\n";
}

// The message, the usage lines and where to find more, on standard error.
int usageError(Output& output, std::string_view message) {
    static const std::string moreLines =
        std::string(UsageLine) + "Try 'pdate --help' for more information.\n";
    report(output, message, moreLines);
    return ExitUsage;
}

// The batch's state: whether any input was not a date.
struct Converter {
    const Settings& settings;
    Output& output;
    bool anyFailed = false;

    void convertOne(std::string_view input, std::string_view shownInput) {
        const Conversion result = convert(input, settings.format, settings.pattern, output);
        if (result != Conversion::Done) {
            reportInput(output, problemText(result, settings.format.rule), shownInput);
            anyFailed = true;
        }
        output.put('\n');
    }

    // A blank line (nothing but spaces and tabs) gives an empty line.
    static bool isBlank(std::string_view line) {
        return line.find_first_not_of(" \t") == std::string_view::npos;
    }

    // Lines from standard input; false after a read error, which has been reported.
    bool convertStandardInput() {
        LineReader lines(STDIN_FILENO, output);
        while (const auto line = lines.next()) {
            if (output.failed()) return true;  // nothing more can be written
            if (lines.overlong()) {
                reportInput(output, "not a date (line too long)", shortPrefix(*line));
                anyFailed = true;
                output.put('\n');
            } else if (isBlank(*line)) {
                output.put('\n');
            } else {
                convertOne(*line, *line);
            }
        }
        if (lines.error() != 0) {
            report(output, std::string("read error: ") + std::strerror(lines.error()));
            return false;
        }
        return true;
    }

    // The first 64 bytes or so of an overlong line, cut between characters, and "...".
    std::string shortPrefix(std::string_view line) {
        std::size_t end = 64;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
        return std::string(line.substr(0, end)) + "...";
    }
};

int printToday(const Settings& settings, Output& output) {
    const DateParts today = todayInPersian(settings.format.rule);
    if (today == NoDate) {
        report(output, "today's date has no Persian date under this calendar");
        return ExitFailure;
    }
    output.write(formatPersianDate(today, settings.pattern, settings.format));
    output.put('\n');
    return ExitSuccess;
}

int printMonth(const Settings& settings, Output& output) {
    const PersianCalendarRule rule = settings.format.rule;
    const DateParts today = todayInPersian(rule);
    DateParts month = today;
    if (settings.month) {
        const auto named = readYearMonth(*settings.month, rule);
        if (!named) {
            // A month of the arithmetic calendar in a year the observed one does not cover.
            const auto arithmetic =
                rule == PersianCalendarRule::Observed
                    ? readYearMonth(*settings.month, PersianCalendarRule::Arithmetic)
                    : std::nullopt;
            if (arithmetic &&
                (arithmetic->Year < ObservedFirstYear || arithmetic->Year > ObservedLastYear)) {
                reportInput(output, problemText(Conversion::OutOfRange, rule), *settings.month);
                return ExitFailure;
            }
            return usageError(
                output, "not a Persian year and month: '" + std::string(*settings.month) + "'");
        }
        month = *named;
    } else if (today == NoDate) {
        report(output, "today's date has no Persian date under this calendar");
        return ExitFailure;
    }
    const bool todayInMonth = today.Year == month.Year && today.Month == month.Month;
    writeMonthCalendar(output, month, todayInMonth ? std::optional(today.Day) : std::nullopt,
                       settings.format);
    return ExitSuccess;
}

// PDATE_TODAY=YYYY-MM-DD, a testing aid: today's date for everything that reads it.
std::optional<std::string> fixTodayFromEnvironment() {
    const char* fixed = std::getenv("PDATE_TODAY");
    if (fixed == nullptr) return std::nullopt;
    const auto date = readIsoDate(fixed);
    const auto value =
        date ? modHost::DateFromFields(date->Year, date->Month, date->Day) : std::nullopt;
    if (!value)
        return "PDATE_TODAY is not a date from 0100-01-01 to 9999-12-31: '" + std::string(fixed) +
               "'";
    modHost::SetTodayForTesting(*value);
    return std::nullopt;
}

int run(int argc, char** argv) {
    Output output(STDOUT_FILENO);
    const auto parsed = parseCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return usageError(output, error->message);
    const Settings& settings = std::get<Settings>(parsed);
    if (const auto error = fixTodayFromEnvironment()) return usageError(output, *error);

    int status = ExitSuccess;
    switch (settings.action) {
        case Action::Help:
            output.write(UsageLine);
            output.write(HelpText);
            break;
        case Action::Version:
            output.write(versionText());
            break;
        case Action::Today:
            status = printToday(settings, output);
            break;
        case Action::Month:
            status = printMonth(settings, output);
            break;
        case Action::Convert: {
            Converter converter{settings, output};
            for (const std::string_view operand : settings.operands) {
                if (output.failed()) break;
                if (operand == "-") {
                    if (!converter.convertStandardInput()) status = ExitFailure;
                } else {
                    converter.convertOne(operand, operand);
                }
            }
            if (converter.anyFailed) status = ExitFailure;
            break;
        }
    }
    if (!output.flush() || (::close(STDOUT_FILENO) != 0 && errno != EINTR)) {
        const int error = output.failed() ? output.error() : errno;
        report(output, std::string("write error: ") + std::strerror(error));
        return ExitFailure;
    }
    return status;
}

}  // namespace
}  // namespace pdate

int main(int argc, char** argv) {
    return pdate::run(argc, argv);
}
