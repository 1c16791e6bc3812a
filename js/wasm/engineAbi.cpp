// SPDX-License-Identifier: MIT
// The C interface that the JavaScript package calls: the library's own procedures behind plain
// numbers, compiled to WebAssembly. Days cross as doubles holding whole day counts from
// 1970-01-01 (JavaScript's numbers), answers come back as a return value or in the exchange
// areas below, which the package reads through views of the module's memory. Texts cross in
// UTF-16, the form of JavaScript's strings, in buffers that grow as a text needs; nothing here
// reads the clock.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <persiandate/date.h>
#include <persiandate/engine.h>
#include <persiandate/hijri.h>
#include <persiandate/holidays.h>
#include <persiandate/modPersianDate.h>

#define PD_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using modPersianDate::DigitScript;
using modPersianDate::FormatOptions;
using modPersianDate::NameLetters;
using modPersianDate::NameSet;
using modPersianDate::PersianCalendarRule;
using std::chrono::sys_days;

// The fields of the last answer: a Persian or lunar date and its facts, or a holiday.
std::array<int32_t, 8> fields{};
// Two texts in (0: the text, 1: the pattern) and one out, UTF-16.
std::array<std::u16string, 2> texts;
std::u16string result;
// A UTF-8 text in and out, for the rare paths that the library takes in UTF-8.
std::string bytes;
// The columns of the batch procedures, a chunk at a time.
constexpr std::size_t ChunkSize = 16384;
std::array<int32_t, ChunkSize> chunkDays{};
std::array<int32_t, ChunkSize> chunkYears{};
std::array<uint8_t, ChunkSize> chunkMonths{};
std::array<uint8_t, ChunkSize> chunkDayOfMonth{};
std::array<int8_t, ChunkSize> chunkFlags{};

// Counts of days, months or years at and beyond which no answer exists.
constexpr auto Beyond = static_cast<double>(persian::persian_day_count_limit);
constexpr double NoDay = std::numeric_limits<double>::quiet_NaN();
constexpr modPersianDate::DateParts NoDateParts{0, 0, 0};

PersianCalendarRule ruleOf(int32_t rule) {
    return rule == 1 ? PersianCalendarRule::Arithmetic : PersianCalendarRule::Observed;
}

// A day count that the package has checked to be a whole number within the engine's limit, as
// a day; nothing beyond what std::chrono::days holds here (32 bits in wasm32's libc++, about
// 5.9 million years either side of 1970), which would otherwise wrap round to another day.
std::optional<sys_days> dayOf(double count) {
    using Rep = std::chrono::days::rep;
    if (!(std::fabs(count) < static_cast<double>(persian::day_count_limit)) ||
        std::trunc(count) != count ||
        count > static_cast<double>(std::numeric_limits<Rep>::max()) ||
        count < static_cast<double>(std::numeric_limits<Rep>::min()))
        return std::nullopt;
    return sys_days{std::chrono::days{static_cast<Rep>(count)}};
}

double countOf(sys_days day) {
    return static_cast<double>(day.time_since_epoch().count());
}

FormatOptions optionsOf(int32_t rule, int32_t names, int32_t digits, int32_t letters) {
    FormatOptions options;
    options.rule = ruleOf(rule);
    options.names = static_cast<NameSet>(names >= 0 && names <= 4 ? names : 0);
    options.digits = static_cast<DigitScript>(digits >= 0 && digits <= 2 ? digits : 0);
    options.letters = letters == 0 ? NameLetters::AsDefined : NameLetters::Persian;
    options.fourDigitYears = true;  // 0078, so that the text reads back to its year
    return options;
}

std::u16string_view text(int32_t slot) {
    return texts[slot == 1 ? 1 : 0];
}

int32_t answer(std::u16string&& text) {
    result = std::move(text);
    return static_cast<int32_t>(result.size());
}

template <PersianCalendarRule Rule>
double shifted(sys_days day, double months, double years) {
    const persian::basic_date<Rule> d{day};
    const auto moved =
        d.add_months(static_cast<int64_t>(months)).add_years(static_cast<int64_t>(years));
    if (!moved.ok()) return NoDay;
    return countOf(sys_days{moved});
}

}  // namespace

// ---- Exchange areas

PD_EXPORT(pd_fields) int32_t* pdFields() {
    return fields.data();
}
// Room for a text of length units in slot 0 or 1; where to write it.
PD_EXPORT(pd_text) char16_t* pdText(int32_t slot, int32_t length) {
    std::u16string& t = texts[slot == 1 ? 1 : 0];
    t.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
    return t.data();
}
PD_EXPORT(pd_bytes) char* pdBytes(int32_t length) {
    bytes.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
    return bytes.data();
}
PD_EXPORT(pd_result) const char16_t* pdResult() {
    return result.data();
}
PD_EXPORT(pd_chunk_size) int32_t pdChunkSize() {
    return static_cast<int32_t>(ChunkSize);
}
PD_EXPORT(pd_chunk_days) int32_t* pdChunkDays() {
    return chunkDays.data();
}
PD_EXPORT(pd_chunk_years) int32_t* pdChunkYears() {
    return chunkYears.data();
}
PD_EXPORT(pd_chunk_months) uint8_t* pdChunkMonths() {
    return chunkMonths.data();
}
PD_EXPORT(pd_chunk_day_of_month) uint8_t* pdChunkDayOfMonth() {
    return chunkDayOfMonth.data();
}
PD_EXPORT(pd_chunk_flags) int8_t* pdChunkFlags() {
    return chunkFlags.data();
}

// ---- Days and dates

namespace {
persian::reason factsInto(sys_days day, int32_t rule) {
    persian::day_fields f{};
    const auto why = persian::fields_of(day, ruleOf(rule), f);
    fields = {f.year, f.month, f.day, f.weekday, f.day_of_year, f.week, 0, 0};
    return why;
}

// The Persian date of a day by the typed date of the rule, without the weekday, the day of the
// year and the week that fields_of works out beside it: year, month and day to put, 0/0/0 for a
// day outside the rule's years (those that fields_of refuses).
template <class Put>
void dateOf(sys_days day, int32_t rule, Put put) {
    if (ruleOf(rule) == PersianCalendarRule::Arithmetic) {
        const persian::arithmetic_date d{day};
        put(d.year(), d.month(), d.day());
    } else {
        const persian::date d{day};
        put(d.year(), d.month(), d.day());
    }
}

// The date of a day into fields (year, month, day); the reason there is none otherwise.
persian::reason dateInto(sys_days day, int32_t rule) {
    dateOf(day, rule, [](int32_t year, int32_t month, int32_t d) {
        fields[0] = year;
        fields[1] = month;
        fields[2] = d;
    });
    return fields[1] == 0 ? persian::reason::out_of_range : persian::reason::none;
}
}  // namespace

// The facts of a day into fields (year, month, day, weekday, day of the year, week); the reason
// there is none otherwise.
PD_EXPORT(pd_facts) int32_t pdFacts(double count, int32_t rule) {
    const auto day = dayOf(count);
    return static_cast<int32_t>(day ? factsInto(*day, rule) : persian::reason::out_of_range);
}

// The date alone of a day into fields (year, month, day), which is all that making a date
// needs; the reason there is none otherwise, as pd_facts.
PD_EXPORT(pd_date) int32_t pdDate(double count, int32_t rule) {
    const auto day = dayOf(count);
    return static_cast<int32_t>(day ? dateInto(*day, rule) : persian::reason::out_of_range);
}

// The day of a Persian date; NaN when the date does not exist under the rule, with the reason
// in fields[0].
PD_EXPORT(pd_day_of) double pdDayOf(int32_t year, int32_t month, int32_t day, int32_t rule) {
    sys_days d{};
    const auto why = persian::day_of(year, month, day, ruleOf(rule), d);
    fields[0] = static_cast<int32_t>(why);
    return why == persian::reason::none ? countOf(d) : NoDay;
}

// The first day of the week (0), month (1), quarter (2) or year (3) that holds a day; NaN
// outside the rule's years.
PD_EXPORT(pd_first_day_of) double pdFirstDayOf(double count, int32_t period, int32_t rule) {
    const auto day = dayOf(count);
    if (!day || period < 0 || period > 3) return NoDay;
    sys_days first{};
    const auto why =
        persian::first_day_of(*day, static_cast<persian::period>(period + 1), ruleOf(rule), first);
    return why == persian::reason::none ? countOf(first) : NoDay;
}

PD_EXPORT(pd_month_days) int32_t pdMonthDays(int32_t year, int32_t month, int32_t rule) {
    return modPersianDate::PersianMonthDays(month, year, ruleOf(rule));
}

PD_EXPORT(pd_is_leap_year) int32_t pdIsLeapYear(int32_t year, int32_t rule) {
    return modPersianDate::IsPersianLeapYear(year, ruleOf(rule)) ? 1 : 0;
}

// The one line of English for a reason, into bytes; its length.
PD_EXPORT(pd_describe) int32_t pdDescribe(int32_t why) {
    bytes = std::string{persian::describe(static_cast<persian::reason>(why))};
    return static_cast<int32_t>(bytes.size());
}

// The day of a proleptic Gregorian date; NaN for fields that are no date (2025-02-29).
PD_EXPORT(pd_day_of_gregorian) double pdDayOfGregorian(int32_t year, int32_t month, int32_t day) {
    sys_days d{};
    if (persian::gregorian_day_of(year, month, day, d) != persian::reason::none) return NoDay;
    return countOf(d);
}

// The day of a proleptic Gregorian date with its Persian date in fields, as pd_date puts it; NaN
// when there is none, with the reason in fields[6] (not_a_date for 2025-02-29).
PD_EXPORT(pd_date_of_gregorian)
double pdDateOfGregorian(int32_t year, int32_t month, int32_t day, int32_t rule) {
    sys_days d{};
    auto why = persian::gregorian_day_of(year, month, day, d);
    if (why == persian::reason::none) why = dateInto(d, rule);
    fields[6] = static_cast<int32_t>(why);
    return why == persian::reason::none ? countOf(d) : NoDay;
}

// The proleptic Gregorian date of a day into fields (year, month, day); 0 when there is none.
PD_EXPORT(pd_gregorian) int32_t pdGregorian(double count) {
    const auto day = dayOf(count);
    const modPersianDate::DateParts g = day ? persian::gregorian_of(*day) : NoDateParts;
    if (g.Month == 0) return 0;
    fields = {g.Year, g.Month, g.Day, 0, 0, 0, 0, 0};
    return 1;
}

// The day months and years later (either may be negative), the day clamped to the month it
// reaches; NaN beyond the rule's years.
PD_EXPORT(pd_shift) double pdShift(double count, double months, double years, int32_t rule) {
    const auto day = dayOf(count);
    if (!day || !(std::fabs(months) < Beyond) || !(std::fabs(years) < Beyond)) return NoDay;
    return ruleOf(rule) == PersianCalendarRule::Arithmetic
               ? shifted<PersianCalendarRule::Arithmetic>(*day, months, years)
               : shifted<PersianCalendarRule::Observed>(*day, months, years);
}

// Typed text in slot 0, read as the date box reads it, a two-digit year against referenceYear
// (none when hasReference is 0), a year of three digits or more or with a sign as written; its
// day, or NaN with the reason in fields[0].
PD_EXPORT(pd_read_typed)
double pdReadTyped(int32_t rule, int32_t referenceYear, int32_t hasReference) {
    modPersianDate::DateParts parts{};
    sys_days day{};
    auto why = persian::read_date_text(
        text(0), ruleOf(rule), hasReference ? std::optional<int32_t>{referenceYear} : std::nullopt,
        parts);
    if (why == persian::reason::none)
        why = persian::day_of(parts.Year, parts.Month, parts.Day, ruleOf(rule), day);
    fields[0] = static_cast<int32_t>(why);
    return why == persian::reason::none ? countOf(day) : NoDay;
}

// ---- Patterns

// The day's date written by the pattern in slot 1 into the result; its length, or -1 when the
// pattern has a conversion the writer does not know (or is not well-formed).
PD_EXPORT(pd_format)
int32_t pdFormat(double count, int32_t rule, int32_t names, int32_t digits, int32_t letters) {
    const auto day = dayOf(count);
    if (!day) return -1;
    const auto options = optionsOf(rule, names, digits, letters);
    const auto date = modPersianDate::SysDaysToPersian(*day, options.rule);
    if (text(1).empty()) return answer({});
    std::u16string out = modPersianDate::FormatPersianDate(date, text(1), options);
    return out.empty() ? -1 : answer(std::move(out));
}

// The same for a local time, in whole seconds from 1970-01-01 00:00, with its time of day.
PD_EXPORT(pd_format_time)
int32_t pdFormatTime(double seconds, int32_t rule, int32_t names, int32_t digits, int32_t letters) {
    if (!(std::fabs(seconds) < Beyond * 86400.0) || std::trunc(seconds) != seconds) return -1;
    if (text(1).empty()) return answer({});
    const std::chrono::local_seconds time{std::chrono::seconds{static_cast<int64_t>(seconds)}};
    std::u16string out = modPersianDate::FormatPersianDateTime(
        time, text(1), optionsOf(rule, names, digits, letters));
    return out.empty() ? -1 : answer(std::move(out));
}

// The first conversion of the UTF-8 pattern in bytes that the writer does not know, written
// back into bytes; its length, 0 when there is none.
PD_EXPORT(pd_unknown_conversion) int32_t pdUnknownConversion(int32_t timeOfDay) {
    const auto found = persian::unknown_conversion(bytes, timeOfDay != 0);
    if (!found) return 0;
    bytes = std::string{*found};
    return static_cast<int32_t>(bytes.size());
}

// The text in slot 0 read by the pattern in slot 1; its day, or NaN.
PD_EXPORT(pd_parse) double pdParse(int32_t rule, int32_t referenceYear, int32_t hasReference) {
    FormatOptions options = optionsOf(rule, 0, 0, 1);
    if (hasReference) options.referenceYear = referenceYear;
    const auto parts = modPersianDate::ParsePersianDate(text(0), text(1), options);
    if (!parts) return NoDay;
    const auto d = modPersianDate::PersianToSysDays(*parts, options.rule);
    return d ? countOf(*d) : NoDay;
}

// The name of month 1..12 (kind 0), weekday 1..7 from Saturday (kind 1) or lunar month 1..12
// (kind 2) into the result; its length (0 for a number outside).
PD_EXPORT(pd_name) int32_t pdName(int32_t kind, int32_t number, int32_t names, int32_t letters) {
    const auto options = optionsOf(0, names, 0, letters);
    std::u16string_view name;
    if (kind == 0) name = modPersianDate::MonthNameUtf16(number, options.names, options.letters);
    if (kind == 1) name = modPersianDate::WeekdayNameUtf16(number, options.names, options.letters);
    if (kind == 2)
        name = modPersianDate::HijriMonthName(
            number, options.names == NameSet::Latin ? modPersianDate::HijriMonthNames::Latin
                                                    : modPersianDate::HijriMonthNames::Persian);
    return answer(std::u16string{name});
}

// ---- The lunar Hijri calendar

// The lunar date of a day into fields (year, month, day, source: 0 observed, 1 published,
// 2 predicted, the month's length); 0 when the table does not hold the day.
PD_EXPORT(pd_hijri) int32_t pdHijri(double count) {
    const auto day = dayOf(count);
    const auto h = day ? persian::to_hijri(*day) : std::nullopt;
    if (!h) return 0;
    fields = {h->year(),
              h->month(),
              h->day(),
              static_cast<int32_t>(h->source()),
              persian::hijri_month_days(h->year(), h->month()),
              0,
              0,
              0};
    return 1;
}

PD_EXPORT(pd_from_hijri) double pdFromHijri(int32_t year, int32_t month, int32_t day) {
    sys_days d{};
    const auto why = persian::hijri_day_of(year, month, day, d);
    fields[0] = static_cast<int32_t>(why);
    return why == persian::reason::none ? countOf(d) : NoDay;
}

// The lunar date of the day written by the pattern in slot 1; -1 as pd_format.
PD_EXPORT(pd_format_hijri)
int32_t pdFormatHijri(double count, int32_t names, int32_t digits, int32_t letters) {
    const auto day = dayOf(count);
    const auto h = day ? persian::to_hijri(*day) : std::nullopt;
    if (!h) return -1;
    if (text(1).empty()) return answer({});
    std::u16string out = modPersianDate::FormatHijriDate({h->year(), h->month(), h->day()}, text(1),
                                                         optionsOf(0, names, digits, letters));
    return out.empty() ? -1 : answer(std::move(out));
}

// ---- Holidays

PD_EXPORT(pd_holidays_first_year) int32_t pdHolidaysFirstYear() {
    return persian::holidays_first_year;
}
PD_EXPORT(pd_holidays_last_year) int32_t pdHolidaysLastYear() {
    return persian::holidays_last_year();
}

namespace {
persian::holiday_list listed;  // the holidays of the Persian year asked for last
}

// The number of holidays of a Persian year (0 when they are not known); pd_holiday(i) then puts
// the i-th into fields.
PD_EXPORT(pd_holiday_count) int32_t pdHolidayCount(int32_t year) {
    listed = persian::holidays(year);
    return static_cast<int32_t>(listed.size());
}

// Fields: the day, lunar (1) or solar (0), the lunar source (-1 for a solar one), then the
// English and the Persian name as UTF-8 (start in memory, length).
PD_EXPORT(pd_holiday) int32_t pdHoliday(int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= listed.size()) return 0;
    const persian::holiday& h = listed[static_cast<std::size_t>(i)];
    const auto ptr = [](std::string_view s) {
        return static_cast<int32_t>(reinterpret_cast<uintptr_t>(s.data()));
    };
    fields = {static_cast<int32_t>(h.day.time_since_epoch().count()),
              h.calendar == persian::holiday_calendar::lunar ? 1 : 0,
              h.lunar_source ? static_cast<int32_t>(*h.lunar_source) : -1,
              ptr(h.english_name),
              static_cast<int32_t>(h.english_name.size()),
              ptr(h.persian_name),
              static_cast<int32_t>(h.persian_name.size()),
              0};
    return 1;
}

// 1 a holiday (or, for pd_is_day_off, a Friday or a holiday), 0 not, -1 holidays not known.
PD_EXPORT(pd_is_holiday) int32_t pdIsHoliday(double count) {
    const auto day = dayOf(count);
    if (!day || !persian::holidays_cover(*day)) return -1;
    return persian::is_holiday(*day) ? 1 : 0;
}
PD_EXPORT(pd_is_day_off) int32_t pdIsDayOff(double count) {
    const auto day = dayOf(count);
    if (!day || !persian::holidays_cover(*day)) return -1;
    return persian::is_day_off(*day) ? 1 : 0;
}

// The working days in [from, to), negated when to is before from; NaN when not known.
PD_EXPORT(pd_working_days) double pdWorkingDays(double from, double to) {
    const auto a = dayOf(from), b = dayOf(to);
    const auto n = a && b ? persian::working_days(*a, *b) : std::nullopt;
    return n ? static_cast<double>(*n) : NoDay;
}

PD_EXPORT(pd_add_working_days) double pdAddWorkingDays(double count, double n) {
    const auto day = dayOf(count);
    if (!day || !(std::fabs(n) < Beyond) || std::trunc(n) != n) return NoDay;
    const auto d = persian::add_working_days(*day, static_cast<int64_t>(n));
    return d ? countOf(*d) : NoDay;
}

// ---- Columns: a chunk of n days in chunk_days at a time

// Years, months and days into their chunks (0/0/0 for a day outside the rule's years); the
// index of the first such day, or -1.
PD_EXPORT(pd_chunk_to_persian) int32_t pdChunkToPersian(int32_t n, int32_t rule) {
    const std::size_t count = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), ChunkSize);
    const std::size_t missing = persian::dates_of(std::span{chunkDays}.first(count), ruleOf(rule),
                                                  chunkYears, chunkMonths, chunkDayOfMonth);
    return missing < count ? static_cast<int32_t>(missing) : -1;
}

// Day-off flags into chunk_flags: 1 a Friday or a holiday, 0 a working day, -1 not known.
PD_EXPORT(pd_chunk_day_off) void pdChunkDayOff(int32_t n) {
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(ChunkSize); ++i) {
        const sys_days day{std::chrono::days{chunkDays[static_cast<std::size_t>(i)]}};
        chunkFlags[static_cast<std::size_t>(i)] =
            static_cast<int8_t>(persian::day_off_state_of(day));  // -1 unknown, 0, 1 off
    }
}
extern "C" void tzset(void) {}  // see compat.h

// The module is compiled with C++ exceptions but without WebAssembly's exception handling, which
// Debian's wasm32 libc++abi does not have: a throw could never be caught. The library throws
// only where memory runs out for a text and in its fmt formatter, which the module does not use;
// there the call ends with a trap (a WebAssembly.RuntimeError in JavaScript), as a build
// without exceptions would abort.
extern "C" void* __cxa_allocate_exception(std::size_t) {
    __builtin_trap();
}
extern "C" void __cxa_throw(void*, void*, void (*)(void*)) {
    __builtin_trap();
}
