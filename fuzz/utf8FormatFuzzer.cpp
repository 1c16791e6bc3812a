// SPDX-License-Identifier: MIT
// Arbitrary bytes as UTF-8 date text and as a formatting pattern (in UTF-8, and read again as
// UTF-16), with today's date, a date, a calendar rule, digits and letters taken from the first
// bytes:
//   - well-formed UTF-8 text gives exactly what its UTF-16 form gives, in every procedure and
//     under each rule; text that is not well-formed is not valid (no date, empty, zero date);
//   - formatting any date with any pattern and options gives well-formed text, the UTF-8 and
//     UTF-16 forms the same text, the empty text exactly when the date is not valid under the
//     rule or the pattern is not well-formed, and a pattern without "%" itself;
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
                 const FormatOptions& options) {
    const bool dateValid = PersianToSysDays(date, options.rule).has_value();

    const std::string out = FormatPersianDate(date, pattern, options);
    FUZZ_CHECK(reference_utf::decode(out).has_value());
    const std::optional<std::u16string> units = reference_utf::utf8ToUtf16(pattern);
    FUZZ_CHECK(out.empty() || (dateValid && units));
    if (dateValid && units) {
        FUZZ_CHECK(reference_utf::utf8ToUtf16(out) == FormatPersianDate(date, *units, options));
        if (pattern.find('%') == std::string_view::npos) FUZZ_CHECK(out == pattern);
        if (!pattern.empty()) FUZZ_CHECK(!out.empty());
    }

    // The same bytes as UTF-16, where lone surrogates are easy to come by.
    const std::u16string out16 = FormatPersianDate(date, pattern16, options);
    const std::optional<std::string> out16As8 = reference_utf::utf16ToUtf8(out16);
    FUZZ_CHECK(out16As8.has_value());
    const std::optional<std::string> pattern16As8 = reference_utf::utf16ToUtf8(pattern16);
    FUZZ_CHECK(out16.empty() || (dateValid && pattern16As8));
    if (pattern16As8) FUZZ_CHECK(FormatPersianDate(date, *pattern16As8, options) == *out16As8);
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
    checkFormat(date, text, text16, options);
    return 0;
}
