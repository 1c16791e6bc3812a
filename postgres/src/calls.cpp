// SPDX-License-Identifier: MIT
#include "calls.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include <persiandate/engine.h>
#include <persiandate/hijri.h>
#include <persiandate/holidays.h>

namespace persiandate_sql {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// The header's constants restate values that the engine owns, so these assertions stop the build
// when the two part. The years must match exactly.
static_assert(HolidaysFirstYear == persian::holidays_first_year);
static_assert(HijriFirstYear == persian::hijri_first_year &&
              HijriLastYear == persian::hijri_last_year);
// Holidays fills its caller's rows without a bound of its own, so an array of HolidayCapacity rows
// has to hold the longest list the engine can return. A larger capacity is harmless, hence >=
// rather than ==.
static_assert(HolidayCapacity >= persian::holiday_list::capacity);
// UnixEpochDay is 1970-01-01 counted in PostgreSQL's days, whose day 0 is 2000-01-01. That makes
// it -10957, and negating it must land on 2000-01-01 in std::chrono's count.
static_assert(sys_days{days{-UnixEpochDay}} ==
              sys_days{std::chrono::year{2000} / std::chrono::January / 1});
// std::chrono counts years with a year 0, so its year -4713 is 4714 BC, and FirstDay is 24
// November of that year.
static_assert(sys_days{days{FirstDay - UnixEpochDay}} ==
              sys_days{std::chrono::year{-4713} / std::chrono::November / 24});

constexpr bool isDay(int64_t day) {
    // The range is half-open: FirstDay is a day and EndDay is not. The parameter is 64 bits wide
    // so that fromSysDays can test a count before narrowing it.
    return day >= FirstDay && day < EndDay;
}

constexpr sys_days toSysDays(int32_t day) {
    // The day is widened before the subtraction, because taking away the negative UnixEpochDay
    // from a day near the top of int32_t would overflow. Day 0 becomes 0 + 10957, which is
    // 2000-01-01.
    return sys_days{days{int64_t{day} - UnixEpochDay}};
}

// The PostgreSQL day of a std::chrono day; nothing outside PostgreSQL's days.
constexpr std::optional<int32_t> fromSysDays(sys_days day) {
    const int64_t count = day.time_since_epoch().count() + UnixEpochDay;  // |count| < 2^40
    // The test comes before the cast, so a count too large for int32_t is refused instead of
    // wrapping into some other day. 1970-01-01 has a std::chrono count of 0 and gives -10957.
    if (!isDay(count)) return std::nullopt;
    return static_cast<int32_t>(count);
}

// The fields hijri_part takes: those of a date in any calendar.
constexpr std::array<Field, 3> HijriFields{Field::year, Field::month, Field::day};

// The same predicate filters the word list at compile time and the words HijriPartNamed accepts at
// run time, so the choices shown and the choices taken stay in step.
constexpr bool hijriField(Field field) {
    return std::find(HijriFields.begin(), HijriFields.end(), field) != HijriFields.end();
}
// These lists are built at compile time and have static storage, so the pointers that the
// ...Choices functions return stay valid for the life of the program. The rule, digit, letter and
// name-set lists come from the same tables that their ...Named functions search, so a word added
// to a table reaches both.
constexpr std::array<char, 128> PartChoiceText =
    persian::word_list(persian::field_words, "", " or ");
constexpr std::array<char, 128> HijriPartChoiceText =
    persian::word_list(persian::field_words, "", " or ", hijriField);
constexpr std::array<char, 128> TruncChoiceText =
    persian::word_list(persian::period_words, "", " or ");
constexpr std::array<char, 128> RuleChoiceText =
    persian::word_list(persian::rule_words, "", " or ");
constexpr std::array<char, 128> DigitsChoiceText =
    persian::word_list(persian::digit_words, "", " or ");
constexpr std::array<char, 128> LettersChoiceText =
    persian::word_list(persian::letter_words, "", " or ");
constexpr std::array<char, 128> NamesChoiceText =
    persian::word_list(persian::name_set_words, "", " or ");

// Runs work, answering Failed when the library throws (it allocates only for text).
template <class Work>
Status guarded(Work work) noexcept {
    // The functions that use this are noexcept, so an exception that got past it, such as
    // std::bad_alloc, would end the process through std::terminate.
    try {
        return work();
    } catch (...) {
        return Status::Failed;
    }
}

}  // namespace

std::optional<Rule> RuleNamed(std::string_view word) noexcept {
    return persian::word_named(word, persian::rule_words);
}
std::optional<Field> PartNamed(std::string_view word) noexcept {
    return persian::field_named(word);
}
std::optional<persian::period> TruncNamed(std::string_view word) noexcept {
    return persian::period_named(word);
}
std::optional<Field> HijriPartNamed(std::string_view word) noexcept {
    const auto field = persian::field_named(word);
    // A word that names a field of the Persian calendar but is not in HijriFields gets the same
    // empty answer as an unknown word.
    if (!field || !hijriField(*field)) return std::nullopt;
    return field;
}
const char* PartChoices() noexcept {
    return PartChoiceText.data();
}
const char* HijriPartChoices() noexcept {
    return HijriPartChoiceText.data();
}
const char* TruncChoices() noexcept {
    return TruncChoiceText.data();
}
const char* RuleChoices() noexcept {
    return RuleChoiceText.data();
}
const char* DigitsChoices() noexcept {
    return DigitsChoiceText.data();
}
const char* LettersChoices() noexcept {
    return LettersChoiceText.data();
}
const char* NamesChoices() noexcept {
    return NamesChoiceText.data();
}
std::optional<DigitScript> DigitsNamed(std::string_view word) noexcept {
    return persian::word_named(word, persian::digit_words);
}
std::optional<NameLetters> LettersNamed(std::string_view word) noexcept {
    return persian::word_named(word, persian::letter_words);
}
std::optional<NameSet> NamesNamed(std::string_view word) noexcept {
    return persian::word_named(word, persian::name_set_words);
}

const char* RuleName(Rule rule) noexcept {
    return rule == Rule::Observed ? "observed" : "arithmetic";
}

namespace {

// The engine's fields of a day; OutOfRange for a day outside the rule's years or an infinity.
Status fieldsOf(int32_t day, Rule rule, persian::day_fields& fields) {
    if (!isDay(day)) return Status::OutOfRange;  // the infinities
    return persian::fields_of(toSysDays(day), rule, fields) == persian::reason::none
               ? Status::Ok
               : Status::OutOfRange;
}

}  // namespace

Status ToPersian(int32_t day, Rule rule, DateParts& date) noexcept {
    persian::day_fields fields{};
    const Status status = fieldsOf(day, rule, fields);
    // The date is written only on Ok. Callers such as Format must test the status before they use
    // it.
    if (status == Status::Ok) date = {fields.year, fields.month, fields.day};
    return status;
}

namespace {

// Writes a month or a day, 1 to 31, without a leading zero.
char* writeSmall(int32_t value, char* at) {
    // Two digits are the most this can write: 7 gives "7" and 31 gives "31", while a value of 100
    // or more would put a character that is no digit in the tens place.
    if (value >= 10) *at++ = static_cast<char>('0' + value / 10);
    *at++ = static_cast<char>('0' + value % 10);
    return at;
}

}  // namespace

// At most 17 bytes are written: 11 for the year, two slashes and two bytes each for month and day.
// No terminator follows, so the caller must use the returned length.
std::size_t WriteDate(const DateParts& date, char* out) noexcept {
    // The year as the typed face writes it, at least four digits after its sign (0078, -0005),
    // so that persian_to_date reads it back as that year.
    char* at = out;
    if (date.Year < 0) *at++ = '-';
    // The negation is done in unsigned arithmetic because the smallest int32_t has no positive
    // counterpart; its magnitude, 2147483648, still fits uint32_t.
    const uint32_t magnitude =
        date.Year < 0 ? 0u - static_cast<uint32_t>(date.Year) : static_cast<uint32_t>(date.Year);
    // One zero is written for each power of ten above the magnitude, down to 10. For 78, 1000 and
    // 100 give "00" and then "78" follows; for 0, the stop at 1 leaves "000" before the "0" that
    // to_chars writes.
    for (uint32_t power = 1000; power > magnitude && power > 1; power /= 10) *at++ = '0';
    at = std::to_chars(at, out + 11, magnitude).ptr;  // "-2147483648" at most
    *at++ = '/';
    at = writeSmall(date.Month, at);
    *at++ = '/';
    at = writeSmall(date.Day, at);
    return static_cast<std::size_t>(at - out);
}

Status Part(Field field, int32_t day, Rule rule, int32_t& value) noexcept {
    persian::day_fields f{};
    const Status status = fieldsOf(day, rule, f);
    if (status != Status::Ok) return status;
    value = persian::field_value(f, field);
    return Status::Ok;
}

Status Trunc(persian::period period, int32_t day, Rule rule, int32_t& first) noexcept {
    if (!isDay(day)) return Status::OutOfRange;
    sys_days start{};
    if (persian::first_day_of(toSysDays(day), period, rule, start) != persian::reason::none)
        return Status::OutOfRange;
    // The day itself may be in PostgreSQL's range while the first day of its period lies before
    // FirstDay. That case gets its own status, FirstOutOfRange, so that a caller can tell it from
    // a day that was out of range to begin with.
    const auto pgDay = fromSysDays(start);
    if (!pgDay) return Status::FirstOutOfRange;
    first = *pgDay;
    return Status::Ok;
}

namespace {

// The status of the engine's reason for fields that give no day.
Status dayStatus(persian::reason reason) {
    // Every reason other than out_of_range becomes NoDate, and that includes none, so this is
    // meant for fields already known to give no usable day.
    return reason == persian::reason::out_of_range ? Status::OutOfRange : Status::NoDate;
}

}  // namespace

Status MakeDate(const DateParts& date, Rule rule, int32_t& day) noexcept {
    sys_days result{};
    const persian::reason reason = persian::day_of(date.Year, date.Month, date.Day, rule, result);
    if (reason != persian::reason::none) return Status::NoDate;
    // The engine's calendar is not bound to PostgreSQL's days, so a date that exists there is
    // checked again before day is written.
    const auto pgDay = fromSysDays(result);
    if (!pgDay) return Status::OutOfRange;
    day = *pgDay;
    return Status::Ok;
}

Status ReadDate(std::string_view text, Rule rule, int32_t currentYear, int32_t& day) noexcept {
    DateParts date;
    // A currentYear of 0 means that no year was given, so 0 itself cannot serve as the reference
    // for a two-digit year.
    const std::optional<int32_t> reference =
        currentYear != 0 ? std::optional<int32_t>{currentYear} : std::nullopt;
    switch (persian::read_date_text(text, rule, reference, date)) {
        case persian::reason::none:
            return MakeDate(date, rule, day);
        case persian::reason::out_of_range:
            return Status::OutOfRange;
        case persian::reason::two_digit_year:
            return Status::TwoDigitYear;
        default:
            return Status::NoDate;
    }
}

Status Format(int32_t day, std::string_view pattern, const FormatOptions& options, char* out,
              std::size_t capacity, std::size_t& length) noexcept {
    DateParts date;
    const Status status = ToPersian(day, options.rule, date);
    if (status != Status::Ok) return status;
    // On Ok, length is the size the text needs, whether or not it was copied. A caller compares it
    // with capacity: a larger length means that out was left untouched and the call has to be
    // repeated with more room. Measure uses this with a null out and a capacity of 0 to learn a
    // width.
    return guarded([&] {
        const std::string text = modPersianDate::FormatPersianDate(date, pattern, options);
        // Empty text from a pattern that is not empty is taken as the engine's refusal of the
        // pattern. An empty pattern rightly gives empty text, with a length of 0.
        if (text.empty() && !pattern.empty()) return Status::BadPattern;
        length = text.size();
        if (length > 0 && length <= capacity) std::memcpy(out, text.data(), length);
        return Status::Ok;
    });
}

std::size_t UnknownConversionIn(std::string_view pattern, char* out, bool timeOfDay) noexcept {
    const auto conversion = persian::unknown_conversion(pattern, timeOfDay);
    // A result of 0 covers two cases: the pattern has no unknown conversion, or the one found is
    // longer than ConversionCapacity. The bytes are copied without a terminator.
    if (!conversion || conversion->size() > ConversionCapacity) return 0;
    std::memcpy(out, conversion->data(), conversion->size());
    return conversion->size();
}

// The holidays' functions are noexcept and allocate nothing.
Status IsHoliday(int32_t day, bool& holiday) noexcept {
    // A day outside the covered years is Unknown rather than no holiday, and holiday is then left
    // unset, so the status has to be read first.
    if (!isDay(day) || !persian::holidays_cover(toSysDays(day))) return Status::Unknown;
    holiday = persian::is_holiday(toSysDays(day));
    return Status::Ok;
}

Status IsDayOff(int32_t day, bool& dayOff) noexcept {
    if (!isDay(day)) return Status::Unknown;
    // The engine answers in three states, but dayOff can carry two of them; the third travels in
    // the status.
    const persian::day_off_state state = persian::day_off_state_of(toSysDays(day));
    if (state == persian::day_off_state::unknown) return Status::Unknown;
    dayOff = state == persian::day_off_state::off;
    return Status::Ok;
}

Status WorkingDays(int32_t from, int32_t to, int32_t& count) noexcept {
    if (!isDay(from) || !isDay(to)) return Status::Unknown;
    const auto days = persian::working_days(toSysDays(from), toSysDays(to));
    if (!days) return Status::Unknown;
    count = static_cast<int32_t>(*days);  // the covered years hold fewer than 2^31 days
    return Status::Ok;
}

int32_t HolidaysLastYear() noexcept {
    return persian::holidays_last_year();
}

Status FormatTime(int32_t day, int32_t secondOfDay, std::string_view pattern,
                  const FormatOptions& options, char* out, std::size_t capacity,
                  std::size_t& length) noexcept {
    DateParts date;
    // The date found here is not used again. The call settles whether the rule holds the day, so
    // that an out-of-range day is reported as such and not as a bad pattern by the empty-text test
    // below.
    const Status status = ToPersian(day, options.rule, date);
    if (status != Status::Ok) return status;
    return guarded([&] {
        using std::chrono::seconds;
        // The product is formed in 64 bits, since seconds since 1970 soon pass int32_t. Day 0 at
        // second 3600 gives 10957 * 86400 + 3600 = 946688400.
        const std::chrono::local_seconds time{
            seconds{(int64_t{day} - UnixEpochDay) * 86400 + secondOfDay}};
        const std::string text = modPersianDate::FormatPersianDateTime(time, pattern, options);
        if (text.empty() && !pattern.empty()) return Status::BadPattern;
        length = text.size();
        if (length > 0 && length <= capacity) std::memcpy(out, text.data(), length);
        return Status::Ok;
    });
}

namespace {

// The end of the conversion or the byte that begins at i: a conversion of the engine's table
// where one begins ("%-" and a letter, or "%" and one), otherwise the one byte.
std::size_t sequenceEnd(std::string_view pattern, std::size_t i) {
    // A "%" that begins no known conversion counts as a single byte, like a literal. Each call
    // therefore moves forward by at least one byte, which the loops in Measure and PieceEnd need
    // in order to end.
    if (pattern[i] != '%') return i + 1;
    for (const std::size_t length : {std::size_t{3}, std::size_t{2}})
        if (persian::conversion_named(pattern.substr(i, length)) != nullptr) return i + length;
    return i + 1;
}

}  // namespace

Status CheckPattern(std::string_view pattern, bool timeOfDay) noexcept {
    return guarded([&] {
        // The empty pattern has to be let through first, or the next test would answer
        // NoConversion for it. That test looks for a bare "%", so a pattern holding just "%%"
        // passes it.
        if (pattern.empty()) return Status::Ok;
        if (pattern.find('%') == std::string_view::npos) return Status::NoConversion;
        if (persian::unknown_conversion(pattern, timeOfDay)) return Status::BadPattern;
        return Status::Ok;
    });
}

Status Write(const Instant& at, std::string_view pattern, const FormatOptions& options, char* out,
             std::size_t capacity, std::size_t& length) noexcept {
    return at.timeOfDay ? FormatTime(at.day, at.second, pattern, options, out, capacity, length)
                        : Format(at.day, pattern, options, out, capacity, length);
}

// The length is summed without writing the whole text: literals count their own bytes, and each
// conversion is written once and its width remembered. With ASCII digits, "%Y/%m" in 1404 comes to
// 4 + 1 + 2 = 7. The entries of widths must be negative before the first call, and may be reused
// only for the same instant and options, since they hold the widths of that one value.
Status Measure(const Instant& at, std::string_view pattern, const FormatOptions& options,
               ConversionWidths& widths, std::size_t& length) noexcept {
    length = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::size_t end = sequenceEnd(pattern, i);
        if (pattern[i] != '%') {
            length += end - i;
            i = end;
            continue;
        }
        // A checked pattern's conversions are "%" and an ASCII letter, or "%-" and one.
        const std::string_view conversion = pattern.substr(i, end - i);
        const auto letter = static_cast<unsigned char>(conversion.back());
        // This keeps the index below within the table, and turns away a "%" that sequenceEnd found
        // to begin no conversion.
        if (conversion.size() < 2 || letter >= 128) return Status::BadPattern;
        // The table has two halves of 128, plain conversions first and "%-" ones after. The letter
        // m is 109, so "%m" uses entry 109 and "%-m" entry 237.
        int32_t& width = widths.width[(conversion.size() == 3 ? 128u : 0u) + letter];
        if (width < 0) {
            std::size_t written = 0;
            const Status status = Write(at, conversion, options, nullptr, 0, written);
            if (status != Status::Ok) return status;
            width = static_cast<int32_t>(written);
        }
        length += static_cast<std::size_t>(width);
        i = end;
    }
    return Status::Ok;
}

std::size_t PieceEnd(std::string_view pattern, std::size_t from) noexcept {
    // A long pattern is cut into pieces of about PieceBytes. A piece may run a little past that
    // size, because the cut waits for the end of a conversion and of a UTF-8 character; splitting
    // either would change what the pieces write.
    if (pattern.size() - from <= PieceBytes) return pattern.size();
    std::size_t at = from;
    while (at < pattern.size() && at - from < PieceBytes) at = sequenceEnd(pattern, at);
    // A byte that continues a character is never the start of a piece.
    while (at < pattern.size() && (static_cast<unsigned char>(pattern[at]) & 0xC0) == 0x80) ++at;
    return at;
}

Status ReadByPattern(std::string_view text, std::string_view pattern, Rule rule,
                     int32_t referenceYear, int32_t& day) noexcept {
    return guarded([&] {
        FormatOptions options{};
        options.rule = rule;
        if (referenceYear != 0) options.referenceYear = referenceYear;
        // The pattern is checked before any reading, so that an unknown conversion is reported as
        // a bad pattern and not as text that failed to match. The attempts after the first real
        // one serve just to choose the status; none of them sets day.
        if (persian::unknown_conversion(pattern, false)) return Status::BadPattern;
        const auto date = modPersianDate::ParsePersianDate(text, pattern, options);
        if (date) return MakeDate(*date, rule, day);
        // Text that the cycle reads, in a year the rule does not hold, is out of its range;
        // text that reads with a reference year needs one.
        options.rule = Rule::Arithmetic;
        if (const auto cycle = modPersianDate::ParsePersianDate(text, pattern, options)) {
            sys_days ignored{};
            return dayStatus(persian::day_of(cycle->Year, cycle->Month, cycle->Day, rule, ignored));
        }
        if (referenceYear == 0) {
            options.rule = rule;
            options.referenceYear = 1400;
            if (modPersianDate::ParsePersianDate(text, pattern, options))
                return Status::TwoDigitYear;
        }
        // Whether the pattern reads a date at all: the text that it writes of a day reads back
        // (with a reference year for %y). A pattern that does not is refused as a pattern;
        // text that such a pattern does not match is no date.
        if (pattern.size() > PieceBytes) return Status::NoDate;
        options.referenceYear = 1400;
        // Month and day differ, so a pattern that mixes them up cannot pass by chance. If nothing
        // reads back, the empty optional compares unequal to the probe and the result is
        // BadPattern.
        const DateParts probe{1403, 7, 9};
        const std::string written = modPersianDate::FormatPersianDate(probe, pattern, options);
        const auto back = modPersianDate::ParsePersianDate(written, pattern, options);
        return back == probe ? Status::NoDate : Status::BadPattern;
    });
}

void ConversionList(Conversions which, char* out) noexcept {
    std::size_t length = 0;
    for (const persian::conversion_info& c : persian::conversions()) {
        // Reader lists the conversions that can be read, TimeOfDay just those that need a time,
        // and the remaining choice those that do not.
        const bool listed = which == Conversions::Reader      ? c.reads
                            : which == Conversions::TimeOfDay ? c.time_of_day
                                                              : !c.time_of_day;
        // The 2 leaves room for a space and the final terminator, so out needs
        // ConversionListCapacity bytes and no more. A sequence that does not fit is passed over,
        // and a shorter one after it may still be added.
        if (!listed || length + c.sequence.size() + 2 > ConversionListCapacity) continue;
        if (length > 0) out[length++] = ' ';
        std::memcpy(out + length, c.sequence.data(), c.sequence.size());
        length += c.sequence.size();
    }
    out[length] = '\0';
}

// ---- to_char templates ------------------------------------------------------------------------

namespace {

// The action decides how Translate treats a word. A Name is cased and, without FM, padded; a
// Meridiem is cased but not padded; a Prefix writes nothing itself; Unsupported ends the
// translation.
enum class Action : uint8_t { Pattern, Name, Meridiem, Prefix, Unsupported };

struct Keyword {
    std::string_view word;
    Action action;
    std::string_view pattern;    // the engine's conversion; "%-" + its letter with FM
    std::string_view fmPattern;  // with FM (the same where the engine writes no other)
    Casing casing;
};

// to_char's fields, the longest first where one begins another (as to_char reads them).
constexpr std::array<Keyword, 71> Keywords{{
    {"FM", Action::Prefix, "", "", Casing::AsIs},
    {"fm", Action::Prefix, "", "", Casing::AsIs},
    {"TM", Action::Prefix, "", "", Casing::AsIs},
    {"tm", Action::Prefix, "", "", Casing::AsIs},
    {"FX", Action::Prefix, "", "", Casing::AsIs},
    {"fx", Action::Prefix, "", "", Casing::AsIs},
    {"Y,YYY", Action::Unsupported, "", "", Casing::AsIs},
    {"y,yyy", Action::Unsupported, "", "", Casing::AsIs},
    {"YYYY", Action::Pattern, "%Y", "%Y", Casing::AsIs},
    {"yyyy", Action::Pattern, "%Y", "%Y", Casing::AsIs},
    {"YYY", Action::Unsupported, "", "", Casing::AsIs},
    {"yyy", Action::Unsupported, "", "", Casing::AsIs},
    {"YY", Action::Pattern, "%y", "%y", Casing::AsIs},
    {"yy", Action::Pattern, "%y", "%y", Casing::AsIs},
    {"Y", Action::Unsupported, "", "", Casing::AsIs},
    {"y", Action::Unsupported, "", "", Casing::AsIs},
    {"MONTH", Action::Name, "%B", "%B", Casing::Upper},
    {"Month", Action::Name, "%B", "%B", Casing::AsIs},
    {"month", Action::Name, "%B", "%B", Casing::Lower},
    {"MON", Action::Unsupported, "", "", Casing::AsIs},
    {"Mon", Action::Unsupported, "", "", Casing::AsIs},
    {"mon", Action::Unsupported, "", "", Casing::AsIs},
    {"MM", Action::Pattern, "%m", "%-m", Casing::AsIs},
    {"mm", Action::Pattern, "%m", "%-m", Casing::AsIs},
    {"MI", Action::Pattern, "%M", "%M", Casing::AsIs},
    {"mi", Action::Pattern, "%M", "%M", Casing::AsIs},
    {"MS", Action::Unsupported, "", "", Casing::AsIs},
    {"ms", Action::Unsupported, "", "", Casing::AsIs},
    {"DAY", Action::Name, "%A", "%A", Casing::Upper},
    {"Day", Action::Name, "%A", "%A", Casing::AsIs},
    {"day", Action::Name, "%A", "%A", Casing::Lower},
    {"DY", Action::Unsupported, "", "", Casing::AsIs},
    {"Dy", Action::Unsupported, "", "", Casing::AsIs},
    {"dy", Action::Unsupported, "", "", Casing::AsIs},
    {"DDD", Action::Pattern, "%j", "%-j", Casing::AsIs},
    {"ddd", Action::Pattern, "%j", "%-j", Casing::AsIs},
    {"DD", Action::Pattern, "%d", "%-d", Casing::AsIs},
    {"dd", Action::Pattern, "%d", "%-d", Casing::AsIs},
    {"D", Action::Pattern, "%u", "%u", Casing::AsIs},
    {"d", Action::Pattern, "%u", "%u", Casing::AsIs},
    {"WW", Action::Pattern, "%U", "%U", Casing::AsIs},
    {"ww", Action::Pattern, "%U", "%U", Casing::AsIs},
    {"HH24", Action::Pattern, "%H", "%-H", Casing::AsIs},
    {"hh24", Action::Pattern, "%H", "%-H", Casing::AsIs},
    {"HH12", Action::Pattern, "%I", "%-I", Casing::AsIs},
    {"hh12", Action::Pattern, "%I", "%-I", Casing::AsIs},
    {"HH", Action::Pattern, "%I", "%-I", Casing::AsIs},
    {"hh", Action::Pattern, "%I", "%-I", Casing::AsIs},
    {"SSSSS", Action::Unsupported, "", "", Casing::AsIs},
    {"SSSS", Action::Unsupported, "", "", Casing::AsIs},
    {"SS", Action::Pattern, "%S", "%S", Casing::AsIs},
    {"ss", Action::Pattern, "%S", "%S", Casing::AsIs},
    {"A.M.", Action::Unsupported, "", "", Casing::AsIs},
    {"P.M.", Action::Unsupported, "", "", Casing::AsIs},
    {"a.m.", Action::Unsupported, "", "", Casing::AsIs},
    {"p.m.", Action::Unsupported, "", "", Casing::AsIs},
    {"AM", Action::Meridiem, "%p", "%p", Casing::Upper},
    {"PM", Action::Meridiem, "%p", "%p", Casing::Upper},
    {"am", Action::Meridiem, "%p", "%p", Casing::Lower},
    {"pm", Action::Meridiem, "%p", "%p", Casing::Lower},
    {"IYYY", Action::Unsupported, "", "", Casing::AsIs},
    {"IDDD", Action::Unsupported, "", "", Casing::AsIs},
    {"IW", Action::Unsupported, "", "", Casing::AsIs},
    {"CC", Action::Unsupported, "", "", Casing::AsIs},
    {"BC", Action::Unsupported, "", "", Casing::AsIs},
    {"AD", Action::Unsupported, "", "", Casing::AsIs},
    {"Q", Action::Unsupported, "", "", Casing::AsIs},
    {"RM", Action::Unsupported, "", "", Casing::AsIs},
    {"J", Action::Unsupported, "", "", Casing::AsIs},
    {"TZ", Action::Unsupported, "", "", Casing::AsIs},
    {"US", Action::Unsupported, "", "", Casing::AsIs},
}};

const Keyword* keywordAt(std::string_view tmpl, std::size_t at) {
    // The first match wins, so the order of the table is part of its meaning: with "D" ahead of
    // "DDD", the day of the year would be read as three weekdays. Case counts too, as each
    // accepted spelling has its own row. Near the end of the template substr gives a shorter view,
    // which matches no longer word.
    for (const Keyword& keyword : Keywords)
        if (tmpl.substr(at, keyword.word.size()) == keyword.word) return &keyword;
    return nullptr;
}

bool isTimeConversion(std::string_view sequence) {
    const persian::conversion_info* const conversion = persian::conversion_named(sequence);
    return conversion != nullptr && conversion->time_of_day;
}

// Appends to the translation's pattern, in a piece of the casing and padding (a plain piece
// continues the one before it when that is plain too).
void append(Translation& out, std::string_view bytes, Casing casing, bool pad) {
    const bool plain = casing == Casing::AsIs && !pad;
    // Joining plain pieces keeps their number down: "YYYY-MM" arrives as "%Y", "-" and "%m" but
    // makes the single piece "%Y-%m". Cased or padded text needs a piece of its own, because
    // WritePiece applies casing and padding to a whole piece.
    const bool continues = plain && out.pieceCount > 0 &&
                           out.pieces[out.pieceCount - 1].casing == Casing::AsIs &&
                           !out.pieces[out.pieceCount - 1].pad;
    if (!continues)
        out.pieces[out.pieceCount++] = {static_cast<uint32_t>(out.patternLength),
                                        static_cast<uint32_t>(out.patternLength), casing, pad};
    // The room in out is a precondition. The pattern grows to at most twice the template's length,
    // as when "D" becomes "%u" or "%" becomes "%%".
    std::memcpy(out.pattern + out.patternLength, bytes.data(), bytes.size());
    out.patternLength += bytes.size();
    out.pieces[out.pieceCount - 1].end = static_cast<uint32_t>(out.patternLength);
}

// A literal character of the template: "%" doubled, anything else as it stands.
void appendLiteral(Translation& out, char c) {
    append(out, c == '%' ? std::string_view{"%%"} : std::string_view{&c, 1}, Casing::AsIs, false);
}

}  // namespace

Status Translate(std::string_view tmpl, Translation& out, char (&unsupported)[9]) noexcept {
    out.patternLength = 0;
    out.pieceCount = 0;
    out.timeOfDay = false;
    unsupported[0] = '\0';
    // FM holds until the next field and is cleared after it. Literals and the other prefixes in
    // between leave it set, so in "FM-MM" it still reaches the month.
    bool fm = false;
    std::size_t at = 0;
    while (at < tmpl.size()) {
        const char c = tmpl[at];
        if (c == '"') {  // quoted text, with \" and \\ inside
            // A backslash makes the next byte literal, so that an escaped quote does not end the
            // text. A quote that is never closed takes the rest of the template, and the increment
            // after the loop then steps past the end, which the outer condition allows for.
            for (++at; at < tmpl.size() && tmpl[at] != '"'; ++at) {
                if (tmpl[at] == '\\' && at + 1 < tmpl.size()) ++at;
                appendLiteral(out, tmpl[at]);
            }
            ++at;
            continue;
        }
        // Outside quotes a backslash has a meaning only before a double quote. Anywhere else it
        // falls through to the keyword search, matches nothing and is written as it stands.
        if (c == '\\' && at + 1 < tmpl.size() && tmpl[at + 1] == '"') {
            appendLiteral(out, '"');
            at += 2;
            continue;
        }
        const Keyword* const keyword = keywordAt(tmpl, at);
        if (keyword == nullptr) {
            // Characters beyond ASCII pass through here a byte at a time. No keyword holds such
            // bytes, and plain pieces are joined, so the bytes of one character stay together.
            appendLiteral(out, c);
            ++at;
            continue;
        }
        at += keyword->word.size();
        switch (keyword->action) {
            case Action::Prefix:
                if (keyword->word == "FM" || keyword->word == "fm") fm = true;
                // This continues the while loop, not the switch, and so skips the line that would
                // clear fm again.
                continue;
            case Action::Unsupported:
                // The longest unsupported words, such as "Y,YYY" and "SSSSS", have five
                // characters, which with the terminator fit the nine bytes. A longer word added to
                // the table must keep within eight. At this point out holds a partial translation
                // that must not be used.
                std::memcpy(unsupported, keyword->word.data(), keyword->word.size());
                unsupported[keyword->word.size()] = '\0';
                return Status::BadPattern;
            case Action::Pattern:
                append(out, fm ? keyword->fmPattern : keyword->pattern, Casing::AsIs, false);
                break;
            case Action::Name:
                append(out, keyword->pattern, keyword->casing, !fm);
                break;
            case Action::Meridiem:
                append(out, keyword->pattern, keyword->casing, false);
                break;
        }
        out.timeOfDay = out.timeOfDay || isTimeConversion(keyword->pattern);
        fm = false;
    }
    return Status::Ok;
}

namespace {

std::string_view pieceOf(const Translation& translation, std::size_t piece) {
    const TemplatePiece& p = translation.pieces[piece];
    // The view points into the translation's own buffer, so it lasts no longer than the
    // translation does.
    return {translation.pattern + p.begin, p.end - p.begin};
}

}  // namespace

Status PieceBound(const Translation& translation, std::size_t piece, const Instant& at,
                  const FormatOptions& options, ConversionWidths& widths,
                  std::size_t& bound) noexcept {
    const Status status = Measure(at, pieceOf(translation, piece), options, widths, bound);
    // The full padding is added even if the name needs less, because WritePiece sets aside exactly
    // that much before it writes. A buffer of this bound is therefore enough for the same piece,
    // instant and options. Casing changes no byte count.
    if (translation.pieces[piece].pad) bound += NamePadding;
    return status;
}

Status WritePiece(const Translation& translation, std::size_t piece, const Instant& at,
                  const FormatOptions& options, char* out, std::size_t capacity,
                  std::size_t& length) noexcept {
    const std::string_view pattern = pieceOf(translation, piece);
    const TemplatePiece& p = translation.pieces[piece];
    const std::size_t padding = p.pad ? NamePadding : 0;
    // Without this test the unsigned capacity - padding below would wrap round to a huge room.
    if (capacity < padding) return Status::NoRoom;
    const Status status = Write(at, pattern, options, out, capacity - padding, length);
    if (status != Status::Ok) return status;
    // Write answers Ok even when the text did not fit and out was left alone, so this return has
    // to come before the loop, which would otherwise read and change bytes that were never
    // written.
    if (length > capacity - padding) return Status::NoRoom;  // not written
    std::size_t characters = 0;
    for (std::size_t i = 0; i < length; ++i) {
        char& c = out[i];
        // Only ASCII letters change case; the bytes of Persian names lie outside both ranges and
        // stay as they are.
        if (p.casing == Casing::Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (p.casing == Casing::Lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    }
    // Padding counts characters and not bytes: a name of 4 characters in 8 bytes of UTF-8 gets
    // NamePadding - 4 spaces. At most NamePadding spaces are added, which is the room held back
    // above. A longer name is not cut.
    for (; p.pad && characters < static_cast<std::size_t>(NamePadding); ++characters)
        out[length++] = ' ';
    return Status::Ok;
}

// ---- The lunar Hijri calendar ------------------------------------------------------------------

namespace {

// The names are string literals, so the pointers handed out through ToHijri and Holidays need no
// freeing and never expire.
const char* sourceName(persian::hijri_source source) {
    return source == persian::hijri_source::observed    ? "observed"
           : source == persian::hijri_source::published ? "published"
                                                        : "predicted";
}

}  // namespace

Status ToHijri(int32_t day, DateParts& date, const char*& source) noexcept {
    if (!isDay(day)) return Status::OutOfRange;
    const auto hijri = persian::to_hijri(toSysDays(day));
    if (!hijri) return Status::OutOfRange;
    date = {hijri->year(), hijri->month(), hijri->day()};
    source = sourceName(hijri->source());
    return Status::Ok;
}

std::size_t Holidays(int32_t year, HolidayRow* rows) noexcept {
    const persian::holiday_list list = persian::holidays(year);
    std::size_t count = 0;
    for (const persian::holiday& h : list) {
        // The optional is dereferenced without a test, which relies on every holiday in the
        // engine's table lying within PostgreSQL's days. The lunar source is null for a holiday
        // that carries none, so a reader of the rows has to allow for it.
        rows[count++] = {*fromSysDays(h.day), h.english_name, h.persian_name,
                         h.calendar == persian::holiday_calendar::solar ? "solar" : "lunar",
                         h.lunar_source ? sourceName(*h.lunar_source) : nullptr};
    }
    return count;
}

}  // namespace persiandate_sql
