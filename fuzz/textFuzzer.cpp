// SPDX-License-Identifier: MIT
// Arbitrary bytes as UTF-16 date text (odd lengths, lone surrogates, NULs, digits of every
// script), with today's date taken from the first bytes.
//   - NormalizePersianDateText is empty exactly when IsValidPersianDateText is false;
//   - a written form is valid, normalises to itself and reads as the same date;
//   - valid text whose Gregorian date a date value holds converts to that date and back to
//     its written form; any other text gives the zero date value.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzzCheck.h"
#include "modPersianDate.h"

using namespace modPersianDate;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Today: a day from 722-01-01 (Persian year 100) to 9999-12-31.
    constexpr int32_t firstToday = -430254;  // 722-01-01
    uint32_t todaySeed = 0;
    if (size >= 4) {
        std::memcpy(&todaySeed, data, 4);
        data += 4;
        size -= 4;
    }
    const auto today = static_cast<int32_t>(
        firstToday + static_cast<int32_t>(todaySeed % static_cast<uint32_t>(modHost::LastDayNumber -
                                                                            firstToday + 1)));
    modHost::SetTodayForTesting(today);

    std::u16string text(size / 2, u'\0');  // an odd last byte is dropped
    std::memcpy(text.data(), data, text.size() * 2);

    const bool valid = IsValidPersianDateText(text);
    const std::u16string written = NormalizePersianDateText(text);
    FUZZ_CHECK(written.empty() == !valid);
    const modHost::DateValue value = PersianTextToDate(text);
    if (!valid) {
        FUZZ_CHECK(value == modHost::ZeroDate);
        return 0;
    }
    const DateParts date = ParsePersianDateText(text);
    FUZZ_CHECK(date.Year >= 100 && date.Month >= 1 && date.Month <= 12 && date.Day >= 1 &&
               date.Day <= PersianMonthDays(date.Month, date.Year));
    FUZZ_CHECK(IsValidPersianDateText(written));
    FUZZ_CHECK(NormalizePersianDateText(written) == written);
    FUZZ_CHECK(ParsePersianDateText(written) == date);

    const DateParts gregorian =
        JulianDayToGregorian(PersianToJulianDay(date.Year, date.Month, date.Day));
    const bool hostHoldsIt =
        modHost::DateFromFields(gregorian.Year, gregorian.Month, gregorian.Day).has_value();
    if (hostHoldsIt) {
        FUZZ_CHECK(DateToPersianText(value) == written);
    } else {
        FUZZ_CHECK(value == modHost::ZeroDate);
    }
    return 0;
}
