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

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/detail/dateCore.h>
#include <persiandate/detail/observed.h>
#include <persiandate/export.h>
#include <persiandate/modHost.h>

namespace modPersianDate {

using modHost::DateValue;

// A date, Persian or Gregorian as the operation says: {Year, Month, Day}.
using DateParts = persian::detail::core::DateParts;

// Which Persian calendar a procedure computes.
enum class PersianCalendarRule {
    Arithmetic,  // the 2820-year cycle: any 32-bit year, by arithmetic alone
    Observed,    // the official calendar from the March equinox, ObservedFirstYear..LastYear
};

// The Persian years that the observed calendar holds.
inline constexpr int32_t ObservedFirstYear = detail::observed::FirstYear;
inline constexpr int32_t ObservedLastYear = detail::observed::LastYear;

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
std::u16string DateToPersianText(DateValue date);
std::u16string DateToPersianText(DateValue date, PersianCalendarRule rule);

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
bool IsValidPersianDateText(std::u16string_view text);
bool IsValidPersianDateText(std::u16string_view text, PersianCalendarRule rule);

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
int32_t ExpandTwoDigitYear(int32_t year);
int32_t ExpandTwoDigitYear(int32_t year, PersianCalendarRule rule);

// The Persian date that valid text stands for, its year completed. Text with other than three
// numeric parts of 32 bits gives {0, 0, 0}; other invalid text is read by the same rules without
// range checks (1387/13/1 gives {1387, 13, 1}).
DateParts ParsePersianDateText(std::u16string_view text);
DateParts ParsePersianDateText(std::u16string_view text, PersianCalendarRule rule);

// The written form of valid text; the empty text for text that is not valid.
std::u16string NormalizePersianDateText(std::u16string_view text);
std::u16string NormalizePersianDateText(std::u16string_view text, PersianCalendarRule rule);

// The date value of the Persian date that valid text stands for, built through its Gregorian
// month/day/year text. The zero date value (modHost::ZeroDate, 1899-12-30) when the text is not
// valid or its Gregorian date lies outside 100-01-01 to 9999-12-31 (1387/5/24 gives
// 2008-08-14; 9378/10/13, whose Gregorian date is 10000-01-01, gives the zero date value).
DateValue PersianTextToDate(std::u16string_view text);
DateValue PersianTextToDate(std::u16string_view text, PersianCalendarRule rule);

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
bool IsValidPersianDateText(std::string_view text);
bool IsValidPersianDateText(std::string_view text, PersianCalendarRule rule);
DateParts ParsePersianDateText(std::string_view text);
DateParts ParsePersianDateText(std::string_view text, PersianCalendarRule rule);
std::string NormalizePersianDateText(std::string_view text);
std::string NormalizePersianDateText(std::string_view text, PersianCalendarRule rule);
DateValue PersianTextToDate(std::string_view text);
DateValue PersianTextToDate(std::string_view text, PersianCalendarRule rule);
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
DateParts SysDaysToPersian(std::chrono::sys_days day,
                           PersianCalendarRule rule = PersianCalendarRule::Arithmetic);

// The day of a valid Persian date; nothing for a date that is not valid under the rule.
std::optional<std::chrono::sys_days> PersianToSysDays(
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

struct FormatOptions {
    PersianCalendarRule rule = PersianCalendarRule::Arithmetic;
    DigitScript digits = DigitScript::Ascii;
    NameLetters letters = NameLetters::AsDefined;
};

// A Persian date written by a pattern: %Y the year (all its digits, "-" before a negative
// year), %m and %d the month and the day in two digits, %-m and %-d without a leading zero, %B
// the month's name, %A the weekday's name (the weekday of the date's day under the rule), %j
// the day of the year in three digits, %% a percent sign. Every other character, and every
// other "%" sequence (a lone "%" at the end included), is copied as it stands. The empty text
// for a date that is not valid under options.rule, and for a pattern that is not well-formed
// UTF-8 (UTF-16: holds an unpaired surrogate), so that the result always is well-formed.
// FormatPersianDate({1404, 1, 1}, "%A %-d %B %Y", {PersianCalendarRule::Observed,
// DigitScript::Persian, NameLetters::Persian}) is "جمعه ۱ فروردین ۱۴۰۴". The returned text is
// the only allocation.
std::string FormatPersianDate(const DateParts& date, std::string_view pattern,
                              const FormatOptions& options = {});
std::u16string FormatPersianDate(const DateParts& date, std::u16string_view pattern,
                                 const FormatOptions& options = {});

}  // namespace modPersianDate

#include <persiandate/detail/modPersianDateImpl.h>
