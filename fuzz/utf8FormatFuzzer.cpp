// SPDX-License-Identifier: MIT
// Arbitrary bytes as UTF-8 date text and as a formatting pattern (in UTF-8, and read again as
// UTF-16), with today's date, a date, a calendar rule, digits and letters taken from the first
// bytes:
//   - well-formed UTF-8 text gives exactly what its UTF-16 form gives, in every procedure and
//     under each rule; text that is not well-formed is not valid (no date, empty, zero date);
//   - formatting any date with any pattern and options gives well-formed text, the UTF-8 and
//     UTF-16 forms the same text, the empty text exactly when the date is not valid under the
//     rule or the pattern is not well-formed, and a pattern without "%" itself;
//   - a pattern with a conversion the formatter does not know (UnknownConversion names it) gives
//     the empty text; the time of day of a local time changes nothing in a pattern without time
//     conversions;
//   - reading by the input as a pattern gives the same date from UTF-8 and UTF-16, and a date
//     that is valid under the rule;
//   - every valid date written by a pattern of %Y %m %d %B (made from the input) in every name
//     set, letter form and digit script reads back by the same pattern to the same date;
//   - a valid date converts to a std::chrono day and back to itself.
// Well-formedness is decided by the tests' reference decoder, not the module's.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/modPersianDate.h>
#include <persiandate/testing.h>
#include "fuzzCheck.h"
#include "referenceUtf.h"

using namespace modPersianDate;

using fuzz::take;

namespace {

void checkText(std::string_view text, PersianCalendarRule rule) {
    const std::optional<std::u16string> units = reference_utf::utf8ToUtf16(text);
    if (!units) {
        FUZZ_CHECK(!IsValidPersianDateText(text, rule));
        FUZZ_CHECK(ParsePersianDateText(text, rule) == DateParts{});
        FUZZ_CHECK(NormalizePersianDateText(text, rule).empty());
        FUZZ_CHECK(PersianTextToDate(text, rule) == modHost::ZeroDate);
        FUZZ_CHECK(!IsValidPersianDateText(text));
        return;
    }
    FUZZ_CHECK(IsValidPersianDateText(text, rule) == IsValidPersianDateText(*units, rule));
    FUZZ_CHECK(ParsePersianDateText(text, rule) == ParsePersianDateText(*units, rule));
    FUZZ_CHECK(reference_utf::utf8ToUtf16(NormalizePersianDateText(text, rule)) ==
               NormalizePersianDateText(*units, rule));
    FUZZ_CHECK(PersianTextToDate(text, rule) == PersianTextToDate(*units, rule));
    FUZZ_CHECK(IsValidPersianDateText(text) == IsValidPersianDateText(*units));
    FUZZ_CHECK(NormalizePersianDateText(text) ==
               NormalizePersianDateText(text, PersianCalendarRule::Arithmetic));
}

void checkFormat(const DateParts& date, std::string_view pattern, std::u16string_view pattern16,
                 const FormatOptions& options, int32_t secondOfDay) {
    const std::optional<std::chrono::sys_days> day = PersianToSysDays(date, options.rule);
    const bool dateValid = day.has_value();
    const bool known = !UnknownConversion(pattern, false).has_value();

    const std::string out = FormatPersianDate(date, pattern, options);
    FUZZ_CHECK(reference_utf::decode(out).has_value());
    const std::optional<std::u16string> units = reference_utf::utf8ToUtf16(pattern);
    FUZZ_CHECK(out.empty() || (dateValid && units));
    if (dateValid && units) {
        FUZZ_CHECK(reference_utf::utf8ToUtf16(out) == FormatPersianDate(date, *units, options));
        if (pattern.find('%') == std::string_view::npos) FUZZ_CHECK(out == pattern);
        if (!known) FUZZ_CHECK(out.empty());
        if (!pattern.empty() && known) FUZZ_CHECK(!out.empty());
    }
    if (dateValid) {
        // The same day with a time of day: the same text where the pattern knows no time.
        const std::chrono::local_seconds time{day->time_since_epoch() +
                                              std::chrono::seconds{secondOfDay}};
        const std::string timed = FormatPersianDate(time, pattern, options);
        FUZZ_CHECK(reference_utf::decode(timed).has_value());
        if (known) FUZZ_CHECK(timed == out);
        if (units)
            FUZZ_CHECK(reference_utf::utf8ToUtf16(timed) ==
                       FormatPersianDate(time, *units, options));
        if (!UnknownConversion(pattern, true).has_value() && units && !pattern.empty())
            FUZZ_CHECK(!timed.empty());
    }

    // The same bytes as UTF-16, where lone surrogates are easy to come by.
    const std::u16string out16 = FormatPersianDate(date, pattern16, options);
    const std::optional<std::string> out16As8 = reference_utf::utf16ToUtf8(out16);
    FUZZ_CHECK(out16As8.has_value());
    const std::optional<std::string> pattern16As8 = reference_utf::utf16ToUtf8(pattern16);
    FUZZ_CHECK(out16.empty() || (dateValid && pattern16As8));
    if (pattern16As8) FUZZ_CHECK(FormatPersianDate(date, *pattern16As8, options) == *out16As8);
}

// Reading the input by itself as a pattern: both encodings agree, and a date read is valid.
void checkRead(std::string_view text, std::u16string_view text16, const FormatOptions& options) {
    const std::optional<DateParts> read = ParsePersianDate(text, text, options);
    if (read) FUZZ_CHECK(PersianToSysDays(*read, options.rule).has_value());
    if (const auto units = reference_utf::utf8ToUtf16(text))
        FUZZ_CHECK(ParsePersianDate(*units, *units, options) == read);
    else
        FUZZ_CHECK(!read);
    const std::optional<DateParts> read16 = ParsePersianDate(text16, text16, options);
    if (read16) FUZZ_CHECK(PersianToSysDays(*read16, options.rule).has_value());
}

// A pattern of %Y %m %d %B with separators, from the input's bytes; it holds a year, a month and
// a day. No separator stands between two numbers unless the year has four digits, which %Y
// takes before a number.
std::string fieldPattern(const uint8_t* data, std::size_t size, const DateParts& date) {
    static constexpr const char* elements[] = {"%Y", "%m", "%d", "%B"};
    static constexpr const char* separators[] = {"/", "-", " ", ", ", "", "\u00A0"};
    const bool tight = date.Year >= 1000 && date.Year <= 9999;
    std::string pattern;
    bool year = false, month = false, dayRead = false, lastNumeric = false;
    for (std::size_t i = 0; i < size && i < 6; ++i) {
        const unsigned element = data[i] & 3u;
        unsigned separator = (data[i] >> 2) % 6u;
        const bool numeric = element != 3;
        if (!pattern.empty()) {
            if (separator == 4 && numeric && lastNumeric && !tight) separator = 0;
            pattern += separators[separator];
        }
        pattern += elements[element];
        year |= element == 0;
        month |= element == 1 || element == 3;
        dayRead |= element == 2;
        lastNumeric = numeric;
    }
    if (!year) pattern += " %Y";
    if (!month) pattern += " %B";
    if (!dayRead) pattern += " %d";
    return pattern;
}

void checkRoundTrip(const DateParts& date, std::string_view pattern, PersianCalendarRule rule) {
    const std::optional<std::u16string> pattern16 = reference_utf::utf8ToUtf16(pattern);
    FUZZ_CHECK(pattern16.has_value());
    for (const NameSet names :
         {NameSet::Persian, NameSet::Dari, NameSet::Pashto, NameSet::Kurdish, NameSet::Latin})
        for (const DigitScript digits :
             {DigitScript::Ascii, DigitScript::Persian, DigitScript::ArabicIndic})
            for (const NameLetters letters : {NameLetters::AsDefined, NameLetters::Persian}) {
                const FormatOptions options{rule, digits, letters, names};
                const std::string text = FormatPersianDate(date, pattern, options);
                FUZZ_CHECK(ParsePersianDate(text, pattern, options) == date);
                FUZZ_CHECK(ParsePersianDate(FormatPersianDate(date, *pattern16, options),
                                            *pattern16, options) == date);
            }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Today: any day a date value holds, 100-01-01 to 9999-12-31.
    const auto todaySeed = take<uint32_t>(data, size);
    constexpr auto days =
        static_cast<uint32_t>(modHost::LastDayNumber - modHost::FirstDayNumber + 1);
    modHost::SetTodayForTesting(modHost::FirstDayNumber + static_cast<int32_t>(todaySeed % days));

    const auto choices = take<uint8_t>(data, size);
    FormatOptions options;
    options.rule =
        (choices & 1) != 0 ? PersianCalendarRule::Observed : PersianCalendarRule::Arithmetic;
    options.digits = static_cast<DigitScript>((choices >> 1 & 3) % 3);
    options.letters = (choices & 8) != 0 ? NameLetters::Persian : NameLetters::AsDefined;
    const auto more = take<uint8_t>(data, size);
    options.names = static_cast<NameSet>(more % 5);
    if ((more & 0x80) != 0) options.referenceYear = 1300 + (more & 0x7F);
    const auto secondOfDay = static_cast<int32_t>(take<uint32_t>(data, size) % 86400);

    // The date: any three 32-bit numbers, or (most of the time) the date of a day near the
    // observed calendar's years, so that valid dates are common.
    DateParts date{take<int32_t>(data, size), take<int32_t>(data, size), take<int32_t>(data, size)};
    if ((choices & 0x30) != 0) {
        const auto firstDay = *PersianToSysDays({1, 1, 1});
        const int64_t offset = static_cast<uint32_t>(date.Year) % (4000 * 366);
        date = SysDaysToPersian(firstDay + std::chrono::days{offset}, options.rule);
    }
    if (const auto day = PersianToSysDays(date, options.rule))
        FUZZ_CHECK(SysDaysToPersian(*day, options.rule) == date);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::u16string text16(size / 2, u'\0');  // an odd last byte is dropped
    std::memcpy(text16.data(), data, text16.size() * 2);

    checkText(text, options.rule);
    checkFormat(date, text, text16, options, secondOfDay);
    checkRead(text, text16, options);
    if (PersianToSysDays(date, options.rule))
        checkRoundTrip(date, fieldPattern(data, size, date), options.rule);
    return 0;
}
