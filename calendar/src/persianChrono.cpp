// SPDX-License-Identifier: MIT
// Persian dates to and from std::chrono days.
#include <chrono>
#include <cstdint>
#include <optional>

#include <persiandate/modPersianDate.h>
#include "dayNumber.h"

namespace modPersianDate {
namespace {

// std::chrono::sys_days counts days from 1970-01-01, the day number (Julian day - 0.5) 2440587.
// Counts beyond this magnitude hold no day of a 32-bit year, which all lie within about
// ±7.9e11 days; within it a day number converts to a double exactly.
constexpr int64_t SysDaysLimit = 1'000'000'000'000'000;  // 1e15
static_assert(SysDaysLimit + persian::detail::core::DayOf1970_01_01 < (int64_t{1} << 53));

}  // namespace

// The one copy of the observed calendar's table in a program, which the procedures read at
// run time; constant-initialised, so that it is ready before any static constructor asks.
constinit const ObservedYearTable ObservedYears{persian::detail::observed::table::LongYears,
                                                persian::detail::observed::table::WordFirstDays};

DateParts SysDaysToPersian(std::chrono::sys_days day, PersianCalendarRule rule) {
    const auto count = static_cast<int64_t>(day.time_since_epoch().count());
    if (count <= -SysDaysLimit || count >= SysDaysLimit) return persian::detail::core::NoDate;
    return JulianDayToPersian(
        static_cast<double>(count + persian::detail::core::DayOf1970_01_01) + 0.5, rule);
}

std::optional<std::chrono::sys_days> PersianToSysDays(const DateParts& date,
                                                      PersianCalendarRule rule) {
    const std::optional<int64_t> day = detail::validDayNumber(date, rule);
    if (!day) return std::nullopt;
    return std::chrono::sys_days{std::chrono::days{*day - persian::detail::core::DayOf1970_01_01}};
}

}  // namespace modPersianDate
