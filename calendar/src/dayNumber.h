// SPDX-License-Identifier: MIT
// The day of a valid Persian date, shared by the std::chrono conversions and the formatting.
// Private to the module.
#pragma once

#include <cstdint>
#include <optional>

#include <persiandate/modPersianDate.h>

namespace modPersianDate::detail {

// The day number (Julian day - 0.5) of a date valid under the rule: a year other than 0, a
// month from 1 to 12 and a day from 1 to PersianMonthDays (which is 0, under Observed, outside
// its years); nothing for any other date.
constexpr std::optional<int64_t> validDayNumber(const DateParts& date, PersianCalendarRule rule) {
    if (date.Year == 0 || date.Month < 1 || date.Month > 12 || date.Day < 1) return std::nullopt;
    // PersianMonthDays without a branch on the month below 12, which dates in any order would
    // mispredict: 31 days in months 1 to 6, 30 in 7 to 11. Month 12 (and, under Observed, a
    // year outside its years) asks PersianMonthDays itself.
    const bool askTheRule = date.Month == 12 || rule != PersianCalendarRule::Arithmetic;
    const int32_t monthDays = askTheRule ? PersianMonthDays(date.Month, date.Year, rule)
                                         : 31 - static_cast<int32_t>(date.Month > 6);
    if (date.Day > monthDays) return std::nullopt;
    if (rule == PersianCalendarRule::Arithmetic)
        return persian::detail::core::persianDay(date.Year, date.Month, date.Day);
    return observedDay(date.Year, date.Month, date.Day);
}

static_assert(validDayNumber({1387, 5, 24}, PersianCalendarRule::Arithmetic) == 2454692);
static_assert(!validDayNumber({1403, 12, 30}, PersianCalendarRule::Arithmetic));
static_assert(!validDayNumber({0, 1, 1}, PersianCalendarRule::Arithmetic));
static_assert(validDayNumber({1387, 6, 31}, PersianCalendarRule::Arithmetic) &&
              !validDayNumber({1387, 7, 31}, PersianCalendarRule::Arithmetic) &&
              validDayNumber({1387, 11, 30}, PersianCalendarRule::Arithmetic) &&
              validDayNumber({1387, 12, 30}, PersianCalendarRule::Arithmetic));

}  // namespace modPersianDate::detail
