// SPDX-License-Identifier: MIT
// FormatPersianDate in UTF-8 and UTF-16 over one engine (persianFormat.h), for a date and for a
// local time, the names of each name set, and the unknown conversion of a pattern.
#include "persianFormat.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>

namespace modPersianDate {
namespace {

namespace engine = persian::detail::format;

// The fields of a date valid under the options' rule, and how they write years.
std::optional<engine::Fields> fieldsOf(const DateParts& date, const FormatOptions& options) {
    // The day number serves twice: its absence marks a date that is invalid under the rule, and
    // its value gives the weekday below.
    const std::optional<int64_t> day =
        persian::detail::validDayNumber(date.Year, date.Month, date.Day, options.rule);
    if (!day) return std::nullopt;
    // The members left out keep their defaults: secondOfDay stays NoTime, so the engine refuses
    // time conversions until formatTime sets it, and %B names Persian months.
    engine::Fields fields{
        date.Year, date.Month, date.Day, persian::detail::core::weekdayOfDay(*day),
        static_cast<int32_t>(persian::detail::core::persianDayOfYear(date.Month, date.Day))};
    fields.fourDigitYears = options.fourDigitYears;
    return fields;
}

// An invalid date gives the same empty text as a pattern the engine refuses, so a caller can't
// tell the two apart from the result.
template <class Char>
std::basic_string<Char> format(const DateParts& date, std::basic_string_view<Char> pattern,
                               const FormatOptions& options) {
    const auto fields = fieldsOf(date, options);
    if (!fields) return {};
    return engine::formatFields(*fields, pattern, options);
}

template <class Char>
std::basic_string<Char> formatTime(std::chrono::local_seconds time,
                                   std::basic_string_view<Char> pattern,
                                   const FormatOptions& options) {
    constexpr int64_t secondsPerDay = 24 * 60 * 60;
    // No time zone is applied: the local count is split as it stands, and sys_days below only
    // carries the day to SysDaysToPersian.
    const int64_t seconds = time.time_since_epoch().count();
    // Floor division: the day that holds the second, and the second within it.
    int64_t days = seconds / secondsPerDay;
    int64_t secondOfDay = seconds % secondsPerDay;
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder. For -1
    // second, days is 0 and the remainder -1; the step makes them -1 and 86399, which is 23:59:59
    // on the day before.
    if (secondOfDay < 0) {
        --days;
        secondOfDay += secondsPerDay;
    }
    using Days = std::chrono::days::rep;
    // The count of days may be narrower than int64_t; checked before the cast, which could
    // otherwise turn a far time into some other date.
    if (days < std::numeric_limits<Days>::min() || days > std::numeric_limits<Days>::max())
        return {};
    const DateParts date = SysDaysToPersian(
        std::chrono::sys_days{std::chrono::days{static_cast<Days>(days)}}, options.rule);
    auto fields = fieldsOf(date, options);
    if (!fields) return {};
    // Any value but NoTime (-1) makes lastCodeFor admit the time conversions; midnight is 0 and so
    // still counts as a time.
    fields->secondOfDay = static_cast<int32_t>(secondOfDay);  // [0, 86399]
    return engine::formatFields(*fields, pattern, options);
}

// Char appears only in the return type, so callers must name it. The view points into a
// compile-time table and stays valid for the whole program.
template <class Char, class Table>
std::basic_string_view<Char> nameIn(const Table& table, int32_t number, int32_t count,
                                    NameSet names, NameLetters letters) {
    if (number < 1 || number > count) return {};
    // An enum can hold a value outside its list, and nameForm's result indexes the table
    // unchecked. A new name set must be added here too, or its names come out empty.
    if (names != NameSet::Persian && names != NameSet::Dari && names != NameSet::Pashto &&
        names != NameSet::Kurdish && names != NameSet::Latin)
        return {};
    return table[engine::nameForm(names, letters)][static_cast<std::size_t>(number - 1)].view();
}

}  // namespace

std::string FormatPersianDate(const DateParts& date, std::string_view pattern,
                              const FormatOptions& options) {
    return format(date, pattern, options);
}

std::u16string FormatPersianDate(const DateParts& date, std::u16string_view pattern,
                                 const FormatOptions& options) {
    return format(date, pattern, options);
}

std::string FormatPersianDateTime(std::chrono::local_seconds time, std::string_view pattern,
                                  const FormatOptions& options) {
    return formatTime(time, pattern, options);
}

std::u16string FormatPersianDateTime(std::chrono::local_seconds time, std::u16string_view pattern,
                                     const FormatOptions& options) {
    return formatTime(time, pattern, options);
}

std::string_view MonthName(int32_t month, NameSet names, NameLetters letters) {
    return nameIn<char>(engine::MonthNameTable<char>, month, 12, names, letters);
}
std::u16string_view MonthNameUtf16(int32_t month, NameSet names, NameLetters letters) {
    return nameIn<char16_t>(engine::MonthNameTable<char16_t>, month, 12, names, letters);
}
std::string_view WeekdayName(int32_t weekday, NameSet names, NameLetters letters) {
    return nameIn<char>(engine::WeekdayNameTable<char>, weekday, 7, names, letters);
}
std::u16string_view WeekdayNameUtf16(int32_t weekday, NameSet names, NameLetters letters) {
    return nameIn<char16_t>(engine::WeekdayNameTable<char16_t>, weekday, 7, names, letters);
}

// No value means either that no unknown conversion was found or that the pattern is ill-formed, so
// it alone doesn't prove that the pattern will format.
std::optional<std::string> UnknownConversion(std::string_view pattern, bool timeOfDay) {
    if (!persian::detail::utf::isWellFormed(pattern)) return std::nullopt;
    const auto unknown = persian::unknown_conversion(pattern, timeOfDay);
    if (!unknown) return std::nullopt;
    // Copied into a string of its own, so the result outlives the pattern's storage.
    return std::string(*unknown);
}

}  // namespace modPersianDate
