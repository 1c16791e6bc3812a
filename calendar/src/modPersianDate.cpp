// SPDX-License-Identifier: MIT
#include "modPersianDate.h"

#include <array>
#include <optional>

namespace modPersianDate {
namespace {

// What the arithmetic relies on, checked against the calendar's known days.
static_assert(PersianToJulianDay(1, 1, 1) == 1948320.5);
static_assert(PersianToJulianDay(475, 1, 1) == 2121445.5);
static_assert(PersianToJulianDay(1387, 1, 1) == 2454545.5);
static_assert(GregorianToJulianDay(1, 1, 1) == 1721425.5);
static_assert(GregorianToJulianDay(2008, 3, 20) == 2454545.5);
static_assert(GregorianToJulianDay(1899, 12, 30) == detail::DayOfZeroDate + 0.5);
static_assert(JulianDayToPersian(2454692.5) == DateParts{1387, 5, 24});
static_assert(JulianDayToGregorian(2454692.5) == DateParts{2008, 8, 14});
static_assert(IsPersianLeapYear(1404) && !IsPersianLeapYear(1403));

// Room for year/month/day with three numbers of any 32-bit value.
constexpr std::size_t DateTextCapacity = 3 * modHost::MaxIntegerTextLength + 2;
using DateTextBuffer = std::array<char16_t, DateTextCapacity>;

// Writes a, "/", b, "/", c to start, which has room for them; returns the text's length.
constexpr std::size_t writeDateText(int32_t a, int32_t b, int32_t c, char16_t* start) {
    char16_t* out = modHost::WriteInteger(a, start);
    *out++ = u'/';
    out = modHost::WriteInteger(b, out);
    *out++ = u'/';
    out = modHost::WriteInteger(c, out);
    return static_cast<std::size_t>(out - start);
}

std::u16string writtenForm(const DateParts& date) {
    DateTextBuffer buffer;
    return {buffer.data(), writeDateText(date.Year, date.Month, date.Day, buffer.data())};
}

// The three numbers of read-form text in the order written, or nothing when the text has
// other than three parts or a part is not a number of 32 bits.
std::optional<std::array<int32_t, 3>> readNumbers(std::u16string_view text) {
    std::array<std::u16string_view, 3> parts;
    if (modHost::Split(text, u'/', parts) != parts.size()) return std::nullopt;
    std::array<int32_t, 3> numbers{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto number = modHost::TextToInteger(parts[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

// The order rule: year-first unless the last part is 0, or it is above 31 while the first is
// at most 31. The year is not completed here.
constexpr DateParts applyOrderRule(const std::array<int32_t, 3>& n) {
    const bool yearFirst = n[2] != 0 && (n[0] > 31 || n[2] <= 31);
    return yearFirst ? DateParts{n[0], n[1], n[2]} : DateParts{n[2], n[1], n[0]};
}

// The completed date of valid text, today's date being read at most once.
std::optional<DateParts> readValidDate(std::u16string_view text) {
    const auto numbers = readNumbers(text);
    if (!numbers) return std::nullopt;
    DateParts date = applyOrderRule(*numbers);
    if (date.Year < 0 || date.Month < 1 || date.Day < 1 || date.Month > 12 || date.Day > 31)
        return std::nullopt;
    date.Year = ExpandTwoDigitYear(date.Year);
    if (date.Day > PersianMonthDays(date.Month, date.Year)) return std::nullopt;
    return date;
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
    const DateParts persian = detail::persianFromDay(*day + detail::DayOfZeroDate);
    text.resize(writeDateText(persian.Year, persian.Month, persian.Day, text.data()));
    return text;
}

bool IsValidPersianDateText(std::u16string_view text) {
    return readValidDate(text).has_value();
}

int32_t ExpandTwoDigitYear(int32_t year) {
    if (year >= 100 || year < 0) return year;
    // Today's Persian year lies in [-523, 9378] for every date value, or is 0 when a test has
    // fixed today to a value that is no date; nothing below can overflow.
    const int32_t current = DateToPersian(modHost::Today()).Year;
    const int32_t r = current % 100;
    int32_t base = current - r;  // the current century, 1300 for 1387
    if (r - year > 70) {
        base += 100;  // 16 in 1387 is 1416
    } else if (year - r > 70 && base >= 200) {
        base -= 100;  // 87 in 1405 is 1387; never a century below 100
    }
    return year + base;
}

DateParts ParsePersianDateText(std::u16string_view text) {
    const auto numbers = readNumbers(text);
    if (!numbers) return {0, 0, 0};
    DateParts date = applyOrderRule(*numbers);
    date.Year = ExpandTwoDigitYear(date.Year);
    return date;
}

std::u16string NormalizePersianDateText(std::u16string_view text) {
    const auto date = readValidDate(text);
    if (!date) return {};
    return writtenForm(*date);
}

DateValue PersianTextToDate(std::u16string_view text) {
    const auto persian = readValidDate(text);
    if (!persian) return modHost::ZeroDate;
    const DateParts gregorian =
        JulianDayToGregorian(PersianToJulianDay(persian->Year, persian->Month, persian->Day));
    DateTextBuffer buffer;
    const std::size_t length =
        writeDateText(gregorian.Month, gregorian.Day, gregorian.Year, buffer.data());  // 8/14/2008
    return modHost::TextToDate({buffer.data(), length}).value_or(modHost::ZeroDate);
}

}  // namespace modPersianDate
