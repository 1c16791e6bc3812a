// SPDX-License-Identifier: MIT
// The SQL functions of the extension persiandate. They are C-style glue over calls.h: each
// reads its arguments, calls one noexcept function there that does the C++ work and answers
// with a status, and then reports an error with ereport. No object with a destructor lives in
// a frame that an ereport (or an error that PostgreSQL raises inside a call it offers, such as
// reading an argument or allocating) may jump over, and no C++ exception leaves calls.cpp.
// Memory comes from PostgreSQL's memory contexts (the result, allocated once at its measured
// size; the cache of constant words and templates) or the stack; a long pattern is measured
// and written a piece at a time, with a check for cancellation between pieces.
//
// Text arguments may be in any server encoding. The words (rule, field, digits, letters) are
// ASCII, the same in every encoding; a pattern and typed text are read as UTF-8, converted
// when the database is not UTF-8, and written text is converted back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "calls.h"

extern "C" {
#include <postgres.h>

#include <datatype/timestamp.h>
#include <fmgr.h>
#include <funcapi.h>
#include <lib/stringinfo.h>
#include <mb/pg_wchar.h>
#include <miscadmin.h>
#include <nodes/pg_list.h>
#include <nodes/primnodes.h>
#include <pgtime.h>
#include <utils/builtins.h>
#include <utils/date.h>
#include <utils/datetime.h>
#include <utils/memutils.h>
#include <utils/timestamp.h>
#include <utils/tuplestore.h>

// The module is built with hidden visibility; what the server looks up is exported.
#pragma GCC visibility push(default)
PG_MODULE_MAGIC;

PG_FUNCTION_INFO_V1(persian_date);
PG_FUNCTION_INFO_V1(persian_date_timestamp);
PG_FUNCTION_INFO_V1(persian_date_timestamptz);
PG_FUNCTION_INFO_V1(persian_format);
PG_FUNCTION_INFO_V1(persian_format_timestamp);
PG_FUNCTION_INFO_V1(persian_format_timestamptz);
PG_FUNCTION_INFO_V1(persian_to_char);
PG_FUNCTION_INFO_V1(persian_to_char_timestamp);
PG_FUNCTION_INFO_V1(persian_to_char_timestamptz);
PG_FUNCTION_INFO_V1(persian_part);
PG_FUNCTION_INFO_V1(persian_part_timestamp);
PG_FUNCTION_INFO_V1(persian_part_timestamptz);
PG_FUNCTION_INFO_V1(persian_part_unit);
PG_FUNCTION_INFO_V1(persian_part_unit_timestamp);
PG_FUNCTION_INFO_V1(persian_part_unit_timestamptz);
PG_FUNCTION_INFO_V1(persian_trunc);
PG_FUNCTION_INFO_V1(persian_trunc_timestamp);
PG_FUNCTION_INFO_V1(persian_trunc_timestamptz);
PG_FUNCTION_INFO_V1(persian_trunc_unit);
PG_FUNCTION_INFO_V1(persian_trunc_unit_timestamp);
PG_FUNCTION_INFO_V1(persian_trunc_unit_timestamptz);
PG_FUNCTION_INFO_V1(hijri_date);
PG_FUNCTION_INFO_V1(hijri_part);
PG_FUNCTION_INFO_V1(hijri_source);
PG_FUNCTION_INFO_V1(iran_holidays);
PG_FUNCTION_INFO_V1(persian_make_date);
PG_FUNCTION_INFO_V1(persian_to_date);
PG_FUNCTION_INFO_V1(persian_to_date_against);
PG_FUNCTION_INFO_V1(iran_is_holiday);
PG_FUNCTION_INFO_V1(iran_is_day_off);
PG_FUNCTION_INFO_V1(iran_working_days);
#pragma GCC visibility pop
}

namespace {

using namespace persiandate_sql;

static_assert(FirstDay == DATETIME_MIN_JULIAN - POSTGRES_EPOCH_JDATE);
static_assert(EndDay == DATE_END_JULIAN - POSTGRES_EPOCH_JDATE);
static_assert(NegativeInfinity == DATEVAL_NOBEGIN && PositiveInfinity == DATEVAL_NOEND);
static_assert(UnixEpochDay == UNIX_EPOCH_JDATE - POSTGRES_EPOCH_JDATE);

std::string_view textView(const text* value) {
    return {VARDATA_ANY(value), VARSIZE_ANY_EXHDR(value)};
}

// A text argument as a message quotes it: whole up to QuotedBytes, else its first characters
// and "...", so that a hostile argument of hundreds of megabytes makes no message of its size.
constexpr int QuotedBytes = 200;

const char* quoted(const text* value) {
    const int length = static_cast<int>(VARSIZE_ANY_EXHDR(value));
    if (length <= QuotedBytes) return text_to_cstring(value);
    const int kept = pg_mbcliplen(VARDATA_ANY(value), length, QuotedBytes);
    return psprintf("%.*s...", kept, VARDATA_ANY(value));
}

// A text argument as UTF-8: its own characters in a UTF-8 database, a converted copy in memory
// of the call's context otherwise.
std::string_view utf8View(const text* value) {
    const int length = static_cast<int>(VARSIZE_ANY_EXHDR(value));
    const char* const server = VARDATA_ANY(value);
    const char* const utf8 = pg_server_to_any(server, length, PG_UTF8);
    return {utf8, utf8 == server ? static_cast<std::size_t>(length) : std::strlen(utf8)};
}

// ---- The words, read once per call site when they are constants ----------------------------

// An argument position's word: not yet read, read once from a constant, or one that may change
// from row to row and so is read each time.
enum class WordState : uint8_t { Unread, Constant, Varying };

constexpr int MaxWordArgument = 6;

struct WordCache {
    std::array<WordState, MaxWordArgument> state;
    std::array<int32_t, MaxWordArgument> value;
};

// What a call site keeps in fn_extra: its words, and persian_to_char's translated template
// when that is a constant.
struct CallCache {
    WordCache words;
    bool translated;
    Translation translation;
};

struct WordKind {
    const char* what;     // "Persian calendar rule"
    const char* choices;  // for the hint
};

const WordKind RuleWord{"Persian calendar rule", RuleChoices()};
const WordKind PartWord{"Persian date field", PartChoices()};
const WordKind TruncWord{"Persian date field", TruncChoices()};
const WordKind DigitsWord{"digit script", DigitsChoices()};
const WordKind LettersWord{"name letters", LettersChoices()};
const WordKind NamesWord{"name set", NamesChoices()};

// How a function takes its words: as text, or as the labels of the extension's enum types
// (persian_unit, persian_rule), whose values are the same words. Both are looked up alike.
enum class Words : uint8_t { Text, Labels };

// An enum argument's label, in memory of the call's context.
const char* labelOf(Datum value) {
    return DatumGetCString(DirectFunctionCall1(enum_out, value));
}

// The word at an argument position (which is not null: the functions are strict) as a message
// quotes it.
const char* quotedWord(FunctionCallInfo fcinfo, int argument, Words words) {
    if (words == Words::Labels) return labelOf(PG_GETARG_DATUM(argument));
    return quoted(PG_GETARG_TEXT_PP(argument));
}

[[noreturn]] void reportBadWord(const WordKind& kind, const char* word) {
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("%s \"%s\" not recognized", kind.what, word),
                    errhint("Use %s.", kind.choices)));
}

// The word at an argument position, by lookup.
template <class Value>
Value readWord(FunctionCallInfo fcinfo, int argument, Words words, const WordKind& kind,
               std::optional<Value> (*lookup)(std::string_view) noexcept) {
    const std::optional<Value> value =
        lookup(words == Words::Labels ? std::string_view{labelOf(PG_GETARG_DATUM(argument))}
                                      : textView(PG_GETARG_TEXT_PP(argument)));
    if (!value) reportBadWord(kind, quotedWord(fcinfo, argument, words));
    return *value;
}

// Whether the call's argument is a constant. Not a parameter, though get_fn_expr_arg_stable
// counts an external one stable: PL/pgSQL keeps a simple expression's state (and so fn_extra)
// across the evaluations of a transaction while its variables, external parameters, change.
bool constantArgument(const FmgrInfo* flinfo, int argument) {
    const Node* const expr = flinfo->fn_expr;
    if (expr == nullptr || !IsA(expr, FuncExpr)) return false;
    const List* const args = reinterpret_cast<const FuncExpr*>(expr)->args;
    if (argument >= list_length(args)) return false;
    return IsA(static_cast<const Node*>(list_nth(args, argument)), Const);
}

CallCache* callCache(FmgrInfo* flinfo) {
    if (flinfo->fn_extra == nullptr)
        flinfo->fn_extra = MemoryContextAllocZero(flinfo->fn_mcxt, sizeof(CallCache));
    return static_cast<CallCache*>(flinfo->fn_extra);
}

// The same, read once for the call site when the argument is a constant, kept in fn_extra;
// read on each row otherwise.
template <class Value>
Value wordArgument(FunctionCallInfo fcinfo, int argument, const WordKind& kind,
                   std::optional<Value> (*lookup)(std::string_view) noexcept,
                   Words words = Words::Text) {
    FmgrInfo* const flinfo = fcinfo->flinfo;
    if (flinfo == nullptr) return readWord(fcinfo, argument, words, kind, lookup);  // a direct call
    WordCache* const cache = &callCache(flinfo)->words;
    const auto slot = static_cast<std::size_t>(argument);
    if (cache->state[slot] == WordState::Constant) return static_cast<Value>(cache->value[slot]);
    const Value value = readWord(fcinfo, argument, words, kind, lookup);
    if (cache->state[slot] == WordState::Unread) {
        const bool constant = constantArgument(flinfo, argument);
        cache->state[slot] = constant ? WordState::Constant : WordState::Varying;
        cache->value[slot] = static_cast<int32_t>(value);
    }
    return value;
}

// The rule at an argument position, 'observed' when the call has none there.
Rule ruleArgument(FunctionCallInfo fcinfo, int argument, Words words = Words::Text) {
    if (PG_NARGS() <= argument) return Rule::Observed;
    return wordArgument(fcinfo, argument, RuleWord, RuleNamed, words);
}

// ---- Errors -------------------------------------------------------------------------------

const char* dateText(DateADT day) {
    return DatumGetCString(DirectFunctionCall1(date_out, DateADTGetDatum(day)));
}

// The years of the observed calendar, as the detail of an error under that rule.
int observedYearsDetail(Rule rule) {
    if (rule != Rule::Observed) return 0;
    return errdetail("The observed calendar holds the Persian years %d to %d.",
                     modPersianDate::ObservedFirstYear, modPersianDate::ObservedLastYear);
}

[[noreturn]] void reportDateOutOfRange(DateADT day, Rule rule) {
    ereport(ERROR, (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                    errmsg("date out of range for the %s Persian calendar: \"%s\"", RuleName(rule),
                           dateText(day)),
                    observedYearsDetail(rule)));
}

[[noreturn]] void reportFailure() {
    ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
}

// The error for the status of a call from calls.h on the day under the rule, if any.
void checkDay(Status status, DateADT day, Rule rule) {
    if (status == Status::Failed) reportFailure();
    if (status != Status::Ok) reportDateOutOfRange(day, rule);
}

// The Persian date of a day, or an error.
DateParts persianOf(DateADT day, Rule rule) {
    DateParts date;
    checkDay(ToPersian(day, rule, date), day, rule);
    return date;
}

}  // namespace

// ---- Days, timestamps and the local day of a timestamptz ---------------------------------------

namespace {

enum class Kind : uint8_t { Date, Plain, Zoned };  // date, timestamp, timestamptz

// The day of a date, timestamp or timestamptz argument (a timestamptz's local day in the
// session's time zone), with its second of the day; or an infinity.
struct Moment {
    DateADT day;
    int32_t second;
    bool infinite;
};

Moment momentArgument(FunctionCallInfo fcinfo, int argument, Kind kind) {
    if (kind == Kind::Date) {
        const DateADT day = PG_GETARG_DATEADT(argument);
        return {day, 0, DATE_NOT_FINITE(day)};
    }
    const Timestamp value = PG_GETARG_TIMESTAMP(argument);
    if (TIMESTAMP_NOT_FINITE(value)) return {0, 0, true};
    if (kind == Kind::Plain) {
        Timestamp day = value / USECS_PER_DAY;
        if (day * USECS_PER_DAY > value) --day;  // toward the past
        return {static_cast<DateADT>(day),
                static_cast<int32_t>((value - day * USECS_PER_DAY) / USECS_PER_SEC), false};
    }
    int zone = 0;
    pg_tm tm{};
    fsec_t fraction = 0;
    if (timestamp2tm(value, &zone, &tm, &fraction, nullptr, nullptr) != 0)
        ereport(ERROR,
                (errcode(ERRCODE_DATETIME_VALUE_OUT_OF_RANGE), errmsg("timestamp out of range")));
    return {static_cast<DateADT>(date2j(tm.tm_year, tm.tm_mon, tm.tm_mday) - POSTGRES_EPOCH_JDATE),
            tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec, false};
}

}  // namespace

namespace {

Datum persianDate(FunctionCallInfo fcinfo, Kind kind) {
    const Moment moment = momentArgument(fcinfo, 0, kind);
    const Rule rule = ruleArgument(fcinfo, 1);
    if (moment.infinite) PG_RETURN_NULL();
    const DateParts date = persianOf(moment.day, rule);
    // The result is written in place: the text's header, then its characters.
    auto* const result = static_cast<text*>(palloc(VARHDRSZ + WrittenFormCapacity));
    const std::size_t length = WriteDate(date, VARDATA(result));
    SET_VARSIZE(result, VARHDRSZ + length);
    PG_RETURN_TEXT_P(result);
}

}  // namespace

// persian_date(date | timestamp | timestamptz, rule = 'observed') -> text: 1403/12/30.
Datum persian_date(PG_FUNCTION_ARGS) {
    return persianDate(fcinfo, Kind::Date);
}
Datum persian_date_timestamp(PG_FUNCTION_ARGS) {
    return persianDate(fcinfo, Kind::Plain);
}
Datum persian_date_timestamptz(PG_FUNCTION_ARGS) {
    return persianDate(fcinfo, Kind::Zoned);
}

namespace {

Datum persianPart(FunctionCallInfo fcinfo, Kind kind, Words words) {
    const Field field = wordArgument(fcinfo, 0, PartWord, PartNamed, words);
    const Moment moment = momentArgument(fcinfo, 1, kind);
    const Rule rule = ruleArgument(fcinfo, 2, words);
    if (moment.infinite) PG_RETURN_NULL();
    int32_t value = 0;
    checkDay(Part(field, moment.day, rule, value), moment.day, rule);
    PG_RETURN_INT32(value);
}

}  // namespace

// persian_part(field, date | timestamp | timestamptz, rule = 'observed') -> integer; the field
// and rule as text, or as persian_unit and persian_rule (the _unit forms).
Datum persian_part(PG_FUNCTION_ARGS) {
    return persianPart(fcinfo, Kind::Date, Words::Text);
}
Datum persian_part_timestamp(PG_FUNCTION_ARGS) {
    return persianPart(fcinfo, Kind::Plain, Words::Text);
}
Datum persian_part_timestamptz(PG_FUNCTION_ARGS) {
    return persianPart(fcinfo, Kind::Zoned, Words::Text);
}
Datum persian_part_unit(PG_FUNCTION_ARGS) {
    return persianPart(fcinfo, Kind::Date, Words::Labels);
}
Datum persian_part_unit_timestamp(PG_FUNCTION_ARGS) {
    return persianPart(fcinfo, Kind::Plain, Words::Labels);
}
Datum persian_part_unit_timestamptz(PG_FUNCTION_ARGS) {
    return persianPart(fcinfo, Kind::Zoned, Words::Labels);
}

namespace {

[[noreturn]] void reportTimestampOutOfRange() {
    ereport(ERROR,
            (errcode(ERRCODE_DATETIME_VALUE_OUT_OF_RANGE), errmsg("timestamp out of range")));
}

Datum persianTrunc(FunctionCallInfo fcinfo, Kind kind, Words words) {
    const persian::period period = wordArgument(fcinfo, 0, TruncWord, TruncNamed, words);
    const Moment moment = momentArgument(fcinfo, 1, kind);
    const Rule rule = ruleArgument(fcinfo, 2, words);
    if (moment.infinite) return PG_GETARG_DATUM(1);  // stays infinite, as date_trunc's does
    DateADT first = 0;
    const Status status = Trunc(period, moment.day, rule, first);
    if (status == Status::FirstOutOfRange)
        ereport(ERROR, (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                        errmsg("the first day of the Persian %s of \"%s\" is before the first "
                               "date PostgreSQL holds",
                               quotedWord(fcinfo, 0, words), dateText(moment.day))));
    checkDay(status, moment.day, rule);
    if (kind == Kind::Date) PG_RETURN_DATEADT(first);
    if (kind == Kind::Plain) {
        const Timestamp result = int64_t{first} * USECS_PER_DAY;
        if (!IS_VALID_TIMESTAMP(result)) reportTimestampOutOfRange();
        PG_RETURN_TIMESTAMP(result);
    }
    // Local midnight of the first day in the session's time zone.
    pg_tm tm{};
    j2date(first + POSTGRES_EPOCH_JDATE, &tm.tm_year, &tm.tm_mon, &tm.tm_mday);
    int zone = DetermineTimeZoneOffset(&tm, session_timezone);
    TimestampTz result = 0;
    if (tm2timestamp(&tm, 0, &zone, &result) != 0 || !IS_VALID_TIMESTAMP(result))
        reportTimestampOutOfRange();
    PG_RETURN_TIMESTAMPTZ(result);
}

}  // namespace

// persian_trunc(field, date | timestamp | timestamptz, rule = 'observed') -> the same type; the
// field and rule as text, or as persian_unit and persian_rule (the _unit forms).
Datum persian_trunc(PG_FUNCTION_ARGS) {
    return persianTrunc(fcinfo, Kind::Date, Words::Text);
}
Datum persian_trunc_timestamp(PG_FUNCTION_ARGS) {
    return persianTrunc(fcinfo, Kind::Plain, Words::Text);
}
Datum persian_trunc_timestamptz(PG_FUNCTION_ARGS) {
    return persianTrunc(fcinfo, Kind::Zoned, Words::Text);
}
Datum persian_trunc_unit(PG_FUNCTION_ARGS) {
    return persianTrunc(fcinfo, Kind::Date, Words::Labels);
}
Datum persian_trunc_unit_timestamp(PG_FUNCTION_ARGS) {
    return persianTrunc(fcinfo, Kind::Plain, Words::Labels);
}
Datum persian_trunc_unit_timestamptz(PG_FUNCTION_ARGS) {
    return persianTrunc(fcinfo, Kind::Zoned, Words::Labels);
}

// persian_make_date(year, month, day, rule = 'observed') -> date.
Datum persian_make_date(PG_FUNCTION_ARGS) {
    const DateParts date{PG_GETARG_INT32(0), PG_GETARG_INT32(1), PG_GETARG_INT32(2)};
    const Rule rule = ruleArgument(fcinfo, 3);
    DateADT day = 0;
    const Status status = MakeDate(date, rule, day);
    if (status == Status::Failed) reportFailure();
    if (status == Status::NoDate)
        ereport(ERROR, (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                        errmsg("Persian date field value out of range for the %s calendar: "
                               "%d/%d/%d",
                               RuleName(rule), date.Year, date.Month, date.Day),
                        observedYearsDetail(rule)));
    if (status != Status::Ok)
        ereport(ERROR,
                (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                 errmsg("date out of range: Persian %d/%d/%d", date.Year, date.Month, date.Day)));
    PG_RETURN_DATEADT(day);
}

namespace {

[[noreturn]] void reportPatternError(Status status, const text* pattern, std::string_view utf8,
                                     bool timeOfDay, const char* function) {
    if (status == Status::NoConversion)
        ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                        errmsg("Persian date pattern \"%s\" has no conversion", quoted(pattern)),
                        errhint("%s writes %%Y %%m %%d and the other conversions; for to_char's "
                                "template patterns (YYYY/MM/DD) use persian_to_char.",
                                function)));
    char conversion[ConversionCapacity + 1];
    const std::size_t conversionLength = UnknownConversionIn(utf8, conversion, timeOfDay);
    if (conversionLength == 0)
        ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                        errmsg("invalid Persian date pattern \"%s\"", quoted(pattern))));
    conversion[conversionLength] = '\0';
    char dates[ConversionListCapacity];
    char times[ConversionListCapacity];
    ConversionList(Conversions::DateWriter, dates);
    ConversionList(Conversions::TimeOfDay, times);
    ereport(ERROR,
            (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
             errmsg("unknown conversion \"%s\" in Persian date pattern \"%s\"",
                    pg_any_to_server(conversion, static_cast<int>(conversionLength), PG_UTF8),
                    quoted(pattern)),
             errhint("%s writes %s, and of a timestamp %s.", function, dates, times)));
}

// PostgreSQL's largest text, less its header.
constexpr std::size_t MaxTextBytes = MaxAllocSize - VARHDRSZ;

[[noreturn]] void reportTooLong(std::size_t length) {
    ereport(ERROR, (errcode(ERRCODE_PROGRAM_LIMIT_EXCEEDED),
                    errmsg("Persian date text too long: more than %zu bytes", length),
                    errdetail("A text holds at most %zu bytes.", MaxTextBytes)));
}

// A short pattern's text is tried first in room for ShortText bytes, which most fit.
constexpr std::size_t ShortPattern = 1024;
constexpr std::size_t ShortText = 240;

// A text of at most room bytes, in memory of the call's context, written in place.
struct TextOut {
    text* result;
    std::size_t room;
    std::size_t length;
};

TextOut beginText(std::size_t room) {
    return {static_cast<text*>(palloc(VARHDRSZ + room)), room, 0};
}

Datum endText(TextOut& out) {
    char* const utf8 = VARDATA(out.result);
    const int length = static_cast<int>(out.length);
    const char* const converted = pg_any_to_server(utf8, length, PG_UTF8);
    if (converted != utf8) PG_RETURN_TEXT_P(cstring_to_text(converted));
    SET_VARSIZE(out.result, VARHDRSZ + out.length);
    PG_RETURN_TEXT_P(out.result);
}

FormatOptions formatOptions(FunctionCallInfo fcinfo, int first) {
    return {ruleArgument(fcinfo, first),
            PG_NARGS() > first + 1 ? wordArgument(fcinfo, first + 1, DigitsWord, DigitsNamed)
                                   : DigitScript::Ascii,
            PG_NARGS() > first + 2 ? wordArgument(fcinfo, first + 2, LettersWord, LettersNamed)
                                   : NameLetters::Persian,
            PG_NARGS() > first + 3 ? wordArgument(fcinfo, first + 3, NamesWord, NamesNamed)
                                   : NameSet::Persian,
            std::nullopt,
            /* fourDigitYears: 0078, read back as written */ true};
}

// persian_format's work. The pattern is checked whole first (its conversions), then the
// length of its text is measured, a piece at a time (refused as soon as it could not be a
// text), and the text is written into memory of that size in the call's context; between
// pieces, a check for cancellation.
Datum persianFormat(FunctionCallInfo fcinfo, Kind kind) {
    const Moment moment = momentArgument(fcinfo, 0, kind);
    const text* const pattern = PG_GETARG_TEXT_PP(1);
    const FormatOptions options = formatOptions(fcinfo, 2);
    if (moment.infinite) PG_RETURN_NULL();
    persianOf(moment.day, options.rule);
    const std::string_view utf8 = utf8View(pattern);
    const Instant at{moment.day, moment.second, kind != Kind::Date};
    const Status checked = CheckPattern(utf8, at.timeOfDay);
    if (checked == Status::Failed) reportFailure();
    if (checked != Status::Ok)
        reportPatternError(checked, pattern, utf8, at.timeOfDay, "persian_format");

    // A short pattern's text is first written into room that most texts fit.
    if (utf8.size() <= ShortPattern) {
        TextOut out = beginText(ShortText);
        const Status status = Write(at, utf8, options, VARDATA(out.result), out.room, out.length);
        if (status == Status::Failed) reportFailure();
        if (status != Status::Ok)
            reportPatternError(status, pattern, utf8, at.timeOfDay, "persian_format");
        if (out.length <= out.room) return endText(out);
        pfree(out.result);
    }
    ConversionWidths widths = UnmeasuredWidths();
    std::size_t total = 0;
    for (std::size_t from = 0, end = 0; from < utf8.size(); from = end) {
        CHECK_FOR_INTERRUPTS();
        end = PieceEnd(utf8, from);
        std::size_t length = 0;
        const Status status = Measure(at, utf8.substr(from, end - from), options, widths, length);
        if (status == Status::Failed) reportFailure();
        if (status != Status::Ok)
            reportPatternError(status, pattern, utf8, at.timeOfDay, "persian_format");
        total += length;
        if (total > MaxTextBytes) reportTooLong(MaxTextBytes);
    }
    TextOut out = beginText(total);
    for (std::size_t from = 0, end = 0; from < utf8.size(); from = end) {
        CHECK_FOR_INTERRUPTS();
        end = PieceEnd(utf8, from);
        std::size_t length = 0;
        const Status status =
            Write(at, utf8.substr(from, end - from), options, VARDATA(out.result) + out.length,
                  out.room - out.length, length);
        if (status == Status::Failed || out.length + length > out.room) reportFailure();
        if (status != Status::Ok)
            reportPatternError(status, pattern, utf8, at.timeOfDay, "persian_format");
        out.length += length;
    }
    return endText(out);
}

}  // namespace

// persian_format(date | timestamp | timestamptz, pattern, rule = 'observed', digits = 'ascii',
// letters = 'persian', names = 'persian'): Persian yeh and keheh by default, as pdate and the
// Python module write; the time conversions for a timestamp.
Datum persian_format(PG_FUNCTION_ARGS) {
    return persianFormat(fcinfo, Kind::Date);
}
Datum persian_format_timestamp(PG_FUNCTION_ARGS) {
    return persianFormat(fcinfo, Kind::Plain);
}
Datum persian_format_timestamptz(PG_FUNCTION_ARGS) {
    return persianFormat(fcinfo, Kind::Zoned);
}

namespace {

// A to_char template translated in memory of the context given; refused when its translation
// could not be allocated.
void translateTemplate(const text* tmpl, std::string_view utf8, MemoryContext context,
                       Translation& translation) {
    const std::size_t patternRoom = PatternRoom(utf8.size());
    const std::size_t pieceRoom = PieceRoom(utf8.size()) * sizeof(TemplatePiece);
    if (patternRoom > MaxAllocSize || pieceRoom > MaxAllocSize)
        ereport(ERROR, (errcode(ERRCODE_PROGRAM_LIMIT_EXCEEDED),
                        errmsg("persian_to_char template too long: %zu bytes", utf8.size())));
    translation.pattern = static_cast<char*>(MemoryContextAlloc(context, patternRoom));
    translation.pieces = static_cast<TemplatePiece*>(MemoryContextAlloc(context, pieceRoom));
    char unsupported[9];
    if (Translate(utf8, translation, unsupported) != Status::Ok)
        ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                        errmsg("template pattern \"%s\" is not supported by persian_to_char: "
                               "\"%s\"",
                               unsupported, quoted(tmpl)),
                        errhint("persian_to_char writes YYYY YY MM DD DDD D WW Month Day HH24 "
                                "HH12 MI SS AM and the FM prefix.")));
}

// The call site's translation of its template: kept when the template is a constant.
const Translation& templateArgument(FunctionCallInfo fcinfo, Translation& local) {
    const text* const tmpl = PG_GETARG_TEXT_PP(1);
    FmgrInfo* const flinfo = fcinfo->flinfo;
    const bool constant = flinfo != nullptr && constantArgument(flinfo, 1);
    if (!constant) {
        translateTemplate(tmpl, utf8View(tmpl), CurrentMemoryContext, local);
        return local;
    }
    CallCache* const cache = callCache(flinfo);
    if (!cache->translated) {
        translateTemplate(tmpl, utf8View(tmpl), flinfo->fn_mcxt, cache->translation);
        cache->translated = true;
    }
    return cache->translation;
}

// A translated template's pieces are the engine's patterns: a failure is no fault of the call.
void checkPiece(Status status) {
    if (status == Status::Failed) reportFailure();
    if (status != Status::Ok) elog(ERROR, "persian_to_char: a translated template was refused");
}

Datum persianToChar(FunctionCallInfo fcinfo, Kind kind) {
    const Moment moment = momentArgument(fcinfo, 0, kind);
    const FormatOptions options = formatOptions(fcinfo, 2);
    if (moment.infinite) PG_RETURN_NULL();
    persianOf(moment.day, options.rule);
    Translation local{};
    const Translation& translation = templateArgument(fcinfo, local);
    // A date's time fields are those of its midnight, as to_char writes them.
    const Instant at{moment.day, moment.second, true};
    // A short template's text is first written into room that most texts fit.
    if (translation.pieceCount <= ShortPattern / 8) {
        TextOut out = beginText(ShortText);
        Status status = Status::Ok;
        for (std::size_t piece = 0; piece < translation.pieceCount && status == Status::Ok;
             ++piece) {
            std::size_t length = 0;
            status = WritePiece(translation, piece, at, options, VARDATA(out.result) + out.length,
                                out.room - out.length, length);
            if (status == Status::Ok) out.length += length;
        }
        if (status == Status::Ok) return endText(out);
        if (status != Status::NoRoom) checkPiece(status);
        pfree(out.result);
    }
    ConversionWidths widths = UnmeasuredWidths();
    std::size_t total = 0;
    for (std::size_t piece = 0; piece < translation.pieceCount; ++piece) {
        if (piece % 1024 == 1023) CHECK_FOR_INTERRUPTS();
        std::size_t bound = 0;
        checkPiece(PieceBound(translation, piece, at, options, widths, bound));
        total += bound;
        if (total > MaxTextBytes) reportTooLong(MaxTextBytes);
    }
    TextOut out = beginText(total);
    for (std::size_t piece = 0; piece < translation.pieceCount; ++piece) {
        if (piece % 1024 == 1023) CHECK_FOR_INTERRUPTS();
        std::size_t length = 0;
        checkPiece(WritePiece(translation, piece, at, options, VARDATA(out.result) + out.length,
                              out.room - out.length, length));
        out.length += length;
    }
    return endText(out);
}

}  // namespace

// persian_to_char(date | timestamp | timestamptz, template, rule, digits, letters, names):
// to_char's template patterns, written in the Persian calendar (a date at midnight).
Datum persian_to_char(PG_FUNCTION_ARGS) {
    return persianToChar(fcinfo, Kind::Date);
}
Datum persian_to_char_timestamp(PG_FUNCTION_ARGS) {
    return persianToChar(fcinfo, Kind::Plain);
}
Datum persian_to_char_timestamptz(PG_FUNCTION_ARGS) {
    return persianToChar(fcinfo, Kind::Zoned);
}

namespace {

constexpr std::size_t ReadBytes = 1024 * 1024;

// persian_to_date's work: the text, a year below 100 completed against currentYear (0: none),
// as typed or, with a pattern that is not empty, by the pattern.
Datum readDate(FunctionCallInfo fcinfo, int32_t currentYear, Rule rule, const text* pattern) {
    const text* const typed = PG_GETARG_TEXT_PP(0);
    // Reading is one pass that cannot be cancelled, so what it reads is bounded: no date needs
    // a megabyte of text or of pattern.
    if (VARSIZE_ANY_EXHDR(typed) > ReadBytes ||
        (pattern != nullptr && VARSIZE_ANY_EXHDR(pattern) > ReadBytes))
        ereport(ERROR, (errcode(ERRCODE_PROGRAM_LIMIT_EXCEEDED),
                        errmsg("Persian date text or pattern too long to read"),
                        errdetail("persian_to_date reads at most %zu bytes of each.", ReadBytes)));
    const std::string_view utf8 = utf8View(typed);
    const std::string_view patternUtf8 = pattern != nullptr ? utf8View(pattern) : "";
    DateADT day = 0;
    const Status status = patternUtf8.empty()
                              ? ReadDate(utf8, rule, currentYear, day)
                              : ReadByPattern(utf8, patternUtf8, rule, currentYear, day);
    if (status == Status::Failed) reportFailure();
    if (status == Status::Ok) PG_RETURN_DATEADT(day);
    const char* const shown = quoted(typed);
    if (status == Status::OutOfRange)
        ereport(ERROR, (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                        errmsg("Persian date out of range for the %s calendar: \"%s\"",
                               RuleName(rule), shown),
                        observedYearsDetail(rule)));
    if (status == Status::BadPattern) {
        char conversion[ConversionCapacity + 1];
        const std::size_t conversionLength = UnknownConversionIn(patternUtf8, conversion);
        conversion[conversionLength] = '\0';
        char reads[ConversionListCapacity];
        ConversionList(Conversions::Reader, reads);
        if (conversionLength > 0)
            ereport(
                ERROR,
                (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                 errmsg("unknown conversion \"%s\" in Persian date pattern \"%s\"",
                        pg_any_to_server(conversion, static_cast<int>(conversionLength), PG_UTF8),
                        quoted(pattern)),
                 errhint("Reading takes %s.", reads)));
        ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                        errmsg("Persian date pattern \"%s\" reads no date", quoted(pattern)),
                        errdetail("A pattern that reads a date has a year (%%y with a reference "
                                  "year) and a month and day, or a day of the year, and only "
                                  "conversions that are read."),
                        errhint("Reading takes %s.", reads)));
    }
    if (status == Status::TwoDigitYear && !patternUtf8.empty())
        ereport(ERROR,
                (errcode(ERRCODE_INVALID_DATETIME_FORMAT),
                 errmsg("invalid input syntax for a Persian date: \"%s\"", shown),
                 errdetail("%%y reads a two-digit year, completed only against a reference year."),
                 errhint("Give the reference year: persian_to_date(text, reference_year, "
                         "pattern => ...).")));
    if (status == Status::TwoDigitYear && currentYear != 0)
        ereport(ERROR,
                (errcode(ERRCODE_INVALID_DATETIME_FORMAT),
                 errmsg("invalid input syntax for a Persian date: \"%s\"", shown),
                 errdetail("A reference year below 100 (%d) completes no year.", currentYear)));
    if (status == Status::TwoDigitYear)
        ereport(ERROR,
                (errcode(ERRCODE_INVALID_DATETIME_FORMAT),
                 errmsg("invalid input syntax for a Persian date: \"%s\"", shown),
                 errdetail("A year of one or two digits is completed only against a reference "
                           "year; a year of four digits (0078) is read as written."),
                 errhint("Give the reference year: persian_to_date(text, reference_year).")));
    if (!patternUtf8.empty())
        ereport(ERROR, (errcode(ERRCODE_INVALID_DATETIME_FORMAT),
                        errmsg("invalid input syntax for a Persian date in the %s calendar: "
                               "\"%s\" is no date by the pattern \"%s\"",
                               RuleName(rule), shown, quoted(pattern))));
    ereport(ERROR, (errcode(ERRCODE_INVALID_DATETIME_FORMAT),
                    errmsg("invalid input syntax for a Persian date in the %s calendar: \"%s\"",
                           RuleName(rule), shown)));
}

}  // namespace

// persian_to_date(text, rule = 'observed', pattern = '') -> date: the text's year in full.
Datum persian_to_date(PG_FUNCTION_ARGS) {
    return readDate(fcinfo, 0, ruleArgument(fcinfo, 1),
                    PG_NARGS() > 2 ? PG_GETARG_TEXT_PP(2) : nullptr);
}

// persian_to_date(text, reference_year, rule = 'observed', pattern = '') -> date: a year below
// 100 (or %y) completed against the reference year as ExpandTwoDigitYear does.
Datum persian_to_date_against(PG_FUNCTION_ARGS) {
    return readDate(fcinfo, PG_GETARG_INT32(1), ruleArgument(fcinfo, 2),
                    PG_NARGS() > 3 ? PG_GETARG_TEXT_PP(3) : nullptr);
}

// ---- The lunar Hijri calendar ----------------------------------------------------------------

namespace {

// The lunar Hijri date of a date argument, or an error; false for an infinity.
bool hijriOf(DateADT day, DateParts& date, const char*& source) {
    if (DATE_NOT_FINITE(day)) return false;
    if (ToHijri(day, date, source) != Status::Ok)
        ereport(ERROR,
                (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                 errmsg("date out of range for the lunar Hijri calendar: \"%s\"", dateText(day)),
                 errdetail("The lunar Hijri calendar holds the years %d to %d (from 1848-11-28).",
                           HijriFirstYear, HijriLastYear)));
    return true;
}

}  // namespace

// hijri_date(date) -> text: 1448/7/13, the lunar Hijri date as observed in Iran.
Datum hijri_date(PG_FUNCTION_ARGS) {
    DateParts date;
    const char* source = nullptr;
    if (!hijriOf(PG_GETARG_DATEADT(0), date, source)) PG_RETURN_NULL();
    auto* const result = static_cast<text*>(palloc(VARHDRSZ + WrittenFormCapacity));
    SET_VARSIZE(result, VARHDRSZ + WriteDate(date, VARDATA(result)));
    PG_RETURN_TEXT_P(result);
}

// hijri_part(field, date) -> integer: year, month or day.
Datum hijri_part(PG_FUNCTION_ARGS) {
    static const WordKind HijriPartWord{"lunar Hijri date field", HijriPartChoices()};
    const Field field = wordArgument(fcinfo, 0, HijriPartWord, HijriPartNamed);
    DateParts date;
    const char* source = nullptr;
    if (!hijriOf(PG_GETARG_DATEADT(1), date, source)) PG_RETURN_NULL();
    PG_RETURN_INT32(field == Field::year    ? date.Year
                    : field == Field::month ? date.Month
                                            : date.Day);
}

// hijri_source(date) -> text: where the day's lunar month comes from: observed (the record),
// published (announced in advance) or predicted.
Datum hijri_source(PG_FUNCTION_ARGS) {
    DateParts date;
    const char* source = nullptr;
    if (!hijriOf(PG_GETARG_DATEADT(0), date, source)) PG_RETURN_NULL();
    PG_RETURN_TEXT_P(cstring_to_text(source));
}

// ---- Iran's holidays -------------------------------------------------------------------------

namespace {

// iran_is_holiday and iran_is_day_off: a day's answer, or NULL for a day outside the years
// whose holidays are known (SQL's "not known": a query over many years runs to its end).
Datum dayAnswer(FunctionCallInfo fcinfo, Status (*answer)(int32_t, bool&) noexcept) {
    const DateADT day = PG_GETARG_DATEADT(0);
    bool result = false;
    if (answer(day, result) != Status::Ok) PG_RETURN_NULL();
    PG_RETURN_BOOL(result);
}

}  // namespace

// iran_is_holiday(date) -> boolean: one of Iran's official holidays.
Datum iran_is_holiday(PG_FUNCTION_ARGS) {
    return dayAnswer(fcinfo, IsHoliday);
}

// iran_is_day_off(date) -> boolean: a Friday or an official holiday.
Datum iran_is_day_off(PG_FUNCTION_ARGS) {
    return dayAnswer(fcinfo, IsDayOff);
}

// iran_working_days(from, to) -> integer: the working days in [from, to); NULL when a day of
// the range lies outside the years whose holidays are known.
Datum iran_working_days(PG_FUNCTION_ARGS) {
    const DateADT from = PG_GETARG_DATEADT(0);
    const DateADT to = PG_GETARG_DATEADT(1);
    int32_t count = 0;
    if (WorkingDays(from, to, count) != Status::Ok) PG_RETURN_NULL();
    PG_RETURN_INT32(count);
}

// iran_holidays(year) -> setof (day, name, name_fa, kind, source): the holidays of a Persian
// year by day; no rows for a year whose holidays are not known.
Datum iran_holidays(PG_FUNCTION_ARGS) {
    const int32_t year = PG_GETARG_INT32(0);
    InitMaterializedSRF(fcinfo, 0);
    auto* const rsinfo = reinterpret_cast<ReturnSetInfo*>(fcinfo->resultinfo);
    HolidayRow rows[HolidayCapacity];
    const std::size_t count = Holidays(year, rows);
    for (std::size_t i = 0; i < count; ++i) {
        const HolidayRow& row = rows[i];
        const char* const nameFa =
            pg_any_to_server(row.nameFa.data(), static_cast<int>(row.nameFa.size()), PG_UTF8);
        Datum values[5] = {
            DateADTGetDatum(row.day),
            PointerGetDatum(
                cstring_to_text_with_len(row.name.data(), static_cast<int>(row.name.size()))),
            PointerGetDatum(
                nameFa == row.nameFa.data()
                    ? cstring_to_text_with_len(nameFa, static_cast<int>(row.nameFa.size()))
                    : cstring_to_text(nameFa)),
            PointerGetDatum(cstring_to_text(row.kind)),
            row.source != nullptr ? PointerGetDatum(cstring_to_text(row.source)) : Datum{0}};
        bool nulls[5] = {false, false, false, false, row.source == nullptr};
        tuplestore_putvalues(rsinfo->setResult, rsinfo->setDesc, values, nulls);
    }
    return Datum{0};
}
