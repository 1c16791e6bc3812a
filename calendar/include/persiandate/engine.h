// SPDX-License-Identifier: MIT
// The day-level engine that every face of the library calls: the facts of a day under a rule
// (its Persian date, weekday, day and week of the year), the first day of the period that holds
// it, the one reason why there is no answer, the named limits, and the one table of the pattern
// conversions that the writer, the reader and the pattern checker are driven from. Days are
// std::chrono::sys_days throughout (whole days from 1970-01-01); nothing here reads the clock
// or throws, and everything but read_date_text (in the library) is constexpr.
//
//   using namespace std::chrono;
//   persian::day_fields f;
//   persian::fields_of(sys_days{2025y / March / 21}, persian::calendar_rule::Observed, f);
//   // f: 1404/1/1, weekday 7 (Friday), day_of_year 1, week 1
//
// The program persiandate_engine_days prints these facts for every day of a range of years as
// CSV, and with --conversions the table of conversions, for the faces' tests.
//
// A face (the procedures of modPersianDate.h, persian::date, pdate, the window, PostgreSQL,
// Python, JavaScript) decodes its arguments, calls these, and maps a reason onto its own idiom.
#pragma once

#include <persiandate/export.h>
#if PERSIANDATE_CXX20

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include <persiandate/dateParts.h>
#include <persiandate/detail/dateCore.h>
#include <persiandate/detail/observed.h>

namespace modPersianDate {

// Which Persian calendar a procedure computes.
enum class PersianCalendarRule {
    Arithmetic,  // the 2820-year cycle: any 32-bit year, by arithmetic alone
    Observed,    // the official calendar from the March equinox, ObservedFirstYear..LastYear
};

// The Persian years that the observed calendar holds.
inline constexpr int32_t ObservedFirstYear = persian::detail::observed::FirstYear;
inline constexpr int32_t ObservedLastYear = persian::detail::observed::LastYear;

// The observed calendar's table of year starts as the library holds it: the engine reads it at
// run time (and the header's copy only when evaluated at compile time), so that a program holds
// one copy of it however many of its objects ask. Bit k of LongYears[i] is set when the year
// ObservedFirstYear + 64 i + k has 366 days; WordFirstDays[i] is the day (Julian day - 0.5) of
// 1 Farvardin of the year ObservedFirstYear + 64 i. The layout is fixed within a major version;
// ask the engine, not it.
struct ObservedYearTable {
    std::array<uint64_t, persian::detail::observed::TableWords> LongYears;
    std::array<int32_t, persian::detail::observed::TableWords> WordFirstDays;
};
PERSIANDATE_API extern const ObservedYearTable ObservedYears;

}  // namespace modPersianDate

namespace persian {

using calendar_rule = modPersianDate::PersianCalendarRule;  // Observed | Arithmetic

// ---- Why there is no answer ---------------------------------------------------------------------

enum class reason : uint8_t {
    none,                // there is an answer
    not_a_date,          // text that is no date (or fields that are no date)
    out_of_range,        // a date or a day outside the rule's years
    two_digit_year,      // a two-digit year without a reference year
    unknown_conversion,  // a pattern conversion the engine does not know
    holidays_unknown,    // the holidays of that Persian year are not known
};

// One line of English for a reason, for messages: "not a date", "outside the calendar's years",
// ...; the empty text for reason::none and for a value outside the enumeration.
constexpr std::string_view describe(reason r) noexcept {
    switch (r) {
        case reason::not_a_date:
            return "not a date";
        case reason::out_of_range:
            return "outside the calendar's years";
        case reason::two_digit_year:
            return "a two-digit year without a reference year";
        case reason::unknown_conversion:
            return "an unknown conversion in the pattern";
        case reason::holidays_unknown:
            return "the holidays of that year are not known";
        case reason::none:
            break;
    }
    return {};
}

// ---- Named limits -------------------------------------------------------------------------------

// |sys_days count| at and beyond which no day exists in either rule: every day of a 32-bit
// Persian year lies within about ±7.9e11 days of 1970, and within this limit every sum of two
// counts, and every count as a double, is exact.
inline constexpr int64_t day_count_limit = 1'000'000'000'000'000;  // 1e15
// A tighter bound of the same kind, for faces that take day counts in other units and refuse
// them first (a count of seconds of this many days still fits in 64 bits).
inline constexpr int64_t persian_day_count_limit = 1'000'000'000'000;  // 1e12
// The Persian years of the observed rule (the arithmetic one holds every 32-bit year but 0).
inline constexpr int32_t observed_first_year = modPersianDate::ObservedFirstYear;
inline constexpr int32_t observed_last_year = modPersianDate::ObservedLastYear;
// The most digits of a year, written or read by a pattern's %Y: those of a 32-bit year.
inline constexpr std::size_t year_digits_limit = 10;

static_assert(persian_day_count_limit <= day_count_limit);
// As a day number (from the Julian day 0.5) too, a count within the limit is exact as a double.
static_assert(day_count_limit + 2440587 < (int64_t{1} << 53));
static_assert(persian_day_count_limit * 86400 < std::numeric_limits<int64_t>::max());

// ---- The engine's details -----------------------------------------------------------------------

namespace detail {

// A count of a std::chrono duration as int64_t; a representation wider than 64 bits is held
// at int64_t's limits, which lie beyond every date.
template <class Rep>
constexpr int64_t countOf(Rep count) noexcept {
    if constexpr (std::numeric_limits<Rep>::digits > 63) {
        if (count > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
        if (count < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(count);
}

// A count of days as std::chrono::days, held at the representation's limits where it is
// narrower than the count (std::chrono::days has at least 25 bits; a day of a 32-bit year needs
// 41).
constexpr std::chrono::days toDays(int64_t count) noexcept {
    using Rep = std::chrono::days::rep;
    if constexpr (std::numeric_limits<Rep>::digits < 63) {
        if (count > std::numeric_limits<Rep>::max()) return std::chrono::days::max();
        if (count < std::numeric_limits<Rep>::min()) return std::chrono::days::min();
    }
    return std::chrono::days{static_cast<Rep>(count)};
}

// Whether std::chrono::days holds a count of days exactly (always where it has 64 bits).
constexpr bool fitsDays(int64_t count) noexcept {
    using Rep = std::chrono::days::rep;
    if constexpr (std::numeric_limits<Rep>::digits < 63)
        return count <= std::numeric_limits<Rep>::max() && count >= std::numeric_limits<Rep>::min();
    return true;
}

// The observed table: the header's copy in a constant evaluation, the library's one copy,
// modPersianDate::ObservedYears, at run time. std::is_constant_evaluated() is itself a call when
// nothing is inlined (-O0), which keeps the compile-time branch, and the header's table with it,
// in the caller's object; the builtin behind it (GCC, clang, MSVC) is folded at once.
#if defined(__GNUC__) || defined(__clang__) || defined(_MSC_VER)
#define PERSIANDATE_IS_CONSTANT_EVALUATED() __builtin_is_constant_evaluated()
#else
#define PERSIANDATE_IS_CONSTANT_EVALUATED() std::is_constant_evaluated()
#endif

constexpr observed::Table observedTable() noexcept {
    if (PERSIANDATE_IS_CONSTANT_EVALUATED()) return observed::HeaderTable;
    return {modPersianDate::ObservedYears.LongYears.data(),
            modPersianDate::ObservedYears.WordFirstDays.data()};
}

constexpr bool isObservedYear(int32_t year) noexcept {
    return year >= observed::FirstYear && year <= observed::LastYear;
}

// The day number of an observed year's month and day (unchecked: months and days extrapolate
// from the year's first day); year in the observed years.
constexpr int64_t observedDay(int32_t year, int32_t month, int32_t day) noexcept {
    return observed::firstDayOfYear(observedTable(), year) - 1 + core::persianDayOfYear(month, day);
}

// The day number (Julian day - 0.5) of a sys_days count.
constexpr int64_t dayNumberOfCount(int64_t count) noexcept {
    return count + core::DayOf1970_01_01;
}

// The Persian year of a day number under the rule and the day's place in it from 0; year 0
// outside the rule's years.
constexpr core::YearDay persianYearDayOfDayNumber(int64_t n, calendar_rule rule) noexcept {
    if (rule == calendar_rule::Arithmetic) return core::persianYearDayOfDay(n);
    return observed::yearDayOf(observedTable(), n);
}

// The Persian date of a day number under the rule; {0, 0, 0} outside the rule's years.
constexpr DateParts persianOfDayNumber(int64_t n, calendar_rule rule) noexcept {
    return core::persianDateOfYearDay(persianYearDayOfDayNumber(n, rule));
}

// The week of the year, 1 to 54, of a day with its weekday (Saturday 1) and day of the year
// (from 1): weeks begin on Saturday, and week 1 is the one that holds 1 Farvardin, so that it
// may be short. weekday - dayOfYear + 371 is positive for every day of a year (371 = 7 x 53),
// so that the remainders are of unsigned numbers, a multiplication each.
constexpr int32_t weekOfYear(int32_t weekday, int32_t dayOfYear) noexcept {
    const auto firstWeekday =  // 1 Farvardin, Saturday 0
        static_cast<uint32_t>(weekday - dayOfYear + 371) % 7;
    return static_cast<int32_t>((static_cast<uint32_t>(dayOfYear) - 1 + firstWeekday) / 7 + 1);
}
static_assert(weekOfYear(1, 1) == 1 && weekOfYear(7, 1) == 1 && weekOfYear(1, 2) == 2 &&
              weekOfYear(6, 366) == 53 && weekOfYear(1, 366) == 54 && weekOfYear(7, 365) == 53);

}  // namespace detail

// ---- Years and months ---------------------------------------------------------------------------

// True when the year has 366 days: arithmetic, by the 2820-year cycle (year 0 counted like 1);
// observed, by the table (false outside its years).
constexpr bool is_leap_year(int32_t year, calendar_rule rule) noexcept {
    if (rule == calendar_rule::Arithmetic) return detail::core::persianLeap(year);
    return detail::isObservedYear(year) && detail::observed::isLeap(detail::observedTable(), year);
}

// The days of a month: 31 for months 1 to 6, 30 for 7 to 11, 30 or 29 for month 12 as the year
// is leap or not; 0 for any other month and, observed, for a year outside its years.
constexpr int32_t days_in_month(int32_t year, int32_t month, calendar_rule rule) noexcept {
    if (month < 1 || month > 12) return 0;
    if (rule == calendar_rule::Observed && !detail::isObservedYear(year)) return 0;
    if (month <= 6) return 31;
    if (month <= 11) return 30;
    return is_leap_year(year, rule) ? 30 : 29;
}

// ---- The facts of a day -------------------------------------------------------------------------

// The weekday of any day, from Saturday: Saturday 1 ... Friday 7.
constexpr int32_t weekday_from_saturday(std::chrono::sys_days day) noexcept {
    int64_t count = detail::countOf(day.time_since_epoch().count());
    if (count <= -day_count_limit || count >= day_count_limit)
        count = detail::core::FloorMod(count, 7);
    return detail::core::weekdayOfDay(detail::dayNumberOfCount(count));
}

// The fields of a day under a rule, in one call.
struct day_fields {
    int32_t year, month, day;
    int32_t weekday;      // from Saturday: Saturday 1 ... Friday 7
    int32_t day_of_year;  // 1 .. 366
    int32_t week;         // 1 .. 54: weeks begin on Saturday, week 1 holds 1 Farvardin
    int32_t quarter;      // 1 .. 4: three Persian months each, from month 1, 4, 7 or 10
};

// The fields of a day; reason::out_of_range (and out untouched) for a day outside the rule's
// years: observed, outside observed_first_year to observed_last_year; arithmetic, outside the
// 32-bit years.
constexpr reason fields_of(std::chrono::sys_days day, calendar_rule rule,
                           day_fields& out) noexcept {
    const int64_t count = detail::countOf(day.time_since_epoch().count());
    if (count <= -day_count_limit || count >= day_count_limit) return reason::out_of_range;
    const int64_t n = detail::dayNumberOfCount(count);
    const detail::core::YearDay yearDay = detail::persianYearDayOfDayNumber(n, rule);
    if (yearDay.year == 0) return reason::out_of_range;
    const DateParts date = detail::core::persianDateOfYearDay(yearDay.year, yearDay.dayOfYear);
    const int32_t weekday = detail::core::weekdayOfDay(n);
    const auto dayOfYear = static_cast<int32_t>(yearDay.dayOfYear + 1);
    out = {date.Year,
           date.Month,
           date.Day,
           weekday,
           dayOfYear,
           detail::weekOfYear(weekday, dayOfYear),
           (date.Month + 2) / 3};
    return reason::none;
}

// ---- The fields of a day by name ----------------------------------------------------------------

// The fields of day_fields that a face takes by name (persian_part's first argument in SQL and
// DuckDB, the Python module's column fields).
enum class field : uint8_t { year, quarter, month, day, week, weekday, day_of_year };

// The words that name the fields, as every face takes them: each field's own word first, then
// the words SQL gives it (dow, doy). A face lists these words in its messages.
inline constexpr std::array<std::pair<std::string_view, field>, 9> field_words{{
    {"year", field::year},
    {"quarter", field::quarter},
    {"month", field::month},
    {"day", field::day},
    {"week", field::week},
    {"weekday", field::weekday},
    {"dow", field::weekday},
    {"day_of_year", field::day_of_year},
    {"doy", field::day_of_year},
}};

namespace detail {

// Whether word is lower (a word in lower-case ASCII) written in ASCII letters of any case; no
// other letter folds (the dotted capital I, U+0130, is not "i").
constexpr bool isWordIgnoringCase(std::string_view word, std::string_view lower) noexcept {
    if (word.size() != lower.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
    }
    return true;
}

}  // namespace detail

// The value that a word of a table of words names (field_words, period_words, rule_words ...),
// in ASCII letters of any case, as SQL and Python take them.
template <class Value, std::size_t N>
constexpr std::optional<Value> word_named(
    std::string_view word,
    const std::array<std::pair<std::string_view, Value>, N>& words) noexcept {
    for (const auto& [name, value] : words)
        if (detail::isWordIgnoringCase(word, name)) return value;
    return std::nullopt;
}

// The words of a table of words, for a face's messages and hints: those whose values keep keeps,
// in the table's order, each between quote marks (quote "'" writes 'a'), the last after
// last_separator and the others after ", " ("a, b or c"; last_separator ", " lists them alike).
// A NUL-terminated text of at most 127 characters, cut there (the tables' words are far shorter).
template <class Value, std::size_t N, class Keep>
constexpr std::array<char, 128> word_list(
    const std::array<std::pair<std::string_view, Value>, N>& words, std::string_view quote,
    std::string_view last_separator, Keep keep) noexcept {
    std::array<char, 128> out{};
    std::size_t count = 0, at = 0, written = 0;
    for (const auto& [word, value] : words)
        if (keep(value)) ++count;
    const auto put = [&out, &at](std::string_view text) {
        for (const char c : text)
            if (at + 1 < out.size()) out[at++] = c;
    };
    for (const auto& [word, value] : words) {
        if (!keep(value)) continue;
        put(written == 0 ? "" : written + 1 == count ? last_separator : ", ");
        put(quote);
        put(word);
        put(quote);
        ++written;
    }
    return out;
}
template <class Value, std::size_t N>
constexpr std::array<char, 128> word_list(
    const std::array<std::pair<std::string_view, Value>, N>& words, std::string_view quote,
    std::string_view last_separator) noexcept {
    return word_list(words, quote, last_separator, [](Value) { return true; });
}

// The field a word of field_words names, in ASCII letters of any case ("Dow", "DAY_OF_YEAR").
constexpr std::optional<field> field_named(std::string_view word) noexcept {
    return word_named(word, field_words);
}

// A field's own word, the first of field_words that names it ("weekday" rather than "dow"); the
// empty text for a field outside the enumeration's values.
constexpr std::string_view field_word(field which) noexcept {
    for (const auto& [name, f] : field_words)
        if (f == which) return name;
    return {};
}

// The member of day_fields that holds a field (the weekday from Saturday: Saturday 1 ... Friday
// 7, SQL's dow); nullptr for a field outside the enumeration's values. A loop over days that
// reads fields named at run time reads them by these members.
constexpr int32_t day_fields::*field_member(field which) noexcept {
    switch (which) {
        case field::year:
            return &day_fields::year;
        case field::quarter:
            return &day_fields::quarter;
        case field::month:
            return &day_fields::month;
        case field::day:
            return &day_fields::day;
        case field::week:
            return &day_fields::week;
        case field::weekday:
            return &day_fields::weekday;
        case field::day_of_year:
            return &day_fields::day_of_year;
    }
    return nullptr;
}

// A field of a day's fields; 0, which no field of a day is, for a field outside the
// enumeration's values.
constexpr int32_t field_value(const day_fields& f, field which) noexcept {
    const auto member = field_member(which);
    return member != nullptr ? f.*member : 0;
}

namespace detail {

// The day number (Julian day - 0.5) of a date valid under the rule (see day_of), or nothing.
// The month's length without a branch on the month below 12, which dates in any order would
// mispredict: 31 days in months 1 to 6, 30 in 7 to 11; only Esfand asks whether the year is
// leap.
constexpr std::optional<int64_t> validDayNumber(int32_t year, int32_t month, int32_t day,
                                                calendar_rule rule) noexcept {
    if (year == 0 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const bool observed = rule == calendar_rule::Observed;
    if (observed && !isObservedYear(year)) return std::nullopt;
    const int32_t monthDays =
        month == 12 ? (is_leap_year(year, rule) ? 30 : 29) : 31 - static_cast<int32_t>(month > 6);
    if (day > monthDays) return std::nullopt;
    if (!observed) return core::persianDay(year, month, day);
    return observedDay(year, month, day);
}

static_assert(validDayNumber(1387, 5, 24, calendar_rule::Arithmetic) == 2454692);
static_assert(!validDayNumber(1403, 12, 30, calendar_rule::Arithmetic));
static_assert(!validDayNumber(0, 1, 1, calendar_rule::Arithmetic));
static_assert(validDayNumber(1387, 6, 31, calendar_rule::Arithmetic) &&
              !validDayNumber(1387, 7, 31, calendar_rule::Arithmetic) &&
              validDayNumber(1387, 11, 30, calendar_rule::Arithmetic) &&
              validDayNumber(1387, 12, 30, calendar_rule::Arithmetic));

}  // namespace detail

// The day of a Persian date valid under the rule (a year other than 0, and observed within its
// years; a month from 1 to 12; a day from 1 to the month's length): reason::not_a_date for
// fields that are no date (1403/12/30 under Arithmetic, whose 1403 has 29 days in Esfand),
// reason::out_of_range for a date of a year the rule does not hold (observed: outside its
// years), or whose day std::chrono::days cannot hold where it is narrower than 64 bits; out is
// untouched unless the reason is none.
constexpr reason day_of(int32_t year, int32_t month, int32_t day, calendar_rule rule,
                        std::chrono::sys_days& out) noexcept {
    if (const auto n = detail::validDayNumber(year, month, day, rule)) {
        const int64_t count = *n - detail::core::DayOf1970_01_01;
        if (!detail::fitsDays(count)) return reason::out_of_range;  // a 32-bit std::chrono::days
        out = std::chrono::sys_days{detail::toDays(count)};
        return reason::none;
    }
    const bool fieldsOfSomeYear =  // a date in some year: Esfand has 30 days in a leap year
        year != 0 && month >= 1 && month <= 12 && day >= 1 && day <= (month <= 6 ? 31 : 30);
    if (fieldsOfSomeYear && rule == calendar_rule::Observed && !detail::isObservedYear(year))
        return reason::out_of_range;
    return reason::not_a_date;
}

// The Persian dates of a column of days (counts from 1970-01-01), each as fields_of gives its
// year, month and day, and 0/0/0 for a day outside the rule's years; as many days as the
// shortest of the four spans holds. The index of the first day outside, or that count when
// there is none. For the faces' column forms: the observed years are read from a table of their
// first days, made from the packed table on the first call, two neighbouring numbers a day
// rather than a count of bits.
PERSIANDATE_API std::size_t dates_of(std::span<const int32_t> days, calendar_rule rule,
                                     std::span<int32_t> years, std::span<uint8_t> months,
                                     std::span<uint8_t> days_of_month) noexcept;

// ---- Gregorian dates ---------------------------------------------------------------------------

// The proleptic Gregorian date of a day (year 0 is 1 BC), by integer days; {0, 0, 0} for a day
// at or beyond day_count_limit, or whose year does not fit in 32 bits.
constexpr DateParts gregorian_of(std::chrono::sys_days day) noexcept {
    const int64_t count = detail::countOf(day.time_since_epoch().count());
    if (count <= -day_count_limit || count >= day_count_limit) return detail::core::NoDate;
    return detail::core::civilFromDays(count);
}

// The day of a proleptic Gregorian date of any 32-bit year: reason::not_a_date for fields that
// are no date (2025-02-29, a month 13), reason::out_of_range for a day that std::chrono::days
// cannot hold where it is narrower than 64 bits; out is untouched unless the reason is none.
constexpr reason gregorian_day_of(int32_t year, int32_t month, int32_t day,
                                  std::chrono::sys_days& out) noexcept {
    constexpr std::array<int32_t, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return reason::not_a_date;
    const bool leapDay = month == 2 && detail::core::gregorianLeap(year);
    if (day > lengths[static_cast<std::size_t>(month - 1)] + (leapDay ? 1 : 0))
        return reason::not_a_date;
    const int64_t count = detail::core::daysFromCivil(year, month, day);
    if (!detail::fitsDays(count)) return reason::out_of_range;
    out = std::chrono::sys_days{detail::toDays(count)};
    return reason::none;
}

// ---- Typed text ---------------------------------------------------------------------------------

// A year from 0 to 99 completed against reference (r = reference rem 100): into the century of
// reference, or the next one when the year lies more than 70 below r, or the previous one when
// it lies more than 70 above r (with 1387: 0..16 -> 1400..1416, 17..99 -> 1317..1399; with 1405:
// 87 -> 1387). The previous century only when it is at least 100, the next or the current one
// only when the year fits in 32 bits there (48 against 2147483647 is 2147483548). A reference
// below 100 completes nothing: the year comes back as it is, as do years outside 0 to 99.
constexpr int32_t expand_two_digit_year(int32_t year, int32_t reference) noexcept {
    if (year < 0 || year >= 100 || reference < 100) return year;
    const int32_t r = reference % 100;  // reference > 0: the remainder is its last two digits
    int64_t base = reference - r;       // the current century, 1300 for 1387
    if (r - year > 70) {
        if (detail::core::fitsInt32(base + 100 + year)) base += 100;  // 16 in 1387 is 1416
    } else if (year - r > 70 && base >= 200) {
        base -= 100;  // 87 in 1405 is 1387; never a century below 100
    }
    if (!detail::core::fitsInt32(base + year)) base -= 100;  // 48 in 2147483647 is 2147483548
    return static_cast<int32_t>(base + year);
}

// Text typed as a date, as persian::date reads it: three numbers separated by "/" (ASCII,
// Persian or Arabic-Indic digits; a fraction rounds to nearest, halves to even), year-first or
// day-first. A year typed with a sign or with three digits or more (0078, -5) is that year, and
// the part that holds it is the year wherever it stands (0078/10/11 and 11/10/0078 are both
// 78/10/11). Otherwise the text is year-first when the last part is not 0 and (the first part
// is above 31 or the last is at most 31), else day-first, and a year of one or two digits
// completes against reference_year by expand_two_digit_year (78 against 1404 is 1378).
// Reasons: not_a_date (text that is no date, in UTF-8 that is not well-formed too),
// out_of_range (a date of a year the rule does not hold: observed 4000/1/1), two_digit_year (a
// year of one or two digits with no reference year, or one below 100). out is set only for
// reason::none. The procedures (ReadPersianDateText ...) read the older way: every year below
// 100 completes, none is negative.
PERSIANDATE_API reason read_date_text(std::string_view text, calendar_rule rule,
                                      std::optional<int32_t> reference_year,
                                      DateParts& out) noexcept;
PERSIANDATE_API reason read_date_text(std::u16string_view text, calendar_rule rule,
                                      std::optional<int32_t> reference_year,
                                      DateParts& out) noexcept;

// ---- The first day of a period ------------------------------------------------------------------

// The periods that hold a day (a quarter is three Persian months: from month 1, 4, 7 or 10).
enum class period : uint8_t { day, week, month, quarter, year };

// The words that name the periods, as every face takes them (the unit of a truncation); a face
// lists these words in its messages.
inline constexpr std::array<std::pair<std::string_view, period>, 5> period_words{{
    {"day", period::day},
    {"week", period::week},
    {"month", period::month},
    {"quarter", period::quarter},
    {"year", period::year},
}};

// The period a word of period_words names, in ASCII letters of any case.
constexpr std::optional<period> period_named(std::string_view word) noexcept {
    return word_named(word, period_words);
}

// The first day of the period that holds a day: the day itself, the Saturday that begins its
// week (which, in the first week of the rule's first year, may lie before that year), the first
// of its month, of its quarter or of its year. reason::out_of_range (first untouched) for a day
// outside the rule's years, or a period outside the enumeration's values.
constexpr reason first_day_of(std::chrono::sys_days day, period p, calendar_rule rule,
                              std::chrono::sys_days& first) noexcept {
    day_fields f{};
    const reason r = fields_of(day, rule, f);
    if (r != reason::none) return r;
    int32_t since = 0;  // the days since the first, [0, 365]
    switch (p) {
        case period::day:
            break;
        case period::week:
            since = f.weekday - 1;
            break;
        case period::month:
            since = f.day - 1;
            break;
        case period::quarter:
            since = f.day_of_year - static_cast<int32_t>(
                                        detail::core::persianDayOfYear((f.quarter - 1) * 3 + 1, 1));
            break;
        case period::year:
            since = f.day_of_year - 1;
            break;
        default:
            return reason::out_of_range;
    }
    first = day - std::chrono::days{since};
    return reason::none;
}

// ---- The pattern conversions --------------------------------------------------------------------

// What each conversion writes; the writer and the reader dispatch on it.
enum class conversion : uint8_t {
    year,               // %Y
    year_two_digits,    // %y
    month,              // %m
    month_short,        // %-m
    day,                // %d
    day_short,          // %-d
    day_blank,          // %e
    day_of_year,        // %j
    day_of_year_short,  // %-j
    month_name,         // %B
    weekday_name,       // %A
    weekday_number,     // %u
    week_of_year,       // %U
    percent,            // %%
    hour,               // %H
    hour_short,         // %-H
    hour_12,            // %I
    hour_12_short,      // %-I
    minute,             // %M
    second,             // %S
    day_period,         // %p
};

struct conversion_info {
    std::string_view sequence;  // "%Y", "%-d", "%B", "%H" ...
    std::string_view meaning;   // one line of English
    bool reads;                 // the reader (parse by pattern) takes it
    bool time_of_day;           // needs a time of day (only in the time-of-day writer)
    conversion id;              // what the writer and the reader do for it
};

namespace detail {

inline constexpr std::array<conversion_info, 21> Conversions{{
    {"%Y",
     "the year, \"-\" before a negative year; below 1000 in four digits (0078) where a face writes "
     "years so",
     true, false, conversion::year},
    {"%y", "the year's last two digits (of its magnitude)", true, false,
     conversion::year_two_digits},
    {"%m", "the month in two digits, 01 to 12", true, false, conversion::month},
    {"%-m", "the month without a leading zero", true, false, conversion::month_short},
    {"%d", "the day of the month in two digits", true, false, conversion::day},
    {"%-d", "the day of the month without a leading zero", true, false, conversion::day_short},
    {"%e", "the day of the month with a blank in place of a leading zero", true, false,
     conversion::day_blank},
    {"%j", "the day of the year in three digits, 001 to 366", true, false, conversion::day_of_year},
    {"%-j", "the day of the year without leading zeros", true, false,
     conversion::day_of_year_short},
    {"%B", "the month's name", true, false, conversion::month_name},
    {"%A", "the weekday's name", false, false, conversion::weekday_name},
    {"%u", "the weekday's number, Saturday 1 to Friday 7", false, false,
     conversion::weekday_number},
    {"%U",
     "the week of the year in two digits, 01 to 54 (weeks begin on Saturday; week 1 holds "
     "the year's first day)",
     false, false, conversion::week_of_year},
    {"%%", "a percent sign", true, false, conversion::percent},
    {"%H", "the hour in two digits, 00 to 23", false, true, conversion::hour},
    {"%-H", "the hour without a leading zero", false, true, conversion::hour_short},
    {"%I", "the hour on the 12-hour clock in two digits, 01 to 12", false, true,
     conversion::hour_12},
    {"%-I", "the hour on the 12-hour clock without a leading zero", false, true,
     conversion::hour_12_short},
    {"%M", "the minute in two digits", false, true, conversion::minute},
    {"%S", "the second in two digits", false, true, conversion::second},
    {"%p", "before or after noon (\xD9\x82.\xD8\xB8 / \xD8\xA8.\xD8\xB8, AM / PM)", false, true,
     conversion::day_period},
}};

// The table lists the conversions in the order of their ids.
constexpr bool idsFollowTheTable() {
    for (std::size_t i = 0; i < Conversions.size(); ++i)
        if (static_cast<std::size_t>(Conversions[i].id) != i) return false;
    return true;
}
static_assert(idsFollowTheTable());

// The code (id + 1, or 0 for none) of the conversion whose letter follows "%" (plain) or "%-"
// (dash), by the letter's code. Made from the table, read in one step; a byte of UTF-8 indexes
// it as it is, without a comparison (the letters are ASCII, the upper half holds zeros).
struct ConversionIndex {
    std::array<uint8_t, 256> plain{};
    std::array<uint8_t, 256> dash{};
};
inline constexpr ConversionIndex ConversionLetters = [] {
    ConversionIndex index;
    for (std::size_t i = 0; i < Conversions.size(); ++i) {
        const std::string_view sequence = Conversions[i].sequence;
        auto& letters = sequence.size() == 3 ? index.dash : index.plain;
        letters[static_cast<unsigned char>(sequence.back())] = static_cast<uint8_t>(i + 1);
    }
    return index;
}();
constexpr bool lettersAreAscii() {
    for (std::size_t c = 128; c < 256; ++c)
        if (ConversionLetters.plain[c] != 0 || ConversionLetters.dash[c] != 0) return false;
    return true;
}
static_assert(lettersAreAscii());

// A conversion found after a "%": its code (id + 1, or 0 for none) and the units it takes
// after the "%" (1, or 2 after a "-").
struct FoundConversion {
    uint8_t code;
    uint8_t units;
};

// The conversion that begins after the "%" at pattern[at - 1], or code 0 (a letter no
// conversion has, "%-" before one, the end of the pattern).
template <class Char>
constexpr FoundConversion findConversion(std::basic_string_view<Char> pattern,
                                         std::size_t at) noexcept {
    const auto letter = [&](std::size_t i) -> unsigned {
        const auto c = static_cast<std::make_unsigned_t<Char>>(pattern[i]);
        if constexpr (sizeof(Char) == 1)
            return c;
        else
            return c < 128 ? static_cast<unsigned>(c) : 0u;
    };
    if (at >= pattern.size()) return {0, 0};
    if (pattern[at] != Char{'-'}) return {ConversionLetters.plain[letter(at)], 1};
    if (at + 1 >= pattern.size()) return {0, 0};
    return {ConversionLetters.dash[letter(at + 1)], 2};
}

// The time conversions come last in the table, from %H on, so that whether one is needed is one
// comparison of its code.
inline constexpr uint8_t FirstTimeOfDayCode = static_cast<uint8_t>(conversion::hour) + 1;
constexpr bool timeConversionsComeLast() {
    for (std::size_t i = 0; i < Conversions.size(); ++i)
        if (Conversions[i].time_of_day != (i + 1 >= FirstTimeOfDayCode)) return false;
    return true;
}
static_assert(timeConversionsComeLast());
constexpr bool needsTimeOfDay(uint8_t code) noexcept {  // code in [1, Conversions.size()]
    return code >= FirstTimeOfDayCode;
}

// The conversion that begins after the "%" at pattern[at - 1], or nothing.
template <class Char>
constexpr const conversion_info* conversionAt(std::basic_string_view<Char> pattern,
                                              std::size_t at) noexcept {
    const uint8_t code = findConversion(pattern, at).code;
    return code == 0 ? nullptr : &Conversions[code - 1u];
}

// The units of a UTF-8 sequence by its lead byte (1 for any other byte).
constexpr std::size_t utf8Length(char lead) noexcept {
    const auto b = static_cast<unsigned char>(lead);
    return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
}

}  // namespace detail

// The one table of pattern conversions, in the order in which documentation lists them.
constexpr std::span<const conversion_info> conversions() noexcept {
    return detail::Conversions;
}

// The conversion a sequence names ("%Y", "%-d"), or nothing.
constexpr const conversion_info* conversion_named(std::string_view sequence) noexcept {
    for (const conversion_info& c : detail::Conversions)
        if (c.sequence == sequence) return &c;
    return nullptr;
}

// The first conversion of a pattern that the writer does not know ("%Q", "%-x", "%" at the end,
// with the character after "%" or "%-" whole: "%é"), or nothing; time conversions count as
// known only when time_of_day is true. The view lies within pattern.
constexpr std::optional<std::string_view> unknown_conversion(std::string_view pattern,
                                                             bool time_of_day) noexcept {
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%') continue;
        // By the code, not a pointer into the table: a constant evaluation under the
        // sanitizers does not take the comparison of an element's address with null.
        const detail::FoundConversion found = detail::findConversion(pattern, at + 1);
        if (found.code != 0 && (time_of_day || !detail::needsTimeOfDay(found.code))) {
            at += found.units;
            continue;
        }
        std::size_t end = at + 1;
        if (end < pattern.size() && pattern[end] == '-') ++end;
        if (end < pattern.size()) {
            const std::size_t length = detail::utf8Length(pattern[end]);
            end += length < pattern.size() - end ? length : pattern.size() - end;
        }
        return pattern.substr(at, end - at);
    }
    return std::nullopt;
}

}  // namespace persian

#endif  // PERSIANDATE_CXX20
