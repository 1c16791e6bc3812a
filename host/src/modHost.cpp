// SPDX-License-Identifier: MIT
#include "modHost.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace modHost {
namespace {

constexpr int64_t DaysFrom1970To1899_12_30 = dateCore::DayOfZeroDate - dateCore::DayOf1970_01_01;

constexpr int32_t daysInMonth(int32_t year, int32_t month) {
    constexpr std::array<int8_t, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && dateCore::gregorianLeap(year)
               ? 29
               : lengths[static_cast<std::size_t>(month - 1)];
}

// The value 0 to 9 of a digit of any script the numeric test accepts, or -1.
constexpr int digitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'\u0660' && c <= u'\u0669') return c - u'\u0660';  // Arabic-Indic
    if (c >= u'\u06F0' && c <= u'\u06F9') return c - u'\u06F0';  // Persian
    return -1;
}

constexpr bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Numeric text taken apart: the value is (-1 if negative) × 0.D × 10^pointPosition, where D
// is wholeDigits followed by fractionDigits.
struct DecimalNumber {
    bool negative;
    std::u16string_view wholeDigits;
    std::u16string_view fractionDigits;
    int64_t pointPosition;  // digits of D before the decimal point; may be <= 0 or > |D|

    int digitAt(int64_t index) const {  // digit index of D; 0 beyond its ends
        if (index < 0) return 0;
        const auto i = static_cast<std::size_t>(index);
        if (i < wholeDigits.size()) return digitValue(wholeDigits[i]);
        if (i - wholeDigits.size() < fractionDigits.size())
            return digitValue(fractionDigits[i - wholeDigits.size()]);
        return 0;
    }
    int64_t digitCount() const {
        return static_cast<int64_t>(wholeDigits.size() + fractionDigits.size());
    }
};

std::u16string_view takeDigits(std::u16string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && digitValue(text[n]) >= 0) ++n;
    const auto digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

bool takeChar(std::u16string_view& text, char16_t c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

bool takeSign(std::u16string_view& text) {  // true for "-"
    if (takeChar(text, u'-')) return true;
    takeChar(text, u'+');
    return false;
}

// Exponents beyond this magnitude are held at it: any number with such an exponent and at
// most 2^58 digits is either 0 or far beyond 32 bits, which is all the caller needs to know.
constexpr int64_t ExponentLimit = int64_t{1} << 58;

std::optional<DecimalNumber> scanNumber(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

    DecimalNumber number{};
    number.negative = takeSign(text);
    number.wholeDigits = takeDigits(text);
    if (takeChar(text, u'.')) number.fractionDigits = takeDigits(text);
    if (number.wholeDigits.empty() && number.fractionDigits.empty()) return std::nullopt;

    int64_t exponent = 0;
    if (takeChar(text, u'e') || takeChar(text, u'E')) {
        const bool negativeExponent = takeSign(text);
        const auto digits = takeDigits(text);
        if (digits.empty()) return std::nullopt;
        for (const char16_t c : digits) {
            exponent = exponent * 10 + digitValue(c);
            if (exponent > ExponentLimit) exponent = ExponentLimit;  // keeps the product in range
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (!text.empty()) return std::nullopt;
    number.pointPosition = static_cast<int64_t>(number.wholeDigits.size()) + exponent;
    return number;
}

}  // namespace

std::optional<DateValue> DateFromFields(int32_t year, int32_t month, int32_t day) {
    if (year < 100 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    return static_cast<DateValue>(DaysFromCivil(year, month, day) - DaysFrom1970To1899_12_30);
}

CivilDate DateFields(DateValue date) {
    const auto day = DayNumber(date);
    if (!day) return {0, 0, 0};
    return dateCore::civilFromDays(int64_t{*day} + DaysFrom1970To1899_12_30);
}

int32_t Weekday(DateValue date) {
    const auto day = DayNumber(date);
    if (!day) return 0;
    const int32_t sinceSaturday = *day % 7;  // 1899-12-30 was a Saturday
    return (sinceSaturday < 0 ? sinceSaturday + 7 : sinceSaturday) + 1;
}

namespace {
std::atomic<bool> todayIsFixed{false};
std::atomic<DateValue> fixedToday{ZeroDate};
}  // namespace

void SetTodayForTesting(std::optional<DateValue> today) {
    if (today) {
        fixedToday.store(*today);
        todayIsFixed.store(true);
    } else {
        todayIsFixed.store(false);
    }
}

DateValue Today() {
    if (todayIsFixed.load(std::memory_order_relaxed)) {
        const DateValue today = fixedToday.load(std::memory_order_relaxed);
        const auto day = DayNumber(today);
        return day ? static_cast<DateValue>(*day) : today;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return ZeroDate;
    const int64_t days =
        DaysFromCivil(int64_t{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday);
    return static_cast<DateValue>(days - DaysFrom1970To1899_12_30);
}

std::u16string IntegerToText(int32_t value) {
    std::array<char16_t, MaxIntegerTextLength> buffer{};
    char16_t* end = WriteInteger(value, buffer.data());
    return std::u16string(buffer.data(), end);
}

bool IsNumeric(std::u16string_view text) {
    return scanNumber(text).has_value();
}

std::optional<int32_t> TextToInteger(std::u16string_view text) {
    // Up to nine ASCII digits, the common case, always fit and read directly.
    if (!text.empty() && text.size() <= 9) {
        int32_t value = 0;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            const auto digit = static_cast<uint32_t>(text[i] - u'0');
            if (digit > 9) break;
            value = value * 10 + static_cast<int32_t>(digit);
        }
        if (i == text.size()) return value;
    }

    const auto number = scanNumber(text);
    if (!number) return std::nullopt;

    // The whole part: digits of D from its first non-zero digit up to the decimal point.
    int64_t first = 0;
    const int64_t count = number->digitCount();
    while (first < count && number->digitAt(first) == 0) ++first;
    if (first == count) return 0;  // every digit is zero: "-0.000", "0e999"

    int64_t magnitude = 0;
    if (number->pointPosition - first > 10) return std::nullopt;  // 11 digits or more
    for (int64_t i = first; i < number->pointPosition; ++i)
        magnitude = magnitude * 10 + number->digitAt(i);

    // Round to nearest, halves to even, from the digit after the point and any digit beyond.
    const int64_t point = number->pointPosition;
    const int roundingDigit = point >= 0 ? number->digitAt(point) : 0;
    bool beyondHalf = false;
    for (int64_t i = std::max(point + 1, first); i < count && !beyondHalf; ++i)
        beyondHalf = number->digitAt(i) != 0;
    if (roundingDigit > 5 || (roundingDigit == 5 && (beyondHalf || magnitude % 2 != 0)))
        ++magnitude;

    const int64_t value = number->negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::size_t Split(std::u16string_view text, char16_t delimiter,
                  std::span<std::u16string_view> parts) {
    if (text.empty() || parts.empty()) return 0;
    std::size_t count = 0;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i < text.size() && count + 1 < parts.size(); ++i) {
        if (text[i] != delimiter) continue;
        parts[count++] = text.substr(partStart, i - partStart);
        partStart = i + 1;
    }
    parts[count++] = text.substr(partStart);
    return count;
}

std::optional<DateValue> TextToDate(std::u16string_view text) {
    std::array<std::u16string_view, 3> parts;
    if (Split(text, u'/', parts) != parts.size() ||
        parts[2].find(u'/') != std::u16string_view::npos)
        return std::nullopt;
    // Each part is ASCII digits; values are held at 100000, beyond any field's range, so that
    // long runs of digits cannot overflow.
    std::array<int32_t, 3> numbers{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) return std::nullopt;
        for (const char16_t c : parts[i]) {
            if (c < u'0' || c > u'9') return std::nullopt;
            numbers[i] = std::min(numbers[i] * 10 + (c - u'0'), 100000);
        }
    }
    return DateFromFields(numbers[2], numbers[0], numbers[1]);
}

uint32_t GetTickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));  // wraps like the 32-bit tick count
}

}  // namespace modHost
