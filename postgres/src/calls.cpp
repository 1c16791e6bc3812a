// SPDX-License-Identifier: MIT
#include "calls.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

#include <persiandate/date.h>
#include <persiandate/holidays.h>

namespace persiandate_sql {
namespace {

using modPersianDate::PersianToSysDays;
using modPersianDate::SysDaysToPersian;
using std::chrono::days;
using std::chrono::sys_days;

// The header repeats this number rather than including the holidays header, so a library whose
// first covered year differs stops the build here.
static_assert(HolidaysFirstYear == persian::holidays_first_year);
static_assert(sys_days{days{-UnixEpochDay}} ==
              sys_days{std::chrono::year{2000} / std::chrono::January / 1});
// std::chrono counts a year 0, so 4714 BC is its year -4713. In Unix days FirstDay is -2451545 +
// 10957 = -2440588.
static_assert(sys_days{days{FirstDay - UnixEpochDay}} ==
              sys_days{std::chrono::year{-4713} / std::chrono::November / 24});

// Half-open, so EndDay itself is refused. Both infinities, the extreme 32-bit values, fall outside
// as well. The 64-bit parameter lets callers test a sum or difference before narrowing it.
constexpr bool isDay(int64_t day) {
    return day >= FirstDay && day < EndDay;
}

// UnixEpochDay is negative, so subtracting it moves forward: day 0 becomes Unix day 10957. Callers
// check isDay first, since an infinity would turn into an ordinary-looking date.
constexpr sys_days toSysDays(int32_t day) {
    return sys_days{days{int64_t{day} - UnixEpochDay}};
}

// The PostgreSQL day of a std::chrono day; nothing outside PostgreSQL's days.
constexpr std::optional<int32_t> fromSysDays(sys_days day) {
    const int64_t count = day.time_since_epoch().count() + UnixEpochDay;  // |count| < 2^40
    // The range test must come before the cast, which would otherwise wrap a distant day into a
    // plausible one.
    if (!isDay(count)) return std::nullopt;
    return static_cast<int32_t>(count);
}

// Only word is folded, so lower must already be in lower case. Folding covers A to Z alone and
// ignores the locale; other bytes must match exactly. The size test keeps the loop inside both
// views.
constexpr bool equalsIgnoringCase(std::string_view word, std::string_view lower) {
    if (word.size() != lower.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
    }
    return true;
}

// The whole word must match, so "yea" or an empty word gives nothing. N is deduced from the table,
// which lets tables of different lengths share this search.
template <class Value, std::size_t N>
constexpr std::optional<Value> named(
    std::string_view word, const std::array<std::pair<std::string_view, Value>, N>& words) {
    for (const auto& [name, value] : words)
        if (equalsIgnoringCase(word, name)) return value;
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, Rule>, 2> RuleWords{{
    {"observed", Rule::Observed},
    {"arithmetic", Rule::Arithmetic},
}};
constexpr std::array<std::pair<std::string_view, Field>, 6> PartWords{{
    {"year", Field::Year},
    {"month", Field::Month},
    {"day", Field::Day},
    {"dow", Field::Dow},
    {"doy", Field::Doy},
    {"week", Field::Week},
}};
// Day, dow and doy are left out on purpose: Trunc treats a field other than Week and Month as
// Year, so a word added here needs a branch there.
constexpr std::array<std::pair<std::string_view, Field>, 3> TruncWords{{
    {"year", Field::Year},
    {"month", Field::Month},
    {"week", Field::Week},
}};
constexpr std::array<std::pair<std::string_view, DigitScript>, 3> DigitWords{{
    {"ascii", DigitScript::Ascii},
    {"persian", DigitScript::Persian},
    {"arabic", DigitScript::ArabicIndic},
}};
constexpr std::array<std::pair<std::string_view, NameLetters>, 2> LetterWords{{
    {"as-defined", NameLetters::AsDefined},
    {"persian", NameLetters::Persian},
}};
constexpr std::array<std::pair<std::string_view, NameSet>, 5> NameWords{{
    {"persian", NameSet::Persian},
    {"dari", NameSet::Dari},
    {"pashto", NameSet::Pashto},
    {"kurdish", NameSet::Kurdish},
    {"latin", NameSet::Latin},
}};

// Saturday 1 to Friday 7. 2000-01-01, day 0, was a Saturday.
constexpr int32_t weekday(int32_t day) {
    // The remainder of a negative number is negative or zero in C++, hence the second step: day -1
    // gives -1, then 6, and so weekday 7, a Friday.
    const int32_t fromSaturday = static_cast<int32_t>(((int64_t{day} % 7) + 7) % 7);
    return fromSaturday + 1;
}
static_assert(weekday(0) == 1 && weekday(-1) == 7 && weekday(6) == 7 && weekday(FirstDay) == 3);

// 1 to 366, as persian::date counts it.
constexpr int32_t dayOfYear(const DateParts& date) {
    return persian::date{date.Year, date.Month, date.Day}.day_of_year();
}
// Six months of 31 days make 186, so 1 Mehr is day 187; the last day of a leap year is 366.
static_assert(dayOfYear({1403, 1, 1}) == 1 && dayOfYear({1403, 7, 1}) == 187 &&
              dayOfYear({1403, 12, 30}) == 366);

// The week of the year: weeks begin on Saturday, and the first holds 1 Farvardin. 1 to 53.
constexpr int32_t weekOfYear(int32_t dow, int32_t doy) {
    // Going back doy - 1 days from dow, modulo 7. For a Saturday that is day 2 of the year, (1 -
    // 2) becomes 6, so 1 Farvardin was weekday 7.
    const int32_t firstDow = ((dow - doy) % 7 + 7) % 7 + 1;  // the weekday of 1 Farvardin
    // Adding firstDow - 1 counts the days of the first week that precede the year. With firstDow
    // 7, day 2 gives (1 + 6) / 7 + 1 = 2.
    return (doy - 1 + firstDow - 1) / 7 + 1;
}
static_assert(weekOfYear(1, 1) == 1 && weekOfYear(7, 1) == 1 && weekOfYear(1, 2) == 2 &&
              weekOfYear(7, 7) == 1 && weekOfYear(1, 8) == 2);

// Runs work, answering Failed when the library throws (it allocates only for text).
template <class Work>
Status guarded(Work work) noexcept {
    try {
        // Work reports its own refusals through the returned Status. An exception let out of this
        // noexcept function would end the process through std::terminate.
        return work();
    } catch (...) {
        return Status::Failed;
    }
}

}  // namespace

std::optional<Rule> RuleNamed(std::string_view word) noexcept {
    return named(word, RuleWords);
}
std::optional<Field> PartNamed(std::string_view word) noexcept {
    return named(word, PartWords);
}
std::optional<Field> TruncNamed(std::string_view word) noexcept {
    return named(word, TruncWords);
}
std::optional<DigitScript> DigitsNamed(std::string_view word) noexcept {
    return named(word, DigitWords);
}
std::optional<NameLetters> LettersNamed(std::string_view word) noexcept {
    return named(word, LetterWords);
}
std::optional<NameSet> NamesNamed(std::string_view word) noexcept {
    return named(word, NameWords);
}

// The result is a string literal, so callers may keep the pointer and must not free it.
const char* RuleName(Rule rule) noexcept {
    return rule == Rule::Observed ? "observed" : "arithmetic";
}

Status ToPersian(int32_t day, Rule rule, DateParts& date) noexcept {
    if (!isDay(day)) return Status::OutOfRange;  // the infinities
    return guarded([&] {
        // A month of 0 marks a day that the rule does not hold. The date is overwritten even then,
        // so callers must check the status before using it.
        date = SysDaysToPersian(toSysDays(day), rule);
        return date.Month == 0 ? Status::OutOfRange : Status::Ok;
    });
}

namespace {

// Writes a month or a day, 1 to 31, without a leading zero.
char* writeSmall(int32_t value, char* at) {
    // Only two digits are handled: 30 writes '3' and then '0', while 7 skips this line. A value
    // above 99 would write a character that is no digit.
    if (value >= 10) *at++ = static_cast<char>('0' + value / 10);
    *at++ = static_cast<char>('0' + value % 10);
    return at;
}

}  // namespace

std::size_t WriteDate(const DateParts& date, char* out) noexcept {
    // Eleven characters hold any 32-bit year, so the conversion cannot fail and its error code is
    // not read. No terminating null is written; the caller relies on the returned length.
    char* at = std::to_chars(out, out + 11, date.Year).ptr;  // "-2147483648" at most
    *at++ = '/';
    at = writeSmall(date.Month, at);
    *at++ = '/';
    at = writeSmall(date.Day, at);
    return static_cast<std::size_t>(at - out);
}

Status Part(Field field, int32_t day, Rule rule, int32_t& value) noexcept {
    DateParts date;
    // The conversion runs even for Dow, which needs only the day number, so a day outside the
    // rule's years is refused alike for every field. On failure value is left untouched.
    const Status status = ToPersian(day, rule, date);
    if (status != Status::Ok) return status;
    switch (field) {
        case Field::Year:
            value = date.Year;
            break;
        case Field::Month:
            value = date.Month;
            break;
        case Field::Day:
            value = date.Day;
            break;
        case Field::Dow:
            value = weekday(day);
            break;
        case Field::Doy:
            value = dayOfYear(date);
            break;
        case Field::Week:
            value = weekOfYear(weekday(day), dayOfYear(date));
            break;
    }
    return Status::Ok;
}

Status Trunc(Field field, int32_t day, Rule rule, int32_t& first) noexcept {
    DateParts date;
    const Status status = ToPersian(day, rule, date);
    if (status != Status::Ok) return status;
    // The days since the first: a year's and a month's days follow one another under either
    // rule, so the first lies that many days back, with no conversion back from its date.
    const int32_t since = field == Field::Week    ? weekday(day) - 1
                          : field == Field::Month ? date.Day - 1
                                                  : dayOfYear(date) - 1;  // [0, 365]
    // For 1403/12/30, Month goes back 29 days and Year 365. A week's Saturday may fall in the
    // previous Persian year, and it is not checked against the rule's years.
    const int64_t start = int64_t{day} - since;
    // Going back can leave PostgreSQL's range: FirstDay is weekday 3, so its Saturday would be
    // FirstDay - 2.
    if (!isDay(start)) return Status::OutOfRange;
    first = static_cast<int32_t>(start);
    return Status::Ok;
}

Status MakeDate(const DateParts& date, Rule rule, int32_t& day) noexcept {
    return guarded([&] {
        // Two separate refusals follow: fields that form no date under the rule, then a real date
        // whose day PostgreSQL cannot hold. The output is written only after both pass.
        const auto result = PersianToSysDays(date, rule);
        if (!result) return Status::NoDate;
        const auto pgDay = fromSysDays(*result);
        if (!pgDay) return Status::OutOfRange;
        day = *pgDay;
        return Status::Ok;
    });
}

Status ReadDate(std::string_view text, Rule rule, int32_t currentYear, int32_t& day) noexcept {
    return guarded([&] {
        const auto date = modPersianDate::ReadPersianDateText(text, rule, currentYear);
        if (!date) {
            // Valid text whose year the observed calendar does not hold is out of its range.
            const auto arithmetic =
                modPersianDate::ReadPersianDateText(text, Rule::Arithmetic, currentYear);
            // The second reading tells the two failures apart. Text that is a date only under the
            // arithmetic rule, yet in a year the observed calendar holds, remains NoDate.
            const bool outsideYears = arithmetic && rule == Rule::Observed &&
                                      (arithmetic->Year < modPersianDate::ObservedFirstYear ||
                                       arithmetic->Year > modPersianDate::ObservedLastYear);
            return outsideYears ? Status::OutOfRange : Status::NoDate;
        }
        // MakeDate has its own guard, so its status, OutOfRange included, passes through
        // unchanged.
        return MakeDate(*date, rule, day);
    });
}

Status Format(int32_t day, std::string_view pattern, const FormatOptions& options, char* out,
              std::size_t capacity, std::size_t& length) noexcept {
    DateParts date;
    const Status status = ToPersian(day, options.rule, date);
    if (status != Status::Ok) return status;
    return guarded([&] {
        const std::string text = modPersianDate::FormatPersianDate(date, pattern, options);
        // Empty text is how the library refuses a pattern, but an empty pattern rightly gives
        // empty text, so that case stays Ok with length 0.
        if (text.empty() && !pattern.empty()) return Status::BadPattern;
        length = text.size();
        // Text that does not fit is not cut: nothing is copied and the status is still Ok, so
        // callers must compare length with capacity. For 300 bytes, persian_format's 256-byte
        // buffer stays unwritten and it calls again with 300. Capacity is passed by value, so that
        // second call can use one variable for both arguments.
        if (length > 0 && length <= capacity) std::memcpy(out, text.data(), length);
        return Status::Ok;
    });
}

std::size_t UnknownConversionIn(std::string_view pattern, char* out) noexcept {
    try {
        const auto conversion = modPersianDate::UnknownConversion(pattern, false);
        // A conversion too long for out counts as none, which keeps the copy within the buffer.
        // The caller then quotes the whole pattern instead.
        if (!conversion || conversion->size() > ConversionCapacity) return 0;
        std::memcpy(out, conversion->data(), conversion->size());
        return conversion->size();
    } catch (...) {
        // This runs while an error is already being reported, so a throw here merely costs the
        // message its detail.
        return 0;
    }
}

// The holidays' functions are noexcept and allocate nothing.
Status IsHoliday(int32_t day, bool& holiday) noexcept {
    // The order matters: isDay keeps the infinities out of toSysDays, and the coverage test keeps
    // a year without data from being answered as "no holiday".
    if (!isDay(day) || !persian::holidays_cover(toSysDays(day))) return Status::OutOfRange;
    holiday = persian::is_holiday(toSysDays(day));
    return Status::Ok;
}

Status IsDayOff(int32_t day, bool& dayOff) noexcept {
    // Coverage is required even for a Friday, so one in a year without known holidays gives
    // OutOfRange rather than true.
    if (!isDay(day) || !persian::holidays_cover(toSysDays(day))) return Status::OutOfRange;
    dayOff = persian::is_day_off(toSysDays(day));
    return Status::Ok;
}

Status WorkingDays(int32_t from, int32_t to, int32_t& count) noexcept {
    // Only the two ends are checked here, not their order; a reversed range goes to the library as
    // it stands.
    if (!isDay(from) || !isDay(to)) return Status::OutOfRange;
    const auto days = persian::working_days(toSysDays(from), toSysDays(to));
    if (!days) return Status::OutOfRange;
    count = static_cast<int32_t>(*days);  // the covered years hold fewer than 2^31 days
    return Status::Ok;
}

// Asked of the library at run time, unlike the first year, which is a constant tied to the library
// by the assertion at the top.
int32_t HolidaysLastYear() noexcept {
    return persian::holidays_last_year();
}

}  // namespace persiandate_sql
