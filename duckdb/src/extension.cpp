// SPDX-License-Identifier: MIT
// The DuckDB extension persiandate: the functions of the Python module's DuckDB functions
// (persiandate.duckdb), with their names, arguments and answers, as native vectorised functions
// over the engine, through DuckDB's stable C extension API (v1.2.0, the C_STRUCT ABI). Each
// function takes DuckDB's flat vectors of a chunk, asks the engine row by row, and writes the
// answers, NULLs and errors back; the engine computes every fact.
//
//   LOAD 'persiandate.duckdb_extension';  -- duckdb -unsigned
//   SELECT persian_trunc('month', d) AS m, sum(amount) FROM paid GROUP BY m;
//
// The Persian date functions take the rule as an optional last argument, 'observed' (the
// default, Iran's official calendar) or 'arithmetic'; the holiday functions follow the observed
// calendar always.

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <persiandate/engine.h>
#include <persiandate/holidays.h>
#include <persiandate/modHost.h>
#include <persiandate/modPersianDate.h>

// The C API version (DUCKDB_EXTENSION_API_VERSION_MAJOR, _MINOR, _PATCH) comes from the build,
// which writes the same version into the file's metadata.
#include <duckdb_extension.h>

// DuckDB's functions, which the entry point copies from the table DuckDB hands over; the
// header's names (duckdb_create_scalar_function ...) call through it.
duckdb_ext_api_v1 duckdb_ext_api{};

namespace {

using Rule = persian::calendar_rule;
using persian::DateParts;
using std::chrono::days;
using std::chrono::sys_days;

// ---- Days in DuckDB's vectors ------------------------------------------------------------------

// DuckDB's DATE is int32 days from 1970-01-01 and its TIMESTAMP int64 microseconds; each has
// ±infinity at the type's largest magnitude.
constexpr int32_t DateInfinity = std::numeric_limits<int32_t>::max();
constexpr int64_t TimestampInfinity = std::numeric_limits<int64_t>::max();
constexpr int64_t MicrosPerSecond = 1'000'000;
constexpr int64_t MicrosPerDay = 86'400 * MicrosPerSecond;

enum class DayType : uint8_t { Date, Timestamp };

// A row's day: its count from 1970-01-01, its second of the day (0 for a DATE), and the sign
// of an infinity (0 for a finite day).
struct Day {
    int64_t count = 0;
    int64_t second = 0;
    int sign = 0;
};

constexpr int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The rows of one argument vector (DuckDB hands the function flat vectors).
class Column {
  public:
    explicit Column(duckdb_vector vector)
        : data_(duckdb_vector_get_data(vector)), validity_(duckdb_vector_get_validity(vector)) {}
    bool valid(idx_t row) const {
        return validity_ == nullptr || duckdb_validity_row_is_valid(validity_, row);
    }
    template <class T>
    T at(idx_t row) const {
        return static_cast<const T*>(data_)[row];
    }
    std::string_view text(idx_t row) const {
        const auto& s = static_cast<const duckdb_string_t*>(data_)[row];
        const uint32_t length = s.value.inlined.length;
        return {length <= 12 ? s.value.inlined.inlined : s.value.pointer.ptr, length};
    }
    Day day(idx_t row, DayType type) const {
        if (type == DayType::Date) {
            const int32_t count = at<duckdb_date>(row).days;
            if (count == DateInfinity || count == -DateInfinity) return {0, 0, count > 0 ? 1 : -1};
            return {count, 0, 0};
        }
        const int64_t micros = at<duckdb_timestamp>(row).micros;
        if (micros == TimestampInfinity || micros == -TimestampInfinity)
            return {0, 0, micros > 0 ? 1 : -1};
        const int64_t count = floorDiv(micros, MicrosPerDay);
        return {count, floorDiv(micros - count * MicrosPerDay, MicrosPerSecond), 0};
    }

  private:
    const void* data_;
    uint64_t* validity_;
};

// The result vector: values, NULLs, text.
class Output {
  public:
    explicit Output(duckdb_vector vector)
        : vector_(vector), data_(duckdb_vector_get_data(vector)) {}
    template <class T>
    void set(idx_t row, T value) {
        static_cast<T*>(data_)[row] = value;
    }
    void setText(idx_t row, std::string_view text) {
        duckdb_vector_assign_string_element_len(vector_, row, text.data(), text.size());
    }
    void setNull(idx_t row) {
        if (validity_ == nullptr) {
            duckdb_vector_ensure_validity_writable(vector_);
            validity_ = duckdb_vector_get_validity(vector_);
        }
        duckdb_validity_set_row_invalid(validity_, row);
    }

  private:
    duckdb_vector vector_;
    void* data_;
    uint64_t* validity_ = nullptr;
};

// ---- Messages
// ------------------------------------------------------------------------------------

// A failure of a row, whose message DuckDB raises for the query. DuckDB takes the message as a
// C string, so a NUL of the text it quotes (SQL's chr(0)) is written \x00, which would else end
// the message there.
struct Failure {
    explicit Failure(std::string_view text) {
        message.reserve(text.size());
        for (const char c : text)
            if (c == '\0')
                message += "\\x00";
            else
                message += c;
    }
    std::string message;
};

std::string calendarName(Rule rule) {
    if (rule == Rule::Arithmetic) return "the arithmetic Persian calendar";
    return "the observed Persian calendar (which holds the years " +
           std::to_string(persian::observed_first_year) + " to " +
           std::to_string(persian::observed_last_year) + ")";
}

// A day as DuckDB writes it: 2025-03-20, with the time of a timestamp.
std::string dayText(const Day& day, DayType type) {
    // The engine's Gregorian date, which holds every day of DuckDB's (std::chrono's
    // year_month_day holds the years -32767 to 32767 only), with year 0 as 1 BC, as DuckDB
    // reads a literal's negative year.
    const DateParts date = persian::gregorian_of(sys_days{days{day.count}});
    std::array<char, 64> text{};
    const int year = date.Year;
    const int month = date.Month;
    const int dayOfMonth = date.Day;
    if (type == DayType::Date)
        std::snprintf(text.data(), text.size(), "DATE '%04d-%02d-%02d'", year, month, dayOfMonth);
    else
        std::snprintf(text.data(), text.size(), "TIMESTAMP '%04d-%02d-%02d %02d:%02d:%02d'", year,
                      month, dayOfMonth, static_cast<int>(day.second / 3600),
                      static_cast<int>(day.second / 60 % 60), static_cast<int>(day.second % 60));
    return text.data();
}

[[noreturn]] void noDay(const Day& day, DayType type, Rule rule) {
    throw Failure{dayText(day, type) + " is not a day of " + calendarName(rule)};
}

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('\'');
    out.append(text);
    out.push_back('\'');
    return out;
}

// ---- Words of a row: fields, units, patterns, rules ------------------------------------------

// The meaning of the last word read, so that a constant word (the usual case) is read once a
// chunk: Parse(word) gives the meaning or throws a Failure.
template <class Value, class Parse>
class WordCache {
  public:
    explicit WordCache(Parse parse) : parse_(std::move(parse)) {}
    const Value& operator()(std::string_view word) {
        if (!value_ || word != word_) {
            value_ = parse_(word);
            word_.assign(word);
        }
        return *value_;
    }

  private:
    Parse parse_;
    std::string word_;
    std::optional<Value> value_;
};
template <class Value, class Parse>
WordCache<Value, Parse> cacheOf(Parse parse) {
    return WordCache<Value, Parse>(std::move(parse));
}

Rule ruleNamed(std::string_view word) {
    for (const auto& [name, rule] : persian::rule_words)
        if (name == word) return rule;
    throw Failure{"rule is " + quoted(word) +
                  "; it takes 'observed' (Iran's official calendar) or 'arithmetic'"};
}

// The fields persian_part takes: the engine's words, in ASCII letters of any case.
using Field = persian::field;

Field fieldNamed(std::string_view word) {
    if (const auto field = persian::field_named(word)) return *field;
    static constexpr auto names = persian::word_list(persian::field_words, "", ", ");
    throw Failure{"field " + quoted(word) + " is not one of " + names.data()};
}

// The truncations' units: the engine's period words, in ASCII letters of any case.
persian::period unitNamed(std::string_view word) {
    if (const auto period = persian::period_named(word)) return *period;
    static constexpr auto names = persian::word_list(persian::period_words, "'", " or ");
    throw Failure{"unit is " + quoted(word) + "; it takes " + names.data()};
}

// A pattern checked once: whether it writes a time of day (which a DATE has at midnight).
struct Pattern {
    std::string text;
    bool timeOfDay;
};

Pattern patternNamed(std::string_view pattern) {
    if (const auto unknown = persian::unknown_conversion(pattern, true))
        throw Failure{"the pattern " + quoted(pattern) + " has " + std::string(*unknown) +
                      ", which is no conversion of a date"};
    return {std::string(pattern), persian::unknown_conversion(pattern, false).has_value()};
}

// The library's options for writing, as the Python module's persiandate.format gives them.
modPersianDate::FormatOptions writeOptions(Rule rule) {
    modPersianDate::FormatOptions options;
    options.rule = rule;
    options.letters = modPersianDate::NameLetters::Persian;
    options.fourDigitYears = true;  // 0078: years below 1000 read back as written
    return options;
}

// ---- The functions -----------------------------------------------------------------------------

// What a function of a set is: its day type, and whether it takes the rule as its last argument.
struct Signature {
    DayType type;
    bool takesRule;
};

// The rule of a row: its last argument, or the observed calendar.
class RuleColumn {
  public:
    RuleColumn(duckdb_data_chunk input, const Signature& signature) {
        if (signature.takesRule)
            column_.emplace(
                duckdb_data_chunk_get_vector(input, duckdb_data_chunk_get_column_count(input) - 1));
    }
    // Whether the row's rule is not NULL: a row with any NULL argument is NULL without its
    // words read, as PostgreSQL's strict functions give it.
    bool valid(idx_t row) const { return !column_ || column_->valid(row); }
    // The rule of a row that valid() holds.
    Rule operator()(idx_t row) {
        if (!column_) return Rule::Observed;
        return words_(column_->text(row));
    }

  private:
    std::optional<Column> column_;
    WordCache<Rule, Rule (*)(std::string_view)> words_{&ruleNamed};
};

persian::day_fields fieldsOf(const Day& day, DayType type, Rule rule) {
    persian::day_fields f{};
    if (persian::fields_of(sys_days{days{day.count}}, rule, f) != persian::reason::none)
        noDay(day, type, rule);
    return f;
}

// A day count as a DATE, or nothing where DuckDB's DATE holds no such day.
std::optional<int32_t> dateOf(sys_days day) {
    const int64_t count = day.time_since_epoch().count();
    if (count <= -DateInfinity || count >= DateInfinity) return std::nullopt;
    return static_cast<int32_t>(count);
}

// The work of one function over a chunk: each row's answer through Row(row, output), which
// writes it or a NULL; a Failure becomes the query's error.
template <class Row>
void eachRow(duckdb_function_info info, duckdb_data_chunk input, Row row) {
    try {
        const idx_t size = duckdb_data_chunk_get_size(input);
        for (idx_t i = 0; i < size; ++i) row(i);
    } catch (const Failure& failure) {
        duckdb_scalar_function_set_error(info, failure.message.c_str());
    } catch (const std::exception& e) {
        duckdb_scalar_function_set_error(info, e.what());
    } catch (...) {
        duckdb_scalar_function_set_error(info, "persiandate: an unexpected failure");
    }
}

const Signature& signatureOf(duckdb_function_info info) {
    return *static_cast<const Signature*>(duckdb_scalar_function_get_extra_info(info));
}

duckdb_vector argument(duckdb_data_chunk input, idx_t index) {
    return duckdb_data_chunk_get_vector(input, index);
}

// The text of a day by a pattern: the date, or the date and time where the pattern writes one.
std::string written(const Day& day, DayType type, const Pattern& pattern, Rule rule) {
    const persian::day_fields f = fieldsOf(day, type, rule);
    const auto options = writeOptions(rule);
    if (pattern.timeOfDay) {
        using std::chrono::seconds;
        const std::chrono::local_seconds time{seconds{day.count * 86'400 + day.second}};
        return modPersianDate::FormatPersianDateTime(time, pattern.text, options);
    }
    return modPersianDate::FormatPersianDate({f.year, f.month, f.day}, pattern.text, options);
}

void persianDate(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector result) {
    const Signature& signature = signatureOf(info);
    const Column values(argument(input, 0));
    RuleColumn rules(input, signature);
    Output out(result);
    const Pattern pattern{"%Y/%-m/%-d", false};
    eachRow(info, input, [&](idx_t i) {
        if (!values.valid(i) || !rules.valid(i)) return out.setNull(i);
        const Rule rule = rules(i);
        const Day day = values.day(i, signature.type);
        if (day.sign != 0) return out.setNull(i);
        out.setText(i, written(day, signature.type, pattern, rule));
    });
}

void persianFormat(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector result) {
    const Signature& signature = signatureOf(info);
    const Column values(argument(input, 0));
    const Column patterns(argument(input, 1));
    RuleColumn rules(input, signature);
    Output out(result);
    auto patternOf = cacheOf<Pattern>(&patternNamed);
    eachRow(info, input, [&](idx_t i) {
        if (!values.valid(i) || !patterns.valid(i) || !rules.valid(i)) return out.setNull(i);
        const Rule rule = rules(i);
        const Pattern& pattern = patternOf(patterns.text(i));
        const Day day = values.day(i, signature.type);
        if (day.sign != 0) return out.setNull(i);
        out.setText(i, written(day, signature.type, pattern, rule));
    });
}

void persianPart(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector result) {
    const Signature& signature = signatureOf(info);
    const Column fields(argument(input, 0));
    const Column values(argument(input, 1));
    RuleColumn rules(input, signature);
    Output out(result);
    auto fieldOf = cacheOf<Field>(&fieldNamed);
    eachRow(info, input, [&](idx_t i) {
        if (!values.valid(i) || !fields.valid(i) || !rules.valid(i)) return out.setNull(i);
        const Rule rule = rules(i);
        const Field field = fieldOf(fields.text(i));
        const Day day = values.day(i, signature.type);
        if (day.sign != 0) return out.setNull(i);
        out.set<int32_t>(i, persian::field_value(fieldsOf(day, signature.type, rule), field));
    });
}

void persianTrunc(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector result) {
    const Signature& signature = signatureOf(info);
    const Column units(argument(input, 0));
    const Column values(argument(input, 1));
    RuleColumn rules(input, signature);
    Output out(result);
    auto unitOf = cacheOf<persian::period>(&unitNamed);
    eachRow(info, input, [&](idx_t i) {
        if (!values.valid(i) || !units.valid(i) || !rules.valid(i)) return out.setNull(i);
        const Rule rule = rules(i);
        const persian::period unit = unitOf(units.text(i));
        const Day day = values.day(i, signature.type);
        if (day.sign != 0) return out.set(i, duckdb_date{day.sign * DateInfinity});  // stays
        sys_days first{};
        if (persian::first_day_of(sys_days{days{day.count}}, unit, rule, first) !=
            persian::reason::none)
            noDay(day, signature.type, rule);
        const auto date = dateOf(first);
        if (!date)
            throw Failure{dayText(day, signature.type) + ": the first day of its " +
                          std::string(units.text(i)) + " lies outside DuckDB's dates"};
        out.set(i, duckdb_date{*date});
    });
}

// The DATE of a Persian date, or a Failure naming what (the text or the fields).
int32_t dateOfPersian(const DateParts& date, Rule rule, const std::string& what) {
    sys_days day{};
    if (persian::day_of(date.Year, date.Month, date.Day, rule, day) != persian::reason::none)
        throw Failure{what + " is not a date of " + calendarName(rule)};
    if (const auto count = dateOf(day)) return *count;
    throw Failure{what + " lies beyond DuckDB's dates"};
}

void persianMakeDate(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector result) {
    const Signature& signature = signatureOf(info);
    const std::array<Column, 3> parts{Column(argument(input, 0)), Column(argument(input, 1)),
                                      Column(argument(input, 2))};
    RuleColumn rules(input, signature);
    Output out(result);
    eachRow(info, input, [&](idx_t i) {
        if (!parts[0].valid(i) || !parts[1].valid(i) || !parts[2].valid(i) || !rules.valid(i))
            return out.setNull(i);
        const Rule rule = rules(i);
        const DateParts date{parts[0].at<int32_t>(i), parts[1].at<int32_t>(i),
                             parts[2].at<int32_t>(i)};
        const std::string what = std::to_string(date.Year) + "/" + std::to_string(date.Month) +
                                 "/" + std::to_string(date.Day);
        out.set(i, duckdb_date{dateOfPersian(date, rule, what)});
    });
}

void persianToDate(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector result) {
    const Signature& signature = signatureOf(info);
    const Column texts(argument(input, 0));
    RuleColumn rules(input, signature);
    Output out(result);
    // A two-digit year completes against today's Persian year, read once a chunk and rule.
    std::array<std::optional<int32_t>, 2> thisYear{};
    eachRow(info, input, [&](idx_t i) {
        if (!texts.valid(i) || !rules.valid(i)) return out.setNull(i);
        const Rule rule = rules(i);
        auto& year = thisYear[rule == Rule::Observed ? 0 : 1];
        if (!year) year = modPersianDate::DateToPersian(modHost::Today(), rule).Year;
        const std::string_view text = texts.text(i);
        DateParts date{};
        const bool read = persian::read_date_text(text, rule, *year, date) == persian::reason::none;
        out.set(i, duckdb_date{dateOfPersian(read ? date : DateParts{}, rule, quoted(text))});
    });
}

void iranFlag(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector result,
              bool dayOff) {
    const Signature& signature = signatureOf(info);
    const Column values(argument(input, 0));
    Output out(result);
    eachRow(info, input, [&](idx_t i) {
        const Day day = values.day(i, signature.type);
        if (!values.valid(i) || day.sign != 0) return out.setNull(i);
        const sys_days d{std::chrono::days{day.count}};
        if (dayOff) {
            const persian::day_off_state state = persian::day_off_state_of(d);
            if (state == persian::day_off_state::unknown) return out.setNull(i);
            return out.set(i, state == persian::day_off_state::off);
        }
        if (!persian::holidays_cover(d)) return out.setNull(i);
        out.set(i, persian::is_holiday(d));
    });
}

void iranIsHoliday(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector result) {
    iranFlag(info, input, result, false);
}

void iranIsDayOff(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector result) {
    iranFlag(info, input, result, true);
}

void iranWorkingDays(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector result) {
    const Signature& signature = signatureOf(info);
    const Column from(argument(input, 0));
    const Column to(argument(input, 1));
    Output out(result);
    eachRow(info, input, [&](idx_t i) {
        const Day a = from.day(i, signature.type);
        const Day b = to.day(i, signature.type);
        if (!from.valid(i) || !to.valid(i) || a.sign != 0 || b.sign != 0) return out.setNull(i);
        const auto count = persian::working_days(sys_days{days{a.count}}, sys_days{days{b.count}});
        if (!count) return out.setNull(i);
        out.set(i, static_cast<int32_t>(*count));  // the covered years hold fewer than 2^31 days
    });
}

// ---- Registration
// --------------------------------------------------------------------------------

enum class Arg : uint8_t { Day, Text, Integer };

struct Definition {
    const char* name;
    duckdb_scalar_function_t function;
    std::array<Arg, 3> arguments;
    std::size_t count;
    duckdb_type result;
    bool persian;  // takes the rule as an optional last argument
};

constexpr std::array<Definition, 9> Definitions{{
    {"persian_date", persianDate, {Arg::Day}, 1, DUCKDB_TYPE_VARCHAR, true},
    {"persian_format", persianFormat, {Arg::Day, Arg::Text}, 2, DUCKDB_TYPE_VARCHAR, true},
    {"persian_part", persianPart, {Arg::Text, Arg::Day}, 2, DUCKDB_TYPE_INTEGER, true},
    {"persian_trunc", persianTrunc, {Arg::Text, Arg::Day}, 2, DUCKDB_TYPE_DATE, true},
    {"persian_make_date",
     persianMakeDate,
     {Arg::Integer, Arg::Integer, Arg::Integer},
     3,
     DUCKDB_TYPE_DATE,
     true},
    {"persian_to_date", persianToDate, {Arg::Text}, 1, DUCKDB_TYPE_DATE, true},
    {"iran_is_holiday", iranIsHoliday, {Arg::Day}, 1, DUCKDB_TYPE_BOOLEAN, false},
    {"iran_is_day_off", iranIsDayOff, {Arg::Day}, 1, DUCKDB_TYPE_BOOLEAN, false},
    {"iran_working_days", iranWorkingDays, {Arg::Day, Arg::Day}, 2, DUCKDB_TYPE_INTEGER, false},
}};

// The extra information of each overload: DATE or TIMESTAMP days, with or without the rule.
constexpr std::array<Signature, 4> Signatures{{
    {DayType::Date, false},
    {DayType::Timestamp, false},
    {DayType::Date, true},
    {DayType::Timestamp, true},
}};

void keep(void*) {}  // the signatures are static

void addParameter(duckdb_scalar_function function, duckdb_type type) {
    duckdb_logical_type logical = duckdb_create_logical_type(type);
    duckdb_scalar_function_add_parameter(function, logical);
    duckdb_destroy_logical_type(&logical);
}

// One overload of a definition; false where DuckDB refuses it.
bool addOverload(duckdb_scalar_function_set set, const Definition& definition,
                 const Signature& signature) {
    duckdb_scalar_function function = duckdb_create_scalar_function();
    duckdb_scalar_function_set_name(function, definition.name);
    for (std::size_t a = 0; a < definition.count; ++a) {
        const Arg arg = definition.arguments[a];
        addParameter(function, arg == Arg::Text                  ? DUCKDB_TYPE_VARCHAR
                               : arg == Arg::Integer             ? DUCKDB_TYPE_INTEGER
                               : signature.type == DayType::Date ? DUCKDB_TYPE_DATE
                                                                 : DUCKDB_TYPE_TIMESTAMP);
    }
    if (signature.takesRule) addParameter(function, DUCKDB_TYPE_VARCHAR);
    duckdb_logical_type result = duckdb_create_logical_type(definition.result);
    duckdb_scalar_function_set_return_type(function, result);
    duckdb_destroy_logical_type(&result);
    duckdb_scalar_function_set_function(function, definition.function);
    duckdb_scalar_function_set_extra_info(function, const_cast<Signature*>(&signature), keep);
    const bool added = duckdb_add_scalar_function_to_set(set, function) == DuckDBSuccess;
    duckdb_destroy_scalar_function(&function);
    return added;
}

bool hasDay(const Definition& definition) {
    for (std::size_t a = 0; a < definition.count; ++a)
        if (definition.arguments[a] == Arg::Day) return true;
    return false;
}

// Registers one function with its overloads; the name of a function DuckDB refused, or null.
const char* registerFunction(duckdb_connection connection, const Definition& definition) {
    duckdb_scalar_function_set set = duckdb_create_scalar_function_set(definition.name);
    bool added = true;
    for (const Signature& signature : Signatures) {
        if (signature.takesRule && !definition.persian) continue;
        // A function without days (persian_make_date, persian_to_date) has one overload a rule.
        if (!hasDay(definition) && signature.type == DayType::Timestamp) continue;
        added = added && addOverload(set, definition, signature);
    }
    added = added && duckdb_register_scalar_function_set(connection, set) == DuckDBSuccess;
    duckdb_destroy_scalar_function_set(&set);
    return added ? nullptr : definition.name;
}

}  // namespace

// The entry point DuckDB looks for in persiandate.duckdb_extension (the file's name and
// _init_c_api): it asks for the C API's functions at the version the extension was built for,
// and registers the functions through a connection of its own. (The header's
// DUCKDB_EXTENSION_ENTRYPOINT does the same, with an initializer clang warns about.)
extern "C" DUCKDB_CAPI_ENTRY_VISIBILITY DUCKDB_EXTENSION_API bool persiandate_init_c_api(
    duckdb_extension_info info, struct duckdb_extension_access* access) {
    const auto* api = static_cast<const duckdb_ext_api_v1*>(
        access->get_api(info, DUCKDB_EXTENSION_API_VERSION_STRING));
    if (api == nullptr) return false;  // DuckDB has said why
    duckdb_ext_api = *api;
    duckdb_connection connection = nullptr;
    if (duckdb_connect(*access->get_database(info), &connection) == DuckDBError) {
        access->set_error(info, "persiandate: no connection to the database");
        return false;
    }
    const char* refused = nullptr;
    for (const Definition& definition : Definitions)
        if ((refused = registerFunction(connection, definition)) != nullptr) break;
    duckdb_disconnect(&connection);
    if (refused == nullptr) return true;
    const std::string message = std::string("persiandate: DuckDB refused the function ") + refused;
    access->set_error(info, message.c_str());
    return false;
}
