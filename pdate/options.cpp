// SPDX-License-Identifier: MIT
#include "options.h"

#include <getopt.h>

#include <array>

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
    Hijri
};

constexpr std::array<option, 15> LongOptions{{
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
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
}};

// "-" first: operands come back in order, as the value of option 1; ":" next: a missing value
// is told apart (':') from an unknown option ('?').
constexpr const char* ShortOptions = "-:f:d:3hV";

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

constexpr std::array<std::pair<std::string_view, PersianCalendarRule>, 2> CalendarWords{{
    {"observed", PersianCalendarRule::Observed},
    {"arithmetic", PersianCalendarRule::Arithmetic},
}};
constexpr std::array<std::pair<std::string_view, DigitScript>, 3> DigitWords{{
    {"ascii", DigitScript::Ascii},
    {"persian", DigitScript::Persian},
    {"arabic", DigitScript::ArabicIndic},
}};
constexpr std::array<std::pair<std::string_view, NameLetters>, 2> LetterWords{{
    {"persian", NameLetters::Persian},
    {"as-defined", NameLetters::AsDefined},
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
    bool format = false;  // --format given
};

std::optional<UsageError> apply(Settings& settings, Wanted& wanted, int id, const char* value) {
    const std::string_view text = value != nullptr ? value : "";
    switch (id) {
        case Calendar:
            return setKeyword(settings.format.rule, "calendar", text, CalendarWords,
                              "observed or arithmetic");
        case Digits:
            return setKeyword(settings.format.digits, "digits", text, DigitWords,
                              "ascii, persian or arabic");
        case Letters:
            return setKeyword(settings.format.letters, "letters", text, LetterWords,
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
            return std::nullopt;
        case Holidays:
            wanted.holidays = true;
            settings.holidaysYear = value != nullptr ? std::optional(text) : std::nullopt;
            return std::nullopt;
        case Hijri:
            settings.hijri = true;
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
    const bool known =
        optopt == 0 || isLongOnly(optopt) ||
        std::string_view("fd3hV").find(static_cast<char>(optopt)) != std::string_view::npos;
    if (argument.starts_with("--") && (result == ':' || known)) return longOptionError(argument);
    const char letter = static_cast<char>(optopt);
    if (result == ':')
        return {"option " + quoted(std::string("-") + letter) + " needs " +
                (letter == 'f' ? "a file" : "a date")};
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

// The action, from what was asked; an error for what cannot go together.
std::optional<UsageError> checkCombinations(Settings& settings, const Wanted& wanted) {
    if (wanted.month && wanted.year) return UsageError{"--month and --year cannot be combined"};
    if (wanted.three && wanted.year) return UsageError{"-3 and --year cannot be combined"};
    const bool calendar = wanted.month || wanted.year || wanted.three;
    const std::string_view calendarView = wanted.year ? "--year" : wanted.month ? "--month" : "-3";
    if (wanted.holidays && calendar)
        return UsageError{"--holidays and " + std::string(calendarView) + " cannot be combined"};
    if (calendar || wanted.holidays) {
        const std::string view(wanted.holidays ? "--holidays" : calendarView);
        if (!settings.inputs.empty())
            return UsageError{view + " takes no DATE operands (its " +
                              (wanted.year || wanted.holidays ? "YEAR" : "YEAR/MONTH") +
                              " goes after " +
                              (wanted.three && !wanted.month ? "--month=" : "'='") + ")"};
        if (settings.date) return UsageError{view + " cannot be combined with -d"};
        // The grids have no place for a pattern; the holidays write their dates by it.
        if (wanted.format && calendar) return UsageError{view + " takes no +FORMAT or --format"};
        if (settings.hijri) return UsageError{"--hijri cannot be combined with " + view};
        settings.action = wanted.holidays ? Action::Holidays
                          : wanted.year   ? Action::Year
                          : wanted.three  ? Action::ThreeMonths
                                          : Action::Month;
    } else if (settings.date) {
        if (!settings.inputs.empty())
            return UsageError{"-d cannot be combined with DATE operands or -f"};
        settings.action = Action::Date;
    } else {
        settings.action = settings.inputs.empty() ? Action::Today : Action::Convert;
    }
    return std::nullopt;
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
    if (const auto unknown = unknownConversion(settings.pattern))
        return UsageError{"the pattern " + quoted(settings.pattern) +
                          " has an unknown conversion " + quoted(*unknown)};
    constexpr DateParts anyDate{1, 1, 1};
    if (!settings.pattern.empty() &&
        formatPersianDate(
            anyDate, settings.pattern,
            {PersianCalendarRule::Arithmetic, settings.format.digits, settings.format.letters})
            .empty())
        return UsageError{"the pattern " + quoted(settings.pattern) + " is not well-formed UTF-8"};

    if (auto error = checkCombinations(settings, wanted)) return *error;
    // A pattern the library writes Persian dates by but not Hijri ones (a week of the year).
    constexpr DateParts anyHijriDate{1448, 7, 13};
    if (settings.hijri && !settings.pattern.empty() &&
        formatHijriDate(anyHijriDate, settings.pattern, settings.format).empty())
        return UsageError{"the pattern " + quoted(settings.pattern) +
                          " cannot write a lunar Hijri date"};
    return settings;
}

}  // namespace pdate
