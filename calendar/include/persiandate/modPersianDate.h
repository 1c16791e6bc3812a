// SPDX-License-Identifier: MIT
// The Persian (Solar Hijri) calendar, arithmetic with its 2820-year cycle or as observed, the
// proleptic Gregorian calendar, Julian day numbers, Persian month and weekday names, host date
// values in Persian, Persian date text as people type it (UTF-16 or UTF-8), std::chrono days,
// and dates written by a pattern with Persian digits and names.
//
// Julian day numbers are doubles; a civil day begins at a value ending in .5 (Persian 1/1/1
// begins at 1948320.5, Gregorian 1/1/1 at 1721425.5). The arithmetic is exact integer
// arithmetic giving the same results as the calendar's published formulas in double precision
// wherever those do not overflow 32 bits, and never overflows itself: every int32_t argument is
// taken, and every double is either converted or answered with "no date" (see below).
//
// "No date" is DateParts{0, 0, 0}: no day has month 0. The conversions from Julian day numbers
// return it for NaN, the infinities and days whose year does not fit in 32 bits.
//
// Two calendars. The procedures without a PersianCalendarRule compute the arithmetic calendar,
// and always will. Each has an overload whose last argument chooses the rule: Arithmetic gives
// exactly the result of the form without it; Observed follows Iran's official calendar, in which
// a year begins on the day of the March equinox in Iran Standard Time when the equinox falls
// before noon, and on the next day otherwise, for the years ObservedFirstYear to
// ObservedLastYear. Outside those years the observed calendar has no days: its Julian day
// numbers are NaN, its dates {0, 0, 0}, its month lengths 0 and no text is valid.
//
// Thread safety: every procedure may be called from any thread at once. Apart from those that
// read today's date (ExpandTwoDigitYear and the text procedures), they are pure functions.
#pragma once

#include <persiandate/export.h>
#if PERSIANDATE_CXX20

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <persiandate/dateParts.h>
#include <persiandate/detail/dateCore.h>
#include <persiandate/engine.h>
#include <persiandate/modHost.h>

namespace modPersianDate {

using modHost::DateValue;

// A date, Persian or Gregorian as the operation says: {Year, Month, Day}.
using DateParts = persian::DateParts;

// Which Persian calendar a procedure computes (PersianCalendarRule), the observed years
// (ObservedFirstYear, ObservedLastYear) and the observed table (ObservedYears) are declared with
// the engine, <persiandate/engine.h>, on which these procedures are a layer.

// ---- Persian calendar and Julian day numbers -------------------------------------------------

// True when the Persian year has 366 days. Year 0 is counted like year 1.
constexpr bool IsPersianLeapYear(int32_t year);
constexpr bool IsPersianLeapYear(int32_t year, PersianCalendarRule rule);

// Julian day number at which the Persian day begins. Not validated: months and days out of
// range extrapolate from the year's first day by the same formula (1403/12/30 is 1404/1/1 in the
// arithmetic calendar). Year 0 is counted like -1. Observed: NaN outside its years.
constexpr double PersianToJulianDay(int32_t year, int32_t month, int32_t day);
constexpr double PersianToJulianDay(int32_t year, int32_t month, int32_t day,
                                    PersianCalendarRule rule);

// The Persian date of the day that begins at floor(julianDay) + 0.5. For a fraction from .5 up
// that is the day containing julianDay; for a fraction below .5 it is the day beginning later
// within the same whole number: 2454545.0 and 2454545.49 both give 1387/1/1, the day beginning
// at 2454545.5, where JulianDayToGregorian gives the day containing the instant (2008/3/19).
// Never yields year 0: the year before 1 is -1.
constexpr DateParts JulianDayToPersian(double julianDay);
constexpr DateParts JulianDayToPersian(double julianDay, PersianCalendarRule rule);

// The smallest whole number not below x, held within the int32_t range; 0 for NaN.
constexpr int32_t Ceiling(double x);

// ---- Gregorian calendar (proleptic) and Julian day numbers -----------------------------------

constexpr bool IsGregorianLeapYear(int32_t year);

// Julian day number at which the Gregorian day begins. Not validated; year 0 is 1 BC.
constexpr double GregorianToJulianDay(int32_t year, int32_t month, int32_t day);

// The Gregorian date of the day containing julianDay (a value ending in .0 is midnight, the
// start of the day half a day earlier ends there: 2454545.0 is 2008/3/19).
constexpr DateParts JulianDayToGregorian(double julianDay);

// ---- Month and weekday names and lengths -----------------------------------------------------

// "شنبه" (Saturday) for 1 to "جمعه" (Friday) for 7; the empty text for any other number.
constexpr std::u16string_view PersianWeekdayName(int32_t dayNumber);

// "فروردين" for 1 to "اسفند" for 12; the empty text for any other number.
constexpr std::u16string_view PersianMonthName(int32_t month);

// 31 for months 1 to 6, 30 for 7 to 11, 30 or 29 for month 12 as the year is leap or not;
// 0 for any other month (and, observed, for a year outside its years).
constexpr int32_t PersianMonthDays(int32_t month, int32_t year);
constexpr int32_t PersianMonthDays(int32_t month, int32_t year, PersianCalendarRule rule);

// ---- Host date values in Persian -------------------------------------------------------------

// The Persian date of a date value's day (its time of day is ignored); no date, {0, 0, 0}, for
// a value that is not a date (see modHost::DateValue), or, observed, outside its years.
constexpr DateParts DateToPersian(DateValue date);
constexpr DateParts DateToPersian(DateValue date, PersianCalendarRule rule);

// The same date as written text, such as 1387/5/24; the empty text when there is no date.
PERSIANDATE_API std::u16string DateToPersianText(DateValue date);
PERSIANDATE_API std::u16string DateToPersianText(DateValue date, PersianCalendarRule rule);

// ---- Persian date text -----------------------------------------------------------------------
//
// Read form: three numeric parts separated by "/" (see modHost::IsNumeric; a fraction rounds to
// nearest, halves to even). The middle part is the month. The text is year-first when the last
// part is not 0 and (the first part is above 31 or the last is at most 31), otherwise day-first.
// A year below 100 is completed by ExpandTwoDigitYear against today's Persian year under the
// same rule. Written form: year/month/day in decimal without leading zeros, such as 1387/5/24.
// Each procedure reads today's date at most once, and only for a year below 100.

// True when the text is a Persian date: year >= 0, month 1 to 12, day 1 to the month's length
// in the completed year. A part beyond 32 bits makes the text invalid, and so does a year below
// 100 that completes to a year below 100 (today before the Persian year 100, or no today), since
// its written form would be completed again.
PERSIANDATE_API bool IsValidPersianDateText(std::u16string_view text);
PERSIANDATE_API bool IsValidPersianDateText(std::u16string_view text, PersianCalendarRule rule);

// A year from 0 to 99 completed against currentYear (r = currentYear rem 100): into the century
// of currentYear, or the next one when the year lies more than 70 below r, or the previous one
// when it lies more than 70 above r. With 1387: 0..16 -> 1400..1416, 17..99 -> 1317..1399; with
// 1405: 87 -> 1387. The previous century is taken only when it is at least 100, so that from the
// year 200 on every completed year is at least 100; the next or the current century only when
// the year fits in 32 bits there (48 against 2147483647 is 2147483548).
// A currentYear below 100 (before Persian 100, or 0 for no date) completes nothing: the year
// comes back as it is. Other years come back unchanged.
constexpr int32_t ExpandTwoDigitYear(int32_t year, int32_t currentYear);

// The same against today's Persian year (modHost::Today()), read only for a year from 0 to 99.
PERSIANDATE_API int32_t ExpandTwoDigitYear(int32_t year);
PERSIANDATE_API int32_t ExpandTwoDigitYear(int32_t year, PersianCalendarRule rule);

// The Persian date that valid text stands for, its year completed. Text with other than three
// numeric parts of 32 bits gives {0, 0, 0}; other invalid text is read by the same rules without
// range checks (1387/13/1 gives {1387, 13, 1}).
PERSIANDATE_API DateParts ParsePersianDateText(std::u16string_view text);
PERSIANDATE_API DateParts ParsePersianDateText(std::u16string_view text, PersianCalendarRule rule);

// The written form of valid text; the empty text for text that is not valid.
PERSIANDATE_API std::u16string NormalizePersianDateText(std::u16string_view text);
PERSIANDATE_API std::u16string NormalizePersianDateText(std::u16string_view text,
                                                        PersianCalendarRule rule);

// The date value of the Persian date that valid text stands for, built through its Gregorian
// month/day/year text. The zero date value (modHost::ZeroDate, 1899-12-30) when the text is not
// valid or its Gregorian date lies outside 100-01-01 to 9999-12-31 (1387/5/24 gives
// 2008-08-14; 9378/10/13, whose Gregorian date is 10000-01-01, gives the zero date value).
PERSIANDATE_API DateValue PersianTextToDate(std::u16string_view text);
PERSIANDATE_API DateValue PersianTextToDate(std::u16string_view text, PersianCalendarRule rule);

// Validity and reading at once: the completed date of text that IsValidPersianDateText finds
// valid, exactly as ParsePersianDateText reads it, or nothing for text that is not valid. Today's
// date is read at most once (for a year below 100), so that the two answers cannot straddle a
// new year. With referenceYear, a year below 100 completes against it as
// ExpandTwoDigitYear(year, referenceYear) does, and the clock is not read at all.
PERSIANDATE_API std::optional<DateParts> ReadPersianDateText(std::u16string_view text,
                                                             PersianCalendarRule rule);
PERSIANDATE_API std::optional<DateParts> ReadPersianDateText(std::u16string_view text,
                                                             PersianCalendarRule rule,
                                                             int32_t referenceYear);

// ---- Persian date text in UTF-8 ------------------------------------------------------------
//
// The same procedures for text held as UTF-8 in a std::string_view ("1387/5/24", or typed with
// Persian digits, "۱۳۸۷/۵/۲۴"). Each gives exactly the result of its UTF-16 form for the same
// text. Text that is not well-formed UTF-8 (an overlong form, a surrogate U+D800..U+DFFF, a code
// point beyond U+10FFFF, a stray continuation byte or a sequence cut short) is not valid:
// ParsePersianDateText gives {0, 0, 0}, NormalizePersianDateText the empty text and
// PersianTextToDate the zero date value. The text is read through its UTF-16 form in a buffer
// on the stack; text longer than 256 bytes (which only pasting brings) takes one allocation
// for it. The overloads take std::string_view only: a u"..." literal or a std::u16string
// still calls the UTF-16 form, a "..." literal or a std::string the UTF-8 one.
PERSIANDATE_API bool IsValidPersianDateText(std::string_view text);
PERSIANDATE_API bool IsValidPersianDateText(std::string_view text, PersianCalendarRule rule);
PERSIANDATE_API DateParts ParsePersianDateText(std::string_view text);
PERSIANDATE_API DateParts ParsePersianDateText(std::string_view text, PersianCalendarRule rule);
PERSIANDATE_API std::string NormalizePersianDateText(std::string_view text);
PERSIANDATE_API std::string NormalizePersianDateText(std::string_view text,
                                                     PersianCalendarRule rule);
PERSIANDATE_API DateValue PersianTextToDate(std::string_view text);
PERSIANDATE_API DateValue PersianTextToDate(std::string_view text, PersianCalendarRule rule);
PERSIANDATE_API std::optional<DateParts> ReadPersianDateText(std::string_view text,
                                                             PersianCalendarRule rule);
PERSIANDATE_API std::optional<DateParts> ReadPersianDateText(std::string_view text,
                                                             PersianCalendarRule rule,
                                                             int32_t referenceYear);

// ---- std::chrono -----------------------------------------------------------------------------
//
// A valid Persian date has a year other than 0 (under Observed, from ObservedFirstYear to
// ObservedLastYear), a month from 1 to 12 and a day from 1 to PersianMonthDays under the rule.
// A std::chrono::year_month_day converts to std::chrono::sys_days by itself, and back with
// year_month_day{day}: SysDaysToPersian(2025y / March / 21) is 1404/1/2 in the arithmetic
// calendar and 1404/1/1 in the observed one.

// The Persian date of a day; {0, 0, 0} for a day outside the rule's years (under Arithmetic,
// outside the 32-bit years).
PERSIANDATE_API DateParts SysDaysToPersian(
    std::chrono::sys_days day, PersianCalendarRule rule = PersianCalendarRule::Arithmetic);

// The day of a valid Persian date; nothing for a date that is not valid under the rule.
PERSIANDATE_API std::optional<std::chrono::sys_days> PersianToSysDays(
    const DateParts& date, PersianCalendarRule rule = PersianCalendarRule::Arithmetic);

// ---- Formatting ------------------------------------------------------------------------------

enum class DigitScript {
    Ascii,        // 0123456789
    Persian,      // U+06F0..U+06F9: ۰۱۲۳۴۵۶۷۸۹
    ArabicIndic,  // U+0660..U+0669: ٠١٢٣٤٥٦٧٨٩
};

enum class NameLetters {
    AsDefined,  // the names exactly as PersianMonthName and PersianWeekdayName give them
    Persian,    // the same with Persian yeh U+06CC and keheh U+06A9 for Arabic yeh and kaf
};

// Whose names %B, %A and %p write, and MonthName and WeekdayName give. Dari, Pashto and Latin
// are the wide format-context names that CLDR gives for the Persian calendar in fa_AF, ps and
// en; Kurdish has CLDR's weekday names for ckb and the Sorani month names of the Kurdistan
// Region (CLDR has no Persian-calendar months of its own for ckb, only the Latin ones).
enum class NameSet {
    Persian,  // the module's names (PersianMonthName), in the letters FormatOptions::letters says
    Dari,     // حمل ثور جوزا ... حوت; شنبه ... جمعه in Persian letters
    Pashto,   // وری غویی غبرگولی ... کب; اونۍ يونۍ ... جمعه
    Kurdish,  // Sorani in Arabic script: خاکەلێوە گوڵان ... ڕەشەمە; شەممە یەکشەممە ... ھەینی
    Latin,    // Farvardin Ordibehesht ... Esfand; Saturday Sunday ... Friday
};

struct FormatOptions {
    PersianCalendarRule rule = PersianCalendarRule::Arithmetic;
    DigitScript digits = DigitScript::Ascii;
    NameLetters letters = NameLetters::AsDefined;  // for NameSet::Persian; the others have one form
    NameSet names = NameSet::Persian;
    // The year that reading %y completes against (by ExpandTwoDigitYear's window); nothing: a
    // pattern with %y reads no date.
    std::optional<int32_t> referenceYear = std::nullopt;
    // %Y writes a year below 1000 with four digits, after the sign of a negative one (0078,
    // -0005), so that the text reads back to its year; false: with no leading zeros (78).
    bool fourDigitYears = false;
};

// The name of month 1 to 12 and of weekday 1 (Saturday) to 7 (Friday) in a name set, UTF-8 and
// UTF-16; letters matters for NameSet::Persian only (AsDefined: PersianMonthName's very text).
// The empty text for any other number or name set. The views stay valid for the program's life.
PERSIANDATE_API std::string_view MonthName(int32_t month, NameSet names,
                                           NameLetters letters = NameLetters::AsDefined);
PERSIANDATE_API std::u16string_view MonthNameUtf16(int32_t month, NameSet names,
                                                   NameLetters letters = NameLetters::AsDefined);
PERSIANDATE_API std::string_view WeekdayName(int32_t weekday, NameSet names,
                                             NameLetters letters = NameLetters::AsDefined);
PERSIANDATE_API std::u16string_view WeekdayNameUtf16(int32_t weekday, NameSet names,
                                                     NameLetters letters = NameLetters::AsDefined);

// A Persian date written by a pattern of these conversions:
//   %Y  the year, all its digits, "-" before a negative year      1404, -523
//       (with options.fourDigitYears, at least four digits: 0078)
//   %y  the year's last two digits (of its magnitude)              04
//   %m  %d   month and day in two digits; %-m %-d without a leading zero; %e the day with a
//       blank in place of a leading zero ("%e" of the 1st is " 1")
//   %j  the day of the year in three digits; %-j without leading zeros
//   %B  the month's name, %A the weekday's name (of the date's day under the rule), in
//       options.names
//   %u  the weekday's number, Saturday = 1 to Friday = 7
//   %U  the week of the year in two digits: weeks begin on Saturday and week 1 is the one that
//       holds 1 Farvardin, so it may be short; a year has 53 or 54 weeks (01 to 54)
//   %%  a percent sign
// and, in the overload for a std::chrono::local_time, the time of day:
//   %H %M %S  hour (00-23), minute and second in two digits; %-H without a leading zero
//   %I  the hour on the 12-hour clock (01-12; 12 for midnight and noon), %-I without a zero
//   %p  before or after noon: ق.ظ / ب.ظ (Persian, Dari, Kurdish), غ.م. / غ.و. (Pashto, as
//       CLDR has it), AM / PM (Latin)
// Every number is written in options.digits; every other character is copied as it stands.
// The empty text for a date that is not valid under options.rule, for a pattern that is not
// well-formed UTF-8 (UTF-16: holds an unpaired surrogate), and for a pattern with any other
// "%" sequence, a time conversion in the overloads for a date and a "%" at the end included
// (UnknownConversion names it). FormatPersianDate({1404, 1, 1}, "%A %-d %B %Y",
// {PersianCalendarRule::Observed, DigitScript::Persian, NameLetters::Persian}) is
// "جمعه ۱ فروردین ۱۴۰۴". The returned text is the only allocation.
PERSIANDATE_API std::string FormatPersianDate(const DateParts& date, std::string_view pattern,
                                              const FormatOptions& options = {});
PERSIANDATE_API std::u16string FormatPersianDate(const DateParts& date, std::u16string_view pattern,
                                                 const FormatOptions& options = {});

// The same for a local time: its day's Persian date under options.rule, and its time of day,
// to the second. Time finer than a second is dropped toward the past, as std::chrono::floor
// does (one nanosecond before 1970-01-01 00:00 is 23:59:59 of the day before); a time whose
// seconds do not fit in 64 bits (or a floating-point one that is not finite) is not valid.
// Templates, so that FormatPersianDate({}, "%Y") still means a date.
template <class Duration>
std::string FormatPersianDate(std::chrono::local_time<Duration> time, std::string_view pattern,
                              const FormatOptions& options = {});
template <class Duration>
std::u16string FormatPersianDate(std::chrono::local_time<Duration> time,
                                 std::u16string_view pattern, const FormatOptions& options = {});

// The first "%" sequence of a pattern that FormatPersianDate does not know, for a message:
// "%Q", "%-x", "%" for a "%" at the end, with the character after "%" whole ("%é"). With
// timeOfDay false the time conversions (%H ...) count as unknown too, as in the overloads for
// a date. Nothing when every conversion is known, and for a pattern that is not well-formed
// UTF-8 (which gives the empty text for that reason).
PERSIANDATE_API std::optional<std::string> UnknownConversion(std::string_view pattern,
                                                             bool timeOfDay = true);

// ---- Reading by pattern ------------------------------------------------------------------------
//
// The date that text written by a pattern stands for: the text must match the whole pattern.
// Conversions read: %Y (an optional "-" and up to ten digits; exactly four when a number
// follows directly, as in %Y%m%d), %y (two digits, completed against options.referenceYear by
// ExpandTwoDigitYear's window; without a reference year no date), %m %d (two digits), %-m %-d
// (one or two), %e (one or two, after an optional blank), %j (three digits) and %-j (one to
// three), %B (a month's name in any name set: Latin without regard to case, Arabic-script names
// with Arabic or Persian yeh and kaf alike), %% (a "%"). Digits may be ASCII, Persian or
// Arabic-Indic. A run of blanks (space, tab, no-break space U+00A0, narrow no-break space
// U+202F) in the pattern matches a run of one or more blanks; any other character matches
// itself. Nothing when the text does not match, when the year, or the month and day (or the day
// of the year), are missing or a field read twice disagrees, when the date is not valid under
// options.rule, when the pattern has another conversion (%A, %u, %U, the time) or either text
// is not well-formed. The date of ParsePersianDate("30 اسفند 1403", "%-d %B %Y",
// {PersianCalendarRule::Observed}) is 1403/12/30; under Arithmetic, where 1403 has 29 days in
// Esfand, there is none. Reading takes no allocation, whatever the length of the text.
PERSIANDATE_API std::optional<DateParts> ParsePersianDate(std::string_view text,
                                                          std::string_view pattern,
                                                          const FormatOptions& options = {});
PERSIANDATE_API std::optional<DateParts> ParsePersianDate(std::u16string_view text,
                                                          std::u16string_view pattern,
                                                          const FormatOptions& options = {});

// The local-time overloads' work, in whole seconds: FormatPersianDate of a local_seconds, under
// a name of its own so that FormatPersianDate({}, "%Y") stays a date.
PERSIANDATE_API std::string FormatPersianDateTime(std::chrono::local_seconds time,
                                                  std::string_view pattern,
                                                  const FormatOptions& options = {});
PERSIANDATE_API std::u16string FormatPersianDateTime(std::chrono::local_seconds time,
                                                     std::u16string_view pattern,
                                                     const FormatOptions& options = {});

namespace detail {

// A duration in whole seconds, toward the past; nothing when they do not fit in 64 bits (for a
// ratio of seconds that is no whole number, nothing also when count × num does not).
template <class Rep, class Period>
std::optional<std::chrono::seconds> wholeSeconds(std::chrono::duration<Rep, Period> d) {
    using std::chrono::seconds;
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    if constexpr (std::is_floating_point_v<Rep>) {
        // Seconds from -2^63 up to (not including) 2^63, both exact in a double; NaN fails.
        constexpr double limit = 9223372036854775808.0;
        const double floored = std::floor(std::chrono::duration<double>(d).count());
        if (!(floored >= -limit && floored < limit)) return std::nullopt;
        return seconds{static_cast<seconds::rep>(floored)};
    } else {
        static_assert(std::numeric_limits<Rep>::digits <= 64, "a count of at most 64 bits");
        const auto count = d.count();
        if constexpr (!std::numeric_limits<Rep>::is_signed) {
            if (count > static_cast<Rep>(max)) return std::nullopt;
        }
        const auto n = static_cast<int64_t>(count);
        constexpr int64_t num = Period::num, den = Period::den;  // a reduced ratio, both >= 1
        // n = q * den + r with 0 <= r < den: floor(n * num / den) = q * num + r * num / den.
        int64_t q = n / den, r = n % den;
        if (r < 0) {
            --q;
            r += den;
        }
        if constexpr (num == 1) {
            return seconds{q};  // the magnitude only shrinks
        } else {
            if (q > max / num || q < std::numeric_limits<int64_t>::min() / num || r > max / num)
                return std::nullopt;
            const int64_t whole = q * num, part = r * num / den;  // part in [0, num)
            if (whole > max - part) return std::nullopt;
            return seconds{whole + part};
        }
    }
}

}  // namespace detail

template <class Duration>
std::string FormatPersianDate(std::chrono::local_time<Duration> time, std::string_view pattern,
                              const FormatOptions& options) {
    const auto s = detail::wholeSeconds(time.time_since_epoch());
    if (!s) return {};
    return FormatPersianDateTime(std::chrono::local_seconds{*s}, pattern, options);
}

template <class Duration>
std::u16string FormatPersianDate(std::chrono::local_time<Duration> time,
                                 std::u16string_view pattern, const FormatOptions& options) {
    const auto s = detail::wholeSeconds(time.time_since_epoch());
    if (!s) return {};
    return FormatPersianDateTime(std::chrono::local_seconds{*s}, pattern, options);
}

// ---- The lunar Hijri calendar as observed in Iran --------------------------------------------
//
// The calendar of <persiandate/hijri.h> on DateParts {Year, Month, Day}: 1265/1/1 (1848-11-28)
// to the last day of 1500/12, each month's first day from the record, the published official
// calendar or the prediction (persian::to_hijri tells which). Outside those days there is no date.

// The lunar Hijri date of a day; {0, 0, 0} outside the table's days.
PERSIANDATE_API DateParts SysDaysToHijri(std::chrono::sys_days day);

// The day of a lunar Hijri date; nothing for a date the table does not hold (a year outside
// 1265..1500, a month outside 1..12, a day outside 1..HijriMonthDays).
PERSIANDATE_API std::optional<std::chrono::sys_days> HijriToSysDays(const DateParts& date);

// 29 or 30, the days of the lunar month; 0 for a year or month outside the table.
PERSIANDATE_API int32_t HijriMonthDays(int32_t month, int32_t year);

enum class HijriMonthNames {
    Persian,  // "محرم" ... "ذی‌الحجه", with Persian yeh
    Latin,    // "Muharram" ... "Dhu al-Hijjah"
};

// "محرم" (Muharram) for 1 to "ذی‌الحجه" (Dhu al-Hijjah) for 12, or their Latin names;
// the empty text for any other number.
PERSIANDATE_API std::u16string_view HijriMonthName(
    int32_t month, HijriMonthNames names = HijriMonthNames::Persian);

// A lunar Hijri date written by a pattern, as FormatPersianDate writes a Persian one: %Y %m %d
// %-m %-d %y %e, %B the lunar month's name, %A the weekday's name, %j %-j the day of the lunar
// year, %u the weekday's number (Saturday = 1), %U the week of the lunar year (weeks begin on
// Saturday, week 1 holds 1 Muharram), %% a percent sign. Both names follow options.names: the
// Latin set has the lunar months in Latin letters ("Rajab"), the sets of Arabic script (Persian,
// Dari, Pashto, Kurdish) the Persian names of HijriMonthName; options.digits and options.letters
// (for a weekday of the Persian set) as there, options.rule unused. The empty text for a date the
// table does not hold, for a pattern that is not well-formed and for one with any other "%"
// sequence (the time conversions, a "%" at the end). FormatHijriDate({1448, 7, 13}, "%A %-d %B %Y",
// {PersianCalendarRule::Observed, DigitScript::Persian, NameLetters::Persian}) is
// "چهارشنبه ۱۳ رجب ۱۴۴۸", and with options.names = NameSet::Latin and ASCII digits
// "Wednesday 13 Rajab 1448".
PERSIANDATE_API std::string FormatHijriDate(const DateParts& date, std::string_view pattern,
                                            const FormatOptions& options = {});
PERSIANDATE_API std::u16string FormatHijriDate(const DateParts& date, std::u16string_view pattern,
                                               const FormatOptions& options = {});

}  // namespace modPersianDate

namespace persian {

// The words that name a calendar rule, a digit script, a letter form and a name set, as every
// face spells them (pdate's options, the SQL functions' arguments, the Python module's keywords);
// each face matches them in its own way: any case in SQL, GNU abbreviations in pdate.
inline constexpr std::array<std::pair<std::string_view, modPersianDate::PersianCalendarRule>, 2>
    rule_words{{
        {"observed", modPersianDate::PersianCalendarRule::Observed},
        {"arithmetic", modPersianDate::PersianCalendarRule::Arithmetic},
    }};
inline constexpr std::array<std::pair<std::string_view, modPersianDate::DigitScript>, 3>
    digit_words{{
        {"ascii", modPersianDate::DigitScript::Ascii},
        {"persian", modPersianDate::DigitScript::Persian},
        {"arabic", modPersianDate::DigitScript::ArabicIndic},
    }};
inline constexpr std::array<std::pair<std::string_view, modPersianDate::NameLetters>, 2>
    letter_words{{
        {"persian", modPersianDate::NameLetters::Persian},
        {"as-defined", modPersianDate::NameLetters::AsDefined},
    }};
inline constexpr std::array<std::pair<std::string_view, modPersianDate::NameSet>, 5> name_set_words{
    {
        {"persian", modPersianDate::NameSet::Persian},
        {"dari", modPersianDate::NameSet::Dari},
        {"pashto", modPersianDate::NameSet::Pashto},
        {"kurdish", modPersianDate::NameSet::Kurdish},
        {"latin", modPersianDate::NameSet::Latin},
    }};

}  // namespace persian

#include <persiandate/detail/modPersianDateImpl.h>

#endif  // PERSIANDATE_CXX20
