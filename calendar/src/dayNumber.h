// SPDX-License-Identifier: MIT
// The day of a valid Persian date, shared by the std::chrono conversions and the formatting.
// Private to the module.
#pragma once

#include <cstdint>
#include <optional>

#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>

namespace modPersianDate::detail {

// The day number (Julian day - 0.5) of a date valid under the rule, the engine's
// (persian::day_of): a year other than 0, a month from 1 to 12 and a day from 1 to
// PersianMonthDays (which is 0, under Observed, outside its years); nothing for any other date.
constexpr std::optional<int64_t> validDayNumber(const DateParts& date, PersianCalendarRule rule) {
    return persian::detail::validDayNumber(date.Year, date.Month, date.Day, rule);
}

static_assert(validDayNumber({1387, 5, 24}, PersianCalendarRule::Arithmetic) == 2454692);
static_assert(!validDayNumber({1403, 12, 30}, PersianCalendarRule::Arithmetic));
static_assert(!validDayNumber({0, 1, 1}, PersianCalendarRule::Arithmetic));
static_assert(validDayNumber({1387, 6, 31}, PersianCalendarRule::Arithmetic) &&
              !validDayNumber({1387, 7, 31}, PersianCalendarRule::Arithmetic) &&
              validDayNumber({1387, 11, 30}, PersianCalendarRule::Arithmetic) &&
              validDayNumber({1387, 12, 30}, PersianCalendarRule::Arithmetic));

}  // namespace modPersianDate::detail
