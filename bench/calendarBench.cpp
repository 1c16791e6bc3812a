// SPDX-License-Identifier: MIT
// Benchmarks of the calendar module side by side with ICU's Persian calendar, Qt's Jalali
// QCalendar, and the floor: the least a calendar conversion can cost. Run with --table for one
// table of medians and ratios from this run (see the README's Performance section).
#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>

#include <QCalendar>
#include <QDate>
#include <QString>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <persiandate/date.h>
#include <persiandate/hijri.h>
#include <persiandate/holidays.h>
#include <persiandate/modPersianDate.h>
#include "benchTable.h"
#include "floorFields.h"

// ---- Counting allocator ----------------------------------------------------------------------

namespace {
// The benchmarks run on one thread; a relaxed load and store (no locked instruction) keep the
// counting from adding to the cost it counts.
std::atomic<uint64_t> allocationCount{0};
}  // namespace

// Replaces the program's global new, so an allocation made through new by any code linked to it is
// counted, while a direct malloc call is not. The load and the store are two steps: with two
// threads allocating at once an increment could be lost, so the figures hold for single-threaded
// benchmarks only.
void* operator new(std::size_t size) {
    allocationCount.store(allocationCount.load(std::memory_order_relaxed) + 1,
                          std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken here for a failure; asking for 1 byte gives
    // a zero-sized new the non-null pointer that the language requires.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Forwards to the replaced operator new above, so an array allocation is counted there, once.
void* operator new[](std::size_t size) {
    return operator new(size);
}
// Blocks come from malloc above, so they must go back through free, which does nothing on null.
// Frees are not counted: the figure is the number of allocations made, not of blocks still held.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms ignore the size because free needs only the pointer; they are replaced too so
// that every form here pairs with malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace modPersianDate;

// Reports heap allocations per iteration of the measured loop.
class AllocationCounter {
  public:
    // The count runs from this constructor to the destructor, so whatever the benchmark allocates
    // between the two is included, setup as well as loop. Data passed in as an argument is built
    // before the counter starts.
    explicit AllocationCounter(benchmark::State& state)
        : state_(state), start_(allocationCount.load()) {}
    // Runs when the benchmark function returns, after its loop. The right side of the assignment
    // is evaluated first, so the map entry that "allocs" may create is not counted. kAvgIterations
    // divides by the iterations: 5000 allocations in 5000 iterations give 1, and 1 in 1000000
    // shows as 0.00 in the table. MedianCollector looks the counter up by this name.
    ~AllocationCounter() {
        state_.counters["allocs"] =
            benchmark::Counter(static_cast<double>(allocationCount.load() - start_),
                               benchmark::Counter::kAvgIterations);
    }

  private:
    // Must outlive the counter, as the State passed to a benchmark function outlives that
    // function's locals.
    benchmark::State& state_;
    // The running total at construction; the total is never reset, so only the difference has a
    // meaning.
    uint64_t start_;
};

// ---- Inputs: dates spread over the whole range, not one repeated date -------------------------

constexpr std::size_t InputCount = 4096;  // a power of two: index with a mask

// Parallel lists: within a group of "the same days", index i is the same day in each list. Every
// list has to hold InputCount entries, because the loops index with a mask and no bounds check.
struct Inputs {
    std::vector<DateParts> gregorian;        // years 100 to 9999
    std::vector<DateParts> persian;          // the same days in Persian
    std::vector<double> julianDays;          // the same days
    std::vector<modHost::DateValue> values;  // the same days as date values
    std::vector<QDate> qdates;               // the same days as Qt dates
    // This list and the next are drawn on their own, so index i here has nothing to do with index
    // i of the lists above.
    std::vector<DateParts> gregorianNear1400;
    std::vector<DateParts> gregorianNear9000;
    std::vector<DateParts> gregorianObservedYears;  // Gregorian 623 to 3797: Persian 1 to 3176
    std::vector<DateParts> persianObservedYears;    // the same days in the arithmetic calendar
    std::vector<DateParts> persianObserved;         // the same days in the observed calendar
};

// Draws InputCount days, evenly over the day numbers from 1 January of firstYear to 31 December of
// lastYear, both included. Drawing day numbers and not separate fields gives only dates that
// exist, with months weighted by their length. A day may come up twice. The fixed seed gives the
// same dates on every run of one build, so that runs can be compared.
std::vector<DateParts> gregorianDays(int32_t firstYear, int32_t lastYear, uint64_t seed) {
    std::mt19937_64 random(seed);
    // The optionals are dereferenced unchecked: both years must be ones that DateFromFields and
    // DayNumber accept, with day numbers that fit in int32_t.
    std::uniform_int_distribution<int32_t> days(
        *modHost::DayNumber(*modHost::DateFromFields(firstYear, 1, 1)),
        *modHost::DayNumber(*modHost::DateFromFields(lastYear, 12, 31)));
    std::vector<DateParts> dates;
    for (std::size_t i = 0; i < InputCount; ++i) {
        const modHost::CivilDate d = modHost::DateFields(days(random));
        dates.push_back({d.Year, d.Month, d.Day});
    }
    return dates;
}

// Builds the inputs at the first call and hands the same object to every later caller, so that our
// code, ICU, Qt and the floor are measured on the same days. Benchmarks call it ahead of their
// timed loop, which keeps the building out of the time.
const Inputs& inputs() {
    static const Inputs all = [] {
        Inputs in;
        // Each call makes its own generator from its own seed (1 to 4 here, 5 in holidayYearDays),
        // so changing the range of one list leaves the dates of the others as they were.
        in.gregorian = gregorianDays(100, 9999, 1);
        for (const DateParts& g : in.gregorian) {
            // The Julian day is the pivot: the Persian fields are derived from it and the other
            // forms from the same g, all pushed in one pass, which is what keeps the indexes
            // aligned.
            const double jd = GregorianToJulianDay(g.Year, g.Month, g.Day);
            in.julianDays.push_back(jd);
            in.persian.push_back(JulianDayToPersian(jd));
            // Dereferenced unchecked; g came from DateFields, so these are the fields of a real
            // day.
            in.values.push_back(*modHost::DateFromFields(g.Year, g.Month, g.Day));
            in.qdates.push_back(QDate(g.Year, g.Month, g.Day));
        }
        in.gregorianNear1400 = gregorianDays(2015, 2025, 2);  // Persian 1394 to 1404
        in.gregorianNear9000 = gregorianDays(9615, 9625, 3);  // Persian 8994 to 9004 (proleptic)
        in.gregorianObservedYears = gregorianDays(623, 3797, 4);
        for (const DateParts& g : in.gregorianObservedYears) {
            const double jd = GregorianToJulianDay(g.Year, g.Month, g.Day);
            in.persianObservedYears.push_back(JulianDayToPersian(jd));
            // The same jd under the other rule, pushed in step with the line above, so that the
            // two calendars can be timed over identical days.
            in.persianObserved.push_back(JulianDayToPersian(jd, PersianCalendarRule::Observed));
        }
        return in;
    }();
    return all;
}

// ---- Ours ------------------------------------------------------------------------------------

void gregorianToPersianOver(benchmark::State& state, const std::vector<DateParts>& dates) {
    // The shared loop of the three plain Gregorian to Persian benchmarks. Their arguments call
    // inputs() before this function is entered, so building the inputs never shows up in this
    // counter.
    AllocationCounter counter(state);
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask replaces a division: with 4096 inputs it is 4095, so index 4095 is followed by
        // 4096 & 4095 = 0 and the list starts again. This works only while InputCount is a power
        // of two.
        const DateParts& g = dates[i++ & (InputCount - 1)];
        // Times both halves, fields to Julian day and Julian day to fields. DoNotOptimize makes
        // the result count as used; otherwise the compiler could drop the conversion and leave an
        // empty loop.
        benchmark::DoNotOptimize(JulianDayToPersian(GregorianToJulianDay(g.Year, g.Month, g.Day)));
    }
}

void Ours_GregorianToPersian(benchmark::State& state) {
    gregorianToPersianOver(state, inputs().gregorian);
}
void Ours_GregorianToPersian_near1400(benchmark::State& state) {
    gregorianToPersianOver(state, inputs().gregorianNear1400);
}
// The table divides this time by that of the near-1400 run and allows 1.2, so a conversion that
// gets slower for years far from the present misses its target.
void Ours_GregorianToPersian_near9000(benchmark::State& state) {
    gregorianToPersianOver(state, inputs().gregorianNear9000);
}

// The way back, again through a Julian day, so one iteration is two conversions as in
// gregorianToPersianOver.
void Ours_PersianToGregorian(benchmark::State& state) {
    AllocationCounter counter(state);
    const auto& dates = inputs().persian;
    std::size_t i = 0;
    for (auto _ : state) {
        const DateParts& p = dates[i++ & (InputCount - 1)];
        benchmark::DoNotOptimize(JulianDayToGregorian(PersianToJulianDay(p.Year, p.Month, p.Day)));
    }
}

// The two calendars over the same days, all within the observed years.
template <PersianCalendarRule Rule>
void Ours_GregorianToPersian_observedYears(benchmark::State& state) {
    AllocationCounter counter(state);
    const auto& dates = inputs().gregorianObservedYears;
    std::size_t i = 0;
    for (auto _ : state) {
        const DateParts& g = dates[i++ & (InputCount - 1)];
        // Rule is a template argument, so the call passes a constant and the compiler may settle
        // the choice of calendar at compile time; a rule known only at run time may cost more than
        // this figure.
        benchmark::DoNotOptimize(
            JulianDayToPersian(GregorianToJulianDay(g.Year, g.Month, g.Day), Rule));
    }
}

template <PersianCalendarRule Rule>
void Ours_PersianToGregorian_observedYears(benchmark::State& state) {
    AllocationCounter counter(state);
    // The fields must come from the calendar that reads them back, since one day can have
    // different fields under the two rules. Both lists were made from the same Julian days, so the
    // two instantiations still convert the same days.
    const auto& dates = Rule == PersianCalendarRule::Observed ? inputs().persianObserved
                                                              : inputs().persianObservedYears;
    std::size_t i = 0;
    for (auto _ : state) {
        const DateParts& p = dates[i++ & (InputCount - 1)];
        benchmark::DoNotOptimize(
            JulianDayToGregorian(PersianToJulianDay(p.Year, p.Month, p.Day, Rule)));
    }
}

// Starts from a date value and not from Gregorian fields, so no conversion from fields is in the
// time.
void Ours_DateToPersian(benchmark::State& state) {
    AllocationCounter counter(state);
    const auto& values = inputs().values;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(DateToPersian(values[i++ & (InputCount - 1)]));
}

// The same values as Ours_DateToPersian, with the text on top. The table allows this one
// allocation per call, where the fields alone may make none.
void Ours_DateToPersianText(benchmark::State& state) {
    AllocationCounter counter(state);
    const auto& values = inputs().values;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(DateToPersianText(values[i++ & (InputCount - 1)]));
}

// One iteration makes three calls, so the row's time is their sum and not the cost of one lookup.
void Ours_Names(benchmark::State& state) {
    AllocationCounter counter(state);
    int32_t n = 0;
    for (auto _ : state) {
        // Steps n through 1 to 12 and back to 1, since 12 % 12 + 1 = 1. The weekday below stays in
        // 1 to 7 (n = 6 gives 7, n = 7 gives 1), and the year runs with the month from 1388 to
        // 1399.
        n = n % 12 + 1;
        benchmark::DoNotOptimize(PersianMonthName(n));
        benchmark::DoNotOptimize(PersianWeekdayName(n % 7 + 1));
        benchmark::DoNotOptimize(PersianMonthDays(n, 1387 + n));
    }
}

// Indexed by the benchmark argument: 0 is the text with the year first, 1 the one with the day
// first and a two-digit year. The argument is also the "/0" or "/1" at the end of the benchmark's
// name, so reordering the texts would put the table's labels on the wrong figures.
constexpr std::array<std::u16string_view, 2> TypedTexts{u"1387/5/24", u"24/5/87"};

void Ours_IsValidPersianDateText(benchmark::State& state) {
    AllocationCounter counter(state);
    // The index is not checked, so the arguments registered below must stay within the array: 0
    // and 1.
    const std::u16string_view text = TypedTexts[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        // The text is the same in every iteration, so the compiler could work out the answer once
        // and lift it out of the loop. Passing the address through DoNotOptimize each time keeps
        // the call inside. The other typed-text benchmarks do the same.
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(IsValidPersianDateText(text));
    }
}

// Returns a text, so its rows allow one allocation per call; the check above and the reading below
// may make none.
void Ours_NormalizePersianDateText(benchmark::State& state) {
    AllocationCounter counter(state);
    const std::u16string_view text = TypedTexts[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(NormalizePersianDateText(text));
    }
}

void Ours_PersianTextToDate(benchmark::State& state) {
    AllocationCounter counter(state);
    const std::u16string_view text = TypedTexts[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(PersianTextToDate(text));
    }
}

// The texts of TypedTexts in the same order: the table compares the UTF-8 run "/0" with the UTF-16
// run "/0", and likewise "/1".
constexpr std::array<std::string_view, 2> TypedUtf8Texts{"1387/5/24", "24/5/87"};

void Ours_NormalizePersianDateTextUtf8(benchmark::State& state) {
    AllocationCounter counter(state);
    const std::string_view text = TypedUtf8Texts[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        // The type of text, string_view here and u16string_view above, picks the overload that is
        // measured.
        benchmark::DoNotOptimize(NormalizePersianDateText(text));
    }
}

// A date as Persian readers see it, "پنجشنبه ۲۴ مرداد ۱۳۸۷", over dates spread across the range.
constexpr FormatOptions PersianStyle{PersianCalendarRule::Arithmetic, DigitScript::Persian,
                                     NameLetters::Persian};

// Runs over the Persian fields, so converting from a day number is not in the time, while
// Icu_FormatNames, its comparison, starts from an instant.
void Ours_FormatPersianDate(benchmark::State& state) {
    AllocationCounter counter(state);
    const auto& dates = inputs().persian;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FormatPersianDate(dates[i++ & (InputCount - 1)], "%A %-d %B %Y", PersianStyle));
    }
}

// The u prefix of the pattern picks the UTF-16 overload. Dates, pattern and style are those of the
// UTF-8 run, so the two rows differ only in the encoding.
void Ours_FormatPersianDateUtf16(benchmark::State& state) {
    AllocationCounter counter(state);
    const auto& dates = inputs().persian;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FormatPersianDate(dates[i++ & (InputCount - 1)], u"%A %-d %B %Y", PersianStyle));
    }
}

// Today's date as Today() read it before it kept the local day: the clock and its local
// fields at every call.
modHost::DateValue todayFromLocalTime() {
    // Stands as the slower side of the demonstration-loop comparison. Either failure, of
    // localtime_r or of DateFromFields, comes back as NaN and not as an error.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return std::numeric_limits<double>::quiet_NaN();
    // tm counts years from 1900 and months from 0: 14 August 2008 arrives as 108, 7, 14 and
    // becomes 2008, 8, 14.
    return modHost::DateFromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

// The demonstration loop's body, as the benchmark command runs it: today's date, then its
// Persian text.
void Ours_DemoLoopBody(benchmark::State& state) {
    // Uses the clock and not the prepared inputs, so the date formatted is that of the day of the
    // run. The table wants at most half the time of LocalTime_DemoLoopBody, which differs only in
    // how it gets today's date.
    AllocationCounter counter(state);
    for (auto _ : state) benchmark::DoNotOptimize(DateToPersianText(modHost::Today()));
}

// The same loop with today's date read from the local time at every call.
void LocalTime_DemoLoopBody(benchmark::State& state) {
    AllocationCounter counter(state);
    for (auto _ : state) benchmark::DoNotOptimize(DateToPersianText(todayFromLocalTime()));
}

// Compared in the table with LocalTime_Now, with a limit of half its time and no allocation.
void Host_Today(benchmark::State& state) {
    AllocationCounter counter(state);
    for (auto _ : state) benchmark::DoNotOptimize(modHost::Today());
}

// The clock and its local time: time() and localtime_r, what reading today costs without
// keeping the day.
void LocalTime_Now(benchmark::State& state) {
    // Has no AllocationCounter: it serves only as a comparison, and allocations are judged only
    // for a row's own benchmark. The same goes for the ICU, Qt and floor benchmarks.
    for (auto _ : state) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        benchmark::DoNotOptimize(localtime_r(&now, &local));
        // The pointer above is only localtime_r's result; the filled struct is passed on as well,
        // so that its fields count as used.
        benchmark::DoNotOptimize(local);
    }
}

// ---- The modern face ------------------------------------------------------------------------

// persian::date from and to std::chrono::sys_days beside the procedures it stands beside,
// SysDaysToPersian and PersianToSysDays with the observed rule, over the same days of the
// observed years.
const std::vector<std::chrono::sys_days>& observedSysDays() {
    // Built from inputs() in the same order, so index i here, in observedDates() and in
    // persianObserved is one and the same day. That is why the times of the modern types and of
    // the procedures can be divided by each other.
    static const std::vector<std::chrono::sys_days> days = [] {
        std::vector<std::chrono::sys_days> all;
        for (const DateParts& g : inputs().gregorianObservedYears)
            all.push_back(std::chrono::year{g.Year} / g.Month / g.Day);
        return all;
    }();
    return days;
}

const std::vector<persian::date>& observedDates() {
    static const std::vector<persian::date> dates = [] {
        std::vector<persian::date> all;
        // Takes the fields of the observed calendar, not those of persianObservedYears.
        for (const DateParts& p : inputs().persianObserved)
            all.emplace_back(p.Year, p.Month, p.Day);
        return all;
    }();
    return dates;
}

// One call a loop, on each of the inputs in turn; call is inlined into the loop.
template <class Input, class Call>
void eachInput(benchmark::State& state, const std::vector<Input>& all, Call call) {
    // Arguments are evaluated before entry, so the input list is complete when the counter starts.
    // The list must hold InputCount elements, and call must return a value, as DoNotOptimize takes
    // it.
    AllocationCounter counter(state);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(call(all[i++ & (InputCount - 1)]));
}

// One object shared by the observed-years and the holiday-years benchmarks, so that the two time
// the same call and differ only in their days.
constexpr auto sysDaysToPersianObserved = [](std::chrono::sys_days d) {
    return SysDaysToPersian(d, PersianCalendarRule::Observed);
};

void Ours_SysDaysToPersian_observed(benchmark::State& state) {
    eachInput(state, observedSysDays(), sysDaysToPersianObserved);
}

// Limited in the table to 1.1 times Ours_SysDaysToPersian_observed, which leaves the persian::date
// type little room to cost more than the procedure.
void Modern_DateFromSysDays(benchmark::State& state) {
    eachInput(state, observedSysDays(), [](std::chrono::sys_days d) { return persian::date{d}; });
}

void Ours_PersianToSysDays_observed(benchmark::State& state) {
    eachInput(state, inputs().persianObserved, [](const DateParts& p) {
        return PersianToSysDays(p, PersianCalendarRule::Observed);
    });
}

// The input is a ready persian::date, so its construction is not timed; the comparison,
// PersianToSysDays, starts from plain fields of the same days.
void Modern_DateToSysDays(benchmark::State& state) {
    eachInput(state, observedDates(),
              [](const persian::date& d) { return std::chrono::sys_days{d}; });
}

// ---- ICU -------------------------------------------------------------------------------------

const icu::Locale& persianLocale() {
    // The calendar keyword makes ICU use the Persian calendar, and numbers=latn makes it use the
    // digits 0 to 9 in place of the locale's own, as in the "1387/5/24" that Icu_Parse reads.
    static const icu::Locale locale("fa_IR@calendar=persian;numbers=latn");
    return locale;
}

// Gives each caller its own calendar, since setting a time or a field changes the object.
// createInstance takes ownership of the time zone. UTC matters: the inputs are midnights in UTC,
// and in a zone west of it they would fall on the day before.
std::unique_ptr<icu::Calendar> persianCalendar() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone("UTC"), persianLocale(), status));
    // Without a working Persian calendar there is nothing to compare with, so the program stops.
    // ICU's warnings, such as falling back to another locale's data, do not count as failures.
    if (U_FAILURE(status)) std::abort();
    return calendar;
}

UDate icuDate(double julianDay) {
    // 2440587.5 is the Julian day of 1970-01-01 00:00 UTC, and ICU counts milliseconds from there:
    // 2440588.5 gives 1 * 86400000. Earlier days come out negative.
    return (julianDay - 2440587.5) * U_MILLIS_PER_DAY;
}

void Icu_Fields(benchmark::State& state) {
    auto calendar = persianCalendar();
    const auto& days = inputs().julianDays;
    std::size_t i = 0;
    for (auto _ : state) {
        // Reset for each date, because ICU functions handed a failed status return without doing
        // their work, and the loop would then time nothing.
        UErrorCode status = U_ZERO_ERROR;
        // Sets only the instant; ICU works out the fields when they are first asked for, so the
        // get calls belong in the loop. The month it returns counts from 0, which does not matter
        // to the time.
        calendar->setTime(icuDate(days[i++ & (InputCount - 1)]), status);
        benchmark::DoNotOptimize(calendar->get(UCAL_EXTENDED_YEAR, status));
        benchmark::DoNotOptimize(calendar->get(UCAL_MONTH, status));
        benchmark::DoNotOptimize(calendar->get(UCAL_DATE, status));
    }
}

void Icu_FromFields(benchmark::State& state) {
    auto calendar = persianCalendar();
    const auto& dates = inputs().persian;
    std::size_t i = 0;
    for (auto _ : state) {
        const DateParts& p = dates[i++ & (InputCount - 1)];
        UErrorCode status = U_ZERO_ERROR;
        // Removes the fields left from the previous date, time of day included, so that only the
        // three set below decide the result.
        calendar->clear();
        calendar->set(UCAL_EXTENDED_YEAR, p.Year);
        // ICU's months count from 0: month 5 of a Persian date is set as 4.
        calendar->set(UCAL_MONTH, p.Month - 1);
        calendar->set(UCAL_DATE, p.Day);
        // The set calls only record fields; getTime is where ICU converts them to an instant.
        benchmark::DoNotOptimize(calendar->getTime(status));
    }
}

std::unique_ptr<icu::SimpleDateFormat> persianFormat() {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"y/M/d"),
                                                          persianLocale(), status);
    if (U_FAILURE(status)) std::abort();
    // The format takes ownership, hence release(). This swaps its calendar for the one in UTC;
    // with the machine's own zone a midnight could be written as the day before.
    format->adoptCalendar(persianCalendar().release());
    return format;
}

void Icu_Format(benchmark::State& state) {
    auto format = persianFormat();
    const auto& days = inputs().julianDays;
    std::size_t i = 0;
    for (auto _ : state) {
        // format() appends to the text, so each iteration needs an empty one. Making and
        // destroying it is part of the time, as it is for the strings our functions return.
        icu::UnicodeString text;
        format->format(icuDate(days[i++ & (InputCount - 1)]), text);
        benchmark::DoNotOptimize(text.getBuffer());
    }
}

// The same long form from ICU: weekday, day, month name and year in Persian digits.
void Icu_FormatNames(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    // Without numbers=latn the locale's own digits are used, here Persian ones, to match
    // PersianStyle on our side.
    const icu::Locale locale("fa@calendar=persian");
    icu::SimpleDateFormat format(icu::UnicodeString(u"EEEE d MMMM y"), locale, status);
    if (U_FAILURE(status)) std::abort();
    format.adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    const auto& days = inputs().julianDays;
    std::size_t i = 0;
    for (auto _ : state) {
        icu::UnicodeString text;
        format.format(icuDate(days[i++ & (InputCount - 1)]), text);
        benchmark::DoNotOptimize(text.getBuffer());
    }
}

// Reads one fixed text. The table uses this single figure for every typed-text row, those for
// "24/5/87" and the UTF-8 ones included.
void Icu_Parse(benchmark::State& state) {
    auto format = persianFormat();
    const icu::UnicodeString text(u"1387/5/24");
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        benchmark::DoNotOptimize(format->parse(text, status));
    }
}

// ---- Name sets and reading by pattern ----------------------------------------------------------
// Dari names in Persian digits, "پنجشنبه ۲۴ اسد ۱۳۸۷", against ICU's fa_AF with the same pattern;
// reading "۲۴ اسد ۱۳۸۷" back by "%-d %B %Y" against ICU's parse of what it wrote by "d MMMM y".

constexpr FormatOptions DariStyle{PersianCalendarRule::Arithmetic, DigitScript::Persian,
                                  NameLetters::Persian, NameSet::Dari};

// The same dates and pattern as Ours_FormatPersianDate; only the set of names differs.
void Ours_FormatNamesDari(benchmark::State& state) {
    AllocationCounter counter(state);
    const auto& dates = inputs().persian;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FormatPersianDate(dates[i++ & (InputCount - 1)], "%A %-d %B %Y", DariStyle));
    }
}

// Shared by the Dari formatting and parsing benchmarks, which differ in the pattern only. UTC is
// set for the same reason as in persianCalendar().
icu::SimpleDateFormat dariFormat(const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(pattern), icu::Locale("fa_AF@calendar=persian"),
                                 status);
    if (U_FAILURE(status)) std::abort();
    format.adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    return format;
}

void Icu_FormatNamesDari(benchmark::State& state) {
    const icu::SimpleDateFormat format = dariFormat(u"EEEE d MMMM y");
    const auto& days = inputs().julianDays;
    std::size_t i = 0;
    for (auto _ : state) {
        icu::UnicodeString text;
        format.format(icuDate(days[i++ & (InputCount - 1)]), text);
        benchmark::DoNotOptimize(text.getBuffer());
    }
}

void Ours_ParseByPattern(benchmark::State& state) {
    AllocationCounter counter(state);
    // Static because the library calls a benchmark function several times while it looks for the
    // number of iterations; the texts are written once, by our own formatter, with the pattern and
    // style they are read back with.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (const DateParts& date : inputs().persian)
            t.push_back(FormatPersianDate(date, "%-d %B %Y", DariStyle));
        return t;
    }();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i++ & (InputCount - 1)];
        benchmark::DoNotOptimize(ParsePersianDate(text, "%-d %B %Y", DariStyle));
    }
}

void Icu_ParseByPattern(benchmark::State& state) {
    const icu::SimpleDateFormat format = dariFormat(u"d MMMM y");
    // The lambda uses the format of the first call, and only while that call fills the list; later
    // calls find the texts ready and parse them with a format of their own.
    static const std::vector<icu::UnicodeString> texts = [&format] {
        std::vector<icu::UnicodeString> t;
        for (const double day : inputs().julianDays) {
            icu::UnicodeString text;
            format.format(icuDate(day), text);
            t.push_back(text);
        }
        return t;
    }();
    std::size_t i = 0;
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        benchmark::DoNotOptimize(format.parse(texts[i++ & (InputCount - 1)], status));
        // Reading a text that fails is not the work to be measured, so a failure is reported as an
        // error.
        if (U_FAILURE(status)) state.SkipWithError("ICU could not read its own text");
    }
}

// ---- Qt --------------------------------------------------------------------------------------

void Qt_PartsFromDate(benchmark::State& state) {
    // Built once, so the choice of the calendar system is not timed. A QDate holds a day number,
    // so the loop measures day number to Jalali fields.
    const QCalendar jalali(QCalendar::System::Jalali);
    const auto& dates = inputs().qdates;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(jalali.partsFromDate(dates[i++ & (InputCount - 1)]));
}

void Qt_FieldsToText(benchmark::State& state) {
    const QCalendar jalali(QCalendar::System::Jalali);
    const auto& dates = inputs().qdates;
    std::size_t i = 0;
    for (auto _ : state) {
        const QCalendar::YearMonthDay p = jalali.partsFromDate(dates[i++ & (InputCount - 1)]);
        // Joins the three numbers without padding, in the form 1387/5/24, so the time covers the
        // conversion, the number texts and the joining.
        const QString text = QString::number(p.year) + u'/' + QString::number(p.month) + u'/' +
                             QString::number(p.day);
        benchmark::DoNotOptimize(text.constData());
    }
}

void Qt_DateFromParts(benchmark::State& state) {
    const QCalendar jalali(QCalendar::System::Jalali);
    const auto& dates = inputs().persian;
    std::size_t i = 0;
    for (auto _ : state) {
        const DateParts& p = dates[i++ & (InputCount - 1)];
        // The constructor does the conversion from Jalali fields; toJulianDay() only reads the day
        // it stored.
        benchmark::DoNotOptimize(QDate(p.Year, p.Month, p.Day, jalali).toJulianDay());
    }
}

// ---- The lunar Hijri calendar and the holidays ------------------------------------------------

// Days of 2017 to 2076, within the Persian years 1395 to 1455 whose holidays are known.
const std::vector<std::chrono::sys_days>& holidayYearDays() {
    static const std::vector<std::chrono::sys_days> all = [] {
        std::vector<std::chrono::sys_days> out;
        // The range stops well short of the end of 1455, which runs to March 2077: the latest
        // start, 31 December 2076, plus 30 days is 30 January 2077, so the working-day benchmarks
        // stay within the known years too. Widening it means checking that margin again.
        for (const DateParts& g : gregorianDays(2017, 2076, 5))
            out.push_back(std::chrono::sys_days{std::chrono::year{g.Year} /
                                                std::chrono::month{static_cast<unsigned>(g.Month)} /
                                                std::chrono::day{static_cast<unsigned>(g.Day)}});
        return out;
    }();
    return all;
}

// The observed Persian calendar over the same days, as the Hijri targets are set against it.
void Ours_SysDaysToPersian_holidayYears(benchmark::State& state) {
    // A separate run from Ours_SysDaysToPersian_observed because the days differ; the Hijri and
    // is_day_off limits are ratios to this one.
    eachInput(state, holidayYearDays(), sysDaysToPersianObserved);
}

void Ours_SysDaysToHijri(benchmark::State& state) {
    eachInput(state, holidayYearDays(),
              [](std::chrono::sys_days d) { return persian::to_hijri(d); });
}

void Ours_IsDayOff(benchmark::State& state) {
    eachInput(state, holidayYearDays(),
              [](std::chrono::sys_days d) { return persian::is_day_off(d); });
}

// A month's working days, and a month of working days added.
void Ours_WorkingDays(benchmark::State& state) {
    eachInput(state, holidayYearDays(), [](std::chrono::sys_days from) {
        // One iteration covers a span of 30 days, so the time is per span and not per day.
        return persian::working_days(from, from + std::chrono::days{30});
    });
}

void Ours_AddWorkingDays(benchmark::State& state) {
    eachInput(state, holidayYearDays(),
              [](std::chrono::sys_days d) { return persian::add_working_days(d, 22); });
}

void Ours_Holidays(benchmark::State& state) {
    AllocationCounter counter(state);
    // Cycles through the 61 years 1395 to 1455 and starts again, never asking for a year outside
    // them. The row allows no allocation, so holidays() has to return its result without using the
    // heap.
    int32_t year = 1395;
    for (auto _ : state) {
        benchmark::DoNotOptimize(persian::holidays(year));
        year = year == 1455 ? 1395 : year + 1;
    }
}

// ---- The floor -------------------------------------------------------------------------------

// Days since 1970-01-01 to proleptic Gregorian fields (the benchmark's own civil-day
// algorithm, floorFields.h): the least any calendar conversion costs.
void Floor_CivilFromDays(benchmark::State& state) {
    const auto& days = inputs().julianDays;
    std::size_t i = 0;
    for (auto _ : state) {
        // A Julian day that ends in .5 makes the difference a whole number, so the cast loses
        // nothing, also before 1970: 2440586.5 gives -1. The subtraction and the cast are inside
        // the loop and so are part of the floor.
        const auto z = static_cast<int64_t>(days[i++ & (InputCount - 1)] - 2440587.5);
        benchmark::DoNotOptimize(bench::floorFields(z));
    }
}

// ---- The table -------------------------------------------------------------------------------

const std::vector<TableRow>& tableRows() {
    // The names must match the registered ones exactly, with the "/0" of an argument or the text
    // given to Name(). If .ours has no result, the row is left out without a word. If a comparison
    // has none, its cell stays empty, or shows "n/a" and fails the row when a limit is set.
    // Leaving out .maxAllocations means that no allocation is allowed, not that the figure goes
    // unchecked. The two leading spaces in a label only indent a row under the one before it.
    static const std::vector<TableRow> rows{
        {.label = "Gregorian to Persian fields",
         .ours = "Ours_GregorianToPersian",
         .qt = "Qt_PartsFromDate",
         .icu = "Icu_Fields",
         .vsFloor = true,
         .qtLimit = 0.5,
         .floorLimit = 3},
        {.label = "  dates near 1400",
         .ours = "Ours_GregorianToPersian_near1400",
         .qt = "Qt_PartsFromDate",
         .icu = "Icu_Fields",
         .vsFloor = true},
        {.label = "  dates near 9000",
         .ours = "Ours_GregorianToPersian_near9000",
         .qt = "Qt_PartsFromDate",
         .icu = "Icu_Fields",
         .vsFloor = true,
         .other = "Ours_GregorianToPersian_near1400",
         .otherLabel = "near 1400",
         .otherLimit = 1.2},
        {.label = "Persian to Gregorian fields",
         .ours = "Ours_PersianToGregorian",
         .qt = "Qt_DateFromParts",
         .icu = "Icu_FromFields",
         .vsFloor = true},
        {.label = "Gregorian to Persian, observed years: arithmetic",
         .ours = "Ours_GregorianToPersian_arithmetic",
         .qt = "Qt_PartsFromDate",
         .icu = "Icu_Fields",
         .vsFloor = true},
        {.label = "  observed",
         .ours = "Ours_GregorianToPersian_observed",
         .qt = "Qt_PartsFromDate",
         .icu = "Icu_Fields",
         .vsFloor = true,
         .qtLimit = 0.5,
         .other = "Ours_GregorianToPersian_arithmetic",
         .otherLabel = "arithmetic",
         .otherLimit = 1.5},
        {.label = "Persian to Gregorian, observed years: arithmetic",
         .ours = "Ours_PersianToGregorian_arithmetic",
         .qt = "Qt_DateFromParts",
         .icu = "Icu_FromFields",
         .vsFloor = true},
        {.label = "  observed",
         .ours = "Ours_PersianToGregorian_observed",
         .qt = "Qt_DateFromParts",
         .icu = "Icu_FromFields",
         .vsFloor = true,
         .other = "Ours_PersianToGregorian_arithmetic",
         .otherLabel = "arithmetic",
         .otherLimit = 1.5},
        {.label = "DateToPersian",
         .ours = "Ours_DateToPersian",
         .qt = "Qt_PartsFromDate",
         .icu = "Icu_Fields",
         .vsFloor = true},
        {.label = "DateToPersianText",
         .ours = "Ours_DateToPersianText",
         .qt = "Qt_FieldsToText",
         .icu = "Icu_Format",
         .vsFloor = true,
         .qtLimit = 0.25,
         .icuLimit = 0.05,
         .maxAllocations = 1},
        {.label = "names and month lengths", .ours = "Ours_Names"},
        {.label = "IsValidPersianDateText 1387/5/24",
         .ours = "Ours_IsValidPersianDateText/0",
         .icu = "Icu_Parse"},
        {.label = "IsValidPersianDateText 24/5/87",
         .ours = "Ours_IsValidPersianDateText/1",
         .icu = "Icu_Parse"},
        {.label = "NormalizePersianDateText 1387/5/24",
         .ours = "Ours_NormalizePersianDateText/0",
         .icu = "Icu_Parse",
         .icuLimit = 0.05,
         .maxAllocations = 1},
        {.label = "NormalizePersianDateText 24/5/87",
         .ours = "Ours_NormalizePersianDateText/1",
         .icu = "Icu_Parse",
         .icuLimit = 0.05,
         .maxAllocations = 1},
        {.label = "PersianTextToDate 1387/5/24",
         .ours = "Ours_PersianTextToDate/0",
         .icu = "Icu_Parse"},
        {.label = "PersianTextToDate 24/5/87",
         .ours = "Ours_PersianTextToDate/1",
         .icu = "Icu_Parse"},
        {.label = "NormalizePersianDateText UTF-8 1387/5/24",
         .ours = "Ours_NormalizePersianDateTextUtf8/0",
         .icu = "Icu_Parse",
         .other = "Ours_NormalizePersianDateText/0",
         .otherLabel = "UTF-16",
         .otherLimit = 1.2,
         .maxAllocations = 1},
        {.label = "NormalizePersianDateText UTF-8 24/5/87",
         .ours = "Ours_NormalizePersianDateTextUtf8/1",
         .icu = "Icu_Parse",
         .other = "Ours_NormalizePersianDateText/1",
         .otherLabel = "UTF-16",
         .otherLimit = 1.2,
         .maxAllocations = 1},
        {.label = "FormatPersianDate \"%A %-d %B %Y\", Persian digits",
         .ours = "Ours_FormatPersianDate",
         .icu = "Icu_FormatNames",
         .icuLimit = 0.05,
         .maxAllocations = 1},
        {.label = "  the same, UTF-16",
         .ours = "Ours_FormatPersianDateUtf16",
         .icu = "Icu_FormatNames",
         .maxAllocations = 1},
        // Name sets and reading by pattern.
        {.label = "FormatPersianDate \"%A %-d %B %Y\", Dari",
         .ours = "Ours_FormatNamesDari",
         .icu = "Icu_FormatNamesDari",
         .icuLimit = 0.05,
         .maxAllocations = 1},
        {
            .label = "ParsePersianDate \"%-d %B %Y\", Dari",
            .ours = "Ours_ParseByPattern",
            .icu = "Icu_ParseByPattern",
            .icuLimit = 0.05,
        },
        {.label = "persian::date{sys_days}, observed years",
         .ours = "Modern_DateFromSysDays",
         .qt = "Qt_PartsFromDate",
         .icu = "Icu_Fields",
         .vsFloor = true,
         .other = "Ours_SysDaysToPersian_observed",
         .otherLabel = "SysDaysToPersian",
         .otherLimit = 1.1},
        {.label = "  SysDaysToPersian, observed",
         .ours = "Ours_SysDaysToPersian_observed",
         .qt = "Qt_PartsFromDate",
         .icu = "Icu_Fields",
         .vsFloor = true},
        {.label = "sys_days{persian::date}, observed years",
         .ours = "Modern_DateToSysDays",
         .qt = "Qt_DateFromParts",
         .icu = "Icu_FromFields",
         .vsFloor = true,
         .other = "Ours_PersianToSysDays_observed",
         .otherLabel = "PersianToSysDays",
         .otherLimit = 1.1},
        {.label = "  PersianToSysDays, observed",
         .ours = "Ours_PersianToSysDays_observed",
         .qt = "Qt_DateFromParts",
         .icu = "Icu_FromFields",
         .vsFloor = true},
        {.label = "sys_days to Persian, observed (1395 to 1455)",
         .ours = "Ours_SysDaysToPersian_holidayYears",
         .vsFloor = true},
        {.label = "sys_days to lunar Hijri",
         .ours = "Ours_SysDaysToHijri",
         .vsFloor = true,
         .other = "Ours_SysDaysToPersian_holidayYears",
         .otherLabel = "Persian observed",
         .otherLimit = 1.5},
        {.label = "is_day_off",
         .ours = "Ours_IsDayOff",
         .vsFloor = true,
         .other = "Ours_SysDaysToPersian_holidayYears",
         .otherLabel = "Persian observed",
         .otherLimit = 2},
        {.label = "working_days over 30 days", .ours = "Ours_WorkingDays", .vsFloor = true},
        {.label = "add_working_days 22", .ours = "Ours_AddWorkingDays", .vsFloor = true},
        {.label = "holidays(year)", .ours = "Ours_Holidays"},
        {.label = "Today()",
         .ours = "Host_Today",
         .other = "LocalTime_Now",
         .otherLabel = "time + localtime_r",
         .otherLimit = 0.5},
        {.label = "demonstration loop body",
         .ours = "Ours_DemoLoopBody",
         .other = "LocalTime_DemoLoopBody",
         .otherLabel = "with localtime_r",
         .otherLimit = 0.5,
         .maxAllocations = 1},
    };
    // Rows are printed in this order, whatever the order of the runs. With a benchmark filter,
    // rows whose own benchmark did not run disappear, and a limit whose comparison did not run
    // counts as not met.
    return rows;
}

}  // namespace

// Registration takes place before main, under the function's name, which is the key that
// tableRows() uses: renaming a function means changing its rows as well.
BENCHMARK(Ours_GregorianToPersian);
BENCHMARK(Ours_GregorianToPersian_near1400);
BENCHMARK(Ours_GregorianToPersian_near9000);
BENCHMARK(Ours_PersianToGregorian);
// Name() replaces the default name, which would carry the template argument, with the one the
// table looks up.
BENCHMARK(Ours_GregorianToPersian_observedYears<PersianCalendarRule::Arithmetic>)
    ->Name("Ours_GregorianToPersian_arithmetic");
BENCHMARK(Ours_GregorianToPersian_observedYears<PersianCalendarRule::Observed>)
    ->Name("Ours_GregorianToPersian_observed");
BENCHMARK(Ours_PersianToGregorian_observedYears<PersianCalendarRule::Arithmetic>)
    ->Name("Ours_PersianToGregorian_arithmetic");
BENCHMARK(Ours_PersianToGregorian_observedYears<PersianCalendarRule::Observed>)
    ->Name("Ours_PersianToGregorian_observed");
BENCHMARK(Ours_DateToPersian);
BENCHMARK(Ours_DateToPersianText);
BENCHMARK(Ours_Names);
// Each Arg registers a run of its own, named with "/0" or "/1" and passing that value as
// state.range(0), the index into the typed texts.
BENCHMARK(Ours_IsValidPersianDateText)->Arg(0)->Arg(1);
BENCHMARK(Ours_NormalizePersianDateText)->Arg(0)->Arg(1);
BENCHMARK(Ours_PersianTextToDate)->Arg(0)->Arg(1);
BENCHMARK(Ours_NormalizePersianDateTextUtf8)->Arg(0)->Arg(1);
BENCHMARK(Ours_FormatPersianDate);
BENCHMARK(Ours_FormatPersianDateUtf16);
BENCHMARK(Ours_FormatNamesDari);
BENCHMARK(Icu_FormatNamesDari);
BENCHMARK(Ours_ParseByPattern);
BENCHMARK(Icu_ParseByPattern);
BENCHMARK(Ours_SysDaysToPersian_observed);
BENCHMARK(Modern_DateFromSysDays);
BENCHMARK(Ours_PersianToSysDays_observed);
BENCHMARK(Modern_DateToSysDays);
BENCHMARK(Ours_SysDaysToPersian_holidayYears);
BENCHMARK(Ours_SysDaysToHijri);
BENCHMARK(Ours_IsDayOff);
BENCHMARK(Ours_WorkingDays);
BENCHMARK(Ours_AddWorkingDays);
BENCHMARK(Ours_Holidays);
BENCHMARK(Ours_DemoLoopBody);
BENCHMARK(LocalTime_DemoLoopBody);
BENCHMARK(Host_Today);
BENCHMARK(LocalTime_Now);
BENCHMARK(Icu_Fields);
BENCHMARK(Icu_FromFields);
BENCHMARK(Icu_Format);
BENCHMARK(Icu_FormatNames);
BENCHMARK(Icu_Parse);
BENCHMARK(Qt_PartsFromDate);
BENCHMARK(Qt_FieldsToText);
BENCHMARK(Qt_DateFromParts);
// main passes this name to PrintTable as the floor. If it did not run, the floor column would have
// no ratios and the one row with a floorLimit would fail.
BENCHMARK(Floor_CivilFromDays);

// --table: only the table (the benchmark library's own report goes to --benchmark_out, if
// given); --verbose: that report on the console too. The exit status is 0 whatever the figures.
int main(int argc, char** argv) {
    bool table = false;
    bool verbose = false;
    // Collects what is left after this program's own two flags, which the library would reject as
    // unknown. The loop starts at 0 so that the program name stays first, where Initialize expects
    // it.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--table") {
            table = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    // Removes the flags the library knows and lowers count to what remains, so count and not
    // args.size() is right from here on.
    benchmark::Initialize(&count, args.data());
    // Whatever is still left is a mistyped or unknown flag: it is reported and the program ends
    // with 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    // Without --table the console report is the only output, so it is always on; with --table it
    // appears only when --verbose asks for it.
    MedianCollector collector(verbose || !table);
    // The collector is the reporter and the store at once: ReportRuns fills it during this call,
    // so the table can be printed only afterwards.
    benchmark::RunSpecifiedBenchmarks(&collector);
    if (table) {
        if (verbose) std::printf("\n");
        // The returned verdict is not used, so a missed target shows in the table's last line and
        // not in the exit status.
        PrintTable(tableRows(), "Floor_CivilFromDays", collector);
    }
    benchmark::Shutdown();
    return 0;
}
