// SPDX-License-Identifier: MIT
// Persian dates to and from std::chrono days.
#include <chrono>
#include <cstdint>
#include <optional>

#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>

namespace modPersianDate {

// The one copy of the observed calendar's table in a program, which the procedures read at
// run time; constant-initialised, so that it is ready before any static constructor asks.
constinit const ObservedYearTable ObservedYears{persian::detail::observed::table::LongYears,
                                                persian::detail::observed::table::WordFirstDays};

DateParts SysDaysToPersian(std::chrono::sys_days day, PersianCalendarRule rule) {
    const int64_t count = persian::detail::countOf(day.time_since_epoch().count());
    if (count <= -persian::day_count_limit || count >= persian::day_count_limit)
        return persian::detail::core::NoDate;
    return persian::detail::persianOfDayNumber(persian::detail::dayNumberOfCount(count), rule);
}

std::optional<std::chrono::sys_days> PersianToSysDays(const DateParts& date,
                                                      PersianCalendarRule rule) {
    const std::optional<int64_t> day =
        persian::detail::validDayNumber(date.Year, date.Month, date.Day, rule);
    if (!day) return std::nullopt;
    return std::chrono::sys_days{std::chrono::days{*day - persian::detail::core::DayOf1970_01_01}};
}

}  // namespace modPersianDate
