// SPDX-License-Identifier: MIT
// Host date and text services used by the calendar module: today's date, date values and
// their Gregorian fields, integer and number text, splitting, reading month/day/year text,
// and a millisecond clock. Standard C++ and POSIX only.
#pragma once

#include <persiandate/export.h>
#if PERSIANDATE_CXX20

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <persiandate/dateParts.h>
#include <persiandate/detail/dateCore.h>

namespace modHost {

// A date value counts days from 1899-12-30 in its whole part; its fraction is the time of
// day. The whole part of a negative value is still the day, so -1.25 is 1899-12-29 06:00.
// Date values hold the days 100-01-01 to 9999-12-31; any other double (NaN, infinities,
// values beyond that range) is not a date.
using DateValue = double;

inline constexpr DateValue ZeroDate = 0.0;  // 1899-12-30 00:00
inline constexpr int32_t FirstDayNumber = persian::detail::core::FirstDateValueDay;  // 100-01-01
inline constexpr int32_t LastDayNumber = persian::detail::core::LastDateValueDay;    // 9999-12-31

// A Gregorian date's fields; {0, 0, 0} stands for "not a date". The same type as the calendar
// module's DateParts.
using CivilDate = persian::detail::core::DateParts;

// The day of a date value (days from 1899-12-30, in [FirstDayNumber, LastDayNumber]), or
// nothing when the value is not a date.
constexpr std::optional<int32_t> DayNumber(DateValue date) {
    return persian::detail::core::dateValueDay(date);
}

// Days from 1970-01-01 to a proleptic Gregorian date with a month from 1 to 12; the day is
// counted on as it is given (2009-02-30 is 2009-03-02). Exact for every 32-bit year; every
// argument is taken (another month gives a count of no meaning, without overflow).
constexpr int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day) {
    return persian::detail::core::daysFromCivil(year, month, day);
}

// The date value of a proleptic Gregorian date, or nothing outside 100-01-01 to 9999-12-31
// or for a month or day that does not exist.
PERSIANDATE_API std::optional<DateValue> DateFromFields(int32_t year, int32_t month, int32_t day);

// Gregorian fields of a date value; {0, 0, 0} when the value is not a date.
PERSIANDATE_API CivilDate DateFields(DateValue date);
inline int32_t Year(DateValue date) {
    return DateFields(date).Year;
}
inline int32_t Month(DateValue date) {
    return DateFields(date).Month;
}
inline int32_t Day(DateValue date) {
    return DateFields(date).Day;
}

// The day of a date value as a std::chrono day (its time of day dropped: 39674.75, 2008-08-14
// 18:00, is 2008-08-14); nothing when the value is not a date.
PERSIANDATE_API std::optional<std::chrono::sys_days> DateToSysDays(DateValue date);

// The date value of a std::chrono day (a year_month_day converts to one), at midnight; nothing
// outside 100-01-01 to 9999-12-31.
PERSIANDATE_API std::optional<DateValue> SysDaysToDate(std::chrono::sys_days day);

// Weekday numbered from Saturday: Saturday = 1 ... Friday = 7; 0 when the value is not a date.
PERSIANDATE_API int32_t Weekday(DateValue date);

// Today's local date as a whole date value, or NaN when there is none: when the clock fails
// (its reading is (time_t)-1 or localtime_r fails) or the local date lies outside the days a
// date value holds. NaN is no date: DayNumber gives nothing, the calendar gives {0, 0, 0} and
// the empty text, and two-digit years are not completed against it.
// Exact to the second, as if the clock were read at every call: the local day is kept with the
// span of the real-time clock in which it holds (up to the next local midnight, at most a
// minute), and outside that span one reading of the local time renews it; a clock set back or
// a change of the zone's offset (daylight saving, one that skips midnight included) is seen at
// once, a change of time zone or of TZ within a minute. Safe to call from any thread; no lock
// is taken unless the kept day is renewed (once a minute).
PERSIANDATE_API DateValue Today();

// Decimal text of an integer: "-" before a negative number, no blank, no leading zeros.
PERSIANDATE_API std::u16string IntegerToText(int32_t value);
// The same text written to out, which must have room for MaxIntegerTextLength units; returns
// the end of what was written.
inline constexpr std::size_t MaxIntegerTextLength = 11;  // "-2147483648"
constexpr char16_t* WriteInteger(int32_t value, char16_t* out);

// The numeric test. A number reads as: optional blanks (space, tab), an optional sign,
// digits with an optional decimal point (at least one digit before or after it), an optional
// exponent ("e" or "E", optional sign, digits), optional blanks. Digits are ASCII, Arabic-
// Indic (U+0660..U+0669) or Persian (U+06F0..U+06F9), freely mixed. Anything else, the
// empty text included, is not a number.
PERSIANDATE_API bool IsNumeric(std::u16string_view text);

// The integer that numeric text stands for, its fraction rounded to nearest with halves to
// even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0), computed exactly from the decimal digits. Nothing
// when the text is not numeric or its rounded value does not fit in 32 bits.
PERSIANDATE_API std::optional<int32_t> TextToInteger(std::u16string_view text);

// Splits text at every delimiter into at most parts.size() parts, the last one keeping the
// rest of the text. Adjacent delimiters give an empty part; the empty text gives no parts.
// Returns the number of parts written; the views point into text.
PERSIANDATE_API std::size_t Split(std::u16string_view text, char16_t delimiter,
                                  std::span<std::u16string_view> parts);

// Reads month/day/year text such as 8/14/2008, in that order whatever the regional settings:
// three parts of ASCII digits separated by "/", with the full year. Nothing unless it names a
// day from 100-01-01 to 9999-12-31.
PERSIANDATE_API std::optional<DateValue> TextToDate(std::u16string_view text);

// Milliseconds since the system started on the monotonic clock, as an unsigned 32-bit number
// that wraps around after about 49.7 days.
PERSIANDATE_API uint32_t GetTickCount();

namespace detail {
constexpr char16_t* writeDigits(uint32_t value, char16_t* out) {
    // Dates need one to four digits: those are written directly, longer numbers by the loop.
    if (value < 10) {
        *out++ = static_cast<char16_t>(u'0' + value);
    } else if (value < 100) {
        *out++ = static_cast<char16_t>(u'0' + value / 10);
        *out++ = static_cast<char16_t>(u'0' + value % 10);
    } else if (value < 10000) {
        out = writeDigits(value / 100, out);
        *out++ = static_cast<char16_t>(u'0' + value % 100 / 10);
        *out++ = static_cast<char16_t>(u'0' + value % 10);
    } else {
        out = writeDigits(value / 10000, out);
        for (uint32_t unit = 1000; unit != 0; unit /= 10)
            *out++ = static_cast<char16_t>(u'0' + value / unit % 10);
    }
    return out;
}
}  // namespace detail

constexpr char16_t* WriteInteger(int32_t value, char16_t* out) {
    // The magnitude as unsigned, so that -2147483648 needs no special case.
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        *out++ = u'-';
        magnitude = 0u - magnitude;
    }
    return detail::writeDigits(magnitude, out);
}

}  // namespace modHost

#endif  // PERSIANDATE_CXX20
