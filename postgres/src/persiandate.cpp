// SPDX-License-Identifier: MIT
// The SQL functions of the extension persiandate. They are C-style glue over calls.h: each
// reads its arguments, calls one noexcept function there that does the C++ work and answers
// with a status, and then reports an error with ereport. No object with a destructor lives in
// a frame that an ereport (or an error that PostgreSQL raises inside a call it offers, such as
// reading an argument or allocating) may jump over, and no C++ exception leaves calls.cpp.
// Memory comes from PostgreSQL's memory contexts (the result, the cache of constant words) or
// the stack.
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
#include <mb/pg_wchar.h>
#include <nodes/pg_list.h>
#include <nodes/primnodes.h>
#include <utils/builtins.h>
#include <utils/date.h>
#include <utils/memutils.h>

// The module is built with hidden visibility; what the server looks up is exported.
#pragma GCC visibility push(default)
PG_MODULE_MAGIC;

PG_FUNCTION_INFO_V1(persian_date);
PG_FUNCTION_INFO_V1(persian_format);
PG_FUNCTION_INFO_V1(persian_part);
PG_FUNCTION_INFO_V1(persian_trunc);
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

struct WordKind {
    const char* what;     // "Persian calendar rule"
    const char* choices;  // for the hint
};

constexpr WordKind RuleWord{"Persian calendar rule", "observed or arithmetic"};
constexpr WordKind PartWord{"Persian date field", "year, month, day, dow, doy or week"};
constexpr WordKind TruncWord{"Persian date field", "year, month or week"};
constexpr WordKind DigitsWord{"digit script", "ascii, persian or arabic"};
constexpr WordKind LettersWord{"name letters", "as-defined or persian"};
constexpr WordKind NamesWord{"name set", "persian, dari, pashto, kurdish or latin"};

[[noreturn]] void reportBadWord(const WordKind& kind, const text* word) {
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("%s \"%s\" not recognized", kind.what, text_to_cstring(word)),
                    errhint("Use %s.", kind.choices)));
}

// The word at an argument position (which is not null: the functions are strict), by lookup.
template <class Value>
Value readWord(FunctionCallInfo fcinfo, int argument, const WordKind& kind,
               std::optional<Value> (*lookup)(std::string_view) noexcept) {
    const text* const word = PG_GETARG_TEXT_PP(argument);
    const std::optional<Value> value = lookup(textView(word));
    if (!value) reportBadWord(kind, word);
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

// The same, read once for the call site when the argument is a constant, kept in fn_extra;
// read on each row otherwise.
template <class Value>
Value wordArgument(FunctionCallInfo fcinfo, int argument, const WordKind& kind,
                   std::optional<Value> (*lookup)(std::string_view) noexcept) {
    FmgrInfo* const flinfo = fcinfo->flinfo;
    if (flinfo == nullptr) return readWord(fcinfo, argument, kind, lookup);  // a direct call
    auto* cache = static_cast<WordCache*>(flinfo->fn_extra);
    if (cache == nullptr) {
        cache = static_cast<WordCache*>(MemoryContextAllocZero(flinfo->fn_mcxt, sizeof(WordCache)));
        flinfo->fn_extra = cache;
    }
    const auto slot = static_cast<std::size_t>(argument);
    if (cache->state[slot] == WordState::Constant) return static_cast<Value>(cache->value[slot]);
    const Value value = readWord(fcinfo, argument, kind, lookup);
    if (cache->state[slot] == WordState::Unread) {
        const bool constant = constantArgument(flinfo, argument);
        cache->state[slot] = constant ? WordState::Constant : WordState::Varying;
        cache->value[slot] = static_cast<int32_t>(value);
    }
    return value;
}

// The rule at an argument position, 'observed' when the call has none there.
Rule ruleArgument(FunctionCallInfo fcinfo, int argument) {
    if (PG_NARGS() <= argument) return Rule::Observed;
    return wordArgument(fcinfo, argument, RuleWord, RuleNamed);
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

// persian_date(date, rule = 'observed') -> text: 1403/12/30.
Datum persian_date(PG_FUNCTION_ARGS) {
    const DateADT day = PG_GETARG_DATEADT(0);
    const Rule rule = ruleArgument(fcinfo, 1);
    const DateParts date = persianOf(day, rule);
    // The result is written in place: the text's header, then its characters.
    auto* const result = static_cast<text*>(palloc(VARHDRSZ + WrittenFormCapacity));
    const std::size_t length = WriteDate(date, VARDATA(result));
    SET_VARSIZE(result, VARHDRSZ + length);
    PG_RETURN_TEXT_P(result);
}

// persian_part(field, date, rule = 'observed') -> integer.
Datum persian_part(PG_FUNCTION_ARGS) {
    const Field field = wordArgument(fcinfo, 0, PartWord, PartNamed);
    const DateADT day = PG_GETARG_DATEADT(1);
    const Rule rule = ruleArgument(fcinfo, 2);
    int32_t value = 0;
    checkDay(Part(field, day, rule, value), day, rule);
    PG_RETURN_INT32(value);
}

// persian_trunc(field, date, rule = 'observed') -> date.
Datum persian_trunc(PG_FUNCTION_ARGS) {
    const Field field = wordArgument(fcinfo, 0, TruncWord, TruncNamed);
    const DateADT day = PG_GETARG_DATEADT(1);
    const Rule rule = ruleArgument(fcinfo, 2);
    DateADT first = 0;
    checkDay(Trunc(field, day, rule, first), day, rule);
    PG_RETURN_DATEADT(first);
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

// persian_to_date's work: the text, a year below 100 completed against currentYear (0: none).
Datum readDate(FunctionCallInfo fcinfo, int32_t currentYear, Rule rule) {
    const text* const typed = PG_GETARG_TEXT_PP(0);
    const std::string_view utf8 = utf8View(typed);
    DateADT day = 0;
    const Status status = ReadDate(utf8, rule, currentYear, day);
    if (status == Status::Failed) reportFailure();
    if (status == Status::Ok) PG_RETURN_DATEADT(day);
    const char* const shown = text_to_cstring(typed);
    if (status == Status::OutOfRange)
        ereport(ERROR, (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                        errmsg("Persian date out of range for the %s calendar: \"%s\"",
                               RuleName(rule), shown),
                        observedYearsDetail(rule)));
    // Text that would be a date with a century to complete its year against says so.
    DateADT ignored = 0;
    const bool needsYear =
        currentYear == 0 && ReadDate(utf8, Rule::Arithmetic, 1400, ignored) == Status::Ok;
    if (needsYear)
        ereport(ERROR,
                (errcode(ERRCODE_INVALID_DATETIME_FORMAT),
                 errmsg("invalid input syntax for a Persian date: \"%s\"", shown),
                 errdetail("A year below 100 is completed only against a reference year."),
                 errhint("Give the reference year: persian_to_date(text, reference_year).")));
    ereport(ERROR, (errcode(ERRCODE_INVALID_DATETIME_FORMAT),
                    errmsg("invalid input syntax for a Persian date in the %s calendar: \"%s\"",
                           RuleName(rule), shown)));
}

}  // namespace

// persian_to_date(text, rule = 'observed') -> date: the text's year in full.
Datum persian_to_date(PG_FUNCTION_ARGS) {
    return readDate(fcinfo, 0, ruleArgument(fcinfo, 1));
}

// persian_to_date(text, reference_year, rule = 'observed') -> date: a year below 100 completed
// against the reference year as ExpandTwoDigitYear does.
Datum persian_to_date_against(PG_FUNCTION_ARGS) {
    return readDate(fcinfo, PG_GETARG_INT32(1), ruleArgument(fcinfo, 2));
}

// persian_format(date, pattern, rule = 'observed', digits = 'ascii', letters = 'persian',
// names = 'persian'): Persian yeh and keheh by default, as pdate and the Python module write.
Datum persian_format(PG_FUNCTION_ARGS) {
    const DateADT day = PG_GETARG_DATEADT(0);
    const text* const pattern = PG_GETARG_TEXT_PP(1);
    const FormatOptions options{
        ruleArgument(fcinfo, 2),
        PG_NARGS() > 3 ? wordArgument(fcinfo, 3, DigitsWord, DigitsNamed) : DigitScript::Ascii,
        PG_NARGS() > 4 ? wordArgument(fcinfo, 4, LettersWord, LettersNamed) : NameLetters::Persian,
        PG_NARGS() > 5 ? wordArgument(fcinfo, 5, NamesWord, NamesNamed) : NameSet::Persian,
        std::nullopt};
    const std::string_view patternUtf8 = utf8View(pattern);

    // Most results fit on the stack; a longer one is written again into memory of its size.
    char stack[256];
    char* out = stack;
    std::size_t length = 0;
    Status status = Format(day, patternUtf8, options, out, sizeof stack, length);
    if (status == Status::Ok && length > sizeof stack) {
        if (length > MaxAllocSize - VARHDRSZ)
            ereport(ERROR, (errcode(ERRCODE_PROGRAM_LIMIT_EXCEEDED),
                            errmsg("Persian date text too long: %zu bytes", length)));
        out = static_cast<char*>(palloc(length));
        status = Format(day, patternUtf8, options, out, length, length);
    }
    if (status == Status::Failed) reportFailure();
    if (status == Status::OutOfRange) reportDateOutOfRange(day, options.rule);
    if (status == Status::BadPattern) {
        char conversion[ConversionCapacity + 1];
        const std::size_t conversionLength = UnknownConversionIn(patternUtf8, conversion);
        if (conversionLength == 0)
            ereport(ERROR,
                    (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                     errmsg("invalid Persian date pattern \"%s\"", text_to_cstring(pattern))));
        conversion[conversionLength] = '\0';
        ereport(ERROR,
                (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                 errmsg("unknown conversion \"%s\" in Persian date pattern \"%s\"",
                        pg_any_to_server(conversion, static_cast<int>(conversionLength), PG_UTF8),
                        text_to_cstring(pattern)),
                 errhint("persian_format writes %%Y %%y %%m %%d %%-m %%-d %%e %%B %%A %%u %%U %%j "
                         "%%-j and %%%%.")));
    }
    const int written = static_cast<int>(length);
    const char* const converted = pg_any_to_server(out, written, PG_UTF8);
    PG_RETURN_TEXT_P(converted == out ? cstring_to_text_with_len(out, written)
                                      : cstring_to_text(converted));
}

namespace {

// The years whose holidays are known, as the detail of an error.
int holidayYearsDetail() {
    return errdetail("Iran's holidays are known for the Persian years %d to %d.", HolidaysFirstYear,
                     HolidaysLastYear());
}

// iran_is_holiday and iran_is_day_off: a day's answer, or the error for a day outside the
// years whose holidays are known.
Datum dayAnswer(FunctionCallInfo fcinfo, Status (*answer)(int32_t, bool&) noexcept) {
    const DateADT day = PG_GETARG_DATEADT(0);
    bool result = false;
    if (answer(day, result) != Status::Ok)
        ereport(ERROR, (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                        errmsg("Iran's holidays are not known for the date \"%s\"", dateText(day)),
                        holidayYearsDetail()));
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

// iran_working_days(from, to) -> integer: the working days in [from, to).
Datum iran_working_days(PG_FUNCTION_ARGS) {
    const DateADT from = PG_GETARG_DATEADT(0);
    const DateADT to = PG_GETARG_DATEADT(1);
    int32_t count = 0;
    if (WorkingDays(from, to, count) != Status::Ok)
        ereport(ERROR, (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                        errmsg("Iran's holidays are not known for every day from \"%s\" to \"%s\"",
                               dateText(from), dateText(to)),
                        holidayYearsDetail()));
    PG_RETURN_INT32(count);
}
