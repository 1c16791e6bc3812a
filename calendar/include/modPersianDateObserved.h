// SPDX-License-Identifier: MIT
// The observed Persian calendar's year starts, as the rule-taking procedures of modPersianDate
// read them. Not an interface of its own.
//
// Placeholder until the table of observed year starts lands: it answers with the arithmetic
// calendar over the years 1 to 3177.
#pragma once

#include <cstdint>

#include "dateCore.h"

namespace modPersianDate::detail::observed {

inline constexpr int32_t FirstYear = 1;
inline constexpr int32_t LastYear = 3177;

// The day number of 1 Farvardin of year, for year in [FirstYear, LastYear + 1].
constexpr int64_t firstDayOfYear(int32_t year) {
    return dateCore::persianDay(year, 1, 1);
}

// The observed Persian date of day n; no date outside the days of FirstYear to LastYear.
constexpr dateCore::DateParts fromDay(int64_t n) {
    if (n < firstDayOfYear(FirstYear) || n >= firstDayOfYear(LastYear + 1)) return dateCore::NoDate;
    return dateCore::persianFromDay(n);
}

}  // namespace modPersianDate::detail::observed
