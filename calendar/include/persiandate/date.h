// SPDX-License-Identifier: MIT
// persian::date, a Persian date as a value in the manner of std::chrono's calendar types: Iran's
// official, observed calendar by default, the arithmetic 2820-year calendar as
// persian::arithmetic_date. Conversions to and from std::chrono days, comparison, day, month
// and year arithmetic, the weekday, typed text read as the library reads it, and the written
// form and patterns of FormatPersianDate, through std::ostream, fmt (<persiandate/fmt.h>) and
// std::format where the standard library has it.
//
//   using namespace std::chrono;
//   const persian::date eve{sys_days{2025y / March / 20}};          // 1403/12/30
//   persian::arithmetic_date{sys_days{2025y / March / 20}};         // 1404/1/1
//   persian::date{1404, 6, 31}.add_months(1);                       // 1404/7/30
//   persian::date{1404, 1, 1}.weekday() == Friday;                  // true
//   sys_days{persian::date{1404, 1, 1}} == sys_days{2025y / March / 21}
//
// A date holds a year, a month and a day as given; constructing one never fails, and ok() says
// whether the date exists under its calendar. Nothing here reads the clock but today() and the
// parse overloads without a reference year. Everything that cannot allocate is noexcept, and
// everything but the text and today() is constexpr.
#pragma once

#include <persiandate/export.h>
#if PERSIANDATE_CXX20

#include <algorithm>
#include <chrono>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <version>

#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>

namespace persian {

using modPersianDate::DigitScript;
using modPersianDate::NameLetters;
using modPersianDate::NameSet;
using modPersianDate::PersianCalendarRule;

namespace detail {

// The negative of a count; the negative of the least int64_t is held at the greatest (both lie
// beyond every shift that gives a date).
constexpr int64_t negated(int64_t n) noexcept {
    return n == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -n;
}

}  // namespace detail

// A Persian date under the calendar Rule.
//
// Fields. The year is any int32_t; months and days from 0 to 255 are held as given (so that
// 1404/7/31 or 1404/13/1 can be written and extrapolate, below), any other month or day is held
// as 0, which no date has. The default date is 0/0/0, not ok() in either calendar.
//
// ok(): a month from 1 to 12 and a day from 1 to the month's length in that year; observed, a
// year from ObservedFirstYear to ObservedLastYear; arithmetic, a year other than 0 (the year
// before 1 is -1).
//
// Days. A date that is ok() converts to its day. A date that is not converts to the day its
// fields extrapolate to: months and days count on from the first day of its year, 31 days a
// month up to month 7 and 30 after it, as PersianToJulianDay counts (1403/12/30 arithmetic is
// 1404/1/1, 1404/7/31 is 1404/8/1, 1404/0/1 is 31 days before 1404/1/1); an observed
// year outside the observed years, which has no first day, counts as the arithmetic calendar's
// year (observed 4000/1/1 is the day of arithmetic 4000/1/1); year 0 counts like -1. A day gives
// back its date; a day the calendar does not hold (observed: outside the observed years;
// arithmetic: a year beyond 32 bits) gives 0/0/0.
//
// Arithmetic. + and - std::chrono::days move by days from the day the date converts to; a result
// beyond the calendar's days, or a shift of 1e15 days or more, is 0/0/0. Months and years count
// from the fields as they stand, without a year 0 (-1/12/1 plus one month is 1/1/1; year 0
// counts like -1): add_months and add_years clamp the day to the length of the month they reach
// (1404/6/31 plus one month is 1404/7/30), as Qt and ICU do, and keep it where that month has no
// length (observed, outside its years); + std::chrono::months and std::chrono::years keep the day
// as std::chrono::year_month_day does, and may give a date that is not ok() (observed 1403/12/30
// + years{1} is 1404/12/30). A result whose year does not fit in 32 bits is 0/0/0. A date with
// no month (0, or above 12: the default 0/0/0 among them) moves to 0/0/0 by days, months or
// years alike, so that a step that gave no date never turns into a date further on.
//
// Ordering: by year, then month, then day, as the fields stand; for dates that are ok() it is
// the order of their days.
template <PersianCalendarRule Rule>
class basic_date {
  public:
    static constexpr PersianCalendarRule rule = Rule;

    constexpr basic_date() noexcept = default;
    constexpr basic_date(int32_t year, int32_t month, int32_t day) noexcept
        : year_(year), month_(field(month)), day_(field(day)) {}

    constexpr explicit basic_date(std::chrono::sys_days day) noexcept
        : basic_date(fromCount(detail::countOf(day.time_since_epoch().count()))) {}
    constexpr explicit basic_date(std::chrono::local_days day) noexcept
        : basic_date(fromCount(detail::countOf(day.time_since_epoch().count()))) {}

    constexpr explicit operator std::chrono::sys_days() const noexcept {
        return std::chrono::sys_days{detail::toDays(count())};
    }
    constexpr explicit operator std::chrono::local_days() const noexcept {
        return std::chrono::local_days{detail::toDays(count())};
    }

    // Today's local date (modHost::Today()); 0/0/0 when the clock fails or, observed, today lies
    // outside the observed years.
    static basic_date today() noexcept {
        const modPersianDate::DateParts parts =
            modPersianDate::DateToPersian(modHost::Today(), Rule);
        return {parts.Year, parts.Month, parts.Day};
    }

    constexpr int32_t year() const noexcept { return year_; }
    constexpr int32_t month() const noexcept { return month_; }
    constexpr int32_t day() const noexcept { return day_; }

    constexpr bool ok() const noexcept {
        if (month_ < 1 || month_ > 12 || day_ < 1) return false;
        if (Rule == PersianCalendarRule::Arithmetic && year_ == 0) return false;
        return day_ <= persian::days_in_month(year_, month_, Rule);
    }

    // The weekday of the day the date converts to.
    constexpr std::chrono::weekday weekday() const noexcept {
        // Saturday = 1 ... Friday = 7; std::chrono Sunday = 0 ... Saturday = 6.
        const auto fromSaturday = weekday_from_saturday(std::chrono::sys_days{*this});  // [1, 7]
        return std::chrono::weekday{static_cast<unsigned>(fromSaturday + 5) % 7};
    }

    // The day's place in its year from 1 (1 to 366 for a date that is ok()); for a date that is
    // not, the count its fields give, as for its day.
    constexpr int32_t day_of_year() const noexcept {
        return static_cast<int32_t>(persian::detail::core::persianDayOfYear(month_, day_));
    }

    // Whether the year has 366 days (IsPersianLeapYear under the rule: observed, false outside
    // its years).
    constexpr bool is_leap_year() const noexcept { return persian::is_leap_year(year_, Rule); }

    // The length of the month (PersianMonthDays under the rule: 0 for a month outside 1 to 12
    // and, observed, a year outside its years).
    constexpr int32_t days_in_month() const noexcept {
        return persian::days_in_month(year_, month_, Rule);
    }

    constexpr basic_date add_months(int64_t n) const noexcept { return byMonths(n, true); }
    constexpr basic_date add_years(int64_t n) const noexcept { return byYears(n, true); }

    friend constexpr bool operator==(const basic_date&, const basic_date&) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(const basic_date&,
                                                      const basic_date&) noexcept = default;

    friend constexpr basic_date operator+(const basic_date& d,
                                          const std::chrono::days& n) noexcept {
        return d.byDays(detail::countOf(n.count()));
    }
    friend constexpr basic_date operator+(const std::chrono::days& n,
                                          const basic_date& d) noexcept {
        return d + n;
    }
    friend constexpr basic_date operator-(const basic_date& d,
                                          const std::chrono::days& n) noexcept {
        return d.byDays(detail::negated(detail::countOf(n.count())));
    }
    // The days from b to a (negative when a is earlier), between the days they convert to.
    friend constexpr std::chrono::days operator-(const basic_date& a,
                                                 const basic_date& b) noexcept {
        return detail::toDays(a.count() - b.count());  // each within ±8e11: no overflow
    }

    friend constexpr basic_date operator+(const basic_date& d,
                                          const std::chrono::months& n) noexcept {
        return d.byMonths(detail::countOf(n.count()), false);
    }
    friend constexpr basic_date operator+(const std::chrono::months& n,
                                          const basic_date& d) noexcept {
        return d + n;
    }
    friend constexpr basic_date operator-(const basic_date& d,
                                          const std::chrono::months& n) noexcept {
        return d.byMonths(detail::negated(detail::countOf(n.count())), false);
    }
    friend constexpr basic_date operator+(const basic_date& d,
                                          const std::chrono::years& n) noexcept {
        return d.byYears(detail::countOf(n.count()), false);
    }
    friend constexpr basic_date operator+(const std::chrono::years& n,
                                          const basic_date& d) noexcept {
        return d + n;
    }
    friend constexpr basic_date operator-(const basic_date& d,
                                          const std::chrono::years& n) noexcept {
        return d.byYears(detail::negated(detail::countOf(n.count())), false);
    }

    constexpr basic_date& operator+=(const std::chrono::days& n) noexcept {
        return *this = *this + n;
    }
    constexpr basic_date& operator-=(const std::chrono::days& n) noexcept {
        return *this = *this - n;
    }
    constexpr basic_date& operator+=(const std::chrono::months& n) noexcept {
        return *this = *this + n;
    }
    constexpr basic_date& operator-=(const std::chrono::months& n) noexcept {
        return *this = *this - n;
    }
    constexpr basic_date& operator+=(const std::chrono::years& n) noexcept {
        return *this = *this + n;
    }
    constexpr basic_date& operator-=(const std::chrono::years& n) noexcept {
        return *this = *this - n;
    }

  private:
    static constexpr bool Observed = Rule == PersianCalendarRule::Observed;

    // Day counts beyond this magnitude hold no day of a 32-bit year (those lie within about
    // ±7.9e11 days of 1970), and shifts beyond it give no date; within it no sum overflows.
    static constexpr int64_t DayLimit = day_count_limit;
    // Shifts of more months or years than these move every 32-bit year beyond 32 bits.
    static constexpr int64_t YearShiftLimit = int64_t{1} << 32;
    static constexpr int64_t MonthShiftLimit = 12 * YearShiftLimit;

    static constexpr uint8_t field(int32_t value) noexcept {
        return value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : uint8_t{0};
    }

    // The day number (Julian day - 0.5) the date converts to; within about ±7.9e11.
    constexpr int64_t dayNumber() const noexcept {
        if (Observed && detail::isObservedYear(year_))
            return detail::observedDay(year_, month_, day_);
        return persian::detail::core::persianDay(year_, month_, day_);
    }

    // Days from 1970-01-01, the count of std::chrono::sys_days.
    constexpr int64_t count() const noexcept {
        return dayNumber() - persian::detail::core::DayOf1970_01_01;
    }

    static constexpr basic_date fromParts(const modPersianDate::DateParts& parts) noexcept {
        return {parts.Year, parts.Month, parts.Day};
    }

    static constexpr basic_date fromCount(int64_t count) noexcept {
        constexpr int64_t Day1970 = persian::detail::core::DayOf1970_01_01;
        if constexpr (Observed) {
            namespace observed = detail::observed;
            if (count < observed::FirstDay - Day1970 || count >= observed::EndDay - Day1970)
                return {};
        } else {
            if (count <= -DayLimit || count >= DayLimit) return {};
        }
        return fromParts(detail::persianOfDayNumber(count + Day1970, Rule));
    }

    constexpr bool hasMonth() const noexcept { return month_ >= 1 && month_ <= 12; }

    constexpr basic_date byDays(int64_t n) const noexcept {
        if (!hasMonth() || n <= -DayLimit || n >= DayLimit) return {};
        return fromCount(count() + n);
    }

    // Years as a count without a year 0: 1 is 0, -1 (and 0, counted like it) is -1.
    static constexpr int64_t yearIndex(int32_t year) noexcept {
        return year > 0 ? int64_t{year} - 1 : int64_t{year} - (year == 0);
    }
    static constexpr int64_t yearOfIndex(int64_t index) noexcept {
        return index >= 0 ? index + 1 : index;
    }

    constexpr basic_date byMonths(int64_t n, bool clampDay) const noexcept {
        if (!hasMonth() || n < -MonthShiftLimit || n > MonthShiftLimit) return {};
        const int64_t months = yearIndex(year_) * 12 + (month_ - 1) + n;  // |.| < 2^37
        return atYearMonth(persian::detail::core::FloorDiv(months, 12),
                           static_cast<int32_t>(persian::detail::core::FloorMod(months, 12)) + 1,
                           clampDay);
    }

    constexpr basic_date byYears(int64_t n, bool clampDay) const noexcept {
        if (!hasMonth() || n < -YearShiftLimit || n > YearShiftLimit) return {};
        return atYearMonth(yearIndex(year_) + n, month_, clampDay);
    }

    // This date's day in the month of a year index; 0/0/0 when the year does not fit in 32 bits.
    constexpr basic_date atYearMonth(int64_t index, int32_t month, bool clampDay) const noexcept {
        const int64_t year = yearOfIndex(index);
        if (!persian::detail::core::fitsInt32(year)) return {};
        basic_date moved{static_cast<int32_t>(year), month, day_};
        const int32_t length = moved.days_in_month();
        if (clampDay && length > 0 && moved.day_ > length)
            moved.day_ = static_cast<uint8_t>(length);
        return moved;
    }

    int32_t year_ = 0;
    uint8_t month_ = 0;
    uint8_t day_ = 0;
};

// The official calendar, and the 2820-year cycle.
using date = basic_date<PersianCalendarRule::Observed>;
using arithmetic_date = basic_date<PersianCalendarRule::Arithmetic>;

static_assert(std::is_trivially_copyable_v<date> && std::is_trivially_copyable_v<arithmetic_date>);
static_assert(sizeof(date) <= 8 && sizeof(arithmetic_date) <= 8);

template <class T>
inline constexpr bool is_basic_date_v = false;
template <PersianCalendarRule Rule>
inline constexpr bool is_basic_date_v<basic_date<Rule>> = true;

// ---- Typed text --------------------------------------------------------------------------------
//
// Text read as persian::read_date_text reads it under the date's rule (three numbers separated
// by "/", year-first or day-first, ASCII, Persian or Arabic-Indic digits; see engine.h), in
// UTF-8 or UTF-16: the date of valid text, or nothing. A year typed with a sign or with three
// digits or more is read as written (0078/10/11 is 78/10/11, -5/1/1 arithmetic -5/1/1), so that
// every written form reads back to its date. A year of one or two digits completes against
// today's year in that calendar, read once and only then; with referenceYear it completes
// against that year instead (expand_two_digit_year(year, referenceYear)) and the clock is not
// read. A reference year below 100 completes nothing, so that text with a two-digit year is
// then not valid. parse<persian::arithmetic_date>(text) reads in the arithmetic calendar.

namespace detail {
template <class Date>
std::optional<Date> dateOf(const std::optional<modPersianDate::DateParts>& parts) {
    if (!parts) return std::nullopt;
    return Date{parts->Year, parts->Month, parts->Day};
}

// Typed text read with a reference year, or with today's when there is none and the text has a
// year of one or two digits.
template <class Date, class Text>
std::optional<Date> readTyped(Text text, std::optional<int32_t> referenceYear) {
    DateParts parts{};
    reason why = read_date_text(text, Date::rule, referenceYear, parts);
    if (why == reason::two_digit_year && !referenceYear)
        why = read_date_text(text, Date::rule, Date::today().year(), parts);
    if (why != reason::none) return std::nullopt;
    return Date{parts.Year, parts.Month, parts.Day};
}
}  // namespace detail

template <class Date = date>
requires is_basic_date_v<Date> std::optional<Date> parse(std::string_view text) {
    return detail::readTyped<Date>(text, std::nullopt);
}
template <class Date = date>
requires is_basic_date_v<Date> std::optional<Date> parse(std::u16string_view text) {
    return detail::readTyped<Date>(text, std::nullopt);
}
template <class Date = date>
requires is_basic_date_v<Date> std::optional<Date> parse(std::string_view text,
                                                         int32_t referenceYear) {
    return detail::readTyped<Date>(text, referenceYear);
}
template <class Date = date>
requires is_basic_date_v<Date> std::optional<Date> parse(std::u16string_view text,
                                                         int32_t referenceYear) {
    return detail::readTyped<Date>(text, referenceYear);
}

// ---- Text --------------------------------------------------------------------------------------

namespace detail {
// The year as the typed face writes it: at least four digits, after "-" for a negative year
// (0078, -0005, 1404, -5335), so that parse reads it back as that year.
inline std::string writtenYear(int32_t year) {
    const uint32_t magnitude =
        year < 0 ? 0u - static_cast<uint32_t>(year) : static_cast<uint32_t>(year);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    if (year < 0) digits.insert(0, 1, '-');
    return digits;
}
}  // namespace detail

// The written form, year/month/day with the month and day without leading zeros and a year
// below 1000 in four digits (1404/1/1, 0078/10/11, -0005/1/1); for a date that is not ok(), its
// fields followed by " is not a valid date" (1404/7/31 is not a valid date), as std::chrono
// writes a year_month_day.
template <PersianCalendarRule Rule>
std::string to_string(const basic_date<Rule>& d) {
    std::string text = detail::writtenYear(d.year()) + '/' + std::to_string(d.month()) + '/' +
                       std::to_string(d.day());
    if (!d.ok()) text += " is not a valid date";
    return text;
}

template <PersianCalendarRule Rule>
std::ostream& operator<<(std::ostream& out, const basic_date<Rule>& d) {
    return out << to_string(d);
}

// What format() writes with, beside the rule, which comes from the date's type: the digits, the
// letters of the Persian names (Persian yeh and keheh, this face's default) and the name set
// (Persian, Dari, Pashto, Kurdish or Latin; see FormatOptions).
struct format_options {
    DigitScript digits = DigitScript::Ascii;
    NameLetters letters = NameLetters::Persian;
    NameSet names = NameSet::Persian;
};

namespace detail {
constexpr modPersianDate::FormatOptions formatOptions(PersianCalendarRule rule,
                                                      const format_options& options) noexcept {
    modPersianDate::FormatOptions all;
    all.rule = rule;
    all.digits = options.digits;
    all.letters = options.letters;
    all.names = options.names;
    all.fourDigitYears = true;  // 0078: the typed face's years read back as written
    return all;
}
}  // namespace detail

// The date written by a pattern of FormatPersianDate (its conversions are listed in
// modPersianDate.h): the empty text for a date that is not ok(), a pattern that is not
// well-formed or one with a conversion FormatPersianDate does not know.
// format(persian::date{1404, 1, 1}, "%A %-d %B %Y") is "جمعه 1 فروردین 1404".
template <PersianCalendarRule Rule>
std::string format(const basic_date<Rule>& d, std::string_view pattern,
                   const format_options& options = {}) {
    return modPersianDate::FormatPersianDate({d.year(), d.month(), d.day()}, pattern,
                                             detail::formatOptions(Rule, options));
}
template <PersianCalendarRule Rule>
std::u16string format(const basic_date<Rule>& d, std::u16string_view pattern,
                      const format_options& options = {}) {
    return modPersianDate::FormatPersianDate({d.year(), d.month(), d.day()}, pattern,
                                             detail::formatOptions(Rule, options));
}

// Text read by a pattern, as ParsePersianDate reads it (its conversions are listed in
// modPersianDate.h): the whole text must match; %B takes the month names of every name set, so
// options.names and options.letters do not narrow what is read. A %y completes against
// referenceYear; without one, a pattern with %y reads no date. Nothing when the text does not
// match or its date is not ok() under the date's rule:
// parse("30 اسفند 1403", "%-d %B %Y") is 1403/12/30; parse<arithmetic_date> of it is nothing.
template <class Date = date>
requires is_basic_date_v<Date> std::optional<Date> parse(
    std::string_view text, std::string_view pattern, const format_options& options = {},
    std::optional<int32_t> referenceYear = std::nullopt) {
    modPersianDate::FormatOptions all = detail::formatOptions(Date::rule, options);
    all.referenceYear = referenceYear;
    return detail::dateOf<Date>(modPersianDate::ParsePersianDate(text, pattern, all));
}
template <class Date = date>
requires is_basic_date_v<Date> std::optional<Date> parse(
    std::u16string_view text, std::u16string_view pattern, const format_options& options = {},
    std::optional<int32_t> referenceYear = std::nullopt) {
    modPersianDate::FormatOptions all = detail::formatOptions(Date::rule, options);
    all.referenceYear = referenceYear;
    return detail::dateOf<Date>(modPersianDate::ParsePersianDate(text, pattern, all));
}

namespace detail {

// The body of the formatters of fmt and std::format: the text after the colon, up to the
// closing brace, is a pattern of format() (so it cannot hold "}"); none, "{}" or "{:}", is the
// written form. parse() refuses a pattern with a conversion that format() does not know (a time
// conversion among them) with Error, fmt::format_error or std::format_error: with a format
// string known at compile time that is an error of the compilation, where the library checks
// format strings then (fmt 8 on, std::format).
template <PersianCalendarRule Rule, class Error>
struct dateFormatter {
    std::string_view pattern;

    template <class ParseContext>
    constexpr auto parse(ParseContext& context) {
        auto end = context.begin();
        while (end != context.end() && *end != '}') ++end;
        pattern = std::string_view(context.begin(), end);
        if (const auto unknown = persian::unknown_conversion(pattern, false))
            throw Error("the conversion \"" + std::string(*unknown) +
                        "\" is not one of a Persian date's patterns");
        return end;
    }

    template <class FormatContext>
    auto format(const basic_date<Rule>& d, FormatContext& context) const {
        const std::string text = pattern.empty() ? to_string(d) : persian::format(d, pattern);
        return std::copy(text.begin(), text.end(), context.out());
    }
};

}  // namespace detail

}  // namespace persian

#if defined(__cpp_lib_format) && __cpp_lib_format >= 201907L
#include <format>

// std::format("{:%A %-d %B %Y}", d): see persian::detail::dateFormatter; an unknown conversion
// is a std::format_error.
template <modPersianDate::PersianCalendarRule Rule>
struct std::formatter<persian::basic_date<Rule>, char>
    : persian::detail::dateFormatter<Rule, std::format_error> {};
#endif

#endif  // PERSIANDATE_CXX20
