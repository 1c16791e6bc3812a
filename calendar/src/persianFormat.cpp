// SPDX-License-Identifier: MIT
// FormatPersianDate in UTF-8 and UTF-16 over one engine (persianFormat.h).
#include "persianFormat.h"

#include <optional>
#include <string>
#include <string_view>

#include "dayNumber.h"
#include "modPersianDate.h"

namespace modPersianDate {
namespace {

// The weekday of day number n, Saturday = 1: day 2454692 (2008-08-14) was a Thursday (6). Days
// near the present take the one 32-bit division of the fast path.
constexpr int32_t weekdayOf(int64_t n) {
    constexpr int64_t Bias = 7 * 100'000'000;
    static_assert(dateCore::fastPathEdgesHold<7, Bias>());
    return static_cast<int32_t>(dateCore::FloorDivMod<7, Bias>(n + 3).remainder) + 1;
}
static_assert(weekdayOf(2454692) == 6 && weekdayOf(2454693) == 7 && weekdayOf(2454694) == 1);
static_assert(weekdayOf(-4) == 7 && weekdayOf(-3) == 1);
static_assert(weekdayOf(-700'000'010) == weekdayOf(-700'000'010 + 7 * 1000));  // the slow path

// The fields of a date valid under the rule.
std::optional<detail::format::Fields> fieldsOf(const DateParts& date, PersianCalendarRule rule) {
    const std::optional<int64_t> day = detail::validDayNumber(date, rule);
    if (!day) return std::nullopt;
    return detail::format::Fields{
        date.Year, date.Month, date.Day, weekdayOf(*day),
        static_cast<int32_t>(dateCore::persianDayOfYear(date.Month, date.Day))};
}

template <class Char>
std::basic_string<Char> format(const DateParts& date, std::basic_string_view<Char> pattern,
                               const FormatOptions& options) {
    const auto fields = fieldsOf(date, options.rule);
    if (!fields) return {};
    return detail::format::formatFields(*fields, pattern, options.digits, options.letters);
}

}  // namespace

std::string FormatPersianDate(const DateParts& date, std::string_view pattern,
                              const FormatOptions& options) {
    return format(date, pattern, options);
}

std::u16string FormatPersianDate(const DateParts& date, std::u16string_view pattern,
                                 const FormatOptions& options) {
    return format(date, pattern, options);
}

}  // namespace modPersianDate
