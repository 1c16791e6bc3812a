// SPDX-License-Identifier: MIT
// FormatPersianDate in UTF-8 and UTF-16 over one engine (persianFormat.h).
#include "persianFormat.h"

#include <optional>
#include <string>
#include <string_view>

#include <persiandate/modPersianDate.h>
#include "dayNumber.h"

namespace modPersianDate {
namespace {

// The fields of a date valid under the rule.
std::optional<detail::format::Fields> fieldsOf(const DateParts& date, PersianCalendarRule rule) {
    const std::optional<int64_t> day = detail::validDayNumber(date, rule);
    if (!day) return std::nullopt;
    return detail::format::Fields{
        date.Year, date.Month, date.Day, persian::detail::core::weekdayOfDay(*day),
        static_cast<int32_t>(persian::detail::core::persianDayOfYear(date.Month, date.Day))};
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
