// SPDX-License-Identifier: MIT
// Arbitrary 32-bit triples and double bit patterns (NaN, infinities, subnormals, ±1e300) into
// every conversion, leap test, month length and name, and arbitrary text into the host's
// numeric test, text to integer and text to date.
//   - Julian day numbers always end in .5; conversions of valid dates come back unchanged;
//   - a Julian day converts to no date or to a valid date starting on its day;
//   - the leap tests agree with the month lengths; names exist exactly for their numbers;
//   - Ceiling is the held ceiling; a number that reads as an integer passes the numeric test;
//     month/day/year text that reads as a date names that date.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fuzzCheck.h"
#include "modPersianDate.h"

using namespace modPersianDate;

namespace {

template <typename T>
T take(const uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

bool isValidPersian(const DateParts& p) {
    return p.Year != 0 && p.Month >= 1 && p.Month <= 12 && p.Day >= 1 &&
           p.Day <= PersianMonthDays(p.Month, p.Year);
}

bool isValidGregorian(const DateParts& g) {
    constexpr int32_t lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return g.Month >= 1 && g.Month <= 12 && g.Day >= 1 &&
           g.Day <= lengths[g.Month - 1] + (g.Month == 2 && IsGregorianLeapYear(g.Year));
}

bool endsInHalf(double jd) {
    return std::isfinite(jd) && jd - std::floor(jd) == 0.5;
}

void checkTriple(int32_t a, int32_t b, int32_t c) {
    const double persian = PersianToJulianDay(a, b, c);
    const double gregorian = GregorianToJulianDay(a, b, c);
    FUZZ_CHECK(endsInHalf(persian) && endsInHalf(gregorian));
    if (isValidPersian({a, b, c})) FUZZ_CHECK(JulianDayToPersian(persian) == (DateParts{a, b, c}));
    if (isValidGregorian({a, b, c}))
        FUZZ_CHECK(JulianDayToGregorian(gregorian) == (DateParts{a, b, c}));
    FUZZ_CHECK(IsPersianLeapYear(a) == (PersianMonthDays(12, a) == 30));
    FUZZ_CHECK(PersianMonthName(b).empty() == (b < 1 || b > 12));
    FUZZ_CHECK(PersianWeekdayName(c).empty() == (c < 1 || c > 7));
    FUZZ_CHECK((PersianMonthDays(b, a) == 0) == (b < 1 || b > 12));
}

void checkDouble(double x) {
    const DateParts p = JulianDayToPersian(x);
    if (p.Month != 0) {
        FUZZ_CHECK(isValidPersian(p));
        FUZZ_CHECK(PersianToJulianDay(p.Year, p.Month, p.Day) == std::floor(x) + 0.5);
    } else {
        FUZZ_CHECK(p == (DateParts{0, 0, 0}));
    }
    const DateParts g = JulianDayToGregorian(x);
    if (g.Month != 0) {
        FUZZ_CHECK(isValidGregorian(g));
        FUZZ_CHECK(GregorianToJulianDay(g.Year, g.Month, g.Day) == std::floor(x - 0.5) + 0.5);
    }
    const int32_t ceiling = Ceiling(x);
    if (std::isnan(x)) {
        FUZZ_CHECK(ceiling == 0);
    } else {
        const double exact = std::ceil(x);
        const double held =
            exact > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
            : exact < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                          : exact;
        FUZZ_CHECK(ceiling == held);
    }
    const DateParts fromValue = DateToPersian(x);
    const std::u16string text = DateToPersianText(x);
    FUZZ_CHECK(text.empty() == (fromValue.Month == 0));
    FUZZ_CHECK((fromValue.Month == 0) == !modHost::DayNumber(x).has_value());
}

void checkHostText(std::u16string_view text) {
    const bool numeric = modHost::IsNumeric(text);
    if (modHost::TextToInteger(text)) FUZZ_CHECK(numeric);
    if (const auto value = modHost::TextToDate(text)) {
        const modHost::CivilDate d = modHost::DateFields(*value);
        FUZZ_CHECK(d.Year >= 100 && d.Year <= 9999);
        FUZZ_CHECK(modHost::DateFromFields(d.Year, d.Month, d.Day) == value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto a = take<int32_t>(data, size);
    const auto b = take<int32_t>(data, size);
    const auto c = take<int32_t>(data, size);
    checkTriple(a, b, c);
    checkDouble(take<double>(data, size));
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    checkHostText(text);
    return 0;
}
