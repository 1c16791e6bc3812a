// SPDX-License-Identifier: MIT
#include <persiandate/modPersianDate.h>

#include <chrono>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "typedText.h"
#include "utf8.h"

namespace modPersianDate {
namespace {

using persian::detail::text::applyOrderRule;
using persian::detail::text::readDate;
using persian::detail::text::readNumbers;
using persian::detail::text::withUtf16;
using persian::detail::text::YearReading;

// What the arithmetic relies on, checked against the calendar's known days.
static_assert(PersianToJulianDay(1, 1, 1) == 1948320.5);
static_assert(PersianToJulianDay(475, 1, 1) == 2121445.5);
static_assert(PersianToJulianDay(1387, 1, 1) == 2454545.5);
static_assert(GregorianToJulianDay(1, 1, 1) == 1721425.5);
// The same day number as 1387/1/1 above, so the two calendars are pinned to each other as well as
// each to its own count.
static_assert(GregorianToJulianDay(2008, 3, 20) == 2454545.5);
// Julian days begin at noon, so a civil day's midnight ends in .5; the whole number DayOfZeroDate
// plus 0.5 is the midnight that begins 1899-12-30.
static_assert(GregorianToJulianDay(1899, 12, 30) == persian::detail::core::DayOfZeroDate + 0.5);
// 147 days after 1387/1/1 (2454545.5): four months of 31 days take 124, and the 23 left over lead
// to day 24 of month 5.
static_assert(JulianDayToPersian(2454692.5) == DateParts{1387, 5, 24});
static_assert(JulianDayToGregorian(2454692.5) == DateParts{2008, 8, 14});
static_assert(IsPersianLeapYear(1404) && !IsPersianLeapYear(1403));

using detail::DateTextCapacity;
using detail::writeDateText;
using DateTextBuffer = std::array<char16_t, DateTextCapacity>;

std::u16string writtenForm(const DateParts& date) {
    return detail::writtenForm<std::u16string>(date.Year, date.Month, date.Day);
}

// Today's Persian year under the rule; 0 when today is no date or, observed, lies outside the
// observed years (a year below 100 completes nothing).
int32_t currentYear(PersianCalendarRule rule) {
    return DateToPersian(modHost::Today(), rule).Year;
}

// The year that two-digit years complete against: today's, read when it is asked for.
struct TodaysYear {
    // Must be the rule the text itself is read under, since today's Persian year is found by it.
    PersianCalendarRule rule;
    int32_t operator()() const { return currentYear(rule); }
};

// A year given by the caller, without the clock.
struct GivenYear {
    int32_t year;
    int32_t operator()() const { return year; }
};

// The order rule's date with its year completed; the current year (TodaysYear or GivenYear)
// is asked for only for a year below 100.
template <class CurrentYear>
DateParts completed(DateParts date, CurrentYear current) {
    // Years of 100 and over and negative years pass through unchanged. current() is called inside
    // the branch, so TodaysYear reads the clock only here.
    if (date.Year >= 0 && date.Year < 100) date.Year = ExpandTwoDigitYear(date.Year, current());
    return date;
}

// The completed date of valid text, as the procedures read it.
template <class CurrentYear>
std::optional<DateParts> readValidDate(std::u16string_view text, PersianCalendarRule rule,
                                       CurrentYear current) {
    DateParts date{};
    // Each reason for refusal becomes the same empty result, and date is used only when the reader
    // reports none.
    if (readDate(text, rule, YearReading::Completed, current, date) != persian::reason::none)
        return std::nullopt;
    return date;
}

std::optional<DateParts> readValidDate(std::u16string_view text, PersianCalendarRule rule) {
    // The year is passed as a callable, not a number, so that handing it over does not read the
    // clock.
    return readValidDate(text, rule, TodaysYear{rule});
}

std::string writtenFormUtf8(const DateParts& date) {
    return detail::writtenForm<std::string>(date.Year, date.Month, date.Day);
}
}  // namespace

// Every date value's Persian date, from -523/10/11 to 9378/10/12, is written in at most ten
// units (a sign or four digits, two, two and the slashes).
static_assert(DateToPersian(modHost::FirstDayNumber) == DateParts{-523, 10, 11});
// writeDateText is given a bare pointer and no capacity, so these two ends of the host's range are
// what justify the buffer of ten: -523/10/11 and 9378/10/12 each fill it exactly.
static_assert(DateToPersian(modHost::LastDayNumber) == DateParts{9378, 10, 12});
constexpr std::size_t DateValueTextCapacity = 10;

std::u16string DateToPersianText(DateValue date) {
    const auto day = modHost::DayNumber(date);
    if (!day) return {};
    // The text is made before the date is known, so that making it overlaps the conversion.
    std::u16string text(DateValueTextCapacity, u'/');
    // The host counts days from its zero date and the core by Julian day, hence the shift: 39674 +
    // 2415018 = 2454692, which is 1387/5/24.
    const DateParts persian =
        persian::detail::core::persianFromDay(*day + persian::detail::core::DayOfZeroDate);
    // Cuts the slashes the text was filled with beyond the length actually written.
    text.resize(writeDateText(persian.Year, persian.Month, persian.Day, text.data()));
    return text;
}

std::u16string DateToPersianText(DateValue date, PersianCalendarRule rule) {
    if (rule == PersianCalendarRule::Arithmetic) return DateToPersianText(date);
    const DateParts persian = DateToPersian(date, rule);
    // An observed date outside the observed years has no Persian form, and gives empty text just
    // as a value without a day number does in the overload above.
    if (persian == persian::detail::core::NoDate) return {};
    return writtenForm(persian);
}

bool IsValidPersianDateText(std::u16string_view text) {
    return readValidDate(text, PersianCalendarRule::Arithmetic).has_value();
}

bool IsValidPersianDateText(std::u16string_view text, PersianCalendarRule rule) {
    return readValidDate(text, rule).has_value();
}

int32_t ExpandTwoDigitYear(int32_t year) {
    return ExpandTwoDigitYear(year, PersianCalendarRule::Arithmetic);
}

int32_t ExpandTwoDigitYear(int32_t year, PersianCalendarRule rule) {
    if (year >= 100 || year < 0) return year;  // without reading today's date
    // The second argument is an int32_t, so this picks the overload taking the current year and
    // does not call itself.
    return ExpandTwoDigitYear(year, currentYear(rule));
}

DateParts ParsePersianDateText(std::u16string_view text) {
    return ParsePersianDateText(text, PersianCalendarRule::Arithmetic);
}

// Looser than readValidDate: the numbers are put in order and the year completed, but nothing here
// tests them against the calendar. The rule serves only to find today's year.
DateParts ParsePersianDateText(std::u16string_view text, PersianCalendarRule rule) {
    const auto numbers = readNumbers(text);
    if (!numbers) return persian::detail::core::NoDate;
    // The order rule comes first, because it settles which number is the year before that year is
    // completed.
    return completed(applyOrderRule(numbers->numbers), TodaysYear{rule});
}

std::u16string NormalizePersianDateText(std::u16string_view text) {
    return NormalizePersianDateText(text, PersianCalendarRule::Arithmetic);
}

std::u16string NormalizePersianDateText(std::u16string_view text, PersianCalendarRule rule) {
    const auto date = readValidDate(text, rule);
    if (!date) return {};
    return writtenForm(*date);
}

DateValue PersianTextToDate(std::u16string_view text) {
    return PersianTextToDate(text, PersianCalendarRule::Arithmetic);
}

// Goes from Persian parts to a Julian day, to Gregorian parts, to text the host reads: 1387/5/24
// gives 2454692.5, then 8/14/2008. ZeroDate answers both for text that is no valid date and for a
// date the host refuses; ReadPersianDateText reports the first case as an empty optional.
DateValue PersianTextToDate(std::u16string_view text, PersianCalendarRule rule) {
    const auto persian = readValidDate(text, rule);
    if (!persian) return modHost::ZeroDate;
    // Converted under the rule it was validated by: 12/30 of a year that is leap under one rule
    // only would not hold under the other.
    const DateParts gregorian =
        JulianDayToGregorian(PersianToJulianDay(persian->Year, persian->Month, persian->Day, rule));
    DateTextBuffer buffer;
    const std::size_t length =
        writeDateText(gregorian.Month, gregorian.Day, gregorian.Year, buffer.data());  // 8/14/2008
    // The view stops at length, since the buffer past it was never initialized.
    return modHost::TextToDate({buffer.data(), length}).value_or(modHost::ZeroDate);
}

std::optional<DateParts> ReadPersianDateText(std::u16string_view text, PersianCalendarRule rule) {
    return readValidDate(text, rule);
}

// Reads no clock: two-digit years complete against referenceYear, so the result does not change
// with the day of the call.
std::optional<DateParts> ReadPersianDateText(std::u16string_view text, PersianCalendarRule rule,
                                             int32_t referenceYear) {
    return readValidDate(text, rule, GivenYear{referenceYear});
}

// ---- UTF-8 --------------------------------------------------------------------------------

bool IsValidPersianDateText(std::string_view text) {
    return IsValidPersianDateText(text, PersianCalendarRule::Arithmetic);
}

bool IsValidPersianDateText(std::string_view text, PersianCalendarRule rule) {
    // withUtf16 wraps the callback's answer in an optional; without a UTF-16 form there is no
    // answer, and the text counts as invalid. Exceptions are not caught here, unlike in
    // read_date_text.
    return withUtf16(
               text,
               [rule](std::u16string_view units) { return IsValidPersianDateText(units, rule); })
        .value_or(false);
}

DateParts ParsePersianDateText(std::string_view text) {
    return ParsePersianDateText(text, PersianCalendarRule::Arithmetic);
}

DateParts ParsePersianDateText(std::string_view text, PersianCalendarRule rule) {
    return withUtf16(
               text,
               [rule](std::u16string_view units) { return ParsePersianDateText(units, rule); })
        .value_or(persian::detail::core::NoDate);
}

std::string NormalizePersianDateText(std::string_view text) {
    return NormalizePersianDateText(text, PersianCalendarRule::Arithmetic);
}

std::string NormalizePersianDateText(std::string_view text, PersianCalendarRule rule) {
    const auto date =
        withUtf16(text, [rule](std::u16string_view units) { return readValidDate(units, rule); });
    // Two layers: the outer optional is empty when the text has no UTF-16 form, the inner one when
    // it is no valid date. The lambda returns the parts, not text, so the result is written
    // straight as UTF-8.
    if (!date || !*date) return {};
    return writtenFormUtf8(**date);
}

DateValue PersianTextToDate(std::string_view text) {
    return PersianTextToDate(text, PersianCalendarRule::Arithmetic);
}

DateValue PersianTextToDate(std::string_view text, PersianCalendarRule rule) {
    return withUtf16(text,
                     [rule](std::u16string_view units) { return PersianTextToDate(units, rule); })
        .value_or(modHost::ZeroDate);
}

std::optional<DateParts> ReadPersianDateText(std::string_view text, PersianCalendarRule rule) {
    // Flattens the nested optional, so both failures reach the caller as one empty result.
    return withUtf16(text, [rule](std::u16string_view units) { return readValidDate(units, rule); })
        .value_or(std::nullopt);
}

std::optional<DateParts> ReadPersianDateText(std::string_view text, PersianCalendarRule rule,
                                             int32_t referenceYear) {
    return withUtf16(text,
                     [rule, referenceYear](std::u16string_view units) {
                         return readValidDate(units, rule, GivenYear{referenceYear});
                     })
        .value_or(std::nullopt);
}
}  // namespace modPersianDate
