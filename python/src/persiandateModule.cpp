// SPDX-License-Identifier: MIT
// The extension module persiandate._persiandate: Persian dates of the calendar library as
// Python values (Date in the observed calendar, ArithmeticDate in the 2820-year cycle) and the
// loops over whole columns that the package's to_persian, from_persian, format, parse and
// pandas accessor run. Columns are numpy arrays of int64 day counts; every loop runs with the
// GIL released and touches Python only before and after it.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <datetime.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <persiandate/date.h>
#include <persiandate/modHost.h>
#include <persiandate/modPersianDate.h>
#include <persiandate/version.h>

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

using modPersianDate::DateParts;
using modPersianDate::PersianCalendarRule;
using Rule = PersianCalendarRule;

// numpy's NaT: the smallest int64 in a datetime64 array's day counts.
constexpr int64_t NaT = std::numeric_limits<int64_t>::min();
// Day counts (from 1970-01-01) beyond this magnitude are no day of any 32-bit Persian year
// (those lie within about ±7.9e11 days); refusing them first keeps every sum below exact.
constexpr int64_t DayLimit = 1'000'000'000'000;  // 1e12
// What the column loops report as the position of their first bad value when there is none.
constexpr int64_t NoBadValue = -1;

const char* ruleName(Rule rule) {
    return rule == Rule::Observed ? "observed" : "arithmetic";
}

// The value that the word name stands for among an option's choices; a ValueError that says
// what the option takes for any other word.
template <class Value, std::size_t N>
Value optionOf(std::string_view option, std::string_view name,
               const std::pair<std::string_view, Value> (&choices)[N], std::string_view takes) {
    for (const auto& [word, value] : choices)
        if (word == name) return value;
    throw py::value_error(std::string(option) + " is '" + std::string(name) + "'; it takes " +
                          std::string(takes));
}

Rule ruleOf(std::string_view name) {
    static constexpr std::pair<std::string_view, Rule> Choices[] = {
        {"observed", Rule::Observed}, {"arithmetic", Rule::Arithmetic}};
    return optionOf("rule", name, Choices, "'observed' (Iran's official calendar) or 'arithmetic'");
}

// The Persian date of a day count from 1970-01-01; nothing outside the rule's years.
std::optional<DateParts> persianOfDay(int64_t day, Rule rule) {
    if (day <= -DayLimit || day >= DayLimit) return std::nullopt;
    const DateParts date =
        modPersianDate::SysDaysToPersian(std::chrono::sys_days{std::chrono::days{day}}, rule);
    if (date.Month == 0) return std::nullopt;
    return date;
}

// The day count of a Persian date valid under the rule; nothing for any other date (a part
// beyond 32 bits included).
std::optional<int64_t> dayOfPersian(int64_t year, int64_t month, int64_t day, Rule rule) {
    constexpr int64_t Min = std::numeric_limits<int32_t>::min();
    constexpr int64_t Max = std::numeric_limits<int32_t>::max();
    if (year < Min || year > Max || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const auto days = modPersianDate::PersianToSysDays(
        {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)}, rule);
    if (!days) return std::nullopt;
    return static_cast<int64_t>(days->time_since_epoch().count());
}

// The floor of value / unitsPerDay, so that a time before 1970 belongs to its own day.
constexpr int64_t floorDay(int64_t value, int64_t unitsPerDay) {
    const int64_t quotient = value / unitsPerDay;
    return quotient - static_cast<int64_t>(value % unitsPerDay < 0);
}
static_assert(floorDay(-1, 86400) == -1 && floorDay(-86400, 86400) == -1 &&
              floorDay(86399, 86400) == 0 && floorDay(7, 1) == 7);

// Saturday 0 ... Friday 6 of a day count (1970-01-01 was a Thursday, 5).
constexpr int32_t weekdayOfDay(int64_t day) {
    return static_cast<int32_t>(((day + 5) % 7 + 7) % 7);
}
static_assert(weekdayOfDay(0) == 5 && weekdayOfDay(2) == 0 && weekdayOfDay(-1) == 4);

// 1 to 366: the day within the Persian year, as persian::date counts it (the count depends on
// the month and day alone, so one rule serves both).
constexpr int32_t dayOfYear(const DateParts& date) {
    return persian::date{date.Year, date.Month, date.Day}.day_of_year();
}
static_assert(dayOfYear({1403, 1, 1}) == 1 && dayOfYear({1403, 7, 1}) == 187 &&
              dayOfYear({1403, 12, 30}) == 366);

// ---- Formatting options ------------------------------------------------------------------

modPersianDate::DigitScript digitsOf(std::string_view name) {
    using modPersianDate::DigitScript;
    // "arabic" as pdate and the SQL functions say it, or in full.
    static constexpr std::pair<std::string_view, DigitScript> Choices[] = {
        {"ascii", DigitScript::Ascii},
        {"persian", DigitScript::Persian},
        {"arabic", DigitScript::ArabicIndic},
        {"arabic-indic", DigitScript::ArabicIndic}};
    return optionOf("digits", name, Choices, "'ascii', 'persian' or 'arabic' ('arabic-indic')");
}

modPersianDate::NameLetters lettersOf(std::string_view name) {
    using modPersianDate::NameLetters;
    static constexpr std::pair<std::string_view, NameLetters> Choices[] = {
        {"persian", NameLetters::Persian}, {"as-defined", NameLetters::AsDefined}};
    return optionOf("letters", name, Choices, "'persian' (Persian yeh and keheh) or 'as-defined'");
}

modPersianDate::NameSet namesOf(std::string_view name) {
    using modPersianDate::NameSet;
    static constexpr std::pair<std::string_view, NameSet> Choices[] = {
        {"persian", NameSet::Persian},
        {"dari", NameSet::Dari},
        {"pashto", NameSet::Pashto},
        {"kurdish", NameSet::Kurdish},
        {"latin", NameSet::Latin}};
    return optionOf("names", name, Choices, "'persian', 'dari', 'pashto', 'kurdish' or 'latin'");
}

// A ValueError for a pattern with a conversion that a date does not write (which would give the
// empty text, or read no text).
void checkPattern(std::string_view pattern) {
    if (const auto unknown = modPersianDate::UnknownConversion(pattern, false))
        throw py::value_error("the pattern '" + std::string(pattern) + "' has " + *unknown +
                              ", which is no conversion of a date");
}

// The library's options for writing a date; a ValueError for an unknown option or a pattern
// checkPattern refuses.
modPersianDate::FormatOptions formatOptions(Rule rule, std::string_view pattern,
                                            std::string_view digits, std::string_view names,
                                            std::string_view letters) {
    checkPattern(pattern);
    modPersianDate::FormatOptions options;
    options.rule = rule;
    options.digits = digitsOf(digits);
    options.letters = lettersOf(letters);
    options.names = namesOf(names);
    return options;
}

// Reads typed text as the text procedures do, or, given a pattern, text written by it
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
    std::optional<DateParts> operator()(std::string_view text) const {
        if (!pattern_) return modPersianDate::ReadPersianDateText(text, rule_, currentYear_);
        return modPersianDate::ParsePersianDate(text, *pattern_, options_);
    }

  private:
    Rule rule_;
    int32_t currentYear_;
    std::optional<std::string> pattern_;
    modPersianDate::FormatOptions options_;
};

// ---- The scalar types --------------------------------------------------------------------

// A day of the Persian calendar under Rule: its date and its day count from 1970-01-01, kept
// together so that comparing, hashing and adding need no conversion.
template <Rule R>
struct PersianDay {
    DateParts date;
    int64_t day;

    static std::optional<PersianDay> ofDay(int64_t day) {
        const auto date = persianOfDay(day, R);
        if (!date) return std::nullopt;
        return PersianDay{*date, day};
    }
    static std::optional<PersianDay> ofDate(int64_t year, int64_t month, int64_t dayOfMonth) {
        const auto day = dayOfPersian(year, month, dayOfMonth, R);
        if (!day) return std::nullopt;
        return PersianDay{{static_cast<int32_t>(year), static_cast<int32_t>(month),
                           static_cast<int32_t>(dayOfMonth)},
                          *day};
    }
};

std::string writtenForm(const DateParts& date) {
    return std::to_string(date.Year) + "/" + std::to_string(date.Month) + "/" +
           std::to_string(date.Day);
}

[[noreturn]] void noDay(const char* what, Rule rule) {
    const std::string years = " (which holds the years " +
                              std::to_string(modPersianDate::ObservedFirstYear) + " to " +
                              std::to_string(modPersianDate::ObservedLastYear) + ")";
    throw py::value_error(std::string(what) + " is not a date in the " + ruleName(rule) +
                          " calendar" + (rule == Rule::Observed ? years : ""));
}

// The UTF-8 form of a str; nothing for one that has none (a lone surrogate), which is no date.
std::optional<std::string_view> utf8Of(PyObject* text) {
    py::ssize_t size = 0;
    if (const char* utf8 = PyUnicode_AsUTF8AndSize(text, &size))
        return std::string_view{utf8, static_cast<std::size_t>(size)};
    if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) throw py::error_already_set();
    PyErr_Clear();
    return std::nullopt;
}

// Whether a column's item is a float NaN or one of the objects in missing.
bool isNaNOrOneOf(PyObject* item, const py::tuple& missing) {
    if (PyFloat_Check(item) && PyFloat_AS_DOUBLE(item) != PyFloat_AS_DOUBLE(item)) return true;
    for (const py::handle m : missing)
        if (m.ptr() == item) return true;
    return false;
}

// The day count of a datetime.date (or datetime.datetime: its date as written); a TypeError
// for anything else, a ValueError for pandas' NaT (a datetime that is unequal to itself).
int64_t dayOfDateObject(PyObject* object) {
    if (!PyDate_Check(object))
        throw py::type_error("expected a datetime.date, got " +
                             std::string(py::str(py::type::handle_of(object).attr("__name__"))));
    // A subclass (pandas' Timestamp and NaT) is asked whether it differs from itself, which
    // only NaT does; PyObject_RichCompareBool would answer for identity without asking.
    if (!PyDate_CheckExact(object) && !PyDateTime_CheckExact(object)) {
        const auto differs =
            py::reinterpret_steal<py::object>(PyObject_RichCompare(object, object, Py_NE));
        if (!differs) throw py::error_already_set();
        if (differs.cast<bool>()) throw py::value_error("NaT is not a date");
    }
    return modHost::DaysFromCivil(PyDateTime_GET_YEAR(object), PyDateTime_GET_MONTH(object),
                                  PyDateTime_GET_DAY(object));
}

py::object dateObjectOfDay(int64_t day) {
    // Checked as a day count first: std::chrono::year holds only a 16-bit year, so the year of a
    // far day would wrap (the arithmetic year 2**20 into the Gregorian 620).
    constexpr int64_t FirstDay = modHost::DaysFromCivil(1, 1, 1);
    constexpr int64_t LastDay = modHost::DaysFromCivil(9999, 12, 31);
    if (day < FirstDay || day > LastDay)
        throw py::value_error("the day lies beyond datetime.date's years 1 to 9999");
    const std::chrono::year_month_day civil{std::chrono::sys_days{std::chrono::days{day}}};
    const int year = static_cast<int>(civil.year());
    PyObject* date = PyDate_FromDate(year, static_cast<int>(static_cast<unsigned>(civil.month())),
                                     static_cast<int>(static_cast<unsigned>(civil.day())));
    if (!date) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(date);
}

int64_t timedeltaDays(PyObject* delta) {
    // As datetime.date does: the whole days of the timedelta, its seconds ignored.
    return PyDateTime_DELTA_GET_DAYS(delta);
}

// OverflowError, as datetime.date raises for a date beyond its years.
[[noreturn]] void outOfRange() {
    PyErr_SetString(PyExc_OverflowError, "date value out of range");
    throw py::error_already_set();
}

template <Rule R>
PersianDay<R> shifted(const PersianDay<R>& from, int64_t days) {
    const auto to = PersianDay<R>::ofDay(from.day + days);  // |days| <= 999999999: no overflow
    if (!to) outOfRange();
    return *to;
}

// The timedelta between two days; OverflowError beyond timedelta's 999999999 days.
py::object timedeltaOf(int64_t days) {
    if (days < -999'999'999 || days > 999'999'999) outOfRange();
    PyObject* delta = PyDelta_FromDSU(static_cast<int>(days), 0, 0);
    if (!delta) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(delta);
}

// The date n months later (earlier for n < 0), its day clamped to the length of the month it
// reaches, as persian::date's add_months (and Qt and ICU) do: 1403/6/31 plus one month is
// 1403/7/30; months count across the year before 1, -1, without a year 0. OverflowError
// beyond the rule's years.
template <Rule R>
PersianDay<R> addMonths(const PersianDay<R>& from, int64_t n) {
    const auto moved =
        persian::basic_date<R>{from.date.Year, from.date.Month, from.date.Day}.add_months(n);
    if (moved.ok())
        if (const auto to = PersianDay<R>::ofDate(moved.year(), moved.month(), moved.day()))
            return *to;
    outOfRange();
}

int32_t todayYear(Rule rule) {
    return modPersianDate::DateToPersian(modHost::Today(), rule).Year;
}

template <Rule R>
void defineDate(py::module_& module, const char* name, const char* doc) {
    using Day = PersianDay<R>;
    const std::string pyName = std::string("persiandate.") + name;
    py::class_<Day> type(module, name, doc);
    type.def(
        py::init([](int64_t year, int64_t month, int64_t day) {
            if (auto value = Day::ofDate(year, month, day)) return *value;
            noDay((std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day))
                      .c_str(),
                  R);
        }),
        "year"_a, "month"_a, "day"_a,
        "The Persian date year/month/day; ValueError when it is not a date under the rule.");
    type.attr("rule") = ruleName(R);
    type.def_property_readonly(
        "year", [](const Day& d) { return d.date.Year; }, "The Persian year.");
    type.def_property_readonly(
        "month", [](const Day& d) { return d.date.Month; }, "The month, 1 (Farvardin) to 12.");
    type.def_property_readonly(
        "day", [](const Day& d) { return d.date.Day; }, "The day of the month, 1 to 31.");
    type.def(
        "weekday", [](const Day& d) { return weekdayOfDay(d.day); },
        "The day of the Persian week: Saturday 0, Sunday 1, ... Friday 6 (the week begins on "
        "Saturday, and Sunday to Thursday carry their number in their names: yekshanbe is 1). "
        "Python's date.weekday() counts from Monday 0 instead: to_date().weekday().");
    type.def(
        "day_of_year", [](const Day& d) { return dayOfYear(d.date); },
        "The day within the Persian year, 1 (1 Farvardin) to 365 or 366.");
    type.def(
        "days_in_month",
        [](const Day& d) { return modPersianDate::PersianMonthDays(d.date.Month, d.date.Year, R); },
        "The number of days of this date's month: 31, 30, or 29 or 30 for Esfand.");
    type.def_static(
        "from_date",
        [](py::handle date) {
            if (auto value = Day::ofDay(dayOfDateObject(date.ptr()))) return *value;
            noDay(std::string(py::repr(date)).c_str(), R);
        },
        "date"_a,
        "The Persian date of a datetime.date (of a datetime, the date it shows; a pandas "
        "Timestamp is one). ValueError for NaT and for a day outside the rule's years.");
    type.def(
        "to_date", [](const Day& d) { return dateObjectOfDay(d.day); },
        "The same day as a datetime.date (ValueError beyond the Gregorian years 1 to 9999).");
    type.def_static(
        "today",
        []() {
            const auto today = modHost::DateToSysDays(modHost::Today());
            if (!today) throw py::value_error("the system clock gives no date today");
            if (auto value = Day::ofDay(today->time_since_epoch().count())) return *value;
            noDay("today", R);
        },
        "Today's local date (the time zone of TZ or the system).");
    type.def(
        "add_months", [](const Day& d, int64_t n) { return addMonths(d, n); }, "months"_a,
        "The date n months later (earlier for a negative n), the day clamped to the length of "
        "the month reached as QDate::addMonths and ICU do: 1403/6/31 plus 1 is 1403/7/30, "
        "1403/12/30 (observed) plus 12 is 1404/12/29. OverflowError beyond the rule's years.");
    type.def(
        "format",
        [](const Day& d, std::string_view pattern, std::string_view digits, std::string_view names,
           std::string_view letters) {
            const std::string text = modPersianDate::FormatPersianDate(
                d.date, pattern, formatOptions(R, pattern, digits, names, letters));
            return py::str(text);
        },
        "pattern"_a, "digits"_a = "ascii", "names"_a = "persian", "letters"_a = "persian",
        "The date written by a pattern: %Y the year, %y its last two digits, %m and %d the month "
        "and day in two digits, %-m and %-d without a leading zero, %e the day with a blank for "
        "a leading zero, %B the month's name, %A the weekday's name, %u the weekday's number "
        "(Saturday 1), %U the week of the year, %j the day of the year in three digits (%-j "
        "without zeros), %% a percent sign; other characters are copied, and any other "
        "conversion is a ValueError. digits: 'ascii', 'persian' or 'arabic-indic'; names: "
        "'persian', 'dari', 'pashto', 'kurdish' or 'latin'; letters (of the Persian names): "
        "'persian' (yeh and keheh as Persian writes them) or 'as-defined' (Arabic yeh and kaf).");
    type.def_static(
        "parse",
        [](py::str text, std::optional<int32_t> referenceYear, std::optional<std::string> pattern) {
            const TextReader read(R, referenceYear.value_or(todayYear(R)), std::move(pattern));
            const auto utf8 = utf8Of(text.ptr());
            const auto date = utf8 ? read(*utf8) : std::nullopt;
            if (date)
                if (auto value = Day::ofDate(date->Year, date->Month, date->Day)) return *value;
            noDay(std::string(py::repr(text)).c_str(), R);
        },
        "text"_a, "reference_year"_a = py::none(), "pattern"_a = py::none(),
        "The date of text as people type it: year/month/day (or day/month/year), ASCII, Persian "
        "or Arabic-Indic digits; a year below 100 is completed to the one nearest "
        "reference_year (by default today's Persian year), '3/1/15' in 1405 being 1403/1/15. "
        "With a pattern, text written by it ('%-d %B %Y' reads '30 Esfand 1403'; %y completes "
        "against reference_year). ValueError, quoting the text, when it is not a date under "
        "the rule.");
    type.def(
        "__str__", [](const Day& d) { return writtenForm(d.date); },
        "The written form, year/month/day without leading zeros: 1403/12/30.");
    type.def(
        "__repr__",
        [pyName](const Day& d) {
            return pyName + "(" + std::to_string(d.date.Year) + ", " +
                   std::to_string(d.date.Month) + ", " + std::to_string(d.date.Day) + ")";
        },
        "persiandate.Date(1403, 12, 30): reads back with persiandate imported.");
    type.def(
        "__hash__", [](const Day& d) { return py::hash(py::int_(d.day)); },
        "The hash of the day, so that equal dates hash alike.");
    type.def(
        "__eq__", [](const Day& a, const Day& b) { return a.day == b.day; }, py::is_operator(),
        "True when this date is the same day as the other (dates of one calendar only)");
    type.def(
        "__ne__", [](const Day& a, const Day& b) { return a.day != b.day; }, py::is_operator(),
        "True when this date is not the same day as the other (dates of one calendar only)");
    type.def(
        "__lt__", [](const Day& a, const Day& b) { return a.day < b.day; }, py::is_operator(),
        "True when this date is earlier than the other (dates of one calendar only)");
    type.def(
        "__le__", [](const Day& a, const Day& b) { return a.day <= b.day; }, py::is_operator(),
        "True when this date is earlier than the other or the same day (dates of one calendar "
        "only)");
    type.def(
        "__gt__", [](const Day& a, const Day& b) { return a.day > b.day; }, py::is_operator(),
        "True when this date is later than the other (dates of one calendar only)");
    type.def(
        "__ge__", [](const Day& a, const Day& b) { return a.day >= b.day; }, py::is_operator(),
        "True when this date is later than the other or the same day (dates of one calendar only)");
    const auto add = [](const Day& d, py::handle delta) -> py::object {
        if (!PyDelta_Check(delta.ptr()))
            return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::cast(shifted(d, timedeltaDays(delta.ptr())));
    };
    type.def("__add__", add, py::is_operator(), "The date a datetime.timedelta's days later.");
    type.def("__radd__", add, py::is_operator(), "The date a datetime.timedelta's days later.");
    type.def(
        "__sub__",
        [](const Day& d, py::handle other) -> py::object {
            if (PyDelta_Check(other.ptr()))
                return py::cast(shifted(d, -timedeltaDays(other.ptr())));
            if (py::isinstance<Day>(other))
                return timedeltaOf(d.day - other.cast<const Day&>().day);
            return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        },
        py::is_operator(),
        "Date - timedelta: the date its days earlier; Date - Date: the days between, a "
        "timedelta.");
    type.def(py::pickle(
        [](const Day& d) { return py::make_tuple(d.date.Year, d.date.Month, d.date.Day); },
        [name](const py::tuple& state) {
            if (state.size() == 3)
                if (auto value = Day::ofDate(state[0].cast<int64_t>(), state[1].cast<int64_t>(),
                                             state[2].cast<int64_t>()))
                    return *value;
            throw py::value_error("not the state of a " + std::string(name));
        }));
}

// ---- Column loops --------------------------------------------------------------------------

template <class T>
T* outputOf(py::array_t<T>& array) {
    return array.mutable_data();
}

using Int64Column = py::array_t<int64_t, py::array::c_style | py::array::forcecast>;

// Day counts of int64 values in units of 1/unitsPerDay day (a datetime64 array's view), NaT
// kept: the values themselves when they count days, else the floor of each, computed apart.
// The values' array must outlive the column.
class DayColumn {
  public:
    DayColumn(const Int64Column& values, int64_t unitsPerDay) {
        if (unitsPerDay < 1) throw py::value_error("units_per_day must be at least 1");
        const int64_t* in = values.data();
        const auto n = static_cast<std::size_t>(values.size());
        if (unitsPerDay == 1) {
            days_ = {in, n};
            return;
        }
        floors_.resize(n);
        {
            py::gil_scoped_release release;
            for (std::size_t i = 0; i < n; ++i)
                floors_[i] = in[i] == NaT ? NaT : floorDay(in[i], unitsPerDay);
        }
        days_ = floors_;
    }
    std::size_t size() const { return days_.size(); }
    int64_t operator[](std::size_t i) const { return days_[i]; }

  private:
    std::vector<int64_t> floors_;
    std::span<const int64_t> days_;
};

// Calls visit(i, date) for each day of a column with the GIL released: date is the day's Persian
// date, or nothing where the day is NaT or, coerced, no date under the rule. Stops at the first
// day that is no date unless coerced, and returns its position (NoBadValue when none).
template <class Visit>
int64_t forEachDate(const DayColumn& days, Rule rule, bool coerce, Visit visit) {
    py::gil_scoped_release release;
    for (std::size_t i = 0; i < days.size(); ++i) {
        std::optional<DateParts> date;
        if (days[i] != NaT) {
            date = persianOfDay(days[i], rule);
            if (!date && !coerce) return static_cast<int64_t>(i);
        }
        visit(i, date);
    }
    return NoBadValue;
}

// year, month and day columns (0, 0, 0 where the day is NaT or, coerced, no date under the
// rule) and the position of the first day that is no date (NoBadValue when none, or when
// coerce asks for no date to be reported).
py::tuple toPersianColumns(const Int64Column& values, int64_t unitsPerDay, std::string_view rule,
                           bool coerce) {
    const Rule r = ruleOf(rule);
    const DayColumn days(values, unitsPerDay);
    const auto n = static_cast<py::ssize_t>(days.size());
    py::array_t<int32_t> years(n), months(n), daysOfMonth(n);
    int32_t* y = outputOf(years);
    int32_t* m = outputOf(months);
    int32_t* d = outputOf(daysOfMonth);
    const int64_t bad =
        forEachDate(days, r, coerce, [&](std::size_t i, const std::optional<DateParts>& date) {
            const DateParts out = date.value_or(DateParts{0, 0, 0});
            y[i] = out.Year;
            m[i] = out.Month;
            d[i] = out.Day;
        });
    return py::make_tuple(years, months, daysOfMonth, bad);
}

// The day counts of Persian dates (NaT where missing[i] or, coerced, where the date is none)
// and the position of the first that is no date under the rule.
py::tuple fromPersianColumns(
    const Int64Column& years, const Int64Column& months, const Int64Column& days,
    const py::array_t<bool, py::array::c_style | py::array::forcecast>& missing,
    std::string_view rule, bool coerce) {
    const Rule r = ruleOf(rule);
    const auto n = years.size();
    if (months.size() != n || days.size() != n || missing.size() != n)
        throw py::value_error("years, months, days and missing differ in length");
    const int64_t* y = years.data();
    const int64_t* m = months.data();
    const int64_t* d = days.data();
    const bool* skip = missing.data();
    py::array_t<int64_t> out(n);
    int64_t* o = outputOf(out);
    int64_t bad = NoBadValue;
    {
        py::gil_scoped_release release;
        for (py::ssize_t i = 0; i < n; ++i) {
            if (skip[i]) {
                o[i] = NaT;
                continue;
            }
            const auto day = dayOfPersian(y[i], m[i], d[i], r);
            if (!day && !coerce) {
                bad = i;
                break;
            }
            o[i] = day.value_or(NaT);
        }
    }
    return py::make_tuple(out, bad);
}

// The days' dates written by a pattern, as an object array of str with None where the day is
// NaT (or, coerced, no date), and the position of the first day that is no date. The texts are
// written into one buffer with the GIL released, then made str objects.
py::tuple formatColumn(const Int64Column& values, int64_t unitsPerDay, std::string_view pattern,
                       std::string_view rule, std::string_view digits, std::string_view names,
                       std::string_view letters, bool coerce) {
    const Rule r = ruleOf(rule);
    const modPersianDate::FormatOptions options = formatOptions(r, pattern, digits, names, letters);
    const std::string ownPattern(pattern);
    const DayColumn days(values, unitsPerDay);
    constexpr std::size_t Missing = std::numeric_limits<std::size_t>::max();
    std::string text;
    std::vector<std::size_t> ends(days.size());  // the end of each text in text, or Missing
    // Room for most texts at once; a long pattern grows the text as it goes.
    text.reserve(days.size() * (std::min<std::size_t>(ownPattern.size(), 24) + 8));
    const int64_t bad =
        forEachDate(days, r, coerce, [&](std::size_t i, const std::optional<DateParts>& date) {
            if (date) {
                text += modPersianDate::FormatPersianDate(*date, ownPattern, options);
                ends[i] = text.size();
            } else {
                ends[i] = Missing;
            }
        });
    if (bad != NoBadValue) return py::make_tuple(py::none(), bad);
    py::array result = py::module_::import("numpy").attr("empty")(days.size(), "dtype"_a = "O");
    auto** out = static_cast<PyObject**>(result.mutable_data());
    std::size_t begin = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (ends[i] == Missing) continue;  // None, as numpy.empty left it
        PyObject* str = PyUnicode_DecodeUTF8(text.data() + begin,
                                             static_cast<py::ssize_t>(ends[i] - begin), nullptr);
        if (!str) throw py::error_already_set();
        begin = ends[i];
        PyObject* old = out[i];
        out[i] = str;
        Py_XDECREF(old);
    }
    return py::make_tuple(result, bad);
}

// Day counts of Persian date texts (NaT where the item is one of missing, or a float NaN, or,
// coerced, no date) and the position of the first text that is no date. A TypeError names the
// position of an item that is neither text nor missing.
py::tuple parseColumn(const py::sequence& texts, std::string_view rule,
                      std::optional<int32_t> referenceYear, std::optional<std::string> pattern,
                      const py::tuple& missing, bool coerce) {
    const Rule r = ruleOf(rule);
    const TextReader read(r, referenceYear.value_or(todayYear(r)), std::move(pattern));
    const py::list items(texts);  // holds every str while the GIL is released
    const auto n = static_cast<std::size_t>(py::len(items));
    std::vector<std::string_view> views(n);
    std::vector<bool> isMissing(n, false);
    std::vector<bool> unreadable(n, false);  // text with no UTF-8 form (a lone surrogate)
    for (std::size_t i = 0; i < n; ++i) {
        PyObject* item = PyList_GET_ITEM(items.ptr(), static_cast<py::ssize_t>(i));
        if (PyUnicode_Check(item)) {
            // Text with no UTF-8 form is no date either: reported at its position, or coerced,
            // as other such text.
            if (const auto utf8 = utf8Of(item))
                views[i] = *utf8;
            else
                unreadable[i] = true;
            continue;
        }
        if (!isNaNOrOneOf(item, missing))
            throw py::type_error("texts[" + std::to_string(i) + "] is " +
                                 std::string(py::repr(item)) + ", not a str");
        isMissing[i] = true;
    }
    py::array_t<int64_t> out(static_cast<py::ssize_t>(n));
    int64_t* o = outputOf(out);
    int64_t bad = NoBadValue;
    {
        py::gil_scoped_release release;
        for (std::size_t i = 0; i < n; ++i) {
            o[i] = NaT;
            if (isMissing[i]) continue;
            const auto date = unreadable[i] ? std::nullopt : read(views[i]);
            const auto day =
                date ? dayOfPersian(date->Year, date->Month, date->Day, r) : std::nullopt;
            if (!day && !coerce) {
                bad = static_cast<int64_t>(i);
                break;
            }
            o[i] = day.value_or(NaT);
        }
    }
    return py::make_tuple(out, bad);
}

// Day counts of a sequence of datetime.date (or datetime) objects, NaT for the items that are
// missing (None, float NaN, or one of the objects in missing, such as pandas' NaT and NA). A
// TypeError names the position of any other item.
py::array_t<int64_t> daysOfObjects(const py::sequence& values, const py::tuple& missing) {
    const py::list items(values);
    const auto n = py::len(items);
    py::array_t<int64_t> out(static_cast<py::ssize_t>(n));
    int64_t* o = outputOf(out);
    for (py::ssize_t i = 0; i < static_cast<py::ssize_t>(n); ++i) {
        PyObject* item = PyList_GET_ITEM(items.ptr(), i);
        if (item == Py_None || isNaNOrOneOf(item, missing)) {
            o[i] = NaT;
        } else if (PyDate_Check(item)) {
            o[i] = dayOfDateObject(item);
        } else {
            throw py::type_error("values[" + std::to_string(i) + "] is " +
                                 std::string(py::repr(item)) + ", not a datetime.date");
        }
    }
    return out;
}

// The first day of each day's Persian month ("month"), year ("year") or week ("week", from
// Saturday), NaT kept; the position of the first day outside the rule's years.
py::tuple truncColumn(const Int64Column& values, int64_t unitsPerDay, std::string_view unit,
                      std::string_view rule, bool coerce) {
    const Rule r = ruleOf(rule);
    enum class Unit { Week, Month, Year };
    static constexpr std::pair<std::string_view, Unit> Units[] = {
        {"month", Unit::Month}, {"year", Unit::Year}, {"week", Unit::Week}};
    const Unit u = optionOf("unit", unit, Units, "'month', 'year' or 'week'");
    const DayColumn days(values, unitsPerDay);
    py::array_t<int64_t> out(static_cast<py::ssize_t>(days.size()));
    int64_t* o = outputOf(out);
    const int64_t bad =
        forEachDate(days, r, coerce, [&](std::size_t i, const std::optional<DateParts>& date) {
            const int64_t day = days[i];
            o[i] = NaT;
            if (!date) return;
            switch (u) {
                case Unit::Week:
                    o[i] = day - weekdayOfDay(day);
                    break;
                case Unit::Month:
                    o[i] = day - (date->Day - 1);
                    break;
                case Unit::Year:
                    o[i] = day - (dayOfYear(*date) - 1);
                    break;
            }
        });
    return py::make_tuple(out, bad);
}

}  // namespace

PYBIND11_MODULE(_persiandate, module) {
    PyDateTime_IMPORT;
    if (!PyDateTimeAPI) throw py::error_already_set();
    module.doc() = "Persian dates over the PersianDate C++ library (see the persiandate package).";
    module.attr("__version__") = PERSIANDATE_VERSION;  // the project's, as pip's metadata has it
    module.attr("OBSERVED_FIRST_YEAR") = modPersianDate::ObservedFirstYear;
    module.attr("OBSERVED_LAST_YEAR") = modPersianDate::ObservedLastYear;
    module.attr("NO_BAD_VALUE") = NoBadValue;

    defineDate<Rule::Observed>(
        module, "Date",
        "A day of Iran's official (observed) Persian calendar, whose year begins on the day of "
        "the March equinox in Iran Standard Time when it falls before noon, and on the next "
        "day otherwise; it holds the years 1 to 3177. Immutable, hashable and ordered.");
    defineDate<Rule::Arithmetic>(
        module, "ArithmeticDate",
        "A day of the arithmetic Persian calendar (the 2820-year cycle), for any 32-bit year "
        "but 0 (the year before 1 is -1). Immutable, hashable and ordered.");

    module.def("_to_persian", &toPersianColumns, "values"_a, "units_per_day"_a, "rule"_a,
               "coerce"_a, "Loop of to_persian over int64 day or time counts.");
    module.def("_from_persian", &fromPersianColumns, "years"_a, "months"_a, "days"_a, "missing"_a,
               "rule"_a, "coerce"_a, "Loop of from_persian.");
    module.def("_format", &formatColumn, "values"_a, "units_per_day"_a, "pattern"_a, "rule"_a,
               "digits"_a, "names"_a, "letters"_a, "coerce"_a, "Loop of format.");
    module.def("_parse", &parseColumn, "texts"_a, "rule"_a, "reference_year"_a, "pattern"_a,
               "missing"_a, "coerce"_a, "Loop of parse.");
    module.def("_days_of_objects", &daysOfObjects, "values"_a, "missing"_a,
               "Day counts of datetime.date objects, NaT for the missing ones.");
    module.def("_trunc", &truncColumn, "values"_a, "units_per_day"_a, "unit"_a, "rule"_a,
               "coerce"_a, "Loop of the accessor's trunc.");
}
