// SPDX-License-Identifier: MIT
// Iran's official holidays and working days. The holidays of a year are worked out from the
// holiday list and the two calendars; the days off of all the covered years (holidays and
// Fridays) are worked out once, by the compiler, into one bit a day, with the count of days off
// before every 64th day, so that a day's test is a bit and a count over a range two bit counts.
#include <persiandate/holidays.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include <persiandate/detail/dateCore.h>
#include <persiandate/detail/observed.h>
#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>
#include "hijriCalendar.h"

namespace persian {

struct holiday_list_access {
    static constexpr void push(holiday_list& list, const holiday& h) {
        list.items_[list.size_++] = h;
    }
    // Sorted by day; equal days keep the order they came in (the holiday list's order).
    static constexpr void sort(holiday_list& list) {
        for (std::size_t i = 1; i < list.size_; ++i)
            for (std::size_t j = i; j > 0 && list.items_[j].day < list.items_[j - 1].day; --j) {
                const holiday held = list.items_[j];
                list.items_[j] = list.items_[j - 1];
                list.items_[j - 1] = held;
            }
    }
};

namespace {

namespace hijri = detail::hijri;
namespace observed = detail::observed;
namespace packed = detail::packed;
namespace table = detail::hijri::table;
using detail::core::DayOf1970_01_01;

static_assert(table::HolidaysFirstYear == holidays_first_year);

constexpr std::chrono::sys_days sysDays(int64_t n) {
    return std::chrono::sys_days{std::chrono::days{n - DayOf1970_01_01}};
}

// ---- The covered years --------------------------------------------------------------------------

// The last Persian year whose days all lie in the lunar Hijri table.
constexpr int32_t lastCoveredYear() {
    int32_t year = holidays_first_year;
    while (year < observed::LastYear &&
           observed::firstDayOfYear(detail::observedTable(), year + 2) <= hijri::EndDay)
        ++year;
    return year;
}
inline constexpr int32_t LastYear = lastCoveredYear();
inline constexpr int64_t CoverFirstDay =
    observed::firstDayOfYear(detail::observedTable(), holidays_first_year);
inline constexpr int64_t CoverEndDay =
    observed::firstDayOfYear(detail::observedTable(), LastYear + 1);
static_assert(CoverFirstDay >= hijri::FirstDay && CoverEndDay <= hijri::EndDay);
static_assert(observed::firstDayOfYear(detail::observedTable(), LastYear + 2) > hijri::EndDay);
inline constexpr auto CoveredDays = static_cast<uint32_t>(CoverEndDay - CoverFirstDay);

// ---- The holidays of a year ---------------------------------------------------------------------

// The day of a lunar holiday in the Hijri year, with its month's index; nothing outside the table.
struct LunarDay {
    int64_t day;
    uint32_t index;
};
constexpr std::optional<LunarDay> lunarDay(int32_t hijriYear, const table::Holiday& h) {
    const std::optional<uint32_t> i = hijri::monthIndex(hijriYear, h.month);
    if (!i) return std::nullopt;
    const int32_t day = h.day == 0 ? hijri::monthDays(*i) : h.day;  // 0: the month's last day
    return LunarDay{hijri::monthStart(*i) + day - 1, *i};
}

inline constexpr uint32_t NoMonth = hijri::Months;  // the lunar month index of a solar holiday

// Calls visit(day, holiday, lunar month index) for each holiday of the covered Persian year, in
// the list's order; the solar ones first, each lunar one once for every time its date falls in
// the year (once or twice).
template <class Visit>
constexpr void forEachHoliday(int32_t year, Visit&& visit) {
    const int64_t first = observed::firstDayOfYear(detail::observedTable(), year),
                  end = observed::firstDayOfYear(detail::observedTable(), year + 1);
    // A Persian year of 365 or 366 days touches at most three lunar years (of 354 or 355).
    const int32_t firstHijriYear = hijri::fromDay(first)->year;
    for (const table::Holiday& h : table::Holidays) {
        if (!h.lunar) {
            // 12/30 in leap years only
            if (h.day <= modPersianDate::PersianMonthDays(
                             h.month, year, modPersianDate::PersianCalendarRule::Observed))
                visit(first + detail::core::persianDayOfYear(h.month, h.day) - 1, h, NoMonth);
            continue;
        }
        for (int32_t hy = firstHijriYear; hy <= firstHijriYear + 2; ++hy) {
            const std::optional<LunarDay> d = lunarDay(hy, h);
            if (d && d->day >= first && d->day < end) visit(d->day, h, d->index);
        }
    }
}

// Every covered year's holidays fit in a holiday_list, whose capacity the public header fixes:
// holidays() pushes them without a check of its own. A list of holidays that grew past it stops
// the compiler here (and the capacity, which is part of the binary interface, must grow with it).
constexpr bool everyYearFitsTheList() {
    for (int32_t year = holidays_first_year; year <= LastYear; ++year) {
        std::size_t count = 0;
        forEachHoliday(year, [&](int64_t, const table::Holiday&, uint32_t) { ++count; });
        if (count > holiday_list::capacity) return false;
    }
    return true;
}
static_assert(everyYearFitsTheList());

// ---- Days off -----------------------------------------------------------------------------------

inline constexpr uint32_t DaysPerWord = packed::BitsPerWord;
inline constexpr uint32_t Words = CoveredDays / DaysPerWord + 1;

// Bit k of word w: the day CoverFirstDay + 64 w + k.
using DayBits = std::array<uint64_t, Words>;

constexpr void setDay(DayBits& bits, int64_t n) {  // n in [CoverFirstDay, CoverEndDay)
    const auto i = static_cast<uint32_t>(n - CoverFirstDay);
    bits[i / DaysPerWord] |= uint64_t{1} << (i % DaysPerWord);
}

// The holidays, for is_holiday.
constexpr DayBits holidayBits() {
    DayBits bits{};
    for (int32_t year = holidays_first_year; year <= LastYear; ++year)
        forEachHoliday(year, [&](int64_t n, const table::Holiday&, uint32_t) { setDay(bits, n); });
    return bits;
}
inline constexpr DayBits HolidayBits = holidayBits();

// The days off, holidays and Fridays, with the count before each word.
struct DaysOff {
    DayBits bits{};
    std::array<uint16_t, Words + 1> before{};  // days off before the word's first day
};
static_assert(CoveredDays < 65536);  // the counts fit in 16 bits

constexpr DaysOff daysOff() {
    DaysOff off{HolidayBits, {}};
    for (int64_t n = CoverFirstDay; n < CoverEndDay; ++n)
        if (detail::core::weekdayOfDay(n) == 7) setDay(off.bits, n);  // Friday
    for (uint32_t w = 0; w < Words; ++w)
        off.before[w + 1] = static_cast<uint16_t>(off.before[w] + packed::bitCount(off.bits[w]));
    return off;
}
inline constexpr DaysOff Off = daysOff();

// The index of a covered day, or nothing (compared before subtracting: no overflow).
constexpr std::optional<uint32_t> coveredIndex(std::chrono::sys_days day) {
    const auto count = static_cast<int64_t>(day.time_since_epoch().count());
    if (count < CoverFirstDay - DayOf1970_01_01 || count >= CoverEndDay - DayOf1970_01_01)
        return std::nullopt;
    return static_cast<uint32_t>(count + DayOf1970_01_01 - CoverFirstDay);
}

// Days off among the covered days of index [0, i), for i in [0, CoveredDays].
constexpr uint32_t offBefore(uint32_t i) {
    return Off.before[i / DaysPerWord] + packed::setBitsBeforeInWord(Off.bits.data(), i);
}
constexpr uint32_t workingBefore(uint32_t i) {
    return i - offBefore(i);
}
inline constexpr uint32_t WorkingDays = workingBefore(CoveredDays);

// The working days before the first day of word w, for w in [0, Words] (the days past the
// covered ones in the last word count as working: they are never asked for).
constexpr uint32_t wordWorkingBefore(uint32_t w) {
    return DaysPerWord * w - Off.before[w];
}

// The word holding the working day of rank r, r < WorkingDays: a guess from the mean share of
// working days, then a step or two, since the counts keep close to the mean.
constexpr uint32_t wordOfRank(uint32_t r) {
    auto w = static_cast<uint32_t>(uint64_t{r} * CoveredDays / WorkingDays / DaysPerWord);
    while (w + 1 < Words && wordWorkingBefore(w + 1) <= r) ++w;
    while (wordWorkingBefore(w) > r) --w;
    return w;
}

// The index of the working day of rank r (0 for the first covered working day), r < WorkingDays:
// its word, then its byte by the bytes' counts, then its bit.
constexpr uint32_t workingDayOfRank(uint32_t r) {
    const uint32_t w = wordOfRank(r);
    uint64_t working = ~Off.bits[w];
    uint32_t skip = r - wordWorkingBefore(w), bit = 0;  // skip < the working days of the word
    for (uint32_t count = packed::bitCount(working & 0xff); skip >= count;
         count = packed::bitCount(working & 0xff)) {
        skip -= count;
        working >>= 8;
        bit += 8;
    }
    for (; skip > 0; --skip) working &= working - 1;  // clear the lower working days of the byte
    for (; (working & 1) == 0; working >>= 1) ++bit;
    return DaysPerWord * w + bit;
}

// Every rank's day is a working day of that rank (rank r's day has r working days before it).
constexpr bool ranksHold() {
    for (uint32_t r = 0; r < WorkingDays; r += 7) {
        const uint32_t i = workingDayOfRank(r);
        if (i >= CoveredDays || workingBefore(i) != r || workingBefore(i + 1) != r + 1)
            return false;
    }
    return true;
}
static_assert(ranksHold());

}  // namespace

int32_t holidays_last_year() noexcept {
    return LastYear;
}

bool holidays_cover(int32_t persian_year) noexcept {
    return persian_year >= holidays_first_year && persian_year <= LastYear;
}

bool holidays_cover(std::chrono::sys_days day) noexcept {
    return coveredIndex(day).has_value();
}

holiday_list holidays(int32_t persian_year) noexcept {
    holiday_list list;
    if (!holidays_cover(persian_year)) return list;
    forEachHoliday(persian_year, [&](int64_t n, const table::Holiday& h, uint32_t index) {
        holiday_list_access::push(
            list, holiday{sysDays(n), h.english, h.persian,
                          h.lunar ? holiday_calendar::lunar : holiday_calendar::solar,
                          h.lunar ? std::optional{hijri::sourceOf(index)} : std::nullopt});
    });
    holiday_list_access::sort(list);
    return list;
}

bool is_holiday(std::chrono::sys_days day) noexcept {
    const std::optional<uint32_t> i = coveredIndex(day);
    return i && packed::bitAt(HolidayBits.data(), *i);
}

bool is_day_off(std::chrono::sys_days day) noexcept {
    const std::optional<uint32_t> i = coveredIndex(day);
    if (i) return packed::bitAt(Off.bits.data(), *i);
    // A Friday, by the engine's weekday of any day (std::chrono::weekday's own arithmetic
    // overflows near the ends of the range).
    return persian::weekday_from_saturday(day) == 7;
}

day_off_state day_off_state_of(std::chrono::sys_days day) noexcept {
    // Without a branch on the day, for loops over days in no order (where a branch on whether a
    // day is covered, or off, is mispredicted time and again): the index wraps around in
    // unsigned arithmetic, so that every day outside the coverage is at CoveredDays or beyond.
    const uint64_t index = static_cast<uint64_t>(day.time_since_epoch().count()) +
                           static_cast<uint64_t>(DayOf1970_01_01 - CoverFirstDay);
    const uint64_t covered = index < CoveredDays ? 1 : 0;
    const auto at = static_cast<uint32_t>(index & (0 - covered));  // day 0 where not covered
    const auto off = static_cast<int>(packed::bitAt(Off.bits.data(), at));
    return static_cast<day_off_state>(off * static_cast<int>(covered) -
                                      (1 - static_cast<int>(covered)));
}

std::optional<int64_t> working_days(std::chrono::sys_days from, std::chrono::sys_days to) noexcept {
    if (from == to) return 0;
    const bool reversed = to < from;
    if (reversed) std::swap(from, to);
    const std::optional<uint32_t> first = coveredIndex(from);
    const std::optional<uint32_t> last = coveredIndex(to - std::chrono::days{1});
    if (!first || !last) return std::nullopt;
    const int64_t count = int64_t{workingBefore(*last + 1)} - workingBefore(*first);
    return reversed ? -count : count;
}

std::optional<std::chrono::sys_days> add_working_days(std::chrono::sys_days day,
                                                      int64_t n) noexcept {
    const std::optional<uint32_t> i = coveredIndex(day);
    if (!i) return std::nullopt;
    if (n == 0) return day;
    // A count beyond the covered working days leaves them; within them the sums below stay far
    // inside 64 bits.
    if (n > int64_t{WorkingDays} || n < -int64_t{WorkingDays}) return std::nullopt;
    // The rank of the answer among the covered working days (the first has rank 0): the first
    // working day after day has the rank of the count of working days up to and including day;
    // the last one before day has that of the count before day, less one.
    const int64_t rank =
        n > 0 ? int64_t{workingBefore(*i + 1)} + (n - 1) : int64_t{workingBefore(*i)} + n;
    if (rank < 0 || rank >= int64_t{WorkingDays}) return std::nullopt;
    return sysDays(CoverFirstDay + workingDayOfRank(static_cast<uint32_t>(rank)));
}

}  // namespace persian
