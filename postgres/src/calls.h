// SPDX-License-Identifier: MIT
// The extension's work over the library, in C++ and without PostgreSQL. Every function is
// noexcept and answers with a plain status (whatever the library throws is caught here), so
// that the glue in persiandate.cpp reports errors in C style: no C++ exception reaches
// PostgreSQL, and no ereport jumps over a C++ frame.
//
// Days are PostgreSQL's: days since 2000-01-01, PostgreSQL's date range (Julian day 0,
// 4714-11-24 BC, to 5874897-12-31) being the only days a result may be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <persiandate/modPersianDate.h>

namespace persiandate_sql {

using modPersianDate::DateParts;
using modPersianDate::DigitScript;
using modPersianDate::FormatOptions;
using modPersianDate::NameLetters;
using modPersianDate::NameSet;
using Rule = modPersianDate::PersianCalendarRule;

// PostgreSQL's day numbers: 2000-01-01 is day 0, 1970-01-01 day -10957. Its infinities are
// the extreme 32-bit values; the finite days lie in [FirstDay, EndDay).
inline constexpr int32_t UnixEpochDay = -(30 * 365 + 7);  // 1970..1999, seven leap days
inline constexpr int32_t FirstDay = -2451545;             // Julian day 0
inline constexpr int32_t EndDay = 2147483494 - 2451545;   // 5874898-01-01: its Julian day less 0's
inline constexpr int32_t NegativeInfinity = INT32_MIN;
inline constexpr int32_t PositiveInfinity = INT32_MAX;

enum class Status {
    Ok,
    NoDate,      // text or fields that are no date under the rule
    OutOfRange,  // a day outside the rule's years, or a result outside PostgreSQL's days
    BadPattern,  // a pattern the library does not write
    Failed,      // the library threw (no memory)
};

// The fields of persian_part and persian_trunc.
enum class Field { Year, Month, Day, Dow, Doy, Week };

// The words of the SQL arguments, in ASCII letters of either case; nothing for any other word.
std::optional<Rule> RuleNamed(std::string_view word) noexcept;
std::optional<Field> PartNamed(std::string_view word) noexcept;   // year month day dow doy week
std::optional<Field> TruncNamed(std::string_view word) noexcept;  // year month week
std::optional<DigitScript> DigitsNamed(std::string_view word) noexcept;   // ascii persian arabic
std::optional<NameLetters> LettersNamed(std::string_view word) noexcept;  // as-defined persian
std::optional<NameSet> NamesNamed(std::string_view word) noexcept;        // persian dari pashto ...

// The name of a rule, for messages.
const char* RuleName(Rule rule) noexcept;

// The Persian date of a day; OutOfRange for a day outside the rule's years or an infinity.
Status ToPersian(int32_t day, Rule rule, DateParts& date) noexcept;

// Room for the written form of a date: a 32-bit year, a month and a day, two slashes.
inline constexpr std::size_t WrittenFormCapacity = 11 + 2 + 2 + 2;

// Writes the written form (1403/12/30) of a date that ToPersian gave (its month and day valid)
// to out, which has WrittenFormCapacity characters; returns its length.
std::size_t WriteDate(const DateParts& date, char* out) noexcept;

// persian_part: year, month, day, dow (Saturday 1 to Friday 7), doy (1 to 366) or week (the
// year's weeks from Saturday, the first being the one holding 1 Farvardin).
Status Part(Field field, int32_t day, Rule rule, int32_t& value) noexcept;

// persian_trunc: the first day of the day's Persian year or month, or the Saturday that begins
// its week. Field is Year, Month or Week.
Status Trunc(Field field, int32_t day, Rule rule, int32_t& first) noexcept;

// persian_make_date: the day of a Persian date; NoDate when it is no date under the rule (a
// year outside the observed years included), OutOfRange when its day lies outside
// PostgreSQL's days.
Status MakeDate(const DateParts& date, Rule rule, int32_t& day) noexcept;

// persian_to_date: the day of Persian date text as the library reads it, a year below 100
// completed against currentYear (0: not at all, so that such text is no date). NoDate for text
// that is no date, OutOfRange for a date of a year outside the rule's years or a day outside
// PostgreSQL's days. UTF-8 text.
Status ReadDate(std::string_view text, Rule rule, int32_t currentYear, int32_t& day) noexcept;

// persian_format: writes the day by the pattern (UTF-8) to out when it has room for the text,
// and gives the text's length in length either way (so that a caller may try again with
// room); OutOfRange for a day outside the rule's years, BadPattern for a pattern that gives
// no text (an unknown conversion, the time conversions included).
Status Format(int32_t day, std::string_view pattern, const FormatOptions& options, char* out,
              std::size_t capacity, std::size_t& length) noexcept;

// iran_is_holiday and iran_is_day_off: whether the day is one of Iran's official holidays, or
// a day off (a Friday or a holiday); OutOfRange for a day of a Persian year whose holidays are
// not known (see HolidaysLastYear) or an infinity.
Status IsHoliday(int32_t day, bool& holiday) noexcept;
Status IsDayOff(int32_t day, bool& dayOff) noexcept;

// iran_working_days: the working days in [from, to), negated when to is before from;
// OutOfRange when a day of the range lies outside the years whose holidays are known.
Status WorkingDays(int32_t from, int32_t to, int32_t& count) noexcept;

// The Persian years whose holidays are known: HolidaysFirstYear to HolidaysLastYear().
inline constexpr int32_t HolidaysFirstYear = 1395;
int32_t HolidaysLastYear() noexcept;

// Room for the conversion that UnknownConversionIn names: "%-" and one UTF-8 character.
inline constexpr std::size_t ConversionCapacity = 2 + 4;

// Writes the first conversion of the pattern that Format does not know ("%Q", "%H", "%" at
// the end) to out, which has ConversionCapacity characters; returns its length, 0 when there
// is none.
std::size_t UnknownConversionIn(std::string_view pattern, char* out) noexcept;

}  // namespace persiandate_sql
