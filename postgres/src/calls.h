// SPDX-License-Identifier: MIT
// The extension's work over the library, in C++ and without PostgreSQL. Every function is
// noexcept and answers with a plain status (whatever the library throws is caught here), so
// that the glue in persiandate.cpp reports errors in C style: no C++ exception reaches
// PostgreSQL, and no ereport jumps over a C++ frame.
//
// Days are PostgreSQL's: days since 2000-01-01, PostgreSQL's date range (Julian day 0,
// 4714-11-24 BC, to 5874897-12-31) being the only days a result may be.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <persiandate/engine.h>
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
    NoDate,        // text or fields that are no date under the rule
    OutOfRange,    // a day outside the rule's years, or a result outside PostgreSQL's days
    BadPattern,    // a pattern the library does not write
    Failed,        // the library threw (no memory)
    Unknown,       // an answer that is not known (the holidays of a Persian year outside the list)
    NoConversion,  // a pattern with no conversion at all, which would write only itself
    FirstOutOfRange,  // a truncation whose first day lies outside PostgreSQL's days
    TwoDigitYear,     // text whose year has two digits, read without a reference year
    NoRoom,           // a text longer than the room given, not written
};

// The fields of persian_part and hijri_part: the engine's.
using Field = persian::field;

// The words of the SQL arguments, in ASCII letters of either case; nothing for any other word.
std::optional<Rule> RuleNamed(std::string_view word) noexcept;
std::optional<Field> PartNamed(std::string_view word) noexcept;  // the engine's field_words
std::optional<persian::period> TruncNamed(std::string_view word) noexcept;  // the engine's periods
std::optional<Field> HijriPartNamed(std::string_view word) noexcept;      // those of year month day
std::optional<DigitScript> DigitsNamed(std::string_view word) noexcept;   // ascii persian arabic
std::optional<NameLetters> LettersNamed(std::string_view word) noexcept;  // as-defined persian
std::optional<NameSet> NamesNamed(std::string_view word) noexcept;        // persian dari pashto ...

// The words each of these takes, for a hint: "year, quarter, ..., day_of_year or doy" (PartNamed),
// "year, month or day" (HijriPartNamed), "day, week, month, quarter or year" (TruncNamed) ...
const char* PartChoices() noexcept;
const char* HijriPartChoices() noexcept;
const char* TruncChoices() noexcept;
const char* RuleChoices() noexcept;
const char* DigitsChoices() noexcept;
const char* LettersChoices() noexcept;
const char* NamesChoices() noexcept;

// The name of a rule, for messages.
const char* RuleName(Rule rule) noexcept;

// The Persian date of a day; OutOfRange for a day outside the rule's years or an infinity.
Status ToPersian(int32_t day, Rule rule, DateParts& date) noexcept;

// Room for the written form of a date: a 32-bit year, a month and a day, two slashes.
inline constexpr std::size_t WrittenFormCapacity = 11 + 2 + 2 + 2;

// Writes the written form (1403/12/30) of a date that ToPersian gave (its month and day valid)
// to out, which has WrittenFormCapacity characters; returns its length.
std::size_t WriteDate(const DateParts& date, char* out) noexcept;

// persian_part: the engine's field_value: year, quarter, month, day, week (the year's weeks
// from Saturday, the first being the one holding 1 Farvardin), weekday (dow: Saturday 1 to
// Friday 7) or day of the year (doy: 1 to 366).
Status Part(Field field, int32_t day, Rule rule, int32_t& value) noexcept;

// persian_trunc: the first day of the day's Persian year, quarter (three months from 1
// Farvardin, Tir, Mehr or Dey) or month, the Saturday that begins its week, or the day itself.
// OutOfRange for a day outside the rule's years;
// FirstOutOfRange when the day has a date but the first day of its period lies before
// PostgreSQL's first day.
Status Trunc(persian::period period, int32_t day, Rule rule, int32_t& first) noexcept;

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

// The same for a time of day, secondOfDay (0 to 86399) of the day, with the time conversions.
Status FormatTime(int32_t day, int32_t secondOfDay, std::string_view pattern,
                  const FormatOptions& options, char* out, std::size_t capacity,
                  std::size_t& length) noexcept;

// Checks a whole pattern before it is written: BadPattern for an unknown conversion (the time
// conversions count as known with timeOfDay), NoConversion for a pattern without a "%" (text
// such as YYYY/MM/DD, which is no pattern of these functions), Ok otherwise.
Status CheckPattern(std::string_view pattern, bool timeOfDay) noexcept;

// What is written: a day, and a second of it when the time conversions are taken.
struct Instant {
    int32_t day;
    int32_t second;
    bool timeOfDay;
};

// The bytes each conversion writes for one instant under one set of options, measured as they
// are met (-1: not yet); Measure fills it.
struct ConversionWidths {
    std::array<int32_t, 256> width;
};
constexpr ConversionWidths UnmeasuredWidths() {
    ConversionWidths widths{};
    widths.width.fill(-1);
    return widths;
}

// The length of the text a checked pattern (or a piece of one) writes for the instant, without
// writing it, so that a text too long to allocate is refused before it is written and the
// result is allocated once at its size.
Status Measure(const Instant& at, std::string_view pattern, const FormatOptions& options,
               ConversionWidths& widths, std::size_t& length) noexcept;

// Writes the instant by a pattern (Format or FormatTime as at.timeOfDay says).
Status Write(const Instant& at, std::string_view pattern, const FormatOptions& options, char* out,
             std::size_t capacity, std::size_t& length) noexcept;

// A long pattern is written a piece at a time, so that the caller may check for cancellation
// between pieces and collect the text in its own memory: the end of the piece that begins at
// from, at least about PieceBytes long (or the rest of the pattern), which ends where a
// conversion ends. The pieces' texts, one after the other, are the pattern's.
inline constexpr std::size_t PieceBytes = 64 * 1024;
std::size_t PieceEnd(std::string_view pattern, std::size_t from) noexcept;

// persian_to_date by pattern: the day of text written by the pattern (the reader's
// conversions; %y completed against referenceYear, 0 for none). NoDate for text that does not
// match or is no date, OutOfRange for a date of a year outside the rule's, TwoDigitYear for
// text that %y reads only with a reference year, BadPattern for a pattern that reads no date.
Status ReadByPattern(std::string_view text, std::string_view pattern, Rule rule,
                     int32_t referenceYear, int32_t& day) noexcept;

// The engine's conversions, for a message: their sequences, one space between them, NUL-terminated
// in out (ConversionListCapacity bytes): those a date's writer takes ("%Y %y ... %%"), those of
// the time of day ("%H ... %p"), or those the reader takes.
enum class Conversions : uint8_t { DateWriter, TimeOfDay, Reader };
inline constexpr std::size_t ConversionListCapacity = 128;
void ConversionList(Conversions which, char* out) noexcept;

// ---- to_char templates ----------------------------------------------------------------------
//
// persian_to_char takes to_char's template patterns and writes them by the engine's: YYYY YY
// MM DD DDD D WW (the Persian year, month, day, day of the year, weekday from Saturday, week
// from Saturday), Month MONTH month and Day DAY day (the names, blank-padded to nine characters
// as to_char pads them; the case of Latin names as written), HH24 HH12 HH MI SS, AM PM am pm,
// the FM prefix (no padding, no leading zero), "quoted text" and any other character as it
// stands. A template translates into a pattern and the pieces of it that are written on their
// own (a padded or cased name); Translate fills out.

enum class Casing : uint8_t { AsIs, Upper, Lower };

struct TemplatePiece {
    uint32_t begin, end;  // the piece's bytes in the translated pattern
    Casing casing;
    bool pad;  // blank-padded to NamePadding characters
};
inline constexpr int32_t NamePadding = 9;

// The translated pattern has at most PatternRoom(template) bytes, and at most
// PieceRoom(template) pieces.
constexpr std::size_t PatternRoom(std::size_t templateBytes) {
    return 2 * templateBytes + 1;
}
constexpr std::size_t PieceRoom(std::size_t templateBytes) {
    return 2 * templateBytes + 1;
}

struct Translation {
    char* pattern;  // PatternRoom bytes
    std::size_t patternLength;
    TemplatePiece* pieces;  // PieceRoom entries
    std::size_t pieceCount;
    bool timeOfDay;  // the template has a time field
};

// BadPattern for a template field that persian_to_char does not write (Q, IYYY, TZ ...),
// naming it in unsupported (at most 8 bytes, NUL-terminated).
Status Translate(std::string_view tmpl, Translation& out, char (&unsupported)[9]) noexcept;

// The most bytes a piece writes for the instant (see Measure; its padding counted in full),
// and the piece written to out, which has that room: its text cased and padded.
Status PieceBound(const Translation& translation, std::size_t piece, const Instant& at,
                  const FormatOptions& options, ConversionWidths& widths,
                  std::size_t& bound) noexcept;
Status WritePiece(const Translation& translation, std::size_t piece, const Instant& at,
                  const FormatOptions& options, char* out, std::size_t capacity,
                  std::size_t& length) noexcept;

// ---- The lunar Hijri calendar -----------------------------------------------------------------

// The lunar Hijri date of a day and where its month comes from ("observed", "published",
// "predicted"); OutOfRange outside the table's days.
Status ToHijri(int32_t day, DateParts& date, const char*& source) noexcept;
inline constexpr int32_t HijriFirstYear = 1265;
inline constexpr int32_t HijriLastYear = 1500;

// iran_is_holiday and iran_is_day_off: whether the day is one of Iran's official holidays, or
// a day off (a Friday or a holiday); Unknown for a day of a Persian year whose holidays are
// not known (see HolidaysLastYear) or an infinity.
Status IsHoliday(int32_t day, bool& holiday) noexcept;
Status IsDayOff(int32_t day, bool& dayOff) noexcept;

// iran_working_days: the working days in [from, to), negated when to is before from;
// Unknown when a day of the range lies outside the years whose holidays are known.
Status WorkingDays(int32_t from, int32_t to, int32_t& count) noexcept;

// iran_holidays: the holidays of a Persian year, by day, into rows (HolidayCapacity of them);
// the count, 0 for a year whose holidays are not known. The texts are the library's own,
// UTF-8, valid for the life of the program.
struct HolidayRow {
    int32_t day;
    std::string_view name, nameFa;
    const char* kind;    // "solar" or "lunar"
    const char* source;  // a lunar holiday's month: "observed" ...; nullptr for a solar one
};
inline constexpr std::size_t HolidayCapacity = 64;
std::size_t Holidays(int32_t year, HolidayRow* rows) noexcept;

// The Persian years whose holidays are known: HolidaysFirstYear to HolidaysLastYear().
inline constexpr int32_t HolidaysFirstYear = 1395;
int32_t HolidaysLastYear() noexcept;

// Room for the conversion that UnknownConversionIn names: "%-" and one UTF-8 character.
inline constexpr std::size_t ConversionCapacity = 2 + 4;

// Writes the first conversion of the pattern that Format does not know ("%Q", "%H", "%" at
// the end) to out, which has ConversionCapacity characters; returns its length, 0 when there
// is none.
std::size_t UnknownConversionIn(std::string_view pattern, char* out,
                                bool timeOfDay = false) noexcept;

}  // namespace persiandate_sql
