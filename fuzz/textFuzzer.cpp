// SPDX-License-Identifier: MIT
// Arbitrary bytes as UTF-16 date text (odd lengths, lone surrogates, NULs, digits of every
// script), with today's date taken from the first bytes, anywhere in the date values' range,
// under each calendar rule:
//   - the rule-free procedures give exactly the Arithmetic overloads' results;
//   - NormalizePersianDateText is empty exactly when IsValidPersianDateText is false;
//   - a written form is valid, normalises to itself and reads as the same date, whose year is
//     at least 100;
//   - valid text whose Gregorian date a date value holds converts to that date and back to
//     its written form; any other text gives the zero date value;
//   - the typed face (persian::read_date_text, persian::parse): a reason of the reader's set;
//     text it reads is a date valid under the rule that parse gives too, and whose written
//     form (to_string) reads back to it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <persiandate/date.h>
#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>
#include <persiandate/testing.h>
#include "fuzzCheck.h"

using namespace modPersianDate;

namespace {

void checkText(const std::u16string& text, PersianCalendarRule rule) {
    const bool valid = IsValidPersianDateText(text, rule);
    const std::u16string written = NormalizePersianDateText(text, rule);
    FUZZ_CHECK(written.empty() == !valid);
    const modHost::DateValue value = PersianTextToDate(text, rule);
    if (!valid) {
        FUZZ_CHECK(value == modHost::ZeroDate);
        return;
    }
    const DateParts date = ParsePersianDateText(text, rule);
    FUZZ_CHECK(date.Year >= 100 && date.Month >= 1 && date.Month <= 12 && date.Day >= 1 &&
               date.Day <= PersianMonthDays(date.Month, date.Year, rule));
    FUZZ_CHECK(IsValidPersianDateText(written, rule));
    FUZZ_CHECK(NormalizePersianDateText(written, rule) == written);
    FUZZ_CHECK(ParsePersianDateText(written, rule) == date);

    const DateParts gregorian =
        JulianDayToGregorian(PersianToJulianDay(date.Year, date.Month, date.Day, rule));
    const bool hostHoldsIt =
        modHost::DateFromFields(gregorian.Year, gregorian.Month, gregorian.Day).has_value();
    if (hostHoldsIt) {
        FUZZ_CHECK(DateToPersianText(value, rule) == written);
    } else {
        FUZZ_CHECK(value == modHost::ZeroDate);
    }
}

}  // namespace

template <class Date>
void checkTypedText(const std::u16string& text, int32_t referenceYear) {
    persian::DateParts parts{};
    const persian::reason why = persian::read_date_text(text, Date::rule, referenceYear, parts);
    FUZZ_CHECK(why == persian::reason::none || why == persian::reason::not_a_date ||
               why == persian::reason::out_of_range || why == persian::reason::two_digit_year);
    if (why != persian::reason::none) {
        FUZZ_CHECK(!persian::parse<Date>(text, referenceYear));
        return;
    }
    const Date d{parts.Year, parts.Month, parts.Day};
    FUZZ_CHECK(d.ok());
    FUZZ_CHECK(persian::parse<Date>(text, referenceYear) == d);
    FUZZ_CHECK(persian::parse<Date>(persian::to_string(d), referenceYear) == d);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Today: any day a date value holds, 100-01-01 (Persian -523) to 9999-12-31.
    const auto todaySeed = fuzz::take<uint32_t>(data, size);
    constexpr auto days =
        static_cast<uint32_t>(modHost::LastDayNumber - modHost::FirstDayNumber + 1);
    const auto today = modHost::FirstDayNumber + static_cast<int32_t>(todaySeed % days);
    modHost::SetTodayForTesting(today);

    std::u16string text(size / 2, u'\0');  // an odd last byte is dropped
    if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);

    constexpr auto arithmetic = PersianCalendarRule::Arithmetic;
    FUZZ_CHECK(IsValidPersianDateText(text) == IsValidPersianDateText(text, arithmetic));
    FUZZ_CHECK(NormalizePersianDateText(text) == NormalizePersianDateText(text, arithmetic));
    FUZZ_CHECK(ParsePersianDateText(text) == ParsePersianDateText(text, arithmetic));
    FUZZ_CHECK(PersianTextToDate(text) == PersianTextToDate(text, arithmetic));
    checkText(text, arithmetic);
    checkText(text, PersianCalendarRule::Observed);
    const auto reference = static_cast<int32_t>(todaySeed % 4000);  // below 100 now and then
    checkTypedText<persian::date>(text, reference);
    checkTypedText<persian::arithmetic_date>(text, reference);
    return 0;
}
