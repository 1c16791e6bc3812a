// SPDX-License-Identifier: MIT
#include "options.h"

#include <array>

namespace pdate {
namespace {

enum class Argument { None, Required, Optional };
enum class OptionId { Calendar, Format, Digits, Letters, Month, Help, Version };

struct LongOption {
    std::string_view name;
    Argument argument;
    OptionId id;
};

constexpr std::array<LongOption, 7> LongOptions{{
    {"calendar", Argument::Required, OptionId::Calendar},
    {"format", Argument::Required, OptionId::Format},
    {"digits", Argument::Required, OptionId::Digits},
    {"letters", Argument::Required, OptionId::Letters},
    {"month", Argument::Optional, OptionId::Month},
    {"help", Argument::None, OptionId::Help},
    {"version", Argument::None, OptionId::Version},
}};

// 'text', built by appending (GCC 12 warns falsely about "'" + std::string + "'").
std::string quoted(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result.append(1, '\'').append(text).append(1, '\'');
    return result;
}

// The option a long name stands for: its full name or an abbreviation of only one.
std::variant<const LongOption*, UsageError> findLongOption(std::string_view name) {
    const LongOption* found = nullptr;
    for (const LongOption& option : LongOptions) {
        if (option.name == name) return &option;
        if (option.name.starts_with(name)) {
            if (found != nullptr)
                return UsageError{"option " + quoted("--" + std::string(name)) + " is ambiguous"};
            found = &option;
        }
    }
    if (found == nullptr) return UsageError{"unknown option " + quoted("--" + std::string(name))};
    return found;
}

// One of the words a keyword option takes, or nothing.
template <typename T, std::size_t N>
std::optional<T> keyword(std::string_view value,
                         const std::array<std::pair<std::string_view, T>, N>& words) {
    for (const auto& [word, result] : words)
        if (word == value) return result;
    return std::nullopt;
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

std::optional<UsageError> badValue(std::string_view option, std::string_view value,
                                   std::string_view choices) {
    return UsageError{"invalid value " + quoted(value) + " for --" + std::string(option) + " (" +
                      std::string(choices) + ")"};
}

// Applies one option with its value (nothing when it was given none).
std::optional<UsageError> apply(Settings& settings, OptionId id,
                                std::optional<std::string_view> value) {
    switch (id) {
        case OptionId::Calendar:
            if (const auto rule = keyword(*value, CalendarWords)) {
                settings.format.rule = *rule;
                return std::nullopt;
            }
            return badValue("calendar", *value, "observed or arithmetic");
        case OptionId::Format:
            settings.pattern = *value;
            return std::nullopt;
        case OptionId::Digits:
            if (const auto digits = keyword(*value, DigitWords)) {
                settings.format.digits = *digits;
                return std::nullopt;
            }
            return badValue("digits", *value, "ascii, persian or arabic");
        case OptionId::Letters:
            if (const auto letters = keyword(*value, LetterWords)) {
                settings.format.letters = *letters;
                return std::nullopt;
            }
            return badValue("letters", *value, "persian or as-defined");
        case OptionId::Month:
            settings.action = Action::Month;
            settings.month = value;
            return std::nullopt;
        case OptionId::Help:
            settings.action = Action::Help;
            return std::nullopt;
        case OptionId::Version:
            settings.action = Action::Version;
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::variant<Settings, UsageError> parseCommandLine(std::span<char* const> arguments) {
    Settings settings;
    bool monthWanted = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            settings.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }

        OptionId id{};
        std::optional<std::string_view> value;
        if (argument.starts_with("--")) {
            const std::string_view body = argument.substr(2);
            const std::size_t equals = body.find('=');
            if (equals == 0) return UsageError{"unknown option " + quoted(argument)};  // "--=..."
            const auto found = findLongOption(body.substr(0, equals));
            if (const auto* error = std::get_if<UsageError>(&found)) return *error;
            const LongOption& option = *std::get<const LongOption*>(found);
            id = option.id;
            if (equals != std::string_view::npos) value = body.substr(equals + 1);
            if (value && option.argument == Argument::None)
                return UsageError{"option " + quoted("--" + std::string(option.name)) +
                                  " takes no value"};
            if (!value && option.argument == Argument::Required) {
                if (i + 1 == arguments.size())
                    return UsageError{"option " + quoted("--" + std::string(option.name)) +
                                      " needs a value"};
                value = arguments[++i];
            }
        } else if (argument[1] == 'f') {  // -fPATTERN or -f PATTERN
            id = OptionId::Format;
            if (argument.size() > 2) {
                value = argument.substr(2);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return UsageError{"option '-f' needs a pattern"};
            }
        } else {
            std::string message = "unknown option " + quoted(argument.substr(0, 2));
            if (argument[1] >= '0' && argument[1] <= '9')
                message += " (a date beginning with '-' goes after '--')";
            return UsageError{message};
        }

        if (auto error = apply(settings, id, value)) return *error;
        if (settings.action == Action::Help || settings.action == Action::Version) return settings;
        monthWanted = monthWanted || id == OptionId::Month;
    }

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

    if (monthWanted) {
        if (!settings.operands.empty())
            return UsageError{"--month takes no DATE operands (its YEAR/MONTH goes after '=')"};
        settings.action = Action::Month;
    } else {
        settings.action = settings.operands.empty() ? Action::Today : Action::Convert;
    }
    return settings;
}

}  // namespace pdate
