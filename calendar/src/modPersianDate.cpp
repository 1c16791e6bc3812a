// SPDX-License-Identifier: MIT
#include <persiandate/modPersianDate.h>

#include <chrono>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "utf8.h"

namespace modPersianDate {
namespace {

// What the arithmetic relies on, checked against the calendar's known days.
static_assert(PersianToJulianDay(1, 1, 1) == 1948320.5);
static_assert(PersianToJulianDay(475, 1, 1) == 2121445.5);
static_assert(PersianToJulianDay(1387, 1, 1) == 2454545.5);
static_assert(GregorianToJulianDay(1, 1, 1) == 1721425.5);
static_assert(GregorianToJulianDay(2008, 3, 20) == 2454545.5);
static_assert(GregorianToJulianDay(1899, 12, 30) == persian::detail::core::DayOfZeroDate + 0.5);
static_assert(JulianDayToPersian(2454692.5) == DateParts{1387, 5, 24});
static_assert(JulianDayToGregorian(2454692.5) == DateParts{2008, 8, 14});
static_assert(IsPersianLeapYear(1404) && !IsPersianLeapYear(1403));

using detail::DateTextCapacity;
using detail::writeDateText;
using DateTextBuffer = std::array<char16_t, DateTextCapacity>;

std::u16string writtenForm(const DateParts& date) {
    return detail::writtenForm<std::u16string>(date.Year, date.Month, date.Day);
}

// The three parts of read-form text in the order written, and their numbers; nothing when the
// text has other than three parts or a part is not a number of 32 bits.
struct NumericParts {
    std::array<std::u16string_view, 3> parts;
    std::array<int32_t, 3> numbers;
};
std::optional<NumericParts> readNumbers(std::u16string_view text) {
    NumericParts read{};
    if (modHost::Split(text, u'/', read.parts) != read.parts.size()) return std::nullopt;
    for (std::size_t i = 0; i < read.parts.size(); ++i) {
        const auto number = modHost::TextToInteger(read.parts[i]);
        if (!number) return std::nullopt;
        read.numbers[i] = *number;
    }
    return read;
}

// The order rule: year-first unless the last part is 0, or it is above 31 while the first is
// at most 31. The year is not completed here.
constexpr DateParts applyOrderRule(const std::array<int32_t, 3>& n) {
    const bool yearFirst = n[2] != 0 && (n[0] > 31 || n[2] <= 31);
    return yearFirst ? DateParts{n[0], n[1], n[2]} : DateParts{n[2], n[1], n[0]};
}

// Today's Persian year under the rule; 0 when today is no date or, observed, lies outside the
// observed years (a year below 100 completes nothing).
int32_t currentYear(PersianCalendarRule rule) {
    return DateToPersian(modHost::Today(), rule).Year;
}

// The year that two-digit years complete against: today's, read when it is asked for.
struct TodaysYear {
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
    if (date.Year >= 0 && date.Year < 100) date.Year = ExpandTwoDigitYear(date.Year, current());
    return date;
}

// How a text's year is read: as the procedures always have (every year from 0 to 99 completes,
// no year below 0), or as written, for the typed face (a year typed with a sign, or with three
// digits or more, 0078 among them, is that year, and that part is the year wherever it
// stands).
enum class YearReading { Completed, AsWritten };

// True when a numeric part is written with a sign or with three digits or more before any
// decimal point or exponent.
bool writtenInFull(std::u16string_view part) {
    std::size_t at = 0;
    while (at < part.size() && (part[at] == u' ' || part[at] == u'\t')) ++at;
    if (at < part.size() && (part[at] == u'+' || part[at] == u'-')) return true;
    std::size_t digits = 0;
    for (; at < part.size(); ++at, ++digits) {
        const char16_t c = part[at];
        if (!((c >= u'0' && c <= u'9') || (c >= u'\u0660' && c <= u'\u0669') ||
              (c >= u'\u06F0' && c <= u'\u06F9')))
            break;
    }
    return digits >= 3;
}

// The date that text stands for, valid under the rule, or why there is none. A year below 100
// that stays below 100 (no century to complete it against) gives two_digit_year: its written
// form would be completed again.
template <class CurrentYear>
persian::reason readDate(std::u16string_view text, PersianCalendarRule rule, YearReading how,
                         CurrentYear current, DateParts& out) {
    const std::optional<NumericParts> read = readNumbers(text);
    if (!read) return persian::reason::not_a_date;
    const auto& [parts, n] = *read;
    bool asWritten = false;
    DateParts date{};
    if (how == YearReading::AsWritten && writtenInFull(parts[0])) {
        date = {n[0], n[1], n[2]};
        asWritten = true;
    } else if (how == YearReading::AsWritten && writtenInFull(parts[2])) {
        date = {n[2], n[1], n[0]};
        asWritten = true;
    } else {
        date = applyOrderRule(n);
        if (date.Year < 0) return persian::reason::not_a_date;
    }
    if (date.Month < 1 || date.Day < 1 || date.Month > 12 || date.Day > 31)
        return persian::reason::not_a_date;
    if (!asWritten && date.Year < 100) {
        date.Year = ExpandTwoDigitYear(date.Year, current());
        if (date.Year < 100) return persian::reason::two_digit_year;
    }
    std::chrono::sys_days day{};
    const persian::reason why = persian::day_of(date.Year, date.Month, date.Day, rule, day);
    if (why == persian::reason::none) out = date;
    return why;
}

// The completed date of valid text, as the procedures read it.
template <class CurrentYear>
std::optional<DateParts> readValidDate(std::u16string_view text, PersianCalendarRule rule,
                                       CurrentYear current) {
    DateParts date{};
    if (readDate(text, rule, YearReading::Completed, current, date) != persian::reason::none)
        return std::nullopt;
    return date;
}

std::optional<DateParts> readValidDate(std::u16string_view text, PersianCalendarRule rule) {
    return readValidDate(text, rule, TodaysYear{rule});
}

// UTF-8 text is read through its UTF-16 form, so that both give the same results by
// construction. Typed dates need a dozen units; up to this many bytes the UTF-16 form lives on
// the stack, longer (pasted) text takes one allocation for it.
constexpr std::size_t StackTextUnits = 256;

// use(the UTF-16 form of text), or nothing when text is not well-formed UTF-8.
template <class Use>
auto withUtf16(std::string_view text, Use use)
    -> std::optional<decltype(use(std::u16string_view{}))> {
    std::array<char16_t, StackTextUnits> stack;  // written before it is read
    std::u16string heap;
    char16_t* units = stack.data();
    if (text.size() > stack.size()) {
        heap.resize(text.size());  // UTF-16 has at most as many units as UTF-8 has bytes
        units = heap.data();
    }
    const std::optional<std::size_t> length = detail::utf::utf8ToUtf16(text, units);
    if (!length) return std::nullopt;
    return use(std::u16string_view{units, *length});
}

std::string writtenFormUtf8(const DateParts& date) {
    return detail::writtenForm<std::string>(date.Year, date.Month, date.Day);
}
}  // namespace

// Every date value's Persian date, from -523/10/11 to 9378/10/12, is written in at most ten
// units (a sign or four digits, two, two and the slashes).
static_assert(DateToPersian(modHost::FirstDayNumber) == DateParts{-523, 10, 11});
static_assert(DateToPersian(modHost::LastDayNumber) == DateParts{9378, 10, 12});
constexpr std::size_t DateValueTextCapacity = 10;

std::u16string DateToPersianText(DateValue date) {
    const auto day = modHost::DayNumber(date);
    if (!day) return {};
    // The text is made before the date is known, so that making it overlaps the conversion.
    std::u16string text(DateValueTextCapacity, u'/');
    const DateParts persian =
        persian::detail::core::persianFromDay(*day + persian::detail::core::DayOfZeroDate);
    text.resize(writeDateText(persian.Year, persian.Month, persian.Day, text.data()));
    return text;
}

std::u16string DateToPersianText(DateValue date, PersianCalendarRule rule) {
    if (rule == PersianCalendarRule::Arithmetic) return DateToPersianText(date);
    const DateParts persian = DateToPersian(date, rule);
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
    return ExpandTwoDigitYear(year, currentYear(rule));
}

DateParts ParsePersianDateText(std::u16string_view text) {
    return ParsePersianDateText(text, PersianCalendarRule::Arithmetic);
}

DateParts ParsePersianDateText(std::u16string_view text, PersianCalendarRule rule) {
    const auto numbers = readNumbers(text);
    if (!numbers) return persian::detail::core::NoDate;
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

DateValue PersianTextToDate(std::u16string_view text, PersianCalendarRule rule) {
    const auto persian = readValidDate(text, rule);
    if (!persian) return modHost::ZeroDate;
    const DateParts gregorian =
        JulianDayToGregorian(PersianToJulianDay(persian->Year, persian->Month, persian->Day, rule));
    DateTextBuffer buffer;
    const std::size_t length =
        writeDateText(gregorian.Month, gregorian.Day, gregorian.Year, buffer.data());  // 8/14/2008
    return modHost::TextToDate({buffer.data(), length}).value_or(modHost::ZeroDate);
}

std::optional<DateParts> ReadPersianDateText(std::u16string_view text, PersianCalendarRule rule) {
    return readValidDate(text, rule);
}

std::optional<DateParts> ReadPersianDateText(std::u16string_view text, PersianCalendarRule rule,
                                             int32_t referenceYear) {
    return readValidDate(text, rule, GivenYear{referenceYear});
}

// ---- UTF-8 --------------------------------------------------------------------------------

bool IsValidPersianDateText(std::string_view text) {
    return IsValidPersianDateText(text, PersianCalendarRule::Arithmetic);
}

bool IsValidPersianDateText(std::string_view text, PersianCalendarRule rule) {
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
