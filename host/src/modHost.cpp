// SPDX-License-Identifier: MIT
#include <persiandate/modHost.h>
#include <persiandate/testing.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace modHost {
namespace {

constexpr int64_t DaysFrom1970To1899_12_30 =
    persian::detail::core::DayOfZeroDate - persian::detail::core::DayOf1970_01_01;

constexpr int32_t daysInMonth(int32_t year, int32_t month) {
    constexpr std::array<int8_t, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && persian::detail::core::gregorianLeap(year)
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
    return persian::detail::core::civilFromDays(int64_t{*day} + DaysFrom1970To1899_12_30);
}

std::optional<std::chrono::sys_days> DateToSysDays(DateValue date) {
    const auto day = DayNumber(date);
    if (!day) return std::nullopt;
    return std::chrono::sys_days{std::chrono::days{*day + DaysFrom1970To1899_12_30}};
}

std::optional<DateValue> SysDaysToDate(std::chrono::sys_days day) {
    const auto count = static_cast<int64_t>(day.time_since_epoch().count());
    // sys_days counts from 1970-01-01; compared before subtracting, so that nothing overflows.
    if (count < FirstDayNumber + DaysFrom1970To1899_12_30 ||
        count > LastDayNumber + DaysFrom1970To1899_12_30)
        return std::nullopt;
    return static_cast<DateValue>(count - DaysFrom1970To1899_12_30);
}

int32_t Weekday(DateValue date) {
    const auto day = DayNumber(date);
    if (!day) return 0;
    return persian::detail::core::weekdayOfDay(int64_t{*day} +
                                               persian::detail::core::DayOfZeroDate);
}

// ---- Today -----------------------------------------------------------------------------------

namespace {

constexpr DateValue NoDay = std::numeric_limits<DateValue>::quiet_NaN();

// The whole day of a date value, or NaN for a value that is no date.
DateValue wholeDay(DateValue date) {
    const auto day = DayNumber(date);
    return day ? static_cast<DateValue>(*day) : NoDay;
}

// What SetTodayForTesting fixed (a whole day or NaN), or NotFixed: one atomic, so that a reader
// sees either the old or the new day. Nothing else is published through it: relaxed suffices.
constexpr DateValue NotFixed = std::numeric_limits<DateValue>::infinity();  // no day is infinite
std::atomic<DateValue> fixedToday{NotFixed};
static_assert(std::atomic<DateValue>::is_always_lock_free);

std::tm* systemLocalTime(const std::time_t* time, std::tm* local) {
    tzset();  // reads TZ and the zone file again, which localtime_r alone need not do
    return localtime_r(time, local);
}

// The test clock and the number of times it was set: SetClockForTesting stores the clock and
// then raises the count (release); Today() loads the count (acquire) and then the clock, so a
// reader that sees the new count sees the new clock, and a kept day made under an older count
// is never used again.
std::atomic<const ClockForTesting*> testClock{nullptr};
std::atomic<uint32_t> clockGeneration{0};

constexpr int64_t SecondsPerDay = 24 * 60 * 60;  // 86400
constexpr int32_t MaxKeptSeconds = 60;           // a change of zone or TZ shows within a minute

// The kept local day, packed into one 64-bit atomic so that a reader sees the whole of one
// renewal or of another, never a mix; it stands alone (no other memory is read through it),
// so relaxed loads and stores suffice, and racing renewals each store a true record. From
// bit 0: the span's length in seconds [1, 60] (0: nothing kept), the span's first second as
// seconds after the UTC start of the kept day's date plus one day [0, 3 days) (so that any
// UTC offset within a day fits), the day less FirstDayNumber, and the clock generation's low
// bits.
std::atomic<uint64_t> keptDay{0};
static_assert(std::atomic<uint64_t>::is_always_lock_free);

constexpr int LengthBits = 6;
constexpr int StartBits = 18;
constexpr int DayBits = 22;
constexpr int GenerationBits = 64 - LengthBits - StartBits - DayBits;  // 18
static_assert(MaxKeptSeconds < (1 << LengthBits));
static_assert(3 * SecondsPerDay <= (1 << StartBits));
static_assert(LastDayNumber - FirstDayNumber < (1 << DayBits));
constexpr uint64_t fieldMask(int bits) {
    return (uint64_t{1} << bits) - 1;
}

// Seconds from 1970-01-01 00:00 UTC to the UTC start of the date of a day number.
constexpr int64_t utcStartOf(int32_t day) {
    return (int64_t{day} + DaysFrom1970To1899_12_30) * SecondsPerDay;  // |.| < 2.6e11
}

struct KeptDay {
    int32_t day;          // [FirstDayNumber, LastDayNumber]
    int64_t start;        // the first second in which it holds
    int32_t length;       // [1, MaxKeptSeconds]: it holds in [start, start + length)
    uint32_t generation;  // of the clock it was read from
};

// Nothing when the start lies beyond a day from the date's UTC start (no zone does that).
std::optional<uint64_t> pack(const KeptDay& kept) {
    const int64_t start = kept.start - utcStartOf(kept.day) + SecondsPerDay;
    if (start < 0 || start >= (int64_t{1} << StartBits)) return std::nullopt;
    return static_cast<uint64_t>(kept.length) | static_cast<uint64_t>(start) << LengthBits |
           static_cast<uint64_t>(kept.day - FirstDayNumber) << (LengthBits + StartBits) |
           uint64_t{kept.generation & fieldMask(GenerationBits)}
               << (LengthBits + StartBits + DayBits);
}

// The kept day if it holds at the second now under the clock generation; else nothing.
std::optional<int32_t> keptDayAt(uint64_t word, int64_t now, uint32_t generation) {
    const auto length = static_cast<int64_t>(word & fieldMask(LengthBits));
    const auto start = static_cast<int64_t>(word >> LengthBits & fieldMask(StartBits));
    const auto day = static_cast<int32_t>(word >> (LengthBits + StartBits) & fieldMask(DayBits)) +
                     FirstDayNumber;
    const auto keptGeneration = static_cast<uint32_t>(word >> (LengthBits + StartBits + DayBits));
    const int64_t first = utcStartOf(day) + start - SecondsPerDay;
    if (keptGeneration != (generation & fieldMask(GenerationBits))) return std::nullopt;
    if (now < first || now >= first + length) return std::nullopt;
    return day;
}

struct LocalDay {
    int32_t day;          // [FirstDayNumber, LastDayNumber]
    int32_t secondOfDay;  // [0, 86400]: 86400 in a leap second
};

// The local day at a second, or nothing when the local time fails, gives fields that are no
// time or no date (a month outside 0 to 11 would overflow below), or names a day beyond the
// date values.
using LocalTimeFunction = std::tm* (*)(const std::time_t*, std::tm*);
std::optional<LocalDay> localDayAt(LocalTimeFunction localTime, int64_t second) {
    const auto time = static_cast<std::time_t>(second);
    std::tm local{};
    if (localTime(&time, &local) == nullptr) return std::nullopt;
    if (local.tm_hour < 0 || local.tm_hour > 23 || local.tm_min < 0 || local.tm_min > 59 ||
        local.tm_sec < 0 || local.tm_sec > 60 || local.tm_mon < 0 || local.tm_mon > 11)
        return std::nullopt;
    const int64_t year = int64_t{local.tm_year} + 1900;
    if (year < 100 || year > 9999) return std::nullopt;
    const auto date = DateFromFields(static_cast<int32_t>(year), local.tm_mon + 1, local.tm_mday);
    if (!date) return std::nullopt;
    return LocalDay{static_cast<int32_t>(*date),
                    local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec};
}

// Seconds of the clock the kept day may span: beyond these, a reading is not kept (no date
// value lies there, and nothing below can overflow).
constexpr int64_t KeptSecondsLimit = int64_t{1} << 40;  // about 34,800 years

// Reads the local day at now and keeps it for the span in which it holds: up to the next local
// midnight as the clock now counts it, at most a minute, checked at the span's last second so
// that a change of the zone's offset within it (one that skips or crosses midnight) shortens
// it to this second. Assumes no zone changes its offset twice within a minute.
DateValue renewToday(const ClockForTesting* clock, int64_t now, uint32_t generation) {
    const LocalTimeFunction localTime =
        clock != nullptr && clock->localTime != nullptr ? clock->localTime : systemLocalTime;
    const auto local = localDayAt(localTime, now);
    if (!local) return NoDay;
    if (now > -KeptSecondsLimit && now < KeptSecondsLimit) {
        int32_t length =
            std::clamp(static_cast<int32_t>(SecondsPerDay) - local->secondOfDay, 1, MaxKeptSeconds);
        if (length > 1) {
            const auto last = localDayAt(localTime, now + length - 1);
            if (!last || last->day != local->day) length = 1;
        }
        if (const auto word = pack({local->day, now, length, generation}))
            keptDay.store(*word, std::memory_order_relaxed);
    }
    return static_cast<DateValue>(local->day);
}

}  // namespace

void SetTodayForTesting(std::optional<DateValue> today) {
    fixedToday.store(today ? wholeDay(*today) : NotFixed, std::memory_order_relaxed);
}

void SetClockForTesting(const ClockForTesting* clock) {
    testClock.store(clock, std::memory_order_relaxed);
    clockGeneration.fetch_add(1, std::memory_order_release);
}

DateValue Today() {
    const DateValue fixed = fixedToday.load(std::memory_order_relaxed);
    if (fixed != NotFixed) return fixed;
    const uint32_t generation = clockGeneration.load(std::memory_order_acquire);
    const ClockForTesting* clock = testClock.load(std::memory_order_relaxed);
    const std::time_t reading =
        clock != nullptr && clock->now != nullptr ? clock->now(nullptr) : std::time(nullptr);
    if (reading == static_cast<std::time_t>(-1)) return NoDay;
    const auto now = static_cast<int64_t>(reading);
    if (const auto day = keptDayAt(keptDay.load(std::memory_order_relaxed), now, generation))
        return static_cast<DateValue>(*day);
    return renewToday(clock, now, generation);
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
