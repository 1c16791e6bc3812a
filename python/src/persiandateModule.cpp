// SPDX-License-Identifier: MIT
// The extension module persiandate._persiandate: Persian dates of the calendar library as
// Python values (Date in the observed calendar, ArithmeticDate in the 2820-year cycle,
// HijriDate in Iran's lunar Hijri calendar) and the loops over whole columns that the
// package's functions and pandas accessors run. A column comes in as a numpy array of int64
// counts of a datetime64 unit (or of days, or of parts); every loop is one template over one
// engine call per item, runs with the GIL released and touches Python only before and after.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <datetime.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <ratio>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <persiandate/date.h>
#include <persiandate/engine.h>
#include <persiandate/hijri.h>
#include <persiandate/holidays.h>
#include <persiandate/modHost.h>
#include <persiandate/modPersianDate.h>
#include <persiandate/version.h>

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

using modPersianDate::DateParts;
using Rule = modPersianDate::PersianCalendarRule;

// numpy's NaT: the smallest int64 in a datetime64 array's counts.
constexpr int64_t NaT = std::numeric_limits<int64_t>::min();
// What the column loops report as the position of their first bad value when there is none.
constexpr int64_t NoBadValue = -1;

__extension__ typedef __int128 Int128;  // exact products of a count, its multiplier and its unit

// ---- The engine's facts of a day --------------------------------------------------------
// Every fact of a day that the module gives (its date, weekday, day and week of the year, the
// first day of its period, whether it lies within the rule's years) is the day-level engine's
// (<persiandate/engine.h>); these only adapt day counts.
namespace facts {

// Day counts of this magnitude or beyond are no day of any Persian year, so that a count of
// seconds of any day in reach stays within 64 bits.
constexpr int64_t DayLimit = persian::persian_day_count_limit;

// Whether a day count lies within the limit, where the library's calendars may be asked.
constexpr bool inReach(int64_t day) {
    return day > -DayLimit && day < DayLimit;
}

using Fields = persian::day_fields;
using Period = persian::period;

constexpr std::chrono::sys_days sysDays(int64_t day) {
    return std::chrono::sys_days{std::chrono::days{day}};
}

std::optional<Fields> fieldsOf(int64_t day, Rule rule) {
    Fields fields{};
    if (persian::fields_of(sysDays(day), rule, fields) != persian::reason::none)
        return std::nullopt;
    return fields;
}

// The first day of the period that holds a day of the rule's years.
int64_t firstDayOf(int64_t day, Period period, Rule rule) {
    std::chrono::sys_days first{};
    if (persian::first_day_of(sysDays(day), period, rule, first) != persian::reason::none)
        throw std::logic_error("first_day_of refused a day that fields_of took");
    return first.time_since_epoch().count();
}

}  // namespace facts

const char* ruleName(Rule rule) {
    return rule == Rule::Observed ? "observed" : "arithmetic";
}

// The value that the word name stands for among an option's choices; a ValueError that says
// what the option takes for any other word.
template <class Value>
Value optionOf(std::string_view option, std::string_view name,
               std::span<const std::pair<std::string_view, Value>> choices,
               std::string_view takes) {
    for (const auto& [word, value] : choices)
        if (word == name) return value;
    throw py::value_error(std::string(option) + " is '" + std::string(name) + "'; it takes " +
                          std::string(takes));
}
template <class Value, std::size_t N>
Value optionOf(std::string_view option, std::string_view name,
               const std::pair<std::string_view, Value> (&choices)[N], std::string_view takes) {
    return optionOf<Value>(option, name, std::span(choices), takes);
}
template <class Value, std::size_t N>
Value optionOf(std::string_view option, std::string_view name,
               const std::array<std::pair<std::string_view, Value>, N>& choices,
               std::string_view takes) {
    return optionOf<Value>(option, name, std::span(choices), takes);
}

Rule ruleOf(std::string_view name) {
    return optionOf("rule", name, persian::rule_words,
                    "'observed' (Iran's official calendar) or 'arithmetic'");
}

// The period a word of the engine's period_words names, in ASCII letters of any case; a
// ValueError that lists the words for any other.
facts::Period periodOf(std::string_view name) {
    if (const auto period = persian::period_named(name)) return *period;
    static constexpr auto words = persian::word_list(persian::period_words, "'", " or ");
    throw py::value_error("unit is '" + std::string(name) + "'; it takes " + words.data());
}

// Whether a part fits the engine's 32-bit fields (a part beyond them is no date).
constexpr bool fits32(int64_t part) {
    return part >= std::numeric_limits<int32_t>::min() &&
           part <= std::numeric_limits<int32_t>::max();
}

// The day count of a Persian date valid under the rule (the engine's day_of); nothing for any
// other date.
std::optional<int64_t> dayOfPersian(int64_t year, int64_t month, int64_t day, Rule rule) {
    if (!fits32(year) || !fits32(month) || !fits32(day)) return std::nullopt;
    std::chrono::sys_days out{};
    if (persian::day_of(static_cast<int32_t>(year), static_cast<int32_t>(month),
                        static_cast<int32_t>(day), rule, out) != persian::reason::none)
        return std::nullopt;
    return static_cast<int64_t>(out.time_since_epoch().count());
}

// The day count of a lunar Hijri date the table holds; nothing for any other.
std::optional<int64_t> dayOfHijri(int64_t year, int64_t month, int64_t day) {
    if (!fits32(year) || !fits32(month) || !fits32(day)) return std::nullopt;
    const auto days = persian::from_hijri(static_cast<int32_t>(year), static_cast<int32_t>(month),
                                          static_cast<int32_t>(day));
    if (!days) return std::nullopt;
    return static_cast<int64_t>(days->time_since_epoch().count());
}

std::optional<persian::hijri_date> hijriOfDay(int64_t day) {
    if (!facts::inReach(day)) return std::nullopt;
    return persian::to_hijri(facts::sysDays(day));
}

const char* sourceName(persian::hijri_source source) {
    switch (source) {
        case persian::hijri_source::observed:
            return "observed";
        case persian::hijri_source::published:
            return "published";
        case persian::hijri_source::predicted:
            break;
    }
    return "predicted";
}

// The floor of a / b (b > 0), so that a time before 1970 belongs to its own day.
constexpr Int128 floorDiv(Int128 a, Int128 b) {
    const Int128 quotient = a / b;
    return quotient - static_cast<Int128>(a % b < 0);
}
constexpr int64_t floorDiv64(int64_t a, int64_t b) {
    const int64_t quotient = a / b;
    return quotient - static_cast<int64_t>(a % b < 0);
}
static_assert(floorDiv64(-1, 86400) == -1 && floorDiv64(-86400, 86400) == -1 &&
              floorDiv64(86399, 86400) == 0 && floorDiv64(7, 1) == 7 &&
              floorDiv(Int128{-1}, Int128{86400}) == -1);

// ---- Formatting options ------------------------------------------------------------------

modPersianDate::DigitScript digitsOf(std::string_view name) {
    using modPersianDate::DigitScript;
    // "arabic" as pdate and the SQL functions say it, or in full.
    if (name == "arabic-indic") return DigitScript::ArabicIndic;
    return optionOf("digits", name, persian::digit_words,
                    "'ascii', 'persian' or 'arabic' ('arabic-indic')");
}

modPersianDate::NameLetters lettersOf(std::string_view name) {
    return optionOf("letters", name, persian::letter_words,
                    "'persian' (Persian yeh and keheh) or 'as-defined'");
}

modPersianDate::NameSet namesOf(std::string_view name) {
    return optionOf("names", name, persian::name_set_words,
                    "'persian', 'dari', 'pashto', 'kurdish' or 'latin'");
}

// A ValueError for a pattern with a conversion that the writer does not know (which would give
// the empty text, or read no text); with timeOfDay, the time conversions are known.
void checkPattern(std::string_view pattern, bool timeOfDay = false) {
    if (const auto unknown = persian::unknown_conversion(pattern, timeOfDay)) {
        const bool isTime = !timeOfDay && !persian::unknown_conversion(pattern, true);
        throw py::value_error("the pattern '" + std::string(pattern) + "' has " +
                              std::string(*unknown) + ", which is no conversion of a date" +
                              (isTime ? " (a time of day: timestamps have one)" : ""));
    }
}

// Whether the pattern writes a time of day (and is otherwise known).
bool writesTime(std::string_view pattern) {
    return persian::unknown_conversion(pattern, false) &&
           !persian::unknown_conversion(pattern, true);
}

// The library's options for writing a date; a ValueError for an unknown option.
modPersianDate::FormatOptions formatOptions(Rule rule, std::string_view digits,
                                            std::string_view names, std::string_view letters) {
    modPersianDate::FormatOptions options;
    options.rule = rule;
    options.digits = digitsOf(digits);
    options.letters = lettersOf(letters);
    options.names = namesOf(names);
    options.fourDigitYears = true;  // 0078: years below 1000 read back as written
    return options;
}

// Reads typed text as the typed face does (the engine's read_date_text: a year of three digits or
// more, or with a sign, as written), or, given a pattern, text written by it
// (ParsePersianDate); a two-digit year is completed against currentYear either way.
class TextReader {
  public:
    TextReader(Rule rule, int32_t currentYear, std::optional<std::string> pattern)
        : rule_(rule), currentYear_(currentYear), pattern_(std::move(pattern)) {
        if (!pattern_) return;
        checkPattern(*pattern_);
        options_.rule = rule;
        options_.referenceYear = currentYear;
    }
    // The date of a text in out, or the engine's reason why there is none (a text that does not
    // match the pattern is not_a_date).
    persian::reason operator()(std::string_view text, DateParts& out) const {
        if (!pattern_) return persian::read_date_text(text, rule_, currentYear_, out);
        const auto date = modPersianDate::ParsePersianDate(text, *pattern_, options_);
        if (!date) return persian::reason::not_a_date;
        out = *date;
        return persian::reason::none;
    }

  private:
    Rule rule_;
    int32_t currentYear_;
    std::optional<std::string> pattern_;
    modPersianDate::FormatOptions options_;
};

// The lines "  %Y  the year, ..." of the engine's conversions that a pattern of dates writes
// (reading: that the reader takes), for the docstrings.
std::string conversionLines(bool reading) {
    std::string lines;
    for (const persian::conversion_info& c : persian::conversions()) {
        if (c.time_of_day || (reading && !c.reads)) continue;
        lines += "  " + std::string(c.sequence) + std::string(5 - c.sequence.size(), ' ') +
                 std::string(c.meaning) + "\n";
    }
    return lines;
}

const std::string& formatDoc() {
    static const std::string doc =
        "The date written by a pattern of these conversions (other characters are copied; a "
        "time of day or any other conversion is a ValueError):\n" +
        conversionLines(false) +
        "digits: 'ascii', 'persian' or 'arabic-indic'; names: 'persian', 'dari', 'pashto', "
        "'kurdish' or 'latin'; letters (of the Persian names): 'persian' (yeh and keheh as "
        "Persian writes them) or 'as-defined' (Arabic yeh and kaf).";
    return doc;
}

std::string parseDoc() {
    return "A pattern reads these conversions:\n" + conversionLines(true);
}

// ---- Python objects in and out -----------------------------------------------------------

// The UTF-8 form of a str; nothing for one that has none (a lone surrogate), which is no date.
std::optional<std::string_view> utf8Of(PyObject* text) {
    py::ssize_t size = 0;
    if (const char* utf8 = PyUnicode_AsUTF8AndSize(text, &size))
        return std::string_view{utf8, static_cast<std::size_t>(size)};
    if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) throw py::error_already_set();
    PyErr_Clear();
    return std::nullopt;
}

// A list of a sequence's items, of its own: a new list that holds a reference to each item, so
// that nothing the caller does to the sequence (clearing it from another thread, a __len__ that
// lies) can reach what a loop reads; its real length is PyList_GET_SIZE.
py::list ownItems(py::handle sequence) {
    PyObject* items = PySequence_List(sequence.ptr());
    if (!items) throw py::error_already_set();
    return py::reinterpret_steal<py::list>(items);
}

// Whether a column's item is None, a float NaN or one of the objects in missing.
bool isMissing(PyObject* item, const py::tuple& missing) {
    if (item == Py_None) return true;
    if (PyFloat_Check(item) && PyFloat_AS_DOUBLE(item) != PyFloat_AS_DOUBLE(item)) return true;
    for (const py::handle m : missing)
        if (m.ptr() == item) return true;
    return false;
}

std::string typeName(py::handle object) {
    return py::str(py::type::handle_of(object).attr("__name__"));
}

// The seconds from 1970-01-01 of a datetime.date (midnight) or datetime.datetime (its wall
// time, as written: the local time of an aware one); a TypeError for anything else, a
// ValueError for pandas' NaT (a datetime that is unequal to itself).
int64_t secondsOfDateObject(PyObject* object) {
    if (!PyDate_Check(object))
        throw py::type_error("expected a datetime.date, got " + typeName(object));
    // A subclass (pandas' Timestamp and NaT) is asked whether it differs from itself, which
    // only NaT does; PyObject_RichCompareBool would answer for identity without asking.
    if (!PyDate_CheckExact(object) && !PyDateTime_CheckExact(object)) {
        const auto differs =
            py::reinterpret_steal<py::object>(PyObject_RichCompare(object, object, Py_NE));
        if (!differs) throw py::error_already_set();
        if (differs.cast<bool>()) throw py::value_error("NaT is not a date");
    }
    const int64_t day = modHost::DaysFromCivil(
        PyDateTime_GET_YEAR(object), PyDateTime_GET_MONTH(object), PyDateTime_GET_DAY(object));
    int64_t second = 0;
    if (PyDateTime_Check(object))
        second = PyDateTime_DATE_GET_HOUR(object) * 3600 + PyDateTime_DATE_GET_MINUTE(object) * 60 +
                 PyDateTime_DATE_GET_SECOND(object);
    return day * 86400 + second;
}

int64_t dayOfDateObject(PyObject* object) {
    return floorDiv64(secondsOfDateObject(object), 86400);
}

py::object dateObjectOfDay(int64_t day) {
    // Checked as a day count first: std::chrono::year holds only a 16-bit year, so the year of a
    // far day would wrap (the arithmetic year 2**20 into the Gregorian 620).
    constexpr int64_t FirstDay = modHost::DaysFromCivil(1, 1, 1);
    constexpr int64_t LastDay = modHost::DaysFromCivil(9999, 12, 31);
    if (day < FirstDay || day > LastDay)
        throw py::value_error("the day lies beyond datetime.date's years 1 to 9999");
    const std::chrono::year_month_day civil{facts::sysDays(day)};
    PyObject* date = PyDate_FromDate(static_cast<int>(civil.year()),
                                     static_cast<int>(static_cast<unsigned>(civil.month())),
                                     static_cast<int>(static_cast<unsigned>(civil.day())));
    if (!date) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(date);
}

// The day of a datetime.date or of one of the module's dates (its day count); TypeError else.
int64_t dayOfAnyDate(py::handle object);

// OverflowError, as datetime.date raises for a date beyond its years.
[[noreturn]] void outOfRange() {
    PyErr_SetString(PyExc_OverflowError, "date value out of range");
    throw py::error_already_set();
}

// The timedelta between two days; OverflowError beyond timedelta's 999999999 days.
py::object timedeltaOf(int64_t days) {
    if (days < -999'999'999 || days > 999'999'999) outOfRange();
    PyObject* delta = PyDelta_FromDSU(static_cast<int>(days), 0, 0);
    if (!delta) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(delta);
}

int32_t todayYear(Rule rule) {
    return modPersianDate::DateToPersian(modHost::Today(), rule).Year;
}

int64_t todayDay() {
    const auto today = modHost::DateToSysDays(modHost::Today());
    if (!today) throw py::value_error("the system clock gives no date today");
    return today->time_since_epoch().count();
}

// The written form of the typed face: year/month/day, a year below 1000 in four digits
// (0078/10/11, -0005/1/1) so that it reads back as written, the month and day without zeros.
template <Rule R>
std::string writtenForm(const persian::day_fields& f) {
    return persian::to_string(persian::basic_date<R>{f.year, f.month, f.day});
}

// None for a fact the library does not know (holidays of an uncovered year), else the bool.
py::object knownBool(std::optional<bool> value) {
    if (!value) return py::none();
    return py::bool_(*value);
}

// Whether a day (NaT too) is off, working, or unknown: one look-up of the library's table.
persian::day_off_state dayOffState(int64_t day) {
    if (day == NaT || !facts::inReach(day)) return persian::day_off_state::unknown;
    return persian::day_off_state_of(facts::sysDays(day));
}

std::optional<bool> holidayFlag(int64_t day, bool dayOff) {
    if (dayOff) {
        const persian::day_off_state state = dayOffState(day);
        if (state == persian::day_off_state::unknown) return std::nullopt;
        return state == persian::day_off_state::off;
    }
    if (!facts::inReach(day)) return std::nullopt;
    const auto d = facts::sysDays(day);
    if (!persian::holidays_cover(d)) return std::nullopt;
    return persian::is_holiday(d);
}

std::optional<int64_t> workingDaysBetween(int64_t from, int64_t to) {
    if (!facts::inReach(from) || !facts::inReach(to)) return std::nullopt;
    return persian::working_days(facts::sysDays(from), facts::sysDays(to));
}

std::optional<int64_t> addWorkingDays(int64_t day, int64_t n) {
    if (!facts::inReach(day)) return std::nullopt;
    const auto to = persian::add_working_days(facts::sysDays(day), n);
    if (!to) return std::nullopt;
    return to->time_since_epoch().count();
}

// ---- The scalar types --------------------------------------------------------------------

// A day of the Persian calendar under Rule: its fields and its day count from 1970-01-01, kept
// together so that comparing, hashing and adding need no conversion.
template <Rule R>
struct PersianDay {
    facts::Fields fields;
    int64_t day;

    static std::optional<PersianDay> ofDay(int64_t day) {
        const auto fields = facts::fieldsOf(day, R);
        if (!fields) return std::nullopt;
        return PersianDay{*fields, day};
    }
    static std::optional<PersianDay> ofDate(int64_t year, int64_t month, int64_t dayOfMonth) {
        const auto day = dayOfPersian(year, month, dayOfMonth, R);
        if (!day) return std::nullopt;
        return ofDay(*day);
    }
    DateParts date() const { return {fields.year, fields.month, fields.day}; }
};

// A day of Iran's lunar Hijri calendar: its date (with the source of its month) and its day.
struct HijriDay {
    persian::hijri_date date;
    int64_t day;

    static std::optional<HijriDay> ofDay(int64_t day) {
        const auto date = hijriOfDay(day);
        if (!date) return std::nullopt;
        return HijriDay{*date, day};
    }
    static std::optional<HijriDay> ofDate(int64_t year, int64_t month, int64_t dayOfMonth) {
        const auto day = dayOfHijri(year, month, dayOfMonth);
        if (!day) return std::nullopt;
        return ofDay(*day);
    }
};

[[noreturn]] void noDay(const std::string& what, Rule rule) {
    const std::string years = " (which holds the years " +
                              std::to_string(modPersianDate::ObservedFirstYear) + " to " +
                              std::to_string(modPersianDate::ObservedLastYear) + ")";
    throw py::value_error(what + " is not a date in the " + ruleName(rule) + " calendar" +
                          (rule == Rule::Observed ? years : ""));
}

[[noreturn]] void noHijriDay(const std::string& what) {
    throw py::value_error(what +
                          " is not a date of the lunar Hijri calendar as Iran observes it "
                          "(which holds the years " +
                          std::to_string(persian::hijri_first_year) + " to " +
                          std::to_string(persian::hijri_last_year) + ")");
}

std::string partsText(int64_t year, int64_t month, int64_t day) {
    return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
}

// The date n months later (earlier for n < 0), its day clamped to the length of the month it
// reaches, as persian::date's add_months (and Qt and ICU) do: 1403/6/31 plus one month is
// 1403/7/30; months count across the year before 1, -1, without a year 0. OverflowError
// beyond the rule's years.
template <Rule R>
PersianDay<R> addMonths(const PersianDay<R>& from, int64_t n) {
    const auto moved =
        persian::basic_date<R>{from.fields.year, from.fields.month, from.fields.day}.add_months(n);
    if (moved.ok())
        if (const auto to = PersianDay<R>::ofDate(moved.year(), moved.month(), moved.day()))
            return *to;
    outOfRange();
}

// What every value type shares: construction through __new__ alone (so that no instance exists
// before its fields: Date.__new__(Date) without a date is a TypeError, and __init__ does nothing
// more), pickling and copying at every protocol as a call of the type, a repr that reads back,
// comparison and hashing by day, and the whole days of a timedelta added and subtracted.
template <class Day, class Make>
void defineValueProtocol(py::class_<Day>& type, const std::string& pyName, Make make) {
    type.def_static(
        "__new__",
        [make](py::handle, int64_t year, int64_t month, int64_t day) {
            return make(year, month, day);
        },
        "cls"_a, "year"_a, "month"_a, "day"_a);
    // pybind11 ignores __init__ on an instance that __new__ made whole; this one only states the
    // signature.
    type.def(py::init([make](int64_t year, int64_t month, int64_t day) {
                 return make(year, month, day);
             }),
             "year"_a, "month"_a, "day"_a);
    type.def(
        "__reduce__",
        [](py::handle self) {
            return py::make_tuple(
                py::type::handle_of(self),
                py::make_tuple(self.attr("year"), self.attr("month"), self.attr("day")));
        },
        "Pickles as a call of the type with the year, month and day.");
    type.def(
        "__repr__",
        [pyName](py::handle self) {
            return pyName + "(" + std::string(py::str(self.attr("year"))) + ", " +
                   std::string(py::str(self.attr("month"))) + ", " +
                   std::string(py::str(self.attr("day"))) + ")";
        },
        "persiandate.Date(1403, 12, 30): reads back with persiandate imported.");
    type.def(
        "__hash__", [](const Day& d) { return py::hash(py::int_(d.day)); },
        "The hash of the day, so that equal dates hash alike.");
    type.def(
        "__eq__", [](const Day& a, const Day& b) { return a.day == b.day; }, py::is_operator());
    type.def(
        "__ne__", [](const Day& a, const Day& b) { return a.day != b.day; }, py::is_operator());
    type.def(
        "__lt__", [](const Day& a, const Day& b) { return a.day < b.day; }, py::is_operator());
    type.def(
        "__le__", [](const Day& a, const Day& b) { return a.day <= b.day; }, py::is_operator());
    type.def(
        "__gt__", [](const Day& a, const Day& b) { return a.day > b.day; }, py::is_operator());
    type.def(
        "__ge__", [](const Day& a, const Day& b) { return a.day >= b.day; }, py::is_operator());
    const auto add = [](const Day& d, py::handle delta) -> py::object {
        if (!PyDelta_Check(delta.ptr()))
            return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        // As datetime.date does: the whole days of the timedelta, its seconds ignored;
        // |days| <= 999999999, so the sum is exact.
        const auto to = Day::ofDay(d.day + PyDateTime_DELTA_GET_DAYS(delta.ptr()));
        if (!to) outOfRange();
        return py::cast(*to);
    };
    type.def("__add__", add, py::is_operator(), "The date a datetime.timedelta's days later.");
    type.def("__radd__", add, py::is_operator(), "The date a datetime.timedelta's days later.");
    type.def(
        "__sub__",
        [](const Day& d, py::handle other) -> py::object {
            if (PyDelta_Check(other.ptr())) {
                const auto to = Day::ofDay(d.day - PyDateTime_DELTA_GET_DAYS(other.ptr()));
                if (!to) outOfRange();
                return py::cast(*to);
            }
            if (py::isinstance<Day>(other))
                return timedeltaOf(d.day - other.cast<const Day&>().day);
            return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        },
        py::is_operator(),
        "Date - timedelta: the date its days earlier; Date - Date: the days between, a "
        "timedelta.");
    type.def(
        "to_date", [](const Day& d) { return dateObjectOfDay(d.day); },
        "The same day as a datetime.date (ValueError beyond the Gregorian years 1 to 9999).");
    type.def(
        "togregorian", [](const Day& d) { return dateObjectOfDay(d.day); },
        "The same day as a datetime.date, as jdatetime spells it (to_date).");
    type.def(
        "is_holiday", [](const Day& d) { return knownBool(holidayFlag(d.day, false)); },
        "True on an official holiday of Iran, False on any other day; None for a day whose "
        "Persian year's holidays are not known (before 1395 or beyond the lunar table).");
    type.def(
        "is_day_off", [](const Day& d) { return knownBool(holidayFlag(d.day, true)); },
        "True on a Friday or an official holiday, False on a working day; None where the "
        "holidays are not known.");
}

template <Rule R>
void defineDate(py::module_& module, const char* name, const char* doc) {
    using Day = PersianDay<R>;
    const std::string pyName = std::string("persiandate.") + name;
    py::class_<Day> type(module, name, doc, py::is_final());
    defineValueProtocol(type, pyName, [](int64_t year, int64_t month, int64_t day) {
        if (auto value = Day::ofDate(year, month, day)) return *value;
        noDay(partsText(year, month, day), R);
    });
    type.attr("rule") = ruleName(R);
    type.def_property_readonly(
        "year", [](const Day& d) { return d.fields.year; }, "The Persian year.");
    type.def_property_readonly(
        "month", [](const Day& d) { return d.fields.month; }, "The month, 1 (Farvardin) to 12.");
    type.def_property_readonly(
        "day", [](const Day& d) { return d.fields.day; }, "The day of the month, 1 to 31.");
    type.def(
        "weekday", [](const Day& d) { return d.fields.weekday - 1; },
        "The day of the Persian week: Saturday 0, Sunday 1, ... Friday 6 (the week begins on "
        "Saturday, and Sunday to Thursday carry their number in their names: yekshanbe is 1). "
        "Python's date.weekday() counts from Monday 0 instead: to_date().weekday().");
    type.def(
        "isoweekday", [](const Day& d) { return d.fields.weekday; },
        "The day of the Persian week from 1: Saturday 1 ... Friday 7 (as jdatetime counts).");
    type.def(
        "day_of_year", [](const Day& d) { return d.fields.day_of_year; },
        "The day within the Persian year, 1 (1 Farvardin) to 365 or 366.");
    type.def(
        "week_of_year", [](const Day& d) { return d.fields.week; },
        "The week of the Persian year, 1 to 54: weeks begin on Saturday and week 1 is the one "
        "that holds 1 Farvardin (so it may be short).");
    type.def(
        "days_in_month",
        [](const Day& d) {
            return modPersianDate::PersianMonthDays(d.fields.month, d.fields.year, R);
        },
        "The number of days of this date's month: 31, 30, or 29 or 30 for Esfand.");
    const auto isLeap = [](const Day& d) {
        return modPersianDate::IsPersianLeapYear(d.fields.year, R);
    };
    type.def("is_leap", isLeap, "True when this date's year has 366 days (a 30th of Esfand).");
    type.def("isleap", isLeap, "is_leap, as jdatetime spells it.");
    const auto fromDate = [](py::handle date) {
        if (auto value = Day::ofDay(dayOfDateObject(date.ptr()))) return *value;
        noDay(py::repr(date), R);
    };
    type.def_static(
        "from_date", fromDate, "date"_a,
        "The Persian date of a datetime.date (of a datetime, the date it shows: of a pandas "
        "Timestamp in a time zone, its local day there). ValueError for NaT and for a day "
        "outside the rule's years.");
    type.def_static(
        "fromgregorian",
        [fromDate](py::object date, std::optional<int32_t> year, std::optional<int32_t> month,
                   std::optional<int32_t> day) {
            if (date.is_none()) {
                if (!year || !month || !day)
                    throw py::type_error("fromgregorian takes date= or year=, month= and day=");
                date = py::module_::import("datetime").attr("date")(*year, *month, *day);
            }
            return fromDate(date);
        },
        py::kw_only(), "date"_a = py::none(), "year"_a = py::none(), "month"_a = py::none(),
        "day"_a = py::none(),
        "from_date as jdatetime spells it: fromgregorian(date=d) or fromgregorian(year=, "
        "month=, day=).");
    type.def_static(
        "today",
        []() {
            if (auto value = Day::ofDay(todayDay())) return *value;
            noDay("today", R);
        },
        "Today's local date (the time zone of TZ or the system).");
    type.def(
        "add_months", [](const Day& d, int64_t n) { return addMonths(d, n); }, "months"_a,
        "The date n months later (earlier for a negative n), the day clamped to the length of "
        "the month reached as QDate::addMonths and ICU do: 1403/6/31 plus 1 is 1403/7/30, "
        "1403/12/30 (observed) plus 12 is 1404/12/29. OverflowError beyond the rule's years.");
    type.def(
        "replace",
        [](const Day& d, std::optional<int64_t> year, std::optional<int64_t> month,
           std::optional<int64_t> day) {
            const int64_t y = year.value_or(d.fields.year), m = month.value_or(d.fields.month),
                          dd = day.value_or(d.fields.day);
            if (auto value = Day::ofDate(y, m, dd)) return *value;
            noDay(partsText(y, m, dd), R);
        },
        "year"_a = py::none(), "month"_a = py::none(), "day"_a = py::none(),
        "The date with the fields given replaced; ValueError when that is no date.");
    const auto format = [](const Day& d, std::string_view pattern, std::string_view digits,
                           std::string_view names, std::string_view letters) {
        checkPattern(pattern);
        return py::str(modPersianDate::FormatPersianDate(d.date(), pattern,
                                                         formatOptions(R, digits, names, letters)));
    };
    type.def("format", format, "pattern"_a, "digits"_a = "ascii", "names"_a = "persian",
             "letters"_a = "persian", formatDoc().c_str());
    type.def("strftime", format, "pattern"_a, "digits"_a = "ascii", "names"_a = "persian",
             "letters"_a = "persian", "format, as jdatetime and datetime spell it.");
    type.def(
        "__format__",
        [format](const Day& d, std::string_view pattern) -> py::str {
            if (pattern.empty()) return py::str(writtenForm<R>(d.fields));
            return format(d, pattern, "ascii", "persian", "persian");
        },
        "f'{d:%Y/%m/%d}': the date written by the pattern; f'{d}' its written form.");
    type.def(
        "isoformat",
        [](const Day& d) {
            return modPersianDate::FormatPersianDate(d.date(), "%Y-%m-%d",
                                                     formatOptions(R, "ascii", "latin", "persian"));
        },
        "The date as YYYY-MM-DD in ASCII digits: 1403-12-30, 0078-10-11.");
    type.def_static(
        "parse",
        [](py::str text, std::optional<int32_t> referenceYear, std::optional<std::string> pattern) {
            const TextReader read(R, referenceYear.value_or(todayYear(R)), std::move(pattern));
            const auto utf8 = utf8Of(text.ptr());
            DateParts date{};
            const persian::reason why = utf8 ? read(*utf8, date) : persian::reason::not_a_date;
            if (why == persian::reason::none)
                if (auto value = Day::ofDate(date.Year, date.Month, date.Day)) return *value;
            if (why == persian::reason::out_of_range) noDay(std::string(py::repr(text)), R);
            throw py::value_error(std::string(py::repr(text)) + " is not a date");
        },
        "text"_a, "reference_year"_a = py::none(), "pattern"_a = py::none(),
        (parseDoc() +
         "\n\n"
         "The date of text as people type it: year/month/day (or day/month/year), ASCII, Persian "
         "or Arabic-Indic digits; a year below 100 is completed to the one nearest "
         "reference_year (by default today's Persian year), '3/1/15' in 1405 being 1403/1/15. "
         "With a pattern, text written by it ('%-d %B %Y' reads '30 Esfand 1403'; %y completes "
         "against reference_year). ValueError, quoting the text, when it is not a date (text in "
         "another form) or not one under the rule.")
            .c_str());
    type.def(
        "__str__", [](const Day& d) { return writtenForm<R>(d.fields); },
        "The written form, year/month/day, the year in four digits at least: 1403/12/30, "
        "0078/10/11.");
    type.def(
        "to_hijri",
        [](const Day& d) {
            if (auto value = HijriDay::ofDay(d.day)) return *value;
            noHijriDay(writtenForm<R>(d.fields));
        },
        "The same day in Iran's lunar Hijri calendar (a HijriDate); ValueError outside the "
        "lunar table's days (1848-11-28 to 2077).");
    type.def_static(
        "from_hijri",
        [](py::handle other) {
            if (auto value = Day::ofDay(dayOfAnyDate(other))) return *value;
            noDay(py::repr(other), R);
        },
        "date"_a, "The Persian date of a HijriDate's day (or of any of the module's dates).");
}

void defineHijri(py::module_& module) {
    using Day = HijriDay;
    py::class_<Day> type(module, "HijriDate",
                         "A day of the lunar Hijri calendar as Iran observes it (each month from "
                         "the record, the published official calendar, or the prediction: see "
                         "source), from 1265/1/1 (1848-11-28) to the end of 1500/12 (2077). "
                         "Immutable, hashable and ordered.",
                         py::is_final());
    defineValueProtocol(type, "persiandate.HijriDate",
                        [](int64_t year, int64_t month, int64_t day) {
                            if (auto value = Day::ofDate(year, month, day)) return *value;
                            noHijriDay(partsText(year, month, day));
                        });
    type.def_property_readonly(
        "year", [](const Day& d) { return d.date.year(); }, "The lunar Hijri year.");
    type.def_property_readonly(
        "month", [](const Day& d) { return d.date.month(); }, "The month, 1 (Muharram) to 12.");
    type.def_property_readonly(
        "day", [](const Day& d) { return d.date.day(); }, "The day of the month, 1 to 30.");
    type.def_property_readonly(
        "source", [](const Day& d) { return sourceName(d.date.source()); },
        "Where the first day of the month comes from: 'observed' (the record), 'published' "
        "(announced by the official calendar, not yet confirmed) or 'predicted'.");
    type.def_static(
        "from_date",
        [](py::handle date) {
            if (auto value = Day::ofDay(dayOfAnyDate(date))) return *value;
            noHijriDay(py::repr(date));
        },
        "date"_a, "The lunar Hijri date of a datetime.date or of one of the module's dates.");
    type.def(
        "to_persian",
        [](const Day& d) {
            if (auto value = PersianDay<Rule::Observed>::ofDay(d.day)) return *value;
            noDay(persian::to_string(d.date), Rule::Observed);  // none: the table lies within
        },
        "The same day as a persiandate.Date.");
    const auto format = [](const Day& d, std::string_view pattern, std::string_view digits,
                           std::string_view names, std::string_view letters) {
        checkPattern(pattern);
        return py::str(
            modPersianDate::FormatHijriDate({d.date.year(), d.date.month(), d.date.day()}, pattern,
                                            formatOptions(Rule::Observed, digits, names, letters)));
    };
    type.def("format", format, "pattern"_a, "digits"_a = "ascii", "names"_a = "persian",
             "letters"_a = "persian",
             "The date written by a pattern, as Date.format writes one (%B the lunar month's "
             "name, in Latin letters for names='latin' and in Persian otherwise).");
    type.def("strftime", format, "pattern"_a, "digits"_a = "ascii", "names"_a = "persian",
             "letters"_a = "persian", "format, as datetime spells it.");
    type.def(
        "__str__", [](const Day& d) { return persian::to_string(d.date); },
        "The written form year/month/day: 1448/7/13.");
}

int64_t dayOfAnyDate(py::handle object) {
    if (py::isinstance<PersianDay<Rule::Observed>>(object))
        return object.cast<const PersianDay<Rule::Observed>&>().day;
    if (py::isinstance<PersianDay<Rule::Arithmetic>>(object))
        return object.cast<const PersianDay<Rule::Arithmetic>&>().day;
    if (py::isinstance<HijriDay>(object)) return object.cast<const HijriDay&>().day;
    return dayOfDateObject(object.ptr());
}

// ---- Columns -----------------------------------------------------------------------------

template <class T>
T* outputOf(py::array_t<T>& array) {
    return array.mutable_data();
}

// numpy's flag of an array whose items lie at addresses of their alignment: an int64 or int32
// read from any other (np.frombuffer at an odd offset, an unaligned Arrow buffer) is undefined.
constexpr int Aligned = py::detail::npy_api::NPY_ARRAY_ALIGNED_;
// Taken as they are when C-contiguous and aligned, else as numpy's copy that is.
using Int64Column = py::array_t<int64_t, py::array::c_style | py::array::forcecast | Aligned>;
using BoolColumn = py::array_t<bool, py::array::c_style | py::array::forcecast>;

// The items from which a column's loop runs with the GIL released.
constexpr std::size_t ReleaseGilFrom = 16384;

// ---- Threads for long columns ------------------------------------------------------------
// A column of two pieces' length or more is cut into pieces that several threads convert at
// once when its function is given threads > 1 (the Polars namespace passes Polars' pool size; the
// numpy and pandas functions and Dask's workers keep one thread). The threads are the process's
// workers, made when first needed and shared by every loop that runs at once, so that three
// Polars expressions at once occupy about their pool's threads, not three times as many.
constexpr std::size_t PieceDays = 65536;
// The most threads a loop takes (more are taken as this many).
constexpr std::size_t MostThreads = 64;

class Workers {
  public:
    // Runs piece(k) for each k in [0, count) on up to threads threads, the caller's being one;
    // returns when every piece has run. An exception of a piece is thrown again here, the one of
    // the lowest piece when several throw (the pieces after it may not have run). piece must
    // not touch Python.
    static void run(std::size_t count, std::size_t threads,
                    const std::function<void(std::size_t)>& piece) {
        threads = std::min({threads, count, MostThreads});
        Job job{piece, count};
        Workers* workers = threads > 1 ? &ofThisProcess() : nullptr;
        if (workers) {
            const std::lock_guard guard(workers->mutex_);
            try {
                while (workers->threads_ < threads - 1) {
                    std::thread(&Workers::serve, workers).detach();
                    ++workers->threads_;
                }
            } catch (const std::system_error&) {  // no more threads now: those there are do
            }
            job.seats = std::min(threads - 1, workers->threads_);
            if (job.seats > 0)
                workers->jobs_.push_back(&job);
            else
                workers = nullptr;
        }
        if (workers) workers->work_.notify_all();
        job.take();
        if (workers) {
            std::unique_lock lock(workers->mutex_);
            // No worker takes a seat at a job it cannot find; those seated finish their pieces.
            std::erase(workers->jobs_, &job);
            workers->done_.wait(lock, [&] { return job.seated == 0; });
        }
        if (job.error) std::rethrow_exception(job.error);
    }

  private:
    struct Job {
        Job(const std::function<void(std::size_t)>& work, std::size_t pieces)
            : piece(work), count(pieces) {}
        const std::function<void(std::size_t)>& piece;
        std::size_t count;
        std::size_t seats = 0;   // the workers that may still join (under the mutex)
        std::size_t seated = 0;  // the workers working at it (under the mutex)
        std::atomic<std::size_t> next{0};
        std::mutex errorMutex;
        std::exception_ptr error;
        std::size_t errorPiece = 0;

        // Takes the job's pieces one by one until none is left.
        void take() {
            for (std::size_t k; (k = next.fetch_add(1)) < count;) {
                try {
                    piece(k);
                } catch (...) {
                    const std::lock_guard guard(errorMutex);
                    if (!error || k < errorPiece) error = std::current_exception(), errorPiece = k;
                }
            }
        }
    };

    // The workers of this process: a child made by fork has none of its parent's threads, so it
    // makes its own and leaves the parent's state alone (whose mutex a parent's thread may have
    // held at the fork, which is why no lock guards this either). They live to the end.
    static Workers& ofThisProcess() {
        static std::atomic<Workers*> current{nullptr};
        const pid_t pid = getpid();
        Workers* seen = current.load();
        while (!seen || seen->pid_ != pid) {
            auto* made = new Workers();
            if (current.compare_exchange_strong(seen, made)) return *made;
            delete made;  // another thread of this process made them first (seen is theirs)
        }
        return *seen;
    }

    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return !jobs_.empty(); });
            Job* job = jobs_.front();
            if (--job->seats == 0) jobs_.pop_front();
            ++job->seated;
            lock.unlock();
            job->take();
            lock.lock();
            if (--job->seated == 0) done_.notify_all();
        }
    }

    const pid_t pid_ = getpid();
    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<Job*> jobs_;
    std::size_t threads_ = 0;
};

// The loops inline every call they make that the compiler can see (the engine's, whose result's
// unread fields are then not computed), rather than as its own estimates of their cost choose.
#if defined(__GNUC__) || defined(__clang__)
#define PERSIANDATE_FLATTEN __attribute__((flatten))
#else
#define PERSIANDATE_FLATTEN
#endif

// Why an item of a column has no answer.
enum class Outcome : uint8_t { value, missing, no_date };

// The loop of every column function: answer(i) computes the answer for item i by one engine
// call and writes it, or says why there is none; missing(i) writes the missing value. Runs with
// the GIL released; stops at the first item that is no date unless coerced (then it is
// missing), and returns its position (NoBadValue when none). With threads > 1, a long column's
// pieces run on that many threads at once (answer and missing then run at once for different
// items, touching nothing but their own items' outputs), with the same outputs and the same
// first position as one thread: each piece stops at its own first item that is no date, and
// the lowest of them is the column's.
template <class Answer, class Missing>
int64_t eachItem(std::size_t n, bool coerce, Answer answer, Missing missing,
                 std::size_t threads = 1) {
    // A short loop keeps the GIL: giving it up and taking it back costs more than the loop does
    // (DuckDB's UDFs come in vectors of 2,048 rows, from several threads that wait for the GIL).
    std::optional<py::gil_scoped_release> release;
    if (n >= ReleaseGilFrom) release.emplace();
    const auto loop = [&](std::size_t begin, std::size_t end) PERSIANDATE_FLATTEN {
        for (std::size_t i = begin; i < end; ++i) {
            const Outcome outcome = answer(i);
            if (outcome == Outcome::value) continue;
            if (outcome == Outcome::no_date && !coerce) return static_cast<int64_t>(i);
            missing(i);
        }
        return NoBadValue;
    };
    // Pieces of about the same length, each at least PieceDays long, up to four a thread, so
    // that a thread that the machine's other work holds up leaves its share to the others.
    const std::size_t pieces = std::min(std::min(threads, MostThreads) * 4, n / PieceDays);
    if (threads <= 1 || pieces < 2) return loop(0, n);
    const std::size_t length = (n + pieces - 1) / pieces;
    std::vector<int64_t> bad(pieces, NoBadValue);
    std::atomic<std::size_t> firstBadPiece{pieces};  // the pieces after it need not run
    Workers::run(pieces, threads, [&](std::size_t k) {
        if (k > firstBadPiece.load(std::memory_order_relaxed)) return;
        bad[k] = loop(k * length, std::min(n, (k + 1) * length));
        if (bad[k] == NoBadValue) return;
        for (std::size_t seen = firstBadPiece.load(); k < seen;)
            firstBadPiece.compare_exchange_weak(seen, k);
    });
    for (const int64_t position : bad)
        if (position != NoBadValue) return position;
    return NoBadValue;
}

// A validity bitmap as Arrow keeps one: bit offset + i of the bytes (the lowest bit of a byte
// first) is 0 where value i is missing. nat: whether a count of NaT is missing too, as in numpy's
// datetime64; in Arrow's counts (false) the smallest int64 is a count like any other.
struct Validity {
    std::optional<py::array_t<uint8_t, py::array::c_style>> bytes;
    int64_t offset = 0;
    bool nat = true;
};
using ValidityBytes = std::optional<py::array_t<uint8_t, py::array::c_style>>;

// The day and the second of the day of each value of a datetime64 column, given as its counts
// of multiplier × unit (numpy's datetime_data), NaT kept, each computed when asked for. The
// counts are int64 (any array of integers is taken as int64), or a C-contiguous, aligned int32
// array read in place (an Arrow date32 column's buffer); with a validity bitmap, a value whose bit
// is 0 is missing (NaT) whatever its count; a count of NaT is missing unless the validity says that
// it is none (Arrow's counts). Exact for every unit and multiplier: a value whose day lies beyond
// every Persian year is held at the day limit, where it is no date.
class TimeColumn {
  public:
    TimeColumn(const py::object& counts, std::string_view unit, int64_t multiplier,
               const Validity& validity = {})
        : multiplier_(multiplier), nat_(validity.nat) {
        if (multiplier < 1) throw py::value_error("the unit's multiplier must be at least 1");
        unit_ = unitNamed(unit);
        constexpr int InPlace = py::array::c_style | Aligned;
        if (py::isinstance<py::array_t<int32_t>>(counts) &&
            (py::reinterpret_borrow<py::array>(counts).flags() & InPlace) == InPlace) {
            const auto array = py::reinterpret_borrow<py::array_t<int32_t>>(counts);
            in32_ = array.data();
            n_ = static_cast<std::size_t>(array.size());
            owned_ = array;
        } else {
            const auto array = Int64Column::ensure(counts);
            if (!array) throw py::error_already_set();
            in_ = array.data();
            n_ = static_cast<std::size_t>(array.size());
            owned_ = array;
        }
        if (validity.bytes) {
            if (validity.offset < 0 || static_cast<std::size_t>(validity.bytes->size()) * 8 <
                                           n_ + static_cast<std::size_t>(validity.offset))
                throw py::value_error("the validity bitmap is shorter than the counts");
            valid_ = validity.bytes->data();
            validOffset_ = static_cast<std::size_t>(validity.offset);
            validityOwner_ = *validity.bytes;
        }
        // A count is num / den days; both reduced, and where they fit in 64 bits a count's day
        // is one product and one division of 64 bits (the exact 128-bit way otherwise).
        Int128 num = Int128{multiplier} * unit_.seconds, den = Int128{unit_.per} * 86400;
        for (Int128 a = num, b = den; b != 0;) {
            const Int128 r = a % b;
            a = b;
            b = r;
            if (b == 0) num /= a, den /= a;
        }
        constexpr Int128 Most = std::numeric_limits<int64_t>::max();
        fast_ = unit_.monthsPerCount == 0 && num <= Most && den <= Most;
        num_ = static_cast<int64_t>(fast_ ? num : 1);
        den_ = static_cast<int64_t>(fast_ ? den : 1);
    }
    std::size_t size() const { return n_; }
    // The counts when they are int32 days without a validity bitmap, each its own day; else null.
    const int32_t* plainDays() const {
        static_assert(-facts::DayLimit < std::numeric_limits<int32_t>::min() &&
                      facts::DayLimit > std::numeric_limits<int32_t>::max());
        return in32_ && !valid_ && unit_.seconds == 86400 && unit_.per == 1 &&
                       unit_.monthsPerCount == 0 && multiplier_ == 1
                   ? in32_
                   : nullptr;
    }
    // Whether the values are times (not days, weeks, months or years), with a time of day.
    bool hasTime() const { return unit_.monthsPerCount == 0 && unit_.seconds < 86400; }
    int64_t day(std::size_t i) const {
        if (valid_ && !((valid_[(validOffset_ + i) / 8] >> ((validOffset_ + i) % 8)) & 1))
            return NaT;
        const int64_t count = in32_ ? in32_[i] : in_[i];
        if (count == NaT && nat_) return NaT;
        int64_t product = 0;
        if (fast_ && !__builtin_mul_overflow(count, num_, &product)) {
            const int64_t day = dayOfProduct(product);
            return facts::inReach(day) ? day : facts::DayLimit;
        }
        const Int128 day = floorDiv(secondsOf(count), 86400);
        return day > -facts::DayLimit && day < facts::DayLimit ? static_cast<int64_t>(day)
                                                               : facts::DayLimit;
    }
    // The seconds from 1970 of a value whose day() is a day within the limit.
    int64_t seconds(std::size_t i) const {
        return static_cast<int64_t>(secondsOf(in32_ ? in32_[i] : in_[i]));
    }

  private:
    // A unit as seconds / per, or as a count of months.
    struct Unit {
        int64_t seconds, per, monthsPerCount;
    };
    static Unit unitNamed(std::string_view unit) {
        static constexpr std::pair<std::string_view, Unit> Units[] = {
            {"Y", {0, 1, 12}},
            {"M", {0, 1, 1}},
            {"W", {7 * 86400, 1, 0}},
            {"D", {86400, 1, 0}},
            {"h", {3600, 1, 0}},
            {"m", {60, 1, 0}},
            {"s", {1, 1, 0}},
            {"ms", {1, std::milli::den, 0}},
            {"us", {1, std::micro::den, 0}},
            {"ns", {1, std::nano::den, 0}},
            {"ps", {1, std::pico::den, 0}},
            {"fs", {1, std::femto::den, 0}},
            {"as", {1, std::atto::den, 0}}};
        return optionOf("the datetime64 unit", unit, Units,
                        "a unit of a date or time (Y M W D h m s ms us ns ps fs as)");
    }
    // The seconds from 1970 to the first day of the month that many months after January 1970;
    // far months are held beyond the day limit.
    static Int128 monthSeconds(Int128 months) {
        constexpr Int128 Most = Int128{12} * (facts::DayLimit / 365 + 1);
        if (months > Most || months < -Most) return Int128{facts::DayLimit} * 86400 * 2;
        const Int128 years = floorDiv(months, 12);
        const auto month = static_cast<int32_t>(months - years * 12) + 1;
        // Whole cycles of 400 Gregorian years (146097 days) apart, the rest within one.
        const Int128 cycles = floorDiv(years, 400);
        const auto year = static_cast<int32_t>(1970 + years - cycles * 400);
        return (modHost::DaysFromCivil(year, month, 1) + cycles * 146097) * 86400;
    }

    // product / den_, the floor; the divisors of whole seconds to nanoseconds as constants, which
    // the compiler turns into multiplications.
    int64_t dayOfProduct(int64_t product) const {
        switch (den_) {
            case 1:
                return product;
            case 86'400:
                return floorDiv64(product, 86'400);
            case 86'400'000:
                return floorDiv64(product, 86'400'000);
            case 86'400'000'000:
                return floorDiv64(product, 86'400'000'000);
            case 86'400'000'000'000:
                return floorDiv64(product, 86'400'000'000'000);
            default:
                return floorDiv64(product, den_);
        }
    }
    Int128 secondsOf(int64_t count) const {
        const Int128 units = static_cast<Int128>(count) * multiplier_;
        if (unit_.monthsPerCount) return monthSeconds(units * unit_.monthsPerCount);
        return floorDiv(units * unit_.seconds, Int128{unit_.per});
    }

    py::object owned_, validityOwner_;  // the arrays read, held while the column lives
    const int64_t* in_ = nullptr;
    const int32_t* in32_ = nullptr;
    std::size_t n_ = 0;
    const uint8_t* valid_ = nullptr;
    std::size_t validOffset_ = 0;
    int64_t multiplier_;
    bool nat_;
    Unit unit_{};
    bool fast_ = false;
    int64_t num_ = 1, den_ = 1;
};

// The loop over the days of a column under a rule: visit(i, day, fields) with the engine's
// fields of each day; NaT is missing, a day outside the rule's years is no date.
template <class Visit, class Missing>
int64_t eachDay(const TimeColumn& days, Rule rule, bool coerce, Visit visit, Missing missing,
                std::size_t threads = 1) {
    const auto each = [&](auto dayOf) {
        return eachItem(
            days.size(), coerce,
            [&](std::size_t i) {
                const int64_t day = dayOf(i);
                if (day == NaT) return Outcome::missing;
                const auto fields = facts::fieldsOf(day, rule);
                if (!fields) return Outcome::no_date;
                return visit(i, day, *fields);
            },
            missing, threads);
    };
    // int32 days without a validity bitmap (a Date column without nulls) are the days
    // themselves, each within the limit: their loop reads them and nothing else.
    if (const int32_t* plain = days.plainDays())
        return each([plain](std::size_t i) { return int64_t{plain[i]}; });
    return each([&days](std::size_t i) { return days.day(i); });
}

// The field a word of the engine's field_words names, in ASCII letters of any case; a
// ValueError that lists the words for any other.
persian::field fieldOf(std::string_view name) {
    if (const auto field = persian::field_named(name)) return *field;
    static constexpr auto words = persian::word_list(persian::field_words, "", ", ");
    throw py::value_error("field '" + std::string(name) + "' is not one of " + words.data());
}

// The fields of each day that names lists (the engine's field words: year quarter month day
// week weekday day_of_year, and dow doy; the weekday from Saturday 1), int32 columns in that
// order with 0 where the day is NaT or, coerced, no date; and the position of the first day
// that is no date.
py::tuple fieldsColumns(const py::object& values, std::string_view unit, int64_t multiplier,
                        std::string_view rule, bool coerce, const std::vector<std::string>& names,
                        std::size_t threads, const ValidityBytes& valid, int64_t validOffset,
                        bool nat) {
    using persian::field;
    const Rule r = ruleOf(rule);
    std::vector<field> fields;
    for (const auto& name : names) fields.push_back(fieldOf(name));
    const TimeColumn days(values, unit, multiplier, {valid, validOffset, nat});
    const auto n = static_cast<py::ssize_t>(days.size());
    std::vector<py::array_t<int32_t>> columns;
    std::vector<int32_t*> out;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        columns.emplace_back(n);
        out.push_back(outputOf(columns.back()));
    }
    const auto loop = [&](auto visit) {
        return eachDay(
            days, r, coerce, visit,
            [&](std::size_t i) {
                for (int32_t* column : out) column[i] = 0;
            },
            threads);
    };
    const auto isDateField = [](field f) {
        return f == field::year || f == field::month || f == field::day;
    };
    // One field (a Polars expression's year, month or day), or the date's fields alone, are
    // written by loops that read nothing else of the engine's inlined call, which then computes
    // only what they read.
    int64_t bad = NoBadValue;
    if (fields.size() == 1) {
        // A loop for each of the engine's words, the first of a field's words running.
        const auto one = [&]<std::size_t... K>(std::index_sequence<K...>) {
            const auto run = [&]<std::size_t Kth>(std::integral_constant<std::size_t, Kth>) {
                bad = loop([o = out[0]](std::size_t i, int64_t, const facts::Fields& f) {
                    constexpr field which = persian::field_words[Kth].second;
                    o[i] = persian::field_value(f, which);
                    return Outcome::value;
                });
                return true;
            };
            ((fields[0] == persian::field_words[K].second &&
              run(std::integral_constant<std::size_t, K>{})) ||
             ...);
        };
        one(std::make_index_sequence<persian::field_words.size()>{});
    } else if (std::all_of(fields.begin(), fields.end(), isDateField)) {
        std::vector<std::size_t> dateIndex;  // year 0, month 1, day 2
        for (const field f : fields)
            dateIndex.push_back(f == field::year ? 0 : f == field::month ? 1 : 2);
        bad = loop([&](std::size_t i, int64_t, const facts::Fields& f) {
            const int32_t date[] = {f.year, f.month, f.day};
            for (std::size_t k = 0; k < dateIndex.size(); ++k) out[k][i] = date[dateIndex[k]];
            return Outcome::value;
        });
    } else {
        std::vector<int32_t facts::Fields::*> members;  // each a field's, never nullptr
        for (const field f : fields) members.push_back(persian::field_member(f));
        bad = loop([&](std::size_t i, int64_t, const facts::Fields& f) {
            for (std::size_t k = 0; k < members.size(); ++k) out[k][i] = f.*members[k];
            return Outcome::value;
        });
    }
    py::list result;
    for (auto& column : columns) result.append(column);
    return py::make_tuple(result, bad);
}

// The day counts of dates given as parts (NaT where missing[i] or, coerced, where the parts are
// no date of the calendar) and the position of the first that is no date.
template <class DayOf>
py::tuple fromParts(const Int64Column& years, const Int64Column& months, const Int64Column& days,
                    const BoolColumn& missing, bool coerce, DayOf dayOf) {
    const auto n = years.size();
    if (months.size() != n || days.size() != n || missing.size() != n)
        throw py::value_error("years, months, days and missing differ in length");
    const int64_t* y = years.data();
    const int64_t* m = months.data();
    const int64_t* d = days.data();
    const bool* skip = missing.data();
    py::array_t<int64_t> out(n);
    int64_t* o = outputOf(out);
    const int64_t bad = eachItem(
        static_cast<std::size_t>(n), coerce,
        [&](std::size_t i) {
            if (skip[i]) return Outcome::missing;
            const auto day = dayOf(y[i], m[i], d[i]);
            if (!day) return Outcome::no_date;
            o[i] = *day;
            return Outcome::value;
        },
        [&](std::size_t i) { o[i] = NaT; });
    return py::make_tuple(out, bad);
}

py::tuple fromPersianColumns(const Int64Column& years, const Int64Column& months,
                             const Int64Column& days, const BoolColumn& missing,
                             std::string_view rule, bool coerce) {
    const Rule r = ruleOf(rule);
    return fromParts(years, months, days, missing, coerce,
                     [r](int64_t y, int64_t m, int64_t d) { return dayOfPersian(y, m, d, r); });
}

py::tuple fromHijriColumns(const Int64Column& years, const Int64Column& months,
                           const Int64Column& days, const BoolColumn& missing, bool coerce) {
    return fromParts(years, months, days, missing, coerce, dayOfHijri);
}

// Texts gathered into one buffer with the GIL released, then made an object array of str with
// None where there is no text.
class TextColumn {
  public:
    explicit TextColumn(std::size_t n) : ends_(n, Missing) {}
    void set(std::size_t i, const std::string& text) {
        text_ += text;
        ends_[i] = text_.size();
    }
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    py::array objects() const {
        py::array result =
            py::module_::import("numpy").attr("empty")(ends_.size(), "dtype"_a = "O");
        auto** out = static_cast<PyObject**>(result.mutable_data());
        std::size_t begin = 0;
        for (std::size_t i = 0; i < ends_.size(); ++i) {
            if (ends_[i] == Missing) continue;  // None, as numpy.empty left it
            PyObject* str = PyUnicode_DecodeUTF8(
                text_.data() + begin, static_cast<py::ssize_t>(ends_[i] - begin), nullptr);
            if (!str) throw py::error_already_set();
            begin = ends_[i];
            PyObject* old = out[i];
            out[i] = str;
            Py_XDECREF(old);
        }
        return result;
    }

  private:
    static constexpr std::size_t Missing = std::numeric_limits<std::size_t>::max();
    std::string text_;
    std::vector<std::size_t> ends_;
};

// The values' dates written by a pattern (calendar "persian" under the rule, or "hijri"), with
// their time of day where the pattern has a time conversion; an object array of str with None
// where the value is NaT (or, coerced, no date), and the position of the first value that is
// no date.
py::tuple formatColumn(const Int64Column& values, std::string_view unit, int64_t multiplier,
                       std::string_view pattern, std::string_view rule, std::string_view digits,
                       std::string_view names, std::string_view letters, bool coerce,
                       std::string_view calendar) {
    const Rule r = ruleOf(rule);
    const bool hijri = calendar == "hijri";
    const TimeColumn days(values, unit, multiplier);
    const bool withTime = !hijri && days.hasTime() && writesTime(pattern);
    checkPattern(pattern, withTime);
    const modPersianDate::FormatOptions options = formatOptions(r, digits, names, letters);
    const std::string ownPattern(pattern);
    TextColumn texts(days.size());
    // Room for most texts at once; a long pattern grows the text as it goes.
    texts.reserve(days.size() * (std::min<std::size_t>(ownPattern.size(), 24) + 8));
    int64_t bad = NoBadValue;
    if (hijri) {
        bad = eachItem(
            days.size(), coerce,
            [&](std::size_t i) {
                if (days.day(i) == NaT) return Outcome::missing;
                const auto date = hijriOfDay(days.day(i));
                if (!date) return Outcome::no_date;
                texts.set(i, modPersianDate::FormatHijriDate(
                                 {date->year(), date->month(), date->day()}, ownPattern, options));
                return Outcome::value;
            },
            [](std::size_t) {});
    } else {
        bad = eachDay(
            days, r, coerce,
            [&](std::size_t i, int64_t, const facts::Fields& f) {
                texts.set(
                    i, withTime
                           ? modPersianDate::FormatPersianDateTime(
                                 std::chrono::local_seconds{std::chrono::seconds{days.seconds(i)}},
                                 ownPattern, options)
                           : modPersianDate::FormatPersianDate({f.year, f.month, f.day}, ownPattern,
                                                               options));
                return Outcome::value;
            },
            [](std::size_t) {});
    }
    if (bad != NoBadValue) return py::make_tuple(py::none(), bad);
    return py::make_tuple(texts.objects(), bad);
}

// Day counts of Persian date texts (NaT where the item is missing: None, a float NaN, one of
// missing; or, coerced, no date) and the position of the first text that is no date. A
// TypeError names the position of an item that is neither text nor missing.
py::tuple parseColumn(const py::object& texts, std::string_view rule,
                      std::optional<int32_t> referenceYear, std::optional<std::string> pattern,
                      const py::tuple& missing, bool coerce) {
    const Rule r = ruleOf(rule);
    const TextReader read(r, referenceYear.value_or(todayYear(r)), std::move(pattern));
    // Every str is held by items, a list of the module's own, while the GIL is released.
    const py::list items = ownItems(texts);
    const auto n = static_cast<std::size_t>(PyList_GET_SIZE(items.ptr()));
    std::vector<std::optional<std::string_view>> views(n);
    std::vector<bool> isMissingItem(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        PyObject* item = PyList_GET_ITEM(items.ptr(), static_cast<py::ssize_t>(i));
        if (PyUnicode_Check(item)) {
            // Text with no UTF-8 form (a lone surrogate) is no date, as other such text.
            views[i] = utf8Of(item);
            continue;
        }
        if (!isMissing(item, missing))
            throw py::type_error("texts[" + std::to_string(i) + "] is " +
                                 std::string(py::repr(item)) + ", not a str");
        isMissingItem[i] = true;
    }
    py::array_t<int64_t> out(static_cast<py::ssize_t>(n));
    int64_t* o = outputOf(out);
    const int64_t bad = eachItem(
        n, coerce,
        [&](std::size_t i) {
            if (isMissingItem[i]) return Outcome::missing;
            DateParts date{};
            if (!views[i] || read(*views[i], date) != persian::reason::none)
                return Outcome::no_date;
            const auto day = dayOfPersian(date.Year, date.Month, date.Day, r);
            if (!day) return Outcome::no_date;
            o[i] = *day;
            return Outcome::value;
        },
        [&](std::size_t i) { o[i] = NaT; });
    return py::make_tuple(out, bad);
}

// Seconds from 1970 of a sequence of datetime.date (midnight) or datetime objects (their wall
// time), NaT for the missing items (None, float NaN, one of missing, such as pandas' NaT and
// NA); a TypeError names the position of any other item.
py::array_t<int64_t> secondsOfObjects(const py::object& values, const py::tuple& missing) {
    const py::list items = ownItems(values);
    const auto n = PyList_GET_SIZE(items.ptr());
    py::array_t<int64_t> out(static_cast<py::ssize_t>(n));
    int64_t* o = outputOf(out);
    for (py::ssize_t i = 0; i < n; ++i) {
        PyObject* item = PyList_GET_ITEM(items.ptr(), i);
        if (isMissing(item, missing)) {
            o[i] = NaT;
        } else if (PyDate_Check(item)) {
            o[i] = secondsOfDateObject(item);
        } else if (py::isinstance<PersianDay<Rule::Observed>>(item) ||
                   py::isinstance<PersianDay<Rule::Arithmetic>>(item) ||
                   py::isinstance<HijriDay>(item)) {
            o[i] = dayOfAnyDate(item) * 86400;
        } else {
            throw py::type_error("values[" + std::to_string(i) + "] is " +
                                 std::string(py::repr(item)) + ", not a datetime.date");
        }
    }
    return out;
}

// The day of each value (NaT kept; a day beyond every Persian year held at the day limit).
py::array_t<int64_t> dayColumn(const Int64Column& values, std::string_view unit,
                               int64_t multiplier) {
    const TimeColumn days(values, unit, multiplier);
    py::array_t<int64_t> out(static_cast<py::ssize_t>(days.size()));
    int64_t* o = outputOf(out);
    for (std::size_t i = 0; i < days.size(); ++i) o[i] = days.day(i);
    return out;
}

// The first day of each day's Persian period (day, week from Saturday, month, quarter, year),
// NaT kept; the position of the first day that is outside the rule's years or whose period's
// first day is.
py::tuple truncColumn(const py::object& values, std::string_view unit, int64_t multiplier,
                      std::string_view period, std::string_view rule, bool coerce,
                      std::size_t threads, const ValidityBytes& valid, int64_t validOffset,
                      bool nat) {
    const Rule r = ruleOf(rule);
    const facts::Period p = periodOf(period);
    const TimeColumn days(values, unit, multiplier, {valid, validOffset, nat});
    py::array_t<int64_t> out(static_cast<py::ssize_t>(days.size()));
    int64_t* o = outputOf(out);
    const int64_t bad = eachDay(
        days, r, coerce,
        [&](std::size_t i, int64_t day, const facts::Fields&) {
            o[i] = facts::firstDayOf(day, p, r);
            return Outcome::value;
        },
        [&](std::size_t i) { o[i] = NaT; }, threads);
    return py::make_tuple(out, bad);
}

// The lunar Hijri year, month, day (int32, 0 where none) and source (int8: 0 none, 1 observed,
// 2 published, 3 predicted) of each value; the position of the first day outside the table.
py::tuple hijriColumns(const Int64Column& values, std::string_view unit, int64_t multiplier,
                       bool coerce) {
    const TimeColumn days(values, unit, multiplier);
    const auto n = static_cast<py::ssize_t>(days.size());
    py::array_t<int32_t> years(n), months(n), daysOfMonth(n);
    py::array_t<int8_t> sources(n);
    int32_t* y = outputOf(years);
    int32_t* m = outputOf(months);
    int32_t* d = outputOf(daysOfMonth);
    int8_t* s = outputOf(sources);
    const int64_t bad = eachItem(
        days.size(), coerce,
        [&](std::size_t i) {
            if (days.day(i) == NaT) return Outcome::missing;
            const auto date = hijriOfDay(days.day(i));
            if (!date) return Outcome::no_date;
            y[i] = date->year();
            m[i] = date->month();
            d[i] = date->day();
            s[i] = static_cast<int8_t>(static_cast<int>(date->source()) + 1);
            return Outcome::value;
        },
        [&](std::size_t i) { y[i] = m[i] = d[i] = s[i] = 0; });
    return py::make_tuple(years, months, daysOfMonth, sources, bad);
}

// Whether each day is a holiday ("holiday") or a day off ("day_off"), and whether that is
// unknown (the day is NaT or its year's holidays are not known): two bool columns.
py::tuple holidayColumn(const py::object& values, std::string_view unit, int64_t multiplier,
                        std::string_view kind, std::size_t threads, const ValidityBytes& valid,
                        int64_t validOffset, bool nat) {
    static constexpr std::pair<std::string_view, bool> Kinds[] = {{"holiday", false},
                                                                  {"day_off", true}};
    const bool dayOff = optionOf("kind", kind, Kinds, "'holiday' or 'day_off'");
    const TimeColumn days(values, unit, multiplier, {valid, validOffset, nat});
    const auto n = static_cast<py::ssize_t>(days.size());
    py::array_t<bool> flags(n), unknown(n);
    bool* f = outputOf(flags);
    bool* u = outputOf(unknown);
    if (dayOff) {  // the loop of is_day_off: one call a day
        eachItem(
            days.size(), true,
            [&](std::size_t i) {
                const auto state = static_cast<int8_t>(dayOffState(days.day(i)));
                f[i] = state > 0;  // no branch: days off come in no order
                u[i] = state < 0;
                return Outcome::value;
            },
            [](std::size_t) {}, threads);
        return py::make_tuple(flags, unknown);
    }
    eachItem(
        days.size(), true,
        [&](std::size_t i) {
            const int64_t day = days.day(i);
            const auto flag = day == NaT ? std::nullopt : holidayFlag(day, dayOff);
            f[i] = flag.value_or(false);
            u[i] = !flag;
            return Outcome::value;
        },
        [](std::size_t) {}, threads);
    return py::make_tuple(flags, unknown);
}

// The working days in [from, to) of each pair (negative when to is before from), or of each
// day with n added ("add"): int64, with NaT's count where unknown.
py::array_t<int64_t> workingDaysColumn(const Int64Column& first, const Int64Column& second,
                                       std::string_view what) {
    static constexpr std::pair<std::string_view, bool> Whats[] = {{"between", false},
                                                                  {"add", true}};
    const bool add = optionOf("what", what, Whats, "'between' or 'add'");
    if (first.size() != second.size()) throw py::value_error("the columns differ in length");
    const int64_t* a = first.data();
    const int64_t* b = second.data();
    py::array_t<int64_t> out(first.size());
    int64_t* o = outputOf(out);
    eachItem(
        static_cast<std::size_t>(first.size()), true,
        [&](std::size_t i) {
            if (a[i] == NaT || b[i] == NaT) return Outcome::missing;
            const auto answer = add ? addWorkingDays(a[i], b[i]) : workingDaysBetween(a[i], b[i]);
            if (!answer) return Outcome::missing;
            o[i] = *answer;
            return Outcome::value;
        },
        [&](std::size_t i) { o[i] = NaT; });
    return out;
}

// The holidays of a Persian year as a list of (day count, month, day, English name, Persian
// name, kind "solar"|"lunar", source None|"observed"|"published"|"predicted"); None for a year
// whose holidays are not known.
py::object holidaysOfYear(int64_t year) {
    if (year < std::numeric_limits<int32_t>::min() || year > std::numeric_limits<int32_t>::max() ||
        !persian::holidays_cover(static_cast<int32_t>(year)))
        return py::none();
    py::list rows;
    for (const persian::holiday& h : persian::holidays(static_cast<int32_t>(year))) {
        const int64_t day = h.day.time_since_epoch().count();
        const auto fields = facts::fieldsOf(day, Rule::Observed);
        rows.append(py::make_tuple(
            day, fields ? fields->month : 0, fields ? fields->day : 0,
            py::str(h.english_name.data(), h.english_name.size()),
            py::str(h.persian_name.data(), h.persian_name.size()),
            h.calendar == persian::holiday_calendar::solar ? "solar" : "lunar",
            h.lunar_source ? py::object(py::str(sourceName(*h.lunar_source))) : py::none()));
    }
    return rows;
}

// The engine's table of pattern conversions: (sequence, meaning, reads, time_of_day) each.
py::list conversionTable() {
    py::list rows;
    for (const persian::conversion_info& c : persian::conversions())
        rows.append(py::make_tuple(py::str(c.sequence.data(), c.sequence.size()),
                                   py::str(c.meaning.data(), c.meaning.size()), c.reads,
                                   c.time_of_day));
    return rows;
}

}  // namespace

PYBIND11_MODULE(_persiandate, module) {
    PyDateTime_IMPORT;
    if (!PyDateTimeAPI) throw py::error_already_set();
    // pybind11 finds numpy's C API on its first array, in a function-local static; before 2.12
    // that first call, made at once by several threads (the Arrow bridge's pieces), deadlocks
    // them (one holds the static's guard and waits for the GIL that another holds while it waits
    // for the guard). The first array is made here, on import.
    static_cast<void>(py::array_t<int64_t>(0));
#if PYBIND11_VERSION_HEX < 0x020C0000
    // pybind11 before 2.12 reads numpy 1's array descriptors, whose layout numpy 2 changed: an
    // element's size read there is wrong, and so would every date be. Such a build is refused
    // under numpy 2 rather than answering wrongly.
    {
        const auto numpyVersion =
            py::module_::import("numpy").attr("__version__").cast<std::string>();
        if (!numpyVersion.empty() && numpyVersion.front() != '1')
            throw py::import_error(
                "persiandate: this build was made with pybind11 " PYBIND11_TOSTRING(
                    PYBIND11_VERSION_MAJOR) "." PYBIND11_TOSTRING(PYBIND11_VERSION_MINOR) ", which "
                "reads numpy 1's arrays only, and this Python has numpy " +
                numpyVersion + "; build it against pybind11 2.12 or later (pip install ./python)");
    }
#endif
    module.doc() = "Persian dates over the PersianDate C++ library (see the persiandate package).";
    module.attr("__version__") = PERSIANDATE_VERSION;  // the project's, as pip's metadata has it
    module.attr("OBSERVED_FIRST_YEAR") = modPersianDate::ObservedFirstYear;
    module.attr("OBSERVED_LAST_YEAR") = modPersianDate::ObservedLastYear;
    module.attr("HOLIDAYS_FIRST_YEAR") = persian::holidays_first_year;
    module.attr("HOLIDAYS_LAST_YEAR") = persian::holidays_last_year();
    module.attr("HIJRI_FIRST_YEAR") = persian::hijri_first_year;
    module.attr("HIJRI_LAST_YEAR") = persian::hijri_last_year;
    module.attr("NO_BAD_VALUE") = NoBadValue;
    py::tuple fieldWords(persian::field_words.size());
    for (std::size_t k = 0; k < persian::field_words.size(); ++k)
        fieldWords[k] =
            py::str(persian::field_words[k].first.data(), persian::field_words[k].first.size());
    module.attr("FIELD_WORDS") = fieldWords;

    defineDate<Rule::Observed>(
        module, "Date",
        "A day of Iran's official (observed) Persian calendar, whose year begins on the day of "
        "the March equinox in Iran Standard Time when it falls before noon, and on the next "
        "day otherwise; it holds the years 1 to 3177. Immutable, hashable and ordered.");
    defineDate<Rule::Arithmetic>(
        module, "ArithmeticDate",
        "A day of the arithmetic Persian calendar (the 2820-year cycle), for any 32-bit year "
        "but 0 (the year before 1 is -1). Immutable, hashable and ordered.");
    defineHijri(module);

    // The loops that the Polars namespace runs take threads (Polars' pool size), a validity
    // bitmap with its bit offset (an Arrow buffer's, beside int32 days read in place), and nat:
    // false for Arrow's counts, where the smallest int64 is a count, not numpy's NaT.
    module.def(
        "_field_word",
        [](std::string_view name) {
            const std::string_view word = persian::field_word(fieldOf(name));
            return py::str(word.data(), word.size());
        },
        "name"_a,
        "The own word of the field a word names (weekday for dow); ValueError for a word "
        "that names none.");
    module.def("_fields", &fieldsColumns, "values"_a, "unit"_a, "multiplier"_a, "rule"_a,
               "coerce"_a, "names"_a, "threads"_a = 1, "valid"_a = py::none(), "valid_offset"_a = 0,
               "nat"_a = true, "The loop of to_persian and the accessor's fields.");
    module.def("_from_persian", &fromPersianColumns, "years"_a, "months"_a, "days"_a, "missing"_a,
               "rule"_a, "coerce"_a, "The loop of from_persian.");
    module.def("_from_hijri", &fromHijriColumns, "years"_a, "months"_a, "days"_a, "missing"_a,
               "coerce"_a, "The loop of from_hijri.");
    module.def("_format", &formatColumn, "values"_a, "unit"_a, "multiplier"_a, "pattern"_a,
               "rule"_a, "digits"_a, "names"_a, "letters"_a, "coerce"_a, "calendar"_a,
               "The loop of format.");
    module.def("_parse", &parseColumn, "texts"_a, "rule"_a, "reference_year"_a, "pattern"_a,
               "missing"_a, "coerce"_a, "The loop of parse.");
    module.def("_seconds_of_objects", &secondsOfObjects, "values"_a, "missing"_a,
               "Seconds from 1970 of datetime.date objects, NaT for the missing ones.");
    module.def("_days", &dayColumn, "values"_a, "unit"_a, "multiplier"_a,
               "The day of each value, NaT kept.");
    module.def("_trunc", &truncColumn, "values"_a, "unit"_a, "multiplier"_a, "period"_a, "rule"_a,
               "coerce"_a, "threads"_a = 1, "valid"_a = py::none(), "valid_offset"_a = 0,
               "nat"_a = true, "The loop of trunc.");
    module.def("_hijri", &hijriColumns, "values"_a, "unit"_a, "multiplier"_a, "coerce"_a,
               "The loop of to_hijri.");
    module.def("_holiday_flags", &holidayColumn, "values"_a, "unit"_a, "multiplier"_a, "kind"_a,
               "threads"_a = 1, "valid"_a = py::none(), "valid_offset"_a = 0, "nat"_a = true,
               "The loop of is_holiday and is_day_off.");
    module.def("_working_days", &workingDaysColumn, "first"_a, "second"_a, "what"_a,
               "The loop of working_days and add_working_days.");
    module.def("_holidays", &holidaysOfYear, "year"_a, "The holidays of a Persian year.");
    module.def("_conversions", &conversionTable,
               "The engine's pattern conversions: (sequence, meaning, reads, time_of_day) each.");
    module.def("_day_of", &dayOfAnyDate, "date"_a,
               "The day count of a datetime.date or of one of the module's dates.");
}
