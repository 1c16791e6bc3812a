// SPDX-License-Identifier: MIT
// Iran's official holidays and working days.
//
// The holidays are those of the official calendar (the University of Tehran's calendar centre;
// the events approved by the Supreme Council of the Cultural Revolution) from the Persian year
// 1395 on: solar ones on Persian dates of the observed calendar (1 Farvardin, Nowruz ...) and
// lunar ones on dates of the lunar Hijri calendar as observed in Iran (<persiandate/hijri.h>;
// 13 Rajab, the last day of Safar ...). Every Friday is a day off too; two holidays on one day,
// or a holiday on a Friday, give one day off, not two.
//
// Coverage. The holidays are known for the Persian years holidays_first_year to
// holidays_last_year(): from 1395, when the list begins, to the last Persian year whose every day
// the lunar Hijri table holds (its months to 1500/12; the later ones of them predicted, so that a
// lunar holiday of a later year may fall a day from where it will be announced). Outside those
// years nothing is known: holidays() gives the empty list, is_holiday() false, is_day_off() the
// Fridays only, and working_days() and add_working_days() nothing. holidays_cover() tells a year
// or a day inside from one outside.
//
// Every function here is a few integer operations or a pass over at most a year's holidays: no
// allocation, no astronomy, callable from any thread.
#pragma once

#include <persiandate/export.h>
#if PERSIANDATE_CXX20  // else export.h stops a C++17 consumer with one #error

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <persiandate/hijri.h>

namespace persian {

enum class holiday_calendar : uint8_t {
    solar,  // a Persian date of the observed calendar
    lunar,  // a lunar Hijri date as observed in Iran
};

struct holiday {
    std::chrono::sys_days day;
    // The names are the library's own static text, valid for the life of the program.
    std::string_view english_name;  // "Nowruz", "Birth of Imam Ali" ...
    std::string_view persian_name;  // UTF-8: "نوروز", "ولادت امام علی" ...
    holiday_calendar calendar;
    // For a lunar holiday, where the first day of its lunar month comes from: observed, published
    // (announced, not yet confirmed) or predicted. Nothing for a solar holiday.
    std::optional<hijri_source> lunar_source;
    friend constexpr bool operator==(const holiday&, const holiday&) = default;
};

// The holidays of one Persian year, held by value (no allocation), sorted by day; holidays on the
// same day in the order of the official list (the solar ones first).
class holiday_list {
  public:
    // The most one year can have: the 11 solar holidays and the 17 lunar ones, each lunar one at
    // most twice (a Persian year is 10 or 11 days longer than a lunar one).
    static constexpr std::size_t capacity = 11 + 2 * 17;

    constexpr const holiday* begin() const { return items_.data(); }
    constexpr const holiday* end() const { return items_.data() + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const holiday& operator[](std::size_t i) const { return items_[i]; }

  private:
    friend struct holiday_list_access;
    std::array<holiday, capacity> items_{};
    std::size_t size_ = 0;
};

inline constexpr int32_t holidays_first_year = 1395;  // a Persian year

// The last Persian year whose holidays are known (see above): 1455, which ends in March 2077,
// with the lunar months to 1500/12, which ends in the autumn of 2077.
PERSIANDATE_API int32_t holidays_last_year() noexcept;

// True when the holidays of the Persian year, or of the day, are known: the year is in
// [holidays_first_year, holidays_last_year()], or the day falls in such a year.
PERSIANDATE_API bool holidays_cover(int32_t persian_year) noexcept;
PERSIANDATE_API bool holidays_cover(std::chrono::sys_days day) noexcept;

// The official holidays of the observed Persian year, sorted by day; the empty list for a year
// that holidays_cover() does not (a covered year always has holidays: Nowruz at least).
PERSIANDATE_API holiday_list holidays(int32_t persian_year) noexcept;

// True when the day is an official holiday; false on every other day, including the days of the
// years not covered.
PERSIANDATE_API bool is_holiday(std::chrono::sys_days day) noexcept;

// True when the day is a Friday or an official holiday. In the years not covered only the Fridays
// are known, and only they are days off.
PERSIANDATE_API bool is_day_off(std::chrono::sys_days day) noexcept;

// Whether a day is a working day or a day off (a Friday or an official holiday), or unknown where
// its year is not covered (holidays_cover() false): what holidays_cover() and is_day_off() say
// together, in one look-up for loops over many days. The values are those of the -1/0/1 flags
// that the faces' columns carry.
enum class day_off_state : int8_t { unknown = -1, working = 0, off = 1 };
PERSIANDATE_API day_off_state day_off_state_of(std::chrono::sys_days day) noexcept;

// The working days (Saturday to Thursday, not a holiday) in [from, to): from itself counts, to
// does not; 0 when from == to. When to is before from, the count of [to, from) negated, so that
// working_days(a, b) + working_days(b, c) == working_days(a, c). Nothing when a day of the range
// lies outside the covered years.
PERSIANDATE_API std::optional<int64_t> working_days(std::chrono::sys_days from,
                                                    std::chrono::sys_days to) noexcept;

// The n-th working day after day (n > 0; day itself is not counted, whether it is a working
// day or not), the -n-th before it (n < 0), or day itself (n == 0). For a working day a,
// working_days(a, add_working_days(a, n)) == n. Nothing when day, or the answer, lies outside
// the covered years.
PERSIANDATE_API std::optional<std::chrono::sys_days> add_working_days(std::chrono::sys_days day,
                                                                      int64_t n) noexcept;

}  // namespace persian

#endif  // PERSIANDATE_CXX20
