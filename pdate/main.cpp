// SPDX-License-Identifier: MIT
// pdate: today's Persian date, conversions between the Persian and Gregorian calendars one
// argument or one input line at a time, and the calendar of a Persian month.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <persiandate/testing.h>
#include <persiandate/version.h>
#include "bidi.h"
#include "clock.h"
#include "convert.h"
#include "dayString.h"
#include "holidayExport.h"
#include "io.h"
#include "libraryCalls.h"
#include "monthCalendar.h"
#include "options.h"
#include "pattern.h"
#include "text.h"

namespace pdate {
namespace {

// Runs one command from its arguments to an exit status. The parsed settings choose a single
// action, whose function writes results to the shared buffered output, reports problems on
// standard error and returns a status. Conversion goes on past a bad input and remembers it, while
// the other actions stop at their first problem. Today's date may be replaced from the
// environment, which has to happen before an action reads the clock. The output is flushed and
// closed last, and a failure there overrides the action's status.
constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;  // an input that is not a date, a read or write error
// Returned before any conversion is tried, for arguments that cannot be parsed, an unusable
// PDATE_TODAY, or a year or month that cannot be read as one.
constexpr int ExitUsage = 2;

// The raw string starts right after its opening parenthesis, so no blank line comes first. It is
// written as it stands and not through a printf-like call, so %% here reaches the reader as two
// signs.
constexpr std::string_view HelpText =
    R"(Print today's Persian (Solar Hijri) date, convert dates between the Persian
and Gregorian calendars, or print calendars of Persian months.

With no DATE, print today's Persian date. Each DATE is converted on a line of
its own: a Gregorian date in ISO form (2025-03-20) gives its Persian date, and
a Persian date as people type it (1403/12/30, 30/12/1403, 24/5/87, in ASCII,
Persian or Arabic-Indic digits, or ۱۴۰۳-۱۲-۳۰ in Persian digits) gives its
Gregorian date in ISO form. A year of three digits or more or with a sign is
read as written (0078/10/11 is the year 78). A dashed date in ASCII digits is
ISO 8601's Gregorian date even when its year looks Persian (1300 to 1499):
pdate then says so once, with its Persian reading. A DATE of - reads dates from
standard input, one per line; a blank line gives a blank line. Marks around a
date (U+200E, U+200F, U+061C) and a byte-order mark are ignored. A line that is no date but has words
is read as -d reads its STRING ('tomorrow', '2 days ago'), as date -f does.

With plain numbers only, the operands are cal's [[DAY] MONTH] YEAR: a YEAR
alone prints that year, MONTH YEAR that month, DAY MONTH YEAR the month with
the day marked.

  +FORMAT               write Persian dates by FORMAT, as --format does
                          (pdate +'%A %-d %B %Y'); a DATE beginning with +
                          and a digit, without %, is an ISO date (+10000-01-01)

Options:
  -d, --date=STRING     print the day STRING names as today's date is printed:
                          a Persian or ISO date, today, now, tomorrow,
                          yesterday (امروز, فردا, دیروز), a time of day
                          (08:30, 8:30 pm), a weekday (friday, next friday,
                          last sat, جمعه بعد), offsets ('+10 days', '2 weeks
                          ago', '-1 month', 'next year', '3 hours ago', '۳ روز
                          پیش'); a day beyond the month reached becomes its
                          last day
  -f, --file=FILE       convert the dates of FILE, one per line, as date -f
                          does (- for standard input); note that -f no
                          longer takes a pattern: use +FORMAT or --format
      --format=PATTERN  write Persian dates by PATTERN (default %Y/%-m/%-d),
                          of the conversions below; another % is a usage error
      --input=CALENDAR  auto (the default: '/' Persian, ISO '-' Gregorian),
                          persian ('-' Persian too) or gregorian (every date)
  -u, --utc, --universal  the time of day in UTC
  -I, --iso-8601[=FMT]  write the Gregorian date in ISO 8601 form, as date -I
                          does: FMT date (the default), hours, minutes or
                          seconds (2026-12-22T08:30:00+03:30)
  -R, --rfc-email       write the date and time as RFC 5322 does
                          (Tue, 22 Dec 2026 08:30:00 +0330)
      --persian-iso[=FMT]  the same form for the Persian date
                          (1405-10-01T08:30:00+03:30; FMT as for -I, seconds
                          by default)
      --calendar=RULE   observed (the official calendar, the default) or
                          arithmetic (the 2820-year cycle)
      --digits=SCRIPT   digits of Persian output and of the calendars: ascii
                          (the default), persian or arabic
      --letters=LETTERS names with Persian yeh and kaf: persian (the
                          default), or as-defined, as the library lists them
      --names=SET       the names of months and weekdays: persian, dari,
                          pashto, kurdish or latin (by default the locale's
                          LC_TIME: fa_AF dari, ps pashto, ckb kurdish, any
                          other persian)
      --month[=YEAR/MONTH]  print the calendar of a Persian month (the
                          current one without YEAR/MONTH)
      --year[=YEAR]     print the twelve months of a Persian year, three
                          abreast (the current year without YEAR)
  -y                    print the year, as --year does (of the YEAR operand)
  -m MONTH              print that month (1 to 12) of this year or of YEAR
  -1, --one             print one month (the default)
  -3, --three           print the previous, the current and the next month
                          (around --month's YEAR/MONTH when given)
  -A, --after=N         print N months after the month too
  -B, --before=N        print N months before the month too
  -j                    number the days from the year's first (1 to 366)
  -w                    write each week's number of the year before it
                          (weeks from Saturday, week 1 holding 1 Farvardin)
  -H, --highlight=DATE  mark DATE (Persian or ISO) as today, as ncal -H does
      --color[=WHEN]    colour the calendars: auto (the default: on a
                          terminal, unless NO_COLOR is set or TERM is dumb),
                          always (--color alone) or never; in colour today
                          is in reverse video and Fridays and holidays red,
                          without it today is in brackets and a holiday has
                          a * after its number
      --bidi=WHEN       how Persian text reaches the terminal: logical (with
                          the direction marks a bidi terminal needs), visual
                          (already reordered, for terminals without bidi,
                          such as xterm), or auto (the default: visual on a
                          terminal that TERM names as one without bidi;
                          PDATE_BIDI=visual or logical overrides)
      --holidays[=YEAR] list the official holidays of a Persian year (the
                          current one without YEAR): date, weekday, name;
                          [published] marks a lunar date announced but not
                          yet observed, [predicted] one computed
      --output=FORM     --holidays as text (the default), ics (an
                          iCalendar file for calendar programs), json or csv
      --hijri           write the lunar Hijri date as Iran observes it of
                          each DATE (or today, or -d's day) instead of the
                          Persian or Gregorian one, with (published) or
                          (predicted) after a date not yet observed
      --no-source       with --hijri, no (published) or (predicted)
  -h, --help            print this help and exit
  -V, --version         print the version and exit

Option values may be abbreviated while they name one value: --calendar=arith.
Exit status: 0 when every date was converted, 1 when an input was not a date
or reading or writing failed, 2 for a bad option. See pdate(1) for more.
)";

// The conversions of patterns, from the library's table and pdate's own, one a line (a
// meaning too long for a line continued under itself).
std::string conversionsHelp() {
    std::string text = "\nConversions of FORMAT and PATTERN (numbers in --digits' script):\n";
    const auto add = [&](std::string_view sequence, std::string_view meaning) {
        constexpr std::size_t Indent = 8, Width = 79;
        std::string line = "  " + std::string(sequence);
        line.resize(Indent, ' ');
        while (line.size() + meaning.size() > Width) {
            const std::size_t cut = meaning.rfind(' ', Width - line.size());
            if (cut == std::string_view::npos) break;
            text += line + std::string(meaning.substr(0, cut)) + "\n";
            meaning.remove_prefix(cut + 1);
            line = std::string(Indent + 2, ' ');
        }
        text += line + std::string(meaning) + "\n";
    };
    for (const persian::conversion_info& conversion : persian::conversions())
        add(conversion.sequence, conversion.meaning);
    for (const PdateConversion& conversion : pdateConversions())
        add(conversion.sequence, conversion.meaning);
    return text;
}

// The three literals are joined at compile time, which needs the version macro to be a string
// literal; the view then refers to storage that lasts for the whole run.
std::string_view versionText() {
    return "pdate (PersianDate) " PERSIANDATE_VERSION "\n";
}

// The message, the usage lines and where to find more, on standard error.
int usageError(Output& output, std::string_view message) {
    // Static, so the text is put together once, on the first usage error.
    static const std::string moreLines =
        std::string(UsageLine) + "Try 'pdate --help' for more information.\n";
    report(output, message, moreLines);
    return ExitUsage;
}

// How days are written: by -I, -R or --persian-iso, or by the pattern, which is rewritten into
// the library's conversions once where it can be and for each day where it names a value of
// the day (see rewritePattern).
struct Writer {
    const Settings& settings;
    std::string_view source;  // the pattern as given, or --persian-iso's
    bool perDay;              // rewritten for each day
    std::string pattern;      // rewritten once
    bool timed;               // a time of day needed
    // Days that the simple conversion of an input cannot write: another form, a value of the
    // day or the time, or the Hijri date.
    bool special;

    explicit Writer(const Settings& settings_)
        : settings(settings_),
          source(settings.persianStamp != Stamp::None ? persianStampPattern(settings.persianStamp)
                                                      : settings.pattern),
          perDay(needsValues(source, settings.format.names)),
          pattern(rewritePattern(source, {})),
          timed(needsTime(rewriteForChecking(source, settings.format.names))),
          special(perDay || timed || settings.hijri || settings.gregorianStamp != Stamp::None ||
                  settings.persianStamp != Stamp::None) {}

    // Writes a day at a time of day (seconds after midnight), without a line end.
    Conversion write(Day day, int32_t second, Output& output) const {
        const PersianCalendarRule rule = settings.format.rule;
        std::optional<Moment> moment;
        if (settings.gregorianStamp != Stamp::None) {
            if (settings.gregorianStamp == Stamp::Date) {
                const DateParts date = dayToGregorian(day);
                if (date == NoDate) return Conversion::OutOfRange;
                writeIsoDate(output, date);
                return Conversion::Done;
            }
            moment = localMoment(day, second);
            if (!moment) return Conversion::OutOfRange;
            output.write(gregorianStamp(*moment, settings.gregorianStamp));
            return Conversion::Done;
        }
        std::string rewritten;
        if (perDay) {
            moment = localMoment(day, second);
            if (!moment) return Conversion::OutOfRange;
            rewritten = rewritePattern(source, {&*moment, day, rule, settings.format.names, {}});
        }
        const std::string_view written = perDay ? std::string_view(rewritten) : pattern;
        if (settings.hijri)
            return writeHijri(day, settings.format, written, !settings.noSource, output);
        const DateParts date = dayToPersian(day, rule);
        if (date == NoDate) return Conversion::OutOfRange;
        if (timed) {
            const auto local =
                std::chrono::local_seconds{day.time_since_epoch()} + std::chrono::seconds{second};
            output.write(formatPersianTime(local, written, settings.format));
        } else {
            output.write(formatPersianDate(date, written, settings.format));
        }
        return Conversion::Done;
    }
};

// The batch's state: whether any input was not a date, whether the note on a dashed date has
// been written.
struct Converter {
    const Settings& settings;
    Output& output;
    const Writer writer{settings};
    bool anyFailed = false;
    bool noted = false;

    void convertOne(std::string_view input) {
        const PersianCalendarRule rule = settings.format.rule;
        const ReadDate read = readDate(input, rule, settings.input);
        if (read.persianLooking && !noted) {
            report(output, persianLookingNote(input, rule));
            noted = true;
        }
        Conversion result = read.status == Conversion::Done && writer.special
                                ? writeSpecial(read)
                                : convert(read, settings.format, writer.pattern, output);
        if (result == Conversion::NotADate && hasWords(input)) result = convertNamedDay(input);
        if (result != Conversion::Done) {
            reportInput(output, problemText(result, rule), input);
            anyFailed = true;
        }
        output.put('\n');
    }

    // Whether text has a word (letters of any script), as a STRING of -d's without a date
    // alone does; a date with blanks after it ("2024-03-20 ") or nothing at all has none.
    static bool hasWords(std::string_view text) {
        const std::string_view rest = withoutMarks(text);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const char c = rest[i];
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
            if (static_cast<unsigned char>(c) >= 0x80 && !hasEasternDigits(rest.substr(i, 2)))
                return true;
            if (static_cast<unsigned char>(c) >= 0x80) ++i;  // a digit's second byte
        }
        return false;
    }

    // A line that is no date but names a day as -d's STRING does ("tomorrow", "2 days ago",
    // "1404/1/1 +10 days"), as date -f reads each line as date -d: that day, written as -d's
    // is. now is read once, for the first such line.
    Conversion convertNamedDay(std::string_view input) {
        if (!now) now = pdate::now();
        const NamedDay named = readDayString(input, settings.format.rule, settings.input, *now);
        if (named.status != Conversion::Done) return named.status;
        return writer.write(named.day, named.second, output);
    }
    std::optional<std::optional<Moment>> now{};

    // A date that the simple conversion does not write: a Persian date still goes out as its
    // Gregorian date in ISO form unless another form is asked for.
    Conversion writeSpecial(const ReadDate& read) {
        const bool form = settings.gregorianStamp != Stamp::None ||
                          settings.persianStamp != Stamp::None || settings.hijri;
        if (read.persian && !form) return convert(read, settings.format, writer.pattern, output);
        return writer.write(dayOf(read, settings.format.rule), 0, output);
    }

    // A blank line (nothing but spaces and tabs) gives an empty line.
    static bool isBlank(std::string_view line) {
        // An empty line has no such character either, so it counts as blank as well.
        return line.find_first_not_of(Blanks) == std::string_view::npos;
    }

    // The lines of a file descriptor; false after a read error, which has been reported
    // (naming the file, when it is not standard input).
    bool convertLines(int fd, std::optional<std::string_view> name) {
        // The reader has its own buffer and lives for this one descriptor. It gets the output too,
        // to write out finished results before it waits for more input.
        LineReader lines(fd, output);
        // The view in line points to memory the reader uses again, so it must be used up before
        // the next turn of the loop.
        while (const auto line = lines.next()) {
            // True, because reading did not fail: the write error stays in the output, and run()
            // reports it once at the end.
            if (output.failed()) return true;  // nothing more can be written
            // Tested first, since the view then holds only the start of the line: a cut date must
            // not be converted as if it were whole. The dots in the report show the cut.
            if (lines.overlong()) {
                reportInput(output, "not a date (line too long)", *line, "...");
                anyFailed = true;
                output.put('\n');
            } else if (isBlank(*line)) {
                output.put('\n');
            } else {
                convertOne(*line);
            }
        }
        // next() gives nothing both at the end and after an error; only error() tells the two
        // apart.
        if (lines.error() != 0) {
            report(output, "read error: " + (name ? quoted(*name) + ": " : std::string()) +
                               std::strerror(lines.error()));
            return false;
        }
        return true;
    }

    // -f FILE's dates ("-": standard input); false when it cannot be read.
    bool convertFile(std::string_view name) {
        if (name == "-") return convertLines(STDIN_FILENO, std::nullopt);
        // open() needs a terminating NUL, which a string_view does not promise, hence the copy.
        const int fd = ::open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            report(output, "cannot read " + quoted(name) + ": " + std::strerror(errno));
            return false;
        }
        // The result is kept so that the descriptor is closed after a read error as well.
        const bool read = convertLines(fd, name);
        ::close(fd);
        return read;
    }

    // Every input in order; the exit status.
    int convertAll() {
        // Two failures are tracked apart: status for a file that could not be opened or read,
        // anyFailed for an input that was not a date. Either gives 1 in the end.
        int status = ExitSuccess;
        for (const Input& input : settings.inputs) {
            // With the output gone, further inputs could only be read for nothing; run() turns the
            // write error into the exit status.
            if (output.failed()) break;
            // A DATE of "-" and a file named "-" both end at standard input, the second by way of
            // convertFile().
            if (input.file || input.text == "-") {
                // An unreadable file does not end the loop: with a missing file between two dates,
                // both dates are still converted and the status is 1.
                if (!(input.file ? convertFile(input.text) : convertLines(STDIN_FILENO, {})))
                    status = ExitFailure;
            } else {
                convertOne(input.text);
            }
        }
        return anyFailed ? ExitFailure : status;
    }
};

// What the output is to look like on the terminal it goes to.
struct Terminal {
    bool color;   // the calendars coloured
    bool visual;  // lines with right-to-left text in visual order
};

// Whether the calendars are coloured: --color=auto colours only a terminal that is not dumb,
// and only when NO_COLOR is unset or empty. Whether lines go out in visual order: with
// --bidi=auto only to a terminal that shows text in the order received.
Terminal terminalFor(const Settings& settings) {
    const bool isTerminal = ::isatty(STDOUT_FILENO) == 1;
    bool color = settings.color == Color::Always;
    if (settings.color == Color::Auto) {
        const char* noColor = std::getenv("NO_COLOR");
        const char* term = std::getenv("TERM");
        color = (noColor == nullptr || *noColor == '\0') && isTerminal &&
                !(term != nullptr && std::string_view(term) == "dumb");
    }
    const bool visual = settings.bidi == Bidi::Visual ||
                        (settings.bidi == Bidi::Auto && isTerminal && terminalShowsVisualOrder());
    return {color, visual};
}

constexpr std::string_view NoToday = "today's date has no Persian date under this calendar";

// Writes a day as -d's and today's are written; in visual order for a terminal that wants it.
Conversion writeDay(const Settings& settings, Day day, int32_t second, Output& output) {
    const Output::Mark mark = output.mark();
    const Conversion written = Writer(settings).write(day, second, output);
    if (written == Conversion::Done && terminalFor(settings).visual)
        output.rewriteSince(mark, visualOrder);
    return written;
}

int printToday(const Settings& settings, Output& output) {
    const auto moment = now();
    if (!moment || writeDay(settings, moment->day, moment->second, output) != Conversion::Done) {
        report(output, settings.hijri ? "today's date has no lunar Hijri date" : NoToday);
        return ExitFailure;
    }
    output.put('\n');
    return ExitSuccess;
}

// -d STRING: the day it names, as today's date is printed.
int printNamedDay(const Settings& settings, Output& output) {
    const PersianCalendarRule rule = settings.format.rule;
    const NamedDay named = readDayString(*settings.date, rule, settings.input, now());
    if (named.base.persianLooking) report(output, persianLookingNote(named.baseText, rule));
    Conversion status = named.status;
    if (status == Conversion::Done) status = writeDay(settings, named.day, named.second, output);
    if (status != Conversion::Done) {
        reportInput(output, problemText(status, rule), *settings.date);
        return ExitFailure;
    }
    output.put('\n');
    return ExitSuccess;
}

// Reports that a calendar option's year or month names none, for the engine's reason: a year
// outside the rule's years, or a value that names no such period (a usage error); the exit
// status.
int refusedPeriod(Output& output, reason why, std::string_view text, PersianCalendarRule rule,
                  std::string_view what) {
    if (why == reason::out_of_range) {
        reportInput(output, problemText(Conversion::OutOfRange, rule), text);
        return ExitFailure;
    }
    return usageError(output,
                      std::string("not a Persian ") + std::string(what) + ": " + quoted(text));
}

// The year or month a calendar option names; nothing after reporting why there is none, with
// the exit status in status.
template <typename T>
std::optional<T> namedPeriod(Output& output, std::string_view text, PersianCalendarRule rule,
                             reason (*read)(std::string_view, PersianCalendarRule, T&),
                             std::string_view what, int& status) {
    T named{};
    const reason why = read(text, rule, named);
    if (why == reason::none) return named;
    status = refusedPeriod(output, why, text, rule, what);
    return std::nullopt;
}

// The year a --year or --holidays value names, as namedPeriod gives it.
std::optional<int32_t> namedYear(Output& output, std::string_view text, PersianCalendarRule rule,
                                 int& status) {
    return namedPeriod<int32_t>(output, text, rule, readYear, "year", status);
}

// The year of cal's YEAR operand, or nothing after reporting why the rule has no such year (year
// 0 is none of either calendar), with the exit status in status.
std::optional<int32_t> calendarYear(Output& output, int32_t year, PersianCalendarRule rule,
                                    int& status) {
    const reason why = yearReason(year, rule);
    if (why == reason::none) return year;
    status = refusedPeriod(output, why, std::to_string(year), rule, "year");
    return std::nullopt;
}

int printCalendar(const Settings& settings, Output& output, const Terminal& terminal) {
    const PersianCalendarRule rule = settings.format.rule;
    const GridOptions grid{settings.format,    terminal.color,       true,
                           settings.dayOfYear, settings.weekNumbers, terminal.visual};
    DateParts todayDate = todayInPersian(rule);
    if (settings.highlight) {
        // -H DATE, as ncal has it: the day marked as today, and the month shown by default.
        const ReadDate read = readDate(*settings.highlight, rule, settings.input);
        todayDate =
            read.status == Conversion::Done ? dayToPersian(dayOf(read, rule), rule) : NoDate;
        if (todayDate == NoDate) {
            reportInput(
                output,
                problemText(read.status == Conversion::Done ? Conversion::OutOfRange : read.status,
                            rule),
                *settings.highlight);
            return ExitFailure;
        }
    }
    std::optional<DateParts> today = todayDate == NoDate ? std::nullopt : std::optional(todayDate);
    const std::optional<std::string_view> named =
        settings.action == Action::Year ? settings.year : settings.month;
    if (!named && !settings.calendarYear && !today) {
        report(output, NoToday);
        return ExitFailure;
    }

    if (settings.action == Action::Year) {
        int32_t year = today ? today->Year : 0;
        if (settings.calendarYear) {
            int status = ExitSuccess;
            const auto found = calendarYear(output, *settings.calendarYear, rule, status);
            if (!found) return status;
            year = *found;
        } else if (named) {
            int status = ExitSuccess;
            const auto found = namedYear(output, *named, rule, status);
            if (!found) return status;
            year = *found;
        }
        writeYear(output, year, today, grid);
        return ExitSuccess;
    }

    DateParts month = today ? *today : NoDate;
    if (named) {
        int status = ExitSuccess;
        const auto found =
            namedPeriod<DateParts>(output, *named, rule, readYearMonth, "year and month", status);
        if (!found) return status;
        month = *found;
    } else if (settings.calendarYear || settings.calendarMonth) {
        if (settings.calendarYear) {
            int status = ExitSuccess;
            const auto found = calendarYear(output, *settings.calendarYear, rule, status);
            if (!found) return status;
            month.Year = *found;
        }
        if (settings.calendarMonth) month.Month = *settings.calendarMonth;
        if (settings.calendarDay) {
            // cal marks the DAY it is given, as it marks today.
            if (*settings.calendarDay > persianMonthDays(month.Month, month.Year, rule)) {
                reportInput(output, problemText(Conversion::NotADate, rule),
                            formatPersianDate({month.Year, month.Month, 1}, "%Y/%-m/", {rule}) +
                                std::to_string(*settings.calendarDay));
                return ExitFailure;
            }
            today = DateParts{month.Year, month.Month, *settings.calendarDay};
        }
    }
    month.Day = 1;
    // The months before and after, which must exist too.
    std::vector<DateParts> months;
    const Day first = persianToDay(month, rule).value();
    for (int32_t step = -settings.monthsBefore; step <= settings.monthsAfter; ++step) {
        const auto day = addMonths(first, step, rule);
        if (!day) {
            const std::string shown = formatPersianDate(month, "%Y/%-m", {rule});
            reportInput(output, problemText(Conversion::OutOfRange, rule), named.value_or(shown));
            return ExitFailure;
        }
        months.push_back(dayToPersian(*day, rule));
    }
    writeMonths(output, months, today, grid);
    return ExitSuccess;
}

// --holidays[=YEAR]: the official holidays of an observed Persian year, one a line: the date
// (by the pattern), the weekday and the name in Persian and in English, and the provenance of a
// lunar date that is not observed; columns aligned, each after a U+200E.
int printHolidays(const Settings& settings, Output& output) {
    constexpr PersianCalendarRule Official = PersianCalendarRule::Observed;
    const FormatOptions format{Official, settings.format.digits, settings.format.letters,
                               settings.format.names};
    int32_t year = todayInPersian(Official).Year;
    if (settings.holidaysYear) {
        int status = ExitSuccess;
        const auto found = namedYear(output, *settings.holidaysYear, Official, status);
        if (!found) return status;
        year = *found;
    } else if (year == 0) {
        report(output, NoToday);
        return ExitFailure;
    }
    if (!holidaysKnown(year)) {
        report(output, "no official holidays are known for the year " + std::to_string(year) +
                           " (they are for " + std::to_string(persian::holidays_first_year) +
                           " to " + std::to_string(persian::holidays_last_year()) + ")");
        return ExitFailure;
    }
    if (settings.exportAs != Export::Text) {
        const auto moment = now();
        writeHolidays(output, year, settings.exportAs, format,
                      moment.value_or(Moment{Day{}, 0, 0, 0, "UTC"}));
        return ExitSuccess;
    }
    struct Row {
        std::string date, weekday;
        const persian::holiday* holiday;
    };
    std::vector<Row> rows;
    std::size_t dateWidth = 0, weekdayWidth = 0;
    const persian::holiday_list holidays = holidaysOf(year);
    for (const persian::holiday& holiday : holidays) {
        const DateParts date = dayToPersian(holiday.day, Official);
        Row& row = rows.emplace_back(Row{formatPersianDate(date, settings.pattern, format),
                                         formatPersianDate(date, "%A", format), &holiday});
        dateWidth = std::max(dateWidth, displayWidth(row.date));
        weekdayWidth = std::max(weekdayWidth, displayWidth(row.weekday));
    }
    const bool visual = terminalFor(settings).visual;
    for (const Row& row : rows) {
        std::string line(LeftToRightMark);
        line += row.date;
        line += std::string(dateWidth - displayWidth(row.date) + 2, ' ');
        line += LeftToRightMark;
        line += row.weekday;
        line += std::string(weekdayWidth - displayWidth(row.weekday) + 2, ' ');
        line += LeftToRightMark;
        line += row.holiday->persian_name;
        line += " (";
        line += row.holiday->english_name;
        line += ")";
        if (row.holiday->lunar_source == hijri_source::published) line += " [published]";
        if (row.holiday->lunar_source == hijri_source::predicted) line += " [predicted]";
        output.write(visual ? visualOrder(line) : line);
        output.put('\n');
    }
    return ExitSuccess;
}

// PDATE_TODAY=YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS], a testing aid: today's date (and the time
// of day, midnight when not given) for everything that reads them.
std::optional<std::string> fixTodayFromEnvironment() {
    const char* fixed = std::getenv("PDATE_TODAY");
    if (fixed == nullptr) return std::nullopt;
    const std::string_view text = fixed;
    const std::size_t t = text.find('T');
    const auto date = readIsoDate(text.substr(0, t));
    const auto second =
        t == std::string_view::npos ? std::optional<int32_t>(0) : readTimeOfDay(text.substr(t + 1));
    const auto value =
        date && second ? modHost::DateFromFields(date->Year, date->Month, date->Day) : std::nullopt;
    if (!value)
        return "PDATE_TODAY is not a date from 0100-01-01 to 9999-12-31 (with THH:MM[:SS] or "
               "not): " +
               quoted(fixed);
    modHost::SetTodayForTesting(*value);
    fixNow(gregorianToDay(*date), *second);
    return std::nullopt;
}

int run(int argc, char** argv) {
    Output output(STDOUT_FILENO);
    const auto parsed = parseCommandLine(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return usageError(output, error->message);
    const Settings& settings = std::get<Settings>(parsed);
    if (settings.utc) {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }
    if (const auto error = fixTodayFromEnvironment()) return usageError(output, *error);

    int status = ExitSuccess;
    switch (settings.action) {
        case Action::Help:
            output.write(UsageLine);
            output.write(HelpText);
            output.write(conversionsHelp());
            break;
        case Action::Version:
            output.write(versionText());
            break;
        case Action::Today:
            status = printToday(settings, output);
            break;
        case Action::Date:
            status = printNamedDay(settings, output);
            break;
        case Action::Month:
        case Action::Year:
            status = printCalendar(settings, output, terminalFor(settings));
            break;
        case Action::Holidays:
            status = printHolidays(settings, output);
            break;
        case Action::Convert:
            status = Converter{settings, output}.convertAll();
            break;
    }
    // A closed standard output that nothing was written to is no write error (as for date -f
    // /dev/null >&-): only a run that had something to write and could not write it failed.
    const auto closeFailed = [&] {
        return ::close(STDOUT_FILENO) != 0 && errno != EINTR &&
               !(errno == EBADF && !output.wroteAny());
    };
    if (!output.flush() || closeFailed()) {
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
