// SPDX-License-Identifier: MIT
// The lunar Hijri calendar as Iran observes it: each month begins on the day after the evening on
// which its crescent is seen, so that no arithmetic gives it. The library holds its months from
// 1265/1 (1848-11-28) to 1500/12 (which ends in 2077) as a table:
//   - observed: the months of the record, from Iranian newspapers, official gazettes and the
//     University of Tehran's calendar centre;
//   - published: the months of the official calendar that the calendar centre announced in
//     advance and the record has not yet confirmed (a month may still begin a day earlier or
//     later than announced);
//   - predicted: the months after those, to 1500/12, from a crescent-visibility criterion at
//     Tehran (see the README for how often it agrees with the record).
// Outside 1265/1/1 to the last day of 1500/12 there are no dates: the conversions answer nothing,
// never a guess. Every conversion is a few integer operations on the table: no allocation, no
// astronomy at run time, callable from any thread.
#pragma once

#include <persiandate/export.h>
#if PERSIANDATE_CXX20  // else export.h stops a C++17 consumer with one #error

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <persiandate/date.h>
#include <persiandate/modPersianDate.h>

namespace persian {

// Where a lunar month's first day comes from; see above.
enum class hijri_source : uint8_t { observed, published, predicted };

// The years the table holds, each with all its twelve months.
inline constexpr int32_t hijri_first_year = 1265;
inline constexpr int32_t hijri_last_year = 1500;

// A day of the lunar Hijri calendar as observed in Iran: a year in [hijri_first_year,
// hijri_last_year], a month in [1, 12], a day in [1, 29] or [1, 30] as the month has, and where
// its month's first day comes from. Made by to_hijri only, so that it always names a real day.
class hijri_date {
  public:
    constexpr int32_t year() const { return year_; }
    constexpr int32_t month() const { return month_; }
    constexpr int32_t day() const { return day_; }
    constexpr hijri_source source() const { return source_; }
    friend constexpr bool operator==(const hijri_date&, const hijri_date&) = default;

  private:
    friend struct hijri_date_access;
    constexpr hijri_date(int32_t year, int32_t month, int32_t day, hijri_source source)
        : year_(year), month_(month), day_(day), source_(source) {}
    int32_t year_;
    int32_t month_;
    int32_t day_;
    hijri_source source_;
};

// The lunar Hijri date of a day; nothing for a day before 1265/1/1 (1848-11-28) or after the last
// day of 1500/12.
PERSIANDATE_API std::optional<hijri_date> to_hijri(std::chrono::sys_days day) noexcept;

// The day of a lunar Hijri date; nothing unless the year is in [hijri_first_year,
// hijri_last_year], the month in [1, 12] and the day in [1, hijri_month_days(year, month)]
// (1447/10/30 is no day: that Shawwal has 29 days).
PERSIANDATE_API std::optional<std::chrono::sys_days> from_hijri(int32_t year, int32_t month,
                                                                int32_t day) noexcept;

// The same with the reason when there is no day: reason::out_of_range for a date of a year
// outside [hijri_first_year, hijri_last_year] that some year would hold (a month in [1, 12], a
// day in [1, 30]), reason::not_a_date for any other fields (1447/13/1; 1447/10/30, as that
// Shawwal has 29 days); out is untouched unless the reason is none.
inline reason hijri_day_of(int32_t year, int32_t month, int32_t day,
                           std::chrono::sys_days& out) noexcept {
    if (const auto found = from_hijri(year, month, day)) {
        out = *found;
        return reason::none;
    }
    const bool fieldsOfSomeYear = month >= 1 && month <= 12 && day >= 1 && day <= 30;
    const bool outsideYears = year < hijri_first_year || year > hijri_last_year;
    return fieldsOfSomeYear && outsideYears ? reason::out_of_range : reason::not_a_date;
}

// 29 or 30, the days of the month; 0 for a year or month that the table does not hold.
PERSIANDATE_API int32_t hijri_month_days(int32_t year, int32_t month) noexcept;

// Where the first day of the month comes from; nothing for a month that the table does not hold.
PERSIANDATE_API std::optional<hijri_source> hijri_month_source(int32_t year,
                                                               int32_t month) noexcept;

// The month's name in UTF-8, in Persian as Iran writes it (Persian yeh, a
// zero-width non-joiner where the parts of a name meet):
//   محرم، صفر، ربیع‌الاول ... ذی‌الحجه
// or in Latin letters ("Muharram", "Safar", "Rabi al-Awwal" ... "Dhu al-Hijjah");
// the empty text for a month outside [1, 12].
enum class hijri_names : uint8_t { persian, latin };
PERSIANDATE_API std::string_view hijri_month_name(
    int32_t month, hijri_names names = hijri_names::persian) noexcept;

// ---- Text
// ----------------------------------------------------------------------------------------

// The written form, year/month/day without leading zeros: 1448/7/13.
inline std::string to_string(const hijri_date& d) {
    return modPersianDate::detail::writtenForm<std::string>(d.year(), d.month(), d.day());
}

inline std::ostream& operator<<(std::ostream& out, const hijri_date& d) {
    return out << to_string(d);
}

// The date written by a pattern of FormatHijriDate (%Y %m %d %-m %-d %B %A %j %% ...), the names
// of the month and of the weekday both of options.names (the lunar months in Latin letters for
// NameSet::Latin, in Persian for the others): format(*to_hijri(sys_days{2026y / December / 23}),
// "%A %-d %B %Y") is "چهارشنبه 13 رجب 1448", and with {.names = NameSet::Latin}
// "Wednesday 13 Rajab 1448". The empty text for a pattern that FormatHijriDate refuses.
inline std::string format(const hijri_date& d, std::string_view pattern,
                          const format_options& options = {}) {
    return modPersianDate::FormatHijriDate(
        {d.year(), d.month(), d.day()}, pattern,
        detail::formatOptions(PersianCalendarRule::Observed, options));
}
inline std::u16string format(const hijri_date& d, std::u16string_view pattern,
                             const format_options& options = {}) {
    return modPersianDate::FormatHijriDate(
        {d.year(), d.month(), d.day()}, pattern,
        detail::formatOptions(PersianCalendarRule::Observed, options));
}

}  // namespace persian

#endif  // PERSIANDATE_CXX20
