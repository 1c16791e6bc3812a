// SPDX-License-Identifier: MIT
#include "convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "pattern.h"
#include "text.h"

namespace pdate {
namespace {

// The value of exactly two ASCII digits, or nothing.
std::optional<int32_t> twoDigits(std::string_view text) {
    // The size test comes first, so both characters exist when they are compared. A sign or blank
    // in either place fails, so "+5" and " 5" are refused.
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
        return std::nullopt;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

// The year of ISO text: four ASCII digits, or a sign and four or more within 32 bits.
std::optional<int32_t> isoYear(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    const bool signed_ = negative || (!text.empty() && text[0] == '+');
    const std::string_view digits = text.substr(signed_ ? 1 : 0);
    // Without a sign the length must be exactly four, so "12025" is refused while "+12025" is
    // read. A sign lifts the upper limit but not the lower: "-44" is refused and "-0044" gives
    // -44.
    if (signed_ ? digits.size() < 4 : digits.size() != 4) return std::nullopt;
    constexpr int64_t Limit = int64_t{1} << 31;  // the magnitude of -2147483648
    int64_t magnitude = 0;                       // [0, Limit]
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Tested after every digit, so the magnitude is at most 2^31 before the next
        // multiplication and cannot overflow 64 bits, however long the text; leading zeros do no
        // harm.
        if (magnitude > Limit) return std::nullopt;
    }
    // 2147483648 fits in 32 bits only as a negative year, so "-2147483648" passes and
    // "+2147483648" does not.
    if (!negative && magnitude == Limit) return std::nullopt;
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

// Separators are found by counting from the end because the year varies in length and may itself
// start with "-". In "-0044-03-15" (11 characters) the year is the first 5. The minimum of 10
// characters also keeps the subtractions from the size from wrapping.
std::optional<DateParts> readIsoDate(std::string_view text) {
    // The year is everything before the second "-" from the end: YEAR-MM-DD.
    if (text.size() < 10 || text[text.size() - 3] != '-' || text[text.size() - 6] != '-')
        return std::nullopt;
    const auto year = isoYear(text.substr(0, text.size() - 6));
    const auto month = twoDigits(text.substr(text.size() - 5, 2));
    const auto day = twoDigits(text.substr(text.size() - 2, 2));
    if (!year || !month || !day) return std::nullopt;
    const DateParts date{*year, *month, *day};
    if (!isGregorianDate(date)) return std::nullopt;  // 2023-02-29
    return date;
}

namespace {

// A sign, ten digits, "-MM-DD".
using IsoText = std::array<char, 1 + 10 + 6>;

// The result views the caller's array, so it is valid only as long as that array. The longest
// text, "-2147483648-12-31", fills all 17 characters, and no terminating null is written.
std::string_view writeIsoText(const DateParts& date, IsoText& text) {
    char* out = text.data();
    if (date.Year > 9999) *out++ = '+';
    if (date.Year < 0) *out++ = '-';
    // Negated as unsigned, because the magnitude of -2147483648 does not fit in int32_t.
    const uint32_t magnitude =
        date.Year < 0 ? 0u - static_cast<uint32_t>(date.Year) : static_cast<uint32_t>(date.Year);
    // Pads to four digits: for 44, the units 1000 and 100 exceed it, giving "00" before "44".
    // Stopping at unit 1 leaves year 0 its own last digit, so it becomes "0000" and not "00000".
    for (uint32_t unit = 1000; unit > magnitude && unit > 1; unit /= 10) *out++ = '0';
    out = std::to_chars(out, text.data() + text.size(), magnitude).ptr;
    for (const int32_t field : {date.Month, date.Day}) {
        *out++ = '-';
        *out++ = static_cast<char>('0' + field / 10);
        *out++ = static_cast<char>('0' + field % 10);
    }
    return {text.data(), static_cast<std::size_t>(out - text.data())};
}

}  // namespace

void writeIsoDate(Output& output, const DateParts& date) {
    IsoText text;
    output.write(writeIsoText(date, text));
}

// Copies the characters into the string before the local array they stand in is gone.
std::string isoDateText(const DateParts& date) {
    IsoText text;
    return std::string(writeIsoText(date, text));
}

namespace {

// A Gregorian date written YEAR-MONTH-DAY or YEAR/MONTH/DAY, read as --input=gregorian reads it:
// the text rewritten in ISO form and read so.
std::optional<DateParts> readGregorianNumbers(std::string_view input) {
    const std::string ascii = asciiDigits(input);
    std::string_view text = trimBlanks(ascii);
    std::string iso;
    // The sign is moved to the result first; left in place, a leading "-" would be taken for the
    // separator after the year.
    if (text.starts_with('-') || text.starts_with('+')) {
        iso += text[0];
        text.remove_prefix(1);
    }
    // Either separator is accepted in either place. When there is no first one, the second search
    // is skipped, since npos + 1 wraps to 0 and would search from the start.
    const std::size_t first = text.find_first_of("-/");
    const std::size_t second =
        first == std::string_view::npos ? first : text.find_first_of("-/", first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    iso += text.substr(0, first);
    for (const std::string_view field :
         {text.substr(first + 1, second - first - 1), text.substr(second + 1)}) {
        // A third separator ends up in the last field, which is then too long ("3/4") or fails
        // later as two digits ("3/").
        if (field.empty() || field.size() > 2) return std::nullopt;
        iso += field.size() == 1 ? "-0" : "-";
        iso += field;
    }
    // 2025/3/7 arrives here as 2025-03-07. The year is passed on unpadded, so the ISO rules on its
    // length, range and the day's existence apply: 25/3/7 is refused.
    return readIsoDate(iso);
}

// Reads Persian text once by the engine, telling a date in a year outside the rule's years
// apart from text that is no date.
ReadDate readPersian(std::string_view input, PersianCalendarRule rule) {
    DateParts date = NoDate;
    switch (readPersianText(input, rule, date)) {
        case reason::none:
            return {Conversion::Done, true, date};
        case reason::out_of_range:
            return {Conversion::OutOfRange, true, NoDate};
        default:
            return {Conversion::NotADate, true, NoDate};
    }
}

// Both bounds are inclusive and are compared with the year as read: 1499-01-01 is flagged,
// 1500-01-01 is not.
constexpr int32_t PersianLookingFirst = 1300, PersianLookingLast = 1499;

}  // namespace

ReadDate readDate(std::string_view input, PersianCalendarRule rule, InputCalendar calendar) {
    input = withoutMarks(input);
    if (calendar == InputCalendar::Gregorian) {
        const auto gregorian = readGregorianNumbers(input);
        if (!gregorian) return {Conversion::NotADate, false, NoDate};
        return {Conversion::Done, false, *gregorian};
    }
    // Declared outside the block because input views it until the final return.
    std::string dashed;  // ۱۴۰۴-۰۱-۰۱ written as ۱۴۰۴/۰۱/۰۱, the form the library reads
    // Text with a "/" skips this block and is read as Persian even in ASCII digits, so under Auto
    // 2025/03/21 means the Persian year 2025.
    if (input.find('/') == std::string_view::npos) {
        if (calendar == InputCalendar::Auto && !hasEasternDigits(input)) {
            const auto gregorian = readIsoDate(input);  // Gregorian, in ISO form
            if (!gregorian) return {Conversion::NotADate, false, NoDate};
            return {
                Conversion::Done, false, *gregorian,
                gregorian->Year >= PersianLookingFirst && gregorian->Year <= PersianLookingLast};
        }
        dashed = input;
        std::replace(dashed.begin(), dashed.end(), '-', '/');
        input = dashed;
    }
    return readPersian(input, rule);
}

std::string persianLookingNote(std::string_view input, PersianCalendarRule rule) {
    const ReadDate persian = readDate(input, rule, InputCalendar::Persian);
    std::string note = "note: " + quoted(withoutMarks(input)) +
                       " is read as a Gregorian date, as ISO 8601 writes them; as a Persian date ";
    // A valid Gregorian date can fail here: 1404-12-30 exists in the Gregorian calendar, but the
    // Persian year 1404 has only 29 days in its last month.
    if (persian.status != Conversion::Done)
        return note + "it is no day (--input=persian reads it so)";
    const DateParts gregorian = dayToGregorian(dayOf(persian, rule));
    return note + formatPersianDate(persian.date, "%Y/%-m/%-d", {rule}) + " is " +
           isoDateText(gregorian) + " (--input=persian reads it so)";
}

// Needs a read that is Done, and the same rule it was read under, since a Persian date can fall on
// another day, or on none, under another rule. A Gregorian date ignores the rule.
Day dayOf(const ReadDate& read, PersianCalendarRule rule) {
    return read.persian ? persianToDay(read.date, rule).value() : gregorianToDay(read.date);
}

Conversion convert(const ReadDate& read, const FormatOptions& options, std::string_view pattern,
                   Output& output) {
    if (read.status != Conversion::Done) return read.status;
    if (!read.persian) {
        // The two calendars meet only in the day number. The range is tested before anything is
        // written, so a failure leaves the output untouched.
        const DateParts persian = dayToPersian(gregorianToDay(read.date), options.rule);
        if (persian == NoDate) return Conversion::OutOfRange;
        output.write(formatPersianDate(persian, pattern, options));
        return Conversion::Done;
    }
    const DateParts gregorian = dayToGregorian(dayOf(read, options.rule));
    if (gregorian == NoDate) return Conversion::OutOfRange;  // beyond 32-bit Gregorian years
    writeIsoDate(output, gregorian);
    return Conversion::Done;
}

Conversion writeHijri(Day day, const FormatOptions& options, std::string_view pattern, bool source,
                      Output& output) {
    const auto hijri = dayToHijri(day);
    if (!hijri) return Conversion::NoHijri;
    const std::string_view sourceName = hijri->source() == hijri_source::published   ? "published"
                                        : hijri->source() == hijri_source::predicted ? "predicted"
                                                                                     : "observed";
    const DateParts date{hijri->year(), hijri->month(), hijri->day()};
    // The pattern places the source itself, so this branch returns before the suffix below, which
    // would otherwise state it twice.
    if (pattern.find(HijriSourceConversion) != std::string_view::npos) {
        PatternValues values;
        values.hijriSource = sourceName;
        output.write(formatHijriDate(date, rewritePattern(pattern, values), options));
        return Conversion::Done;
    }
    output.write(formatHijriDate(date, pattern, options));
    if (source && hijri->source() != hijri_source::observed) {
        output.write(" (");
        output.write(sourceName);
        output.write(")");
    }
    return Conversion::Done;
}

Conversion convertToHijri(const ReadDate& read, const FormatOptions& options,
                          std::string_view pattern, bool source, Output& output) {
    // Must precede dayOf, which has no day to give for a failed read.
    if (read.status != Conversion::Done) return read.status;
    return writeHijri(dayOf(read, options.rule), options, pattern, source, output);
}

std::string_view problemText(Conversion conversion, PersianCalendarRule rule) {
    if (conversion == Conversion::NotADate) return "not a date";
    if (conversion == Conversion::NoHijri) return "outside the lunar Hijri calendar's days";
    // Whatever is not handled above lands here, so call this only for a conversion that failed:
    // Done would also get a range message.
    return rule == PersianCalendarRule::Observed ? "outside the observed calendar's years"
                                                 : "outside 32-bit years";
}

}  // namespace pdate
