// SPDX-License-Identifier: MIT
// The lunar Hijri calendar as observed in Iran: conversions, month names and formatting, for the
// modern face (<persiandate/hijri.h>) and the procedures on DateParts
// (<persiandate/modPersianDate.h>).
#include <persiandate/hijri.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/modPersianDate.h>
#include "hijriCalendar.h"
#include "hijriNames.h"
#include "persianFormat.h"

namespace persian {
namespace {

namespace hijri = detail::hijri;
using detail::core::DayOf1970_01_01;

// A day number of the table from a count of days since 1970, or nothing when the count lies
// outside the table (checked before adding, so that no count overflows).
constexpr std::optional<int64_t> tableDay(std::chrono::sys_days day) {
    const auto count = static_cast<int64_t>(day.time_since_epoch().count());
    if (count < hijri::FirstDay - DayOf1970_01_01 || count >= hijri::EndDay - DayOf1970_01_01)
        return std::nullopt;
    return count + DayOf1970_01_01;
}

constexpr std::chrono::sys_days sysDays(int64_t n) {
    return std::chrono::sys_days{std::chrono::days{n - DayOf1970_01_01}};
}

}  // namespace

std::optional<hijri_date> to_hijri(std::chrono::sys_days day) noexcept {
    const std::optional<int64_t> n = tableDay(day);
    if (!n) return std::nullopt;
    const std::optional<hijri::Date> d = hijri::fromDay(*n);  // within the table: a date
    return hijri_date_access::make(d->year, d->month, d->day, hijri::sourceOf(d->index));
}

std::optional<std::chrono::sys_days> from_hijri(int32_t year, int32_t month, int32_t day) noexcept {
    const std::optional<int64_t> n = hijri::toDay(year, month, day);
    if (!n) return std::nullopt;
    return sysDays(*n);
}

int32_t hijri_month_days(int32_t year, int32_t month) noexcept {
    const std::optional<uint32_t> i = hijri::monthIndex(year, month);
    return i ? hijri::monthDays(*i) : 0;
}

std::optional<hijri_source> hijri_month_source(int32_t year, int32_t month) noexcept {
    const std::optional<uint32_t> i = hijri::monthIndex(year, month);
    if (!i) return std::nullopt;
    return hijri::sourceOf(*i);
}

std::string_view hijri_month_name(int32_t month, hijri_names names) noexcept {
    if (month < 1 || month > 12) return {};
    const std::size_t set = names == hijri_names::latin ? 1 : 0;
    return persian::detail::format::HijriMonthNameTable<char>[set]
                                                             [static_cast<std::size_t>(month - 1)]
                                                                 .view();
}

}  // namespace persian

namespace modPersianDate {
namespace {

namespace hijri = persian::detail::hijri;

// The fields of a date the table holds, its month's names those of the name set: Latin letters
// for the Latin set, Persian for the sets of Arabic script.
std::optional<persian::detail::format::Fields> hijriFields(const DateParts& date, NameSet names) {
    const std::optional<int64_t> n = hijri::toDay(date.Year, date.Month, date.Day);
    if (!n) return std::nullopt;
    const int64_t yearStart = *hijri::toDay(date.Year, 1, 1);
    return persian::detail::format::Fields{
        date.Year,
        date.Month,
        date.Day,
        persian::detail::core::weekdayOfDay(*n),
        static_cast<int32_t>(*n - yearStart) + 1,  // [1, 355]
        persian::detail::format::Fields::NoTime,
        names == NameSet::Latin ? persian::detail::format::Fields::Months::HijriLatin
                                : persian::detail::format::Fields::Months::HijriPersian};
}

template <class Char>
std::basic_string<Char> formatHijri(const DateParts& date, std::basic_string_view<Char> pattern,
                                    const FormatOptions& options) {
    const auto fields = hijriFields(date, options.names);
    if (!fields) return {};
    return persian::detail::format::formatFields(*fields, pattern, options);
}

}  // namespace

DateParts SysDaysToHijri(std::chrono::sys_days day) {
    const std::optional<persian::hijri_date> d = persian::to_hijri(day);
    if (!d) return persian::detail::core::NoDate;
    return {d->year(), d->month(), d->day()};
}

std::optional<std::chrono::sys_days> HijriToSysDays(const DateParts& date) {
    return persian::from_hijri(date.Year, date.Month, date.Day);
}

int32_t HijriMonthDays(int32_t month, int32_t year) {
    return persian::hijri_month_days(year, month);
}

std::u16string_view HijriMonthName(int32_t month, HijriMonthNames names) {
    if (month < 1 || month > 12) return {};
    const auto& table =
        names == HijriMonthNames::Latin ? hijri::LatinMonthNames : hijri::PersianMonthNames;
    return table[static_cast<std::size_t>(month - 1)];
}

std::string FormatHijriDate(const DateParts& date, std::string_view pattern,
                            const FormatOptions& options) {
    return formatHijri(date, pattern, options);
}

std::u16string FormatHijriDate(const DateParts& date, std::u16string_view pattern,
                               const FormatOptions& options) {
    return formatHijri(date, pattern, options);
}

}  // namespace modPersianDate
