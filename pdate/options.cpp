// SPDX-License-Identifier: MIT
#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "pattern.h"
#include "text.h"

namespace pdate {
namespace {

// The long options' values beside the short options' letters ('f', 'd', '3', 'h', 'V').
enum LongOnly : int {
    Calendar = 256,
    Format,
    Digits,
    Letters,
    Month,
    Year,
    ColorOption,
    Holidays,
    Hijri,
    NoSource,
    BidiOption,
    NamesOption,
    InputOption,
    OutputOption,
    PersianIso,
};

constexpr std::array<option, 29> LongOptions{{
    {"calendar", required_argument, nullptr, Calendar},
    {"file", required_argument, nullptr, 'f'},
    {"format", required_argument, nullptr, Format},
    {"date", required_argument, nullptr, 'd'},
    {"digits", required_argument, nullptr, Digits},
    {"letters", required_argument, nullptr, Letters},
    {"month", optional_argument, nullptr, Month},
    {"year", optional_argument, nullptr, Year},
    {"three", no_argument, nullptr, '3'},
    {"color", optional_argument, nullptr, ColorOption},
    {"holidays", optional_argument, nullptr, Holidays},
    {"hijri", no_argument, nullptr, Hijri},
    {"no-source", no_argument, nullptr, NoSource},
    {"bidi", required_argument, nullptr, BidiOption},
    {"names", required_argument, nullptr, NamesOption},
    {"input", required_argument, nullptr, InputOption},
    {"output", required_argument, nullptr, OutputOption},
    {"utc", no_argument, nullptr, 'u'},
    {"universal", no_argument, nullptr, 'u'},
    {"iso-8601", optional_argument, nullptr, 'I'},
    {"rfc-email", no_argument, nullptr, 'R'},
    {"persian-iso", optional_argument, nullptr, PersianIso},
    {"one", no_argument, nullptr, '1'},
    {"after", required_argument, nullptr, 'A'},
    {"before", required_argument, nullptr, 'B'},
    {"highlight", required_argument, nullptr, 'H'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
}};

// "-" first: operands come back in order, as the value of option 1; ":" next: a missing value
// is told apart (':') from an unknown option ('?').
constexpr const char* ShortOptions = "-:f:d:3hVuI::R1yA:B:m:jwH:";
constexpr std::string_view ShortLetters = "fd3hVuIR1yABmjwH";

std::string longName(const option& found) {
    return "--" + std::string(found.name);
}

// What getopt_long found wrong with a long option, said as pdate says it: the argument is
// "--NAME" or "--NAME=VALUE" and NAME is unknown, ambiguous, takes no value or needs one.
UsageError longOptionError(std::string_view argument) {
    const std::string_view body = argument.substr(2);
    const std::size_t equals = body.find('=');
    if (equals == 0) return {"unknown option " + quoted(argument)};  // "--=..."
    const std::string_view name = body.substr(0, equals);
    const option* found = nullptr;
    for (const option& candidate : LongOptions) {
        if (candidate.name == nullptr) break;
        const std::string_view full = candidate.name;
        if (full == name) {
            found = &candidate;
            break;
        }
        if (full.starts_with(name)) {
            if (found != nullptr)
                return {"option " + quoted("--" + std::string(name)) + " is ambiguous"};
            found = &candidate;
        }
    }
    if (found == nullptr) return {"unknown option " + quoted("--" + std::string(name))};
    if (equals != std::string_view::npos && found->has_arg == no_argument)
        return {"option " + quoted(longName(*found)) + " takes no value"};
    return {"option " + quoted(longName(*found)) + " needs a value"};
}

// One of the words a keyword option takes, written in full or abbreviated to a prefix of
// only one of them.
template <typename T, std::size_t N>
std::variant<T, UsageError> keyword(std::string_view option, std::string_view value,
                                    const std::array<std::pair<std::string_view, T>, N>& words,
                                    std::string_view choices) {
    const std::pair<std::string_view, T>* found = nullptr;
    bool ambiguous = false;
    for (const auto& word : words) {
        if (word.first == value) return word.second;
        if (!value.empty() && word.first.starts_with(value)) {
            ambiguous = found != nullptr;
            found = &word;
        }
    }
    if (found != nullptr && !ambiguous) return found->second;
    return UsageError{std::string(ambiguous ? "ambiguous" : "invalid") + " value " + quoted(value) +
                      " for --" + std::string(option) + " (" + std::string(choices) + ")"};
}

constexpr std::array<std::pair<std::string_view, Bidi>, 3> BidiWords{{
    {"auto", Bidi::Auto},
    {"logical", Bidi::Logical},
    {"visual", Bidi::Visual},
}};
constexpr std::array<std::pair<std::string_view, InputCalendar>, 3> InputWords{{
    {"auto", InputCalendar::Auto},
    {"persian", InputCalendar::Persian},
    {"gregorian", InputCalendar::Gregorian},
}};
constexpr std::array<std::pair<std::string_view, Export>, 4> ExportWords{{
    {"text", Export::Text},
    {"ics", Export::Ics},
    {"json", Export::Json},
    {"csv", Export::Csv},
}};
constexpr std::array<std::pair<std::string_view, Stamp>, 4> StampWords{{
    {"date", Stamp::Date},
    {"hours", Stamp::Hours},
    {"minutes", Stamp::Minutes},
    {"seconds", Stamp::Seconds},
}};
constexpr std::array<std::pair<std::string_view, Color>, 3> ColorWords{{
    {"auto", Color::Auto},
    {"always", Color::Always},
    {"never", Color::Never},
}};

// Sets target from a keyword value, or gives the error.
template <typename T, std::size_t N>
std::optional<UsageError> setKeyword(T& target, std::string_view option, std::string_view value,
                                     const std::array<std::pair<std::string_view, T>, N>& words,
                                     std::string_view choices) {
    auto result = keyword(option, value, words, choices);
    if (auto* error = std::get_if<UsageError>(&result)) return std::move(*error);
    target = std::get<T>(result);
    return std::nullopt;
}

// What the command line asked for besides its options' values.
struct Wanted {
    bool month = false;
    bool year = false;
    bool three = false;
    bool holidays = false;
    bool format = false;    // --format given
    bool one = false;       // -1
    bool yearView = false;  // -y
    bool months = false;    // -m, -A or -B
};

// A count of months for -A and -B: a plain number, at most 1200.
std::optional<UsageError> setCount(int32_t& target, char letter, std::string_view text) {
    const auto count = plainNumber(text);
    if (!count || *count > 1200)
        return UsageError{"option '-" + std::string(1, letter) +
                          "' needs a count of months (0 to "
                          "1200), not " +
                          quoted(text)};
    target = static_cast<int32_t>(*count);
    return std::nullopt;
}

std::optional<UsageError> apply(Settings& settings, Wanted& wanted, int id, const char* value) {
    const std::string_view text = value != nullptr ? value : "";
    switch (id) {
        case Calendar:
            return setKeyword(settings.format.rule, "calendar", text, persian::rule_words,
                              "observed or arithmetic");
        case Digits:
            return setKeyword(settings.format.digits, "digits", text, persian::digit_words,
                              "ascii, persian or arabic");
        case Letters:
            return setKeyword(settings.format.letters, "letters", text, persian::letter_words,
                              "persian or as-defined");
        case ColorOption:
            if (value == nullptr) {  // --color alone, as for ls
                settings.color = Color::Always;
                return std::nullopt;
            }
            return setKeyword(settings.color, "color", text, ColorWords, "auto, always or never");
        case Format:
            settings.pattern = text;
            wanted.format = true;
            return std::nullopt;
        case Month:
            wanted.month = true;
            settings.month = value != nullptr ? std::optional(text) : std::nullopt;
            return std::nullopt;
        case Year:
            wanted.year = true;
            settings.year = value != nullptr ? std::optional(text) : std::nullopt;
            return std::nullopt;
        case '3':
            wanted.three = true;
            settings.monthsBefore = settings.monthsAfter = 1;
            return std::nullopt;
        case Holidays:
            wanted.holidays = true;
            settings.holidaysYear = value != nullptr ? std::optional(text) : std::nullopt;
            return std::nullopt;
        case Hijri:
            settings.hijri = true;
            return std::nullopt;
        case NoSource:
            settings.noSource = true;
            return std::nullopt;
        case BidiOption:
            return setKeyword(settings.bidi, "bidi", text, BidiWords, "auto, logical or visual");
        case NamesOption:
            settings.namesGiven = true;
            return setKeyword(settings.format.names, "names", text, persian::name_set_words,
                              "persian, dari, pashto, kurdish or latin");
        case InputOption:
            return setKeyword(settings.input, "input", text, InputWords,
                              "auto, persian or gregorian");
        case OutputOption:
            return setKeyword(settings.exportAs, "output", text, ExportWords,
                              "text, ics, json or csv");
        case 'u':
            settings.utc = true;
            return std::nullopt;
        case 'I':
            settings.gregorianStamp = Stamp::Date;
            if (value == nullptr) return std::nullopt;
            return setKeyword(settings.gregorianStamp, "iso-8601", text, StampWords,
                              "date, hours, minutes or seconds");
        case 'R':
            settings.gregorianStamp = Stamp::Rfc;
            return std::nullopt;
        case PersianIso:
            settings.persianStamp = Stamp::Seconds;
            if (value == nullptr) return std::nullopt;
            return setKeyword(settings.persianStamp, "persian-iso", text, StampWords,
                              "date, hours, minutes or seconds");
        case '1':
            wanted.one = true;
            settings.monthsBefore = settings.monthsAfter = 0;
            return std::nullopt;
        case 'y':
            wanted.yearView = true;
            return std::nullopt;
        case 'A':
            wanted.months = true;
            return setCount(settings.monthsAfter, 'A', text);
        case 'B':
            wanted.months = true;
            return setCount(settings.monthsBefore, 'B', text);
        case 'm': {
            const auto month = plainNumber(text);
            if (!month || *month < 1 || *month > 12)
                return UsageError{"not a month (1 to 12): " + quoted(text)};
            wanted.months = true;
            settings.calendarMonth = static_cast<int32_t>(*month);
            return std::nullopt;
        }
        case 'j':
            settings.dayOfYear = true;
            return std::nullopt;
        case 'H':
            settings.highlight = text;
            return std::nullopt;
        case 'w':
            settings.weekNumbers = true;
            return std::nullopt;
        case 'd':
            settings.date = text;
            return std::nullopt;
        case 'f':
            settings.inputs.push_back({true, text});
            return std::nullopt;
        case 1:  // an operand
            settings.inputs.push_back({false, text});
            return std::nullopt;
        case 'h':
            settings.action = Action::Help;
            return std::nullopt;
        case 'V':
            settings.action = Action::Version;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Whether a value getopt_long gives is one of a long option (no short option has it).
bool isLongOnly(int value) {
    return value >= Calendar;
}

// The error getopt_long reported by returning '?' (an unknown option, or a value for a long
// option that takes none) or ':' (a missing value) for argv[optind - 1].
UsageError optionError(int result, char** argv) {
    const std::string_view argument = argv[optind - 1];
    // optopt is 0 for an unknown or ambiguous long option and the option's value for a long
    // option given a value it does not take; with '?', any other optopt is an unknown letter.
    const bool known = optopt == 0 || isLongOnly(optopt) ||
                       ShortLetters.find(static_cast<char>(optopt)) != std::string_view::npos;
    if (argument.starts_with("--") && (result == ':' || known)) return longOptionError(argument);
    const char letter = static_cast<char>(optopt);
    if (result == ':')
        return {"option " + quoted(std::string("-") + letter) + " needs " +
                (letter == 'f'   ? "a file"
                 : letter == 'd' ? "a date"
                 : letter == 'm' ? "a month"
                 : letter == 'H' ? "a date"
                                 : "a count of months")};
    std::string message = "unknown option " + quoted(std::string("-") + letter);
    if (letter >= '0' && letter <= '9') message += " (a date beginning with '-' goes after '--')";
    return {message};
}

// The operand that is a +FORMAT: one beginning with "+", but not with "+" and a digit without
// a "%" after them, which is an ISO date of an expanded year (+10000-01-01).
bool isFormatOperand(std::string_view operand) {
    if (!operand.starts_with('+')) return false;
    const bool digitFirst = operand.size() > 1 && operand[1] >= '0' && operand[1] <= '9';
    return !digitFirst || operand.find('%') != std::string_view::npos;
}

// The operands as cal reads them, [[DAY] MONTH] YEAR: one to three plain numbers (digits of
// any script), the day 1 to 31 and the month 1 to 12; nothing when they are not all so.
std::optional<std::variant<Settings, UsageError>> calendarNumbers(Settings settings) {
    const std::size_t count = settings.inputs.size();
    if (count == 0 || count > 3) return std::nullopt;
    std::array<int64_t, 3> numbers{};
    for (std::size_t i = 0; i < count; ++i) {
        const Input& input = settings.inputs[i];
        const auto number = input.file ? std::nullopt : plainNumber(input.text);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    const auto text = [&](std::size_t i) { return quoted(settings.inputs[i].text); };
    if (count >= 2) {
        const std::size_t month = count - 2;
        if (numbers[month] < 1 || numbers[month] > 12)
            return UsageError{"not a month (1 to 12): " + text(month)};
        if (settings.calendarMonth) return UsageError{"-m and a MONTH operand both given"};
        settings.calendarMonth = static_cast<int32_t>(numbers[month]);
    }
    if (count == 3) {
        if (numbers[0] < 1 || numbers[0] > 31) return UsageError{"not a day (1 to 31): " + text(0)};
        settings.calendarDay = static_cast<int32_t>(numbers[0]);
    }
    // A year beyond 32 bits is no year of either calendar: left at the largest, it is refused
    // as outside the years.
    settings.calendarYear = static_cast<int32_t>(std::min<int64_t>(numbers[count - 1], INT32_MAX));
    settings.inputs.clear();
    return settings;
}

// The action, from what was asked; an error for what cannot go together.
std::optional<UsageError> checkCombinations(Settings& settings, const Wanted& wanted) {
    const bool yearView = wanted.year || wanted.yearView;
    const bool monthView = wanted.month || wanted.three || wanted.one || wanted.months;
    const std::string_view yearName = wanted.year ? "--year" : "-y";
    const std::string_view monthName = wanted.month   ? "--month"
                                       : wanted.three ? "-3"
                                       : wanted.one   ? "-1"
                                                      : "-m, -A or -B";
    if (yearView && monthView)
        return UsageError{std::string(monthName) + " and " + std::string(yearName) +
                          " cannot be combined"};
    // cal's operands: numbers only, with a view asked for or without any option of a date.
    const bool anyCalendar = yearView || monthView || settings.dayOfYear || settings.weekNumbers ||
                             settings.highlight.has_value();
    if (!wanted.month && !wanted.year && !settings.date && !wanted.holidays) {
        if (auto numbers = calendarNumbers(settings)) {
            if (auto* error = std::get_if<UsageError>(&*numbers)) return std::move(*error);
            settings = std::get<Settings>(std::move(*numbers));
            const bool month = monthView || settings.calendarMonth.has_value();
            settings.action = month ? Action::Month : Action::Year;
            if (settings.calendarDay && !settings.calendarMonth)
                return UsageError{"a DAY needs a MONTH"};
        }
    }
    const bool calendar = anyCalendar || settings.calendarYear.has_value();
    const std::string_view calendarView = yearView ? yearName : monthName;
    if (wanted.holidays && calendar)
        return UsageError{"--holidays and " +
                          std::string(!yearView && !monthView ? "-j, -w or -H" : calendarView) +
                          " cannot be combined"};
    if (calendar || wanted.holidays) {
        const std::string view(wanted.holidays ? "--holidays" : calendarView);
        if (!settings.inputs.empty())
            return UsageError{view + " takes no DATE operands (its " +
                              (yearView || wanted.holidays ? "YEAR" : "YEAR/MONTH") +
                              " goes after " + (monthView && !wanted.month ? "--month=" : "'='") +
                              ")"};
        if (settings.date) return UsageError{view + " cannot be combined with -d"};
        // The grids have no place for a pattern; the holidays write their dates by it.
        if (wanted.format && calendar) return UsageError{view + " takes no +FORMAT or --format"};
        if (settings.hijri) return UsageError{"--hijri cannot be combined with " + view};
        if (wanted.holidays) {
            settings.action = Action::Holidays;
        } else if (!settings.calendarYear) {
            settings.action = yearView ? Action::Year : Action::Month;
        }
    } else if (settings.date) {
        if (!settings.inputs.empty())
            return UsageError{"-d cannot be combined with DATE operands or -f"};
        settings.action = Action::Date;
    } else {
        settings.action = settings.inputs.empty() ? Action::Today : Action::Convert;
    }
    if (settings.exportAs != Export::Text && settings.action != Action::Holidays)
        return UsageError{"--output is for --holidays"};
    if (settings.gregorianStamp != Stamp::None && settings.persianStamp != Stamp::None)
        return UsageError{"-I or -R and --persian-iso cannot be combined"};
    const bool stamp =
        settings.gregorianStamp != Stamp::None || settings.persianStamp != Stamp::None;
    if (stamp && wanted.format) return UsageError{"-I, -R and --persian-iso take no +FORMAT"};
    if (stamp && (settings.hijri || calendar || wanted.holidays))
        return UsageError{"-I, -R and --persian-iso write a day of today, -d or a DATE"};
    if (settings.noSource && !settings.hijri) return UsageError{"--no-source is for --hijri"};
    return std::nullopt;
}

// The name set the locale's LC_TIME names (LC_ALL, else LC_TIME, else LANG, as setlocale
// reads them): Dari for fa_AF, Pashto for ps, Kurdish for ckb, Persian for any other (Latin
// names only when --names asks for them).
NameSet namesOfLocale() {
    const char* locale = nullptr;
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        locale = std::getenv(variable);
        if (locale != nullptr && *locale != '\0') break;
    }
    const std::string_view name = locale != nullptr ? locale : "";
    const auto language = [&](std::string_view code) {
        return name.starts_with(code) && (name.size() == code.size() || name[code.size()] == '_' ||
                                          name[code.size()] == '.' || name[code.size()] == '@');
    };
    if (name.starts_with("fa_AF")) return NameSet::Dari;
    if (language("ps")) return NameSet::Pashto;
    if (language("ckb")) return NameSet::Kurdish;
    return NameSet::Persian;
}

}  // namespace

std::variant<Settings, UsageError> parseCommandLine(int argc, char** argv) {
    Settings settings;
    Wanted wanted;
    opterr = 0;  // pdate says what is wrong itself
    optind = 0;  // a full initialisation of getopt's state
    for (;;) {
        const int result = getopt_long(argc, argv, ShortOptions, LongOptions.data(), nullptr);
        if (result == -1) break;
        if (result == '?' || result == ':') return optionError(result, argv);
        if (auto error = apply(settings, wanted, result, optarg)) return *error;
        if (settings.action == Action::Help || settings.action == Action::Version) return settings;
    }
    for (int i = optind; i < argc; ++i) settings.inputs.push_back({false, argv[i]});  // after "--"
    if (!settings.namesGiven) settings.format.names = namesOfLocale();

    // One +FORMAT among the operands, instead of --format.
    for (auto input = settings.inputs.begin(); input != settings.inputs.end(); ++input) {
        if (input->file || !isFormatOperand(input->text)) continue;
        if (wanted.format) return UsageError{"both +FORMAT and --format given"};
        settings.pattern = input->text.substr(1);
        wanted.format = true;
        settings.inputs.erase(input);
        break;
    }
    for (const Input& input : settings.inputs)
        if (!input.file && isFormatOperand(input.text))
            return UsageError{"more than one +FORMAT given: " + quoted(input.text)};

    // The library writes the empty text for a pattern with a conversion it does not know or
    // that is not well-formed UTF-8, and something for every other pattern but the empty one.
    // pdate's own conversions are rewritten first, with values for those that stand for one.
    const std::string pattern =
        rewriteForChecking(settings.pattern, settings.format.names, settings.hijri);
    if (const auto unknown = unknownConversion(pattern, true))
        return UsageError{"the pattern " + quoted(settings.pattern) +
                          " has an unknown conversion " + quoted(*unknown)};
    constexpr DateParts anyDate{1, 1, 1};
    if (!settings.pattern.empty() &&
        formatPersianTime(
            std::chrono::local_seconds{}, pattern,
            {PersianCalendarRule::Arithmetic, settings.format.digits, settings.format.letters})
            .empty() &&
        formatPersianDate(anyDate, pattern, {PersianCalendarRule::Arithmetic}).empty())
        return UsageError{"the pattern " + quoted(settings.pattern) + " is not well-formed UTF-8"};

    if (auto error = checkCombinations(settings, wanted)) return *error;
    // A pattern the library writes Persian dates by but not Hijri ones (a week of the year).
    constexpr DateParts anyHijriDate{1448, 7, 13};
    if (settings.hijri && !settings.pattern.empty() &&
        formatHijriDate(anyHijriDate, pattern, settings.format).empty())
        return UsageError{"the pattern " + quoted(settings.pattern) +
                          " cannot write a lunar Hijri date"};
    return settings;
}

}  // namespace pdate
