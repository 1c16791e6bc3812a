// SPDX-License-Identifier: MIT
// The engine's column conversion (persian::dates_of): the Persian dates of many days in one call.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <persiandate/engine.h>

namespace persian {
namespace {

namespace observed = detail::observed;

// The first day of each observed year and of the year after the last, in days from the first
// of them (1 Farvardin 1), as the packed table gives them.
using YearStarts = std::array<uint32_t, observed::TableYears + 1>;
inline constexpr auto ObservedDays = static_cast<uint32_t>(observed::EndDay - observed::FirstDay);

// Not constexpr, so that the table is made at run time, on the first call, rather than held in
// the program's data (12 KB more of a WebAssembly module, which carries only the packed table).
YearStarts makeYearStarts() noexcept {
    YearStarts starts{};
    for (std::size_t i = 0; i < starts.size(); ++i)
        starts[i] = static_cast<uint32_t>(
            observed::firstDayOfYear(detail::observedTable(),
                                     observed::FirstYear + static_cast<int32_t>(i)) -
            observed::FirstDay);
    return starts;
}

const YearStarts& yearStarts() noexcept {
    static const YearStarts starts = makeYearStarts();
    return starts;
}

// Unrolled four times: the loops do little a day, and the count and the jump back are a share
// of it.
#if defined(__clang__)
#define PERSIANDATE_UNROLL _Pragma("clang loop unroll_count(4)")
#elif defined(__GNUC__)
#define PERSIANDATE_UNROLL _Pragma("GCC unroll 4")
#else
#define PERSIANDATE_UNROLL
#endif

}  // namespace

std::size_t dates_of(std::span<const int32_t> days, calendar_rule rule, std::span<int32_t> years,
                     std::span<uint8_t> months, std::span<uint8_t> days_of_month) noexcept {
    const std::size_t n =
        std::min({days.size(), years.size(), months.size(), days_of_month.size()});
    const auto put = [&](std::size_t i, DateParts date) {
        years[i] = date.Year;
        months[i] = static_cast<uint8_t>(date.Month);
        days_of_month[i] = static_cast<uint8_t>(date.Day);
    };
    if (rule == calendar_rule::Arithmetic) {
        // Every 32-bit count of days lies within day_count_limit and within 32-bit years.
        PERSIANDATE_UNROLL
        for (std::size_t i = 0; i < n; ++i)
            put(i, detail::persianOfDayNumber(detail::dayNumberOfCount(days[i]), rule));
    } else {
        // observed::yearDayOf, with the two year starts from the table: the estimate is the year
        // or the one before it. The day's place among the observed days is found modulo 2^32,
        // where every count outside them lands at ObservedDays or beyond.
        constexpr auto FirstCount =
            static_cast<uint32_t>(observed::FirstDay - detail::dayNumberOfCount(0));
        const YearStarts& starts = yearStarts();
        std::size_t missing = n;
        PERSIANDATE_UNROLL
        for (std::size_t i = 0; i < n; ++i) {
            const uint32_t d = static_cast<uint32_t>(days[i]) - FirstCount;
            if (d >= ObservedDays) {
                put(i, detail::core::NoDate);
                missing = std::min(missing, i);
                continue;
            }
            const uint32_t index = observed::yearIndexEstimate(d);  // [0, TableYears)
            const uint32_t next = starts[index + 1];
            const bool later = d >= next;  // the day is in the year after
            put(i, detail::core::persianDateOfYearDay(
                       observed::FirstYear + static_cast<int32_t>(index + later),
                       d - (later ? next : starts[index])));
        }
        return missing;
    }
    return n;
}

}  // namespace persian
