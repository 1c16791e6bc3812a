// SPDX-License-Identifier: MIT
// The name sets, the conversions %y %e %u %U %-j, the time of day of a local time, and
// ParsePersianDate: what it reads, what it refuses, and that every date written by a pattern of
// fields and names reads back to itself in every name set and digit script.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <persiandate/modPersianDate.h>
#include "referenceUtf.h"
#include "testPrinters.h"

// Counts the allocations of this program while a test asks, to show that reading takes none.
namespace {
std::atomic<bool> countAllocations{false};
std::atomic<int> allocations{0};
}  // namespace

// GCC, seeing free() under a replaced operator delete, takes it for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (countAllocations) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

using namespace modPersianDate;
using namespace std::chrono;
using namespace std::string_literals;
using reference_utf::showBytes;

constexpr auto Observed = PersianCalendarRule::Observed;
constexpr auto Arithmetic = PersianCalendarRule::Arithmetic;
constexpr NameSet AllNameSets[] = {NameSet::Persian, NameSet::Dari, NameSet::Pashto,
                                   NameSet::Kurdish, NameSet::Latin};
constexpr DigitScript AllScripts[] = {DigitScript::Ascii, DigitScript::Persian,
                                      DigitScript::ArabicIndic};

// The UTF-8 result, and the UTF-16 one brought to UTF-8.
std::string format16(const DateParts& date, std::string_view pattern,
                     const FormatOptions& options) {
    return reference_utf::utf16ToUtf8(
               FormatPersianDate(date, *reference_utf::utf8ToUtf16(pattern), options))
        .value_or("(not well-formed)");
}

// ---- Names -------------------------------------------------------------------------------------

// 1404/1/1 is Friday 2025-03-21 in the observed calendar.
TEST(NameSets, TheLongFormOfNowruz1404) {
    struct Row {
        NameSet names;
        std::string expected;  // "%A %-d %B %Y" in Persian digits
    };
    for (const Row& row : {
             Row{NameSet::Persian, "جمعه ۱ فروردین ۱۴۰۴"},
             Row{NameSet::Dari, "جمعه ۱ حمل ۱۴۰۴"},
             Row{NameSet::Pashto, "جمعه ۱ وری ۱۴۰۴"},
             Row{NameSet::Kurdish, "ھەینی ۱ خاکەلێوە ۱۴۰۴"},
             Row{NameSet::Latin, "Friday ۱ Farvardin ۱۴۰۴"},
         }) {
        const FormatOptions options{Observed, DigitScript::Persian, NameLetters::Persian,
                                    row.names};
        EXPECT_EQ(FormatPersianDate({1404, 1, 1}, "%A %-d %B %Y", options), row.expected);
        EXPECT_EQ(format16({1404, 1, 1}, "%A %-d %B %Y", options), row.expected);
    }
    // Only the Persian set has two letter forms.
    const FormatOptions dariAsDefined{Observed, DigitScript::Ascii, NameLetters::AsDefined,
                                      NameSet::Dari};
    EXPECT_EQ(FormatPersianDate({1404, 10, 1}, "%B", dariAsDefined), "جدی");
    EXPECT_EQ(FormatPersianDate({1404, 10, 1}, "%B", {.names = NameSet::Persian}), "دي");
}

TEST(NameSets, MonthNameAndWeekdayName) {
    for (const NameSet names : AllNameSets) {
        for (int32_t month = 1; month <= 12; ++month) {
            const std::string_view name = MonthName(month, names);
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(reference_utf::utf8ToUtf16(name), MonthNameUtf16(month, names)) << month;
            EXPECT_EQ(FormatPersianDate({1387, month, 1}, "%B", {.names = names}), name);
        }
        for (int32_t weekday = 1; weekday <= 7; ++weekday) {
            const std::string_view name = WeekdayName(weekday, names);
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(reference_utf::utf8ToUtf16(name), WeekdayNameUtf16(weekday, names));
            // 1387/5/19 (2008-08-09) was a Saturday.
            EXPECT_EQ(FormatPersianDate({1387, 5, 18 + weekday}, "%A", {.names = names}), name);
        }
        for (const int32_t number : {0, -1, 13, std::numeric_limits<int32_t>::min()}) {
            EXPECT_EQ(MonthName(number, names), "");
            EXPECT_EQ(MonthNameUtf16(number, names), u"");
        }
        EXPECT_EQ(WeekdayName(0, names), "");
        EXPECT_EQ(WeekdayNameUtf16(8, names), u"");
    }
    // The Persian set as defined is the description's own text.
    for (int32_t month = 1; month <= 12; ++month)
        EXPECT_EQ(MonthNameUtf16(month, NameSet::Persian), PersianMonthName(month));
    for (int32_t weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(WeekdayNameUtf16(weekday, NameSet::Persian), PersianWeekdayName(weekday));
    EXPECT_EQ(MonthName(1, NameSet::Persian, NameLetters::Persian), "فروردین");
    EXPECT_EQ(MonthName(1, NameSet::Persian), "فروردين");
    EXPECT_EQ(MonthName(1, static_cast<NameSet>(7)), "");
    EXPECT_EQ(WeekdayNameUtf16(1, static_cast<NameSet>(-1)), u"");
}

// ---- The new conversions ----------------------------------------------------------------------

// 1387/5/24 is Thursday 2008-08-14, day 148 of a year that began on Thursday 2008-03-20: week 1
// is Thursday and Friday, week 2 begins on Saturday, day 3; day 148 lies in week 2 + (145 / 7).
TEST(Conversions, OnThursday1387_5_24) {
    struct Row {
        std::string pattern;
        std::string expected;
    };
    for (const Row& row : {Row{"%y", "87"}, Row{"%e", "24"}, Row{"%u", "6"}, Row{"%U", "22"},
                           Row{"%-j", "148"}, Row{"%j", "148"}, Row{"%Y %U %u", "1387 22 6"}}) {
        EXPECT_EQ(FormatPersianDate({1387, 5, 24}, row.pattern), row.expected) << row.pattern;
        EXPECT_EQ(format16({1387, 5, 24}, row.pattern, {}), row.expected) << row.pattern;
    }
    EXPECT_EQ(FormatPersianDate({1387, 5, 4}, "%e|%-j|%j"), " 4|128|128");
    EXPECT_EQ(FormatPersianDate({1387, 1, 9}, "%e|%-j|%j|%y"), " 9|9|009|87");
    EXPECT_EQ(FormatPersianDate({1387, 1, 9}, "%e %-j", {.digits = DigitScript::Persian}), " ۹ ۹");
    // %y of years with fewer digits, and of negative years: the magnitude's last two digits.
    EXPECT_EQ(FormatPersianDate({1400, 1, 1}, "%y"), "00");
    EXPECT_EQ(FormatPersianDate({5, 1, 1}, "%y"), "05");
    EXPECT_EQ(FormatPersianDate({-523, 1, 1}, "%y"), "23");
    EXPECT_EQ(FormatPersianDate({std::numeric_limits<int32_t>::min(), 1, 1}, "%y"), "48");
}

// %u and %U against std::chrono's weekdays over every day of 1300 to 1500, both rules: %u
// counts from Saturday, and %U is one more than the Saturdays after 1 Farvardin up to the day.
TEST(Conversions, WeekdayAndWeekOfTheYearEveryDay) {
    for (const PersianCalendarRule rule : {Arithmetic, Observed}) {
        sys_days day = *PersianToSysDays({1300, 1, 1}, rule);
        const sys_days last = *PersianToSysDays({1500, 12, 29}, rule);
        int32_t week = 1, year = 1300, maxWeek = 0;
        for (; day <= last; day += days{1}) {
            const DateParts date = SysDaysToPersian(day, rule);
            const unsigned fromSaturday = (weekday{day}.c_encoding() + 1) % 7;  // Saturday 0
            if (date.Year != year) {
                year = date.Year;
                week = 1;
            } else if (fromSaturday == 0) {
                ++week;
            }
            maxWeek = std::max(maxWeek, week);
            const std::string expected =
                std::to_string(fromSaturday + 1) + (week < 10 ? " 0" : " ") + std::to_string(week);
            ASSERT_EQ(FormatPersianDate(date, "%u %U", {.rule = rule}), expected)
                << testing::PrintToString(date);
        }
        EXPECT_EQ(maxWeek, 54);  // some leap year begins on a Friday
    }
    // Observed 1404 begins on a Friday: week 1 is that day alone.
    const FormatOptions observed{.rule = Observed};
    EXPECT_EQ(FormatPersianDate({1404, 1, 1}, "%u %U", observed), "7 01");
    EXPECT_EQ(FormatPersianDate({1404, 1, 2}, "%u %U", observed), "1 02");
    // 1388 began on Saturday 2009-03-21: a whole first week.
    EXPECT_EQ(FormatPersianDate({1388, 1, 7}, "%u %U"), "7 01");
    EXPECT_EQ(FormatPersianDate({1388, 1, 8}, "%u %U"), "1 02");
    EXPECT_EQ(FormatPersianDate({1388, 12, 29}, "%U"), "53");
}

// ---- Time of day -------------------------------------------------------------------------------

constexpr local_days Nowruz1404 = local_days{2025y / March / 21};

TEST(TimeOfDay, TheIssuesExample) {
    const local_seconds t = Nowruz1404 + 14h + 5min;
    const FormatOptions persian{Observed, DigitScript::Persian};
    EXPECT_EQ(FormatPersianDate(t, "%H:%M %p", persian), "۱۴:۰۵ ب.ظ");
    EXPECT_EQ(FormatPersianDate(t, u"%H:%M %p", persian), u"۱۴:۰۵ ب.ظ");
    EXPECT_EQ(FormatPersianDate(t + 7s, "%Y/%m/%d %H:%M:%S", {Observed, DigitScript::ArabicIndic}),
              "١٤٠٤/٠١/٠١ ١٤:٠٥:٠٧");
    // The date conversions work as for a date, under the rule.
    EXPECT_EQ(FormatPersianDate(t, "%A %-d %B", {.rule = Observed, .names = NameSet::Latin}),
              "Friday 1 Farvardin");
    EXPECT_EQ(FormatPersianDate(t, "%-d", {.rule = Arithmetic}), "2");
}

// The 12-hour clock: midnight and noon are 12, and the day period changes at noon.
TEST(TimeOfDay, TwelveHourClock) {
    struct Row {
        minutes time;
        std::string expected;  // "%I %-I %-H %p", Latin names
    };
    for (const Row& row :
         {Row{0min, "12 12 0 AM"}, Row{59min, "12 12 0 AM"}, Row{1h, "01 1 1 AM"},
          Row{11h + 59min, "11 11 11 AM"}, Row{12h, "12 12 12 PM"}, Row{12h + 30min, "12 12 12 PM"},
          Row{13h, "01 1 13 PM"}, Row{23h + 59min, "11 11 23 PM"}}) {
        EXPECT_EQ(
            FormatPersianDate(Nowruz1404 + row.time, "%I %-I %-H %p", {.names = NameSet::Latin}),
            row.expected)
            << row.time.count();
    }
    struct Period {
        NameSet names;
        std::string am, pm;
    };
    for (const Period& p :
         {Period{NameSet::Persian, "ق.ظ", "ب.ظ"}, Period{NameSet::Dari, "ق.ظ", "ب.ظ"},
          Period{NameSet::Kurdish, "ق.ظ", "ب.ظ"}, Period{NameSet::Pashto, "غ.م.", "غ.و."},
          Period{NameSet::Latin, "AM", "PM"}}) {
        EXPECT_EQ(FormatPersianDate(Nowruz1404 + 11h, "%p", {.names = p.names}), p.am);
        EXPECT_EQ(FormatPersianDate(Nowruz1404 + 12h, "%p", {.names = p.names}), p.pm);
    }
}

// Finer than a second is dropped toward the past, as std::chrono::floor does, before the epoch
// too: 1970-01-01 is 1348/10/11.
TEST(TimeOfDay, TruncationTowardThePast) {
    const std::string_view pattern = "%Y/%m/%d %H:%M:%S";
    EXPECT_EQ(FormatPersianDate(local_time<nanoseconds>{-1ns}, pattern), "1348/10/10 23:59:59");
    EXPECT_EQ(FormatPersianDate(local_time<nanoseconds>{0ns}, pattern), "1348/10/11 00:00:00");
    EXPECT_EQ(FormatPersianDate(local_time<milliseconds>{-1500ms}, pattern), "1348/10/10 23:59:58");
    EXPECT_EQ(FormatPersianDate(local_time<milliseconds>{1999ms}, pattern), "1348/10/11 00:00:01");
    EXPECT_EQ(FormatPersianDate(local_time<minutes>{-1min}, pattern), "1348/10/10 23:59:00");
    EXPECT_EQ(FormatPersianDate(local_days{1969y / December / 31}, pattern), "1348/10/10 00:00:00");
    EXPECT_EQ(FormatPersianDate(local_time<duration<double>>{duration<double>{-0.25}}, pattern),
              "1348/10/10 23:59:59");
    EXPECT_EQ(
        FormatPersianDate(
            local_time<duration<float, std::milli>>{duration<float, std::milli>{2500.0f}}, pattern),
        "1348/10/11 00:00:02");
    // The same instants as std::chrono's own floor gives them.
    for (const nanoseconds ns :
         {-86'400'000'000'001ns, -1'000'000'000ns, -999'999'999ns, 123'456'789'012'345ns}) {
        const local_time<nanoseconds> t{ns};
        EXPECT_EQ(FormatPersianDate(t, pattern), FormatPersianDate(floor<seconds>(t), pattern));
        EXPECT_EQ(FormatPersianDate(floor<days>(t), "%Y/%m/%d"), FormatPersianDate(t, "%Y/%m/%d"));
    }
}

TEST(TimeOfDay, TimesThatAreNotValid) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double s : {nan, inf, -inf, 1e19, -1e19}) {
        EXPECT_EQ(FormatPersianDate(local_time<duration<double>>{duration<double>{s}}, "%Y"), "")
            << s;
    }
    // The extremes of 64-bit counts are no fault: nanoseconds span 1677 to 2262, and give what
    // std::chrono's own floor and hh_mm_ss give.
    for (const nanoseconds ns : {nanoseconds::min(), nanoseconds::max()}) {
        const local_time<nanoseconds> t{ns};
        const local_days day = floor<days>(t);
        const hh_mm_ss<seconds> time{floor<seconds>(t) - day};
        char clock[16];
        std::snprintf(
            clock, sizeof clock, " %02d:%02d:%02d", static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
        EXPECT_EQ(
            FormatPersianDate(t, "%Y/%m/%d %H:%M:%S"),
            FormatPersianDate(SysDaysToPersian(sys_days{day.time_since_epoch()}), "%Y/%m/%d") +
                clock);
    }
    // Seconds reach years beyond 32 bits (no date), and hours beyond 64-bit seconds.
    EXPECT_EQ(FormatPersianDate(local_seconds{seconds::max()}, "%Y"), "");
    EXPECT_EQ(FormatPersianDate(local_seconds{seconds::min()}, "%Y"), "");
    EXPECT_EQ(FormatPersianDate(local_time<hours>{hours::max()}, "%Y"), "");
    EXPECT_EQ(FormatPersianDate(local_time<duration<uint64_t>>{duration<uint64_t>{~0ull}}, "%Y"),
              "");
    // Observed outside its years.
    EXPECT_EQ(FormatPersianDate(local_days{9999y / January / 1}, "%Y", {.rule = Observed}), "");
    EXPECT_EQ(FormatPersianDate(Nowruz1404, "%Q"), "");
    EXPECT_EQ(FormatPersianDate(Nowruz1404, "%H%"), "");
}

// ---- Reading by pattern ------------------------------------------------------------------------

struct ReadRow {
    std::string text;
    std::string pattern;
    std::optional<DateParts> expected;
    FormatOptions options = {.rule = Observed};
};

std::string describe(const ReadRow& row) {
    return showBytes(row.text) + " by " + showBytes(row.pattern);
}

class Reads : public testing::TestWithParam<ReadRow> {};

TEST_P(Reads, Utf8AndUtf16) {
    const ReadRow& row = GetParam();
    EXPECT_EQ(ParsePersianDate(row.text, row.pattern, row.options), row.expected) << describe(row);
    const auto text16 = reference_utf::utf8ToUtf16(row.text);
    const auto pattern16 = reference_utf::utf8ToUtf16(row.pattern);
    if (text16 && pattern16) {
        EXPECT_EQ(ParsePersianDate(*text16, *pattern16, row.options), row.expected)
            << describe(row) << " (UTF-16)";
    }
}

constexpr DateParts Esfand29{1403, 12, 29};

INSTANTIATE_TEST_SUITE_P(
    Matching, Reads,
    testing::Values(
        ReadRow{"30 اسفند 1403", "%-d %B %Y", DateParts{1403, 12, 30}},
        ReadRow{"1403-12-30", "%Y-%m-%d", DateParts{1403, 12, 30}},
        ReadRow{"1403-12-29", "%Y-%m-%d", Esfand29, {.rule = Arithmetic}},
        ReadRow{"۱۴۰۳/۱۲/۲۹", "%Y/%m/%d", Esfand29}, ReadRow{"١٤٠٣/١٢/٢٩", "%Y/%m/%d", Esfand29},
        ReadRow{"1۴0٣/12/29", "%Y/%m/%d", Esfand29},  // the scripts mixed
        ReadRow{"14031229", "%Y%m%d", Esfand29}, ReadRow{"29121403", "%d%m%Y", Esfand29},
        ReadRow{"29 Esfand 1403", "%-d %B %Y", Esfand29},
        ReadRow{"29 ESFAND 1403", "%-d %B %Y", Esfand29},
        ReadRow{"29   esfand\t\u00A01403", "%-d %B %Y", Esfand29},
        ReadRow{"29 Esfand 1403", "%-d \t %B %Y", Esfand29},
        ReadRow{"۲۹ اسفند ۱۴۰۳", "%d %B %Y", Esfand29},
        ReadRow{"1 فروردين 1404", "%-d %B %Y", DateParts{1404, 1, 1}},  // Arabic yeh
        ReadRow{"1 فروردین 1404", "%-d %B %Y", DateParts{1404, 1, 1}},  // Persian yeh
        ReadRow{"10 دي 1403", "%-d %B %Y", DateParts{1403, 10, 10}},
        ReadRow{"10 دی 1403", "%-d %B %Y", DateParts{1403, 10, 10}},
        ReadRow{"1 حمل 1404", "%-d %B %Y", DateParts{1404, 1, 1}},       // Dari
        ReadRow{"۱ سنبلهٔ ۱۴۰۴", "%-d %B %Y", DateParts{1404, 6, 1}},     // Dari
        ReadRow{"1 وری 1404", "%-d %B %Y", DateParts{1404, 1, 1}},       // Pashto
        ReadRow{"5 کب 1404", "%-d %B %Y", DateParts{1404, 12, 5}},       // Pashto
        ReadRow{"1 خاکەلێوە 1404", "%-d %B %Y", DateParts{1404, 1, 1}},  // Kurdish
        ReadRow{"1 ڕەشەمە 1404", "%-d %B %Y", DateParts{1404, 12, 1}},   // Kurdish
        ReadRow{"Ordibehesht 31, 1404", "%B %-d, %Y", DateParts{1404, 2, 31}},
        ReadRow{"1403 366", "%Y %j", DateParts{1403, 12, 30}},
        ReadRow{"1404 001", "%Y %j", DateParts{1404, 1, 1}},
        ReadRow{"1404 187", "%Y %-j", DateParts{1404, 7, 1}},
        ReadRow{"1404/7/1 187", "%Y/%-m/%-d %j", DateParts{1404, 7, 1}},
        ReadRow{"03/12/29", "%y/%m/%d", Esfand29, {.rule = Observed, .referenceYear = 1404}},
        ReadRow{"17/01/01",
                "%y/%m/%d",
                DateParts{1317, 1, 1},
                {.rule = Arithmetic, .referenceYear = 1387}},  // ExpandTwoDigitYear's window
        ReadRow{" 5 Mehr 1403", "%e %B %Y", DateParts{1403, 7, 5}},
        ReadRow{"5 Mehr 1403", "%e %B %Y", DateParts{1403, 7, 5}},
        ReadRow{"Mehr  5 1403", "%B %e %Y", DateParts{1403, 7, 5}},
        ReadRow{"100% 1403/1/1", "100%% %Y/%-m/%-d", DateParts{1403, 1, 1}},
        ReadRow{"-5/1/1", "%Y/%-m/%-d", DateParts{-5, 1, 1}, {.rule = Arithmetic}},
        ReadRow{"2147483647/1/1", "%Y/%-m/%-d", DateParts{2147483647, 1, 1}, {.rule = Arithmetic}},
        ReadRow{"1403 12 Esfand 29", "%Y %m %B %d", Esfand29},
        ReadRow{"1403-12-29 1403", "%Y-%m-%d %Y", Esfand29}));

// Nothing for text that does not match, and for dates that do not exist.
INSTANTIATE_TEST_SUITE_P(
    Mismatching, Reads,
    testing::Values(
        ReadRow{"30 اسفند 1403", "%-d %B %Y", std::nullopt, {.rule = Arithmetic}},
        ReadRow{"1403-12", "%Y-%m", std::nullopt},         // no day
        ReadRow{"12-29", "%m-%d", std::nullopt},           // no year
        ReadRow{"1403 29", "%Y %d", std::nullopt},         // no month
        ReadRow{"1403-12-", "%Y-%m-%d", std::nullopt},     // a field missing from the text
        ReadRow{"1403-12-29 ", "%Y-%m-%d", std::nullopt},  // extra text
        ReadRow{"1403-12-29x", "%Y-%m-%d", std::nullopt},
        ReadRow{" 1403-12-29", "%Y-%m-%d", std::nullopt},
        ReadRow{"1403-12-290", "%Y-%m-%d", std::nullopt},
        ReadRow{"1403-12-2", "%Y-%m-%d", std::nullopt},  // %d is two digits
        ReadRow{"1403-1-29", "%Y-%m-%d", std::nullopt},
        ReadRow{"1403-13-01", "%Y-%m-%d", std::nullopt},  // month 13
        ReadRow{"1403-00-01", "%Y-%m-%d", std::nullopt},
        ReadRow{"1403-12-00", "%Y-%m-%d", std::nullopt},
        ReadRow{"1403-07-31", "%Y-%m-%d", std::nullopt},
        ReadRow{"0-01-01", "%Y-%m-%d", std::nullopt, {.rule = Arithmetic}},  // no year 0
        ReadRow{"2147483648/1/1", "%Y/%-m/%-d", std::nullopt, {.rule = Arithmetic}},
        ReadRow{"-2147483649/1/1", "%Y/%-m/%-d", std::nullopt, {.rule = Arithmetic}},
        ReadRow{"99999999999/1/1", "%Y/%-m/%-d", std::nullopt, {.rule = Arithmetic}},
        ReadRow{"9999/1/1", "%Y/%-m/%-d", std::nullopt},        // beyond the observed years
        ReadRow{"29 January 1403", "%-d %B %Y", std::nullopt},  // a name of no set
        ReadRow{"29 ژانویه 1403", "%-d %B %Y", std::nullopt},
        ReadRow{"29 Esfandd 1403", "%-d %B %Y", std::nullopt},
        ReadRow{"29 Esfan 1403", "%-d %B %Y", std::nullopt},
        ReadRow{"29Esfand 1403", "%-d %B %Y", std::nullopt},  // a blank missing
        ReadRow{"1403 -12-29", "%Y-%m-%d", std::nullopt},     // a blank where none is
        ReadRow{"1403/12/29", "%Y-%m-%d", std::nullopt},      // another literal
        ReadRow{"1403-12-29", "%Y-%m-%d%%", std::nullopt},
        ReadRow{"03/12/29", "%y/%m/%d", std::nullopt},  // %y without a reference year
        ReadRow{"1403 03", "%Y %y", std::nullopt, {.rule = Observed, .referenceYear = 1404}},
        ReadRow{"1403 12 Bahman 29", "%Y %m %B %d", std::nullopt},  // fields that disagree
        ReadRow{"1403-12-29 1404", "%Y-%m-%d %Y", std::nullopt},
        ReadRow{"1404/7/1 188", "%Y/%-m/%-d %j", std::nullopt},
        ReadRow{"1403 367", "%Y %j", std::nullopt}, ReadRow{"1403 000", "%Y %j", std::nullopt},
        ReadRow{"1404 366", "%Y %j", std::nullopt},                 // 1404 has 365 days
        ReadRow{"Friday 1404/1/1", "%A %Y/%-m/%-d", std::nullopt},  // not read: %A, %u ...
        ReadRow{"1404/1/1 7", "%Y/%-m/%-d %u", std::nullopt},
        ReadRow{"1404/1/1 %Q", "%Y/%-m/%-d %Q", std::nullopt},
        ReadRow{"1404/1/1%", "%Y/%-m/%-d%", std::nullopt},  // a "%" at the end
        ReadRow{"", "%Y", std::nullopt}, ReadRow{"", "", std::nullopt},
        ReadRow{"1403\xFF-12-29", "%Y-%m-%d", std::nullopt},  // not well-formed UTF-8
        ReadRow{"1403-12-29", "%Y-%m-%d\xC0", std::nullopt},
        ReadRow{"١٤٠٣-١٢-٣٠", "%Y-%m-%d", std::nullopt, {.rule = Arithmetic}}));

TEST(ParsePersianDate, LoneSurrogatesAreNotWellFormed) {
    EXPECT_EQ(ParsePersianDate(u"1403-12-29"s + char16_t{0xD800}, u"%Y-%m-%d"s + char16_t{0xD800}),
              std::nullopt);
    EXPECT_EQ(ParsePersianDate(u"\U0001F4C5 1403-12-29", u"\U0001F4C5 %Y-%m-%d"), Esfand29);
}

// Reading takes no allocation: not for text under 256 bytes, as promised, nor for longer text.
TEST(ParsePersianDate, NoAllocationForShortText) {
    const std::string text = "۲۹ اسفند ۱۴۰۳" + std::string(200, ' ') + "x";
    const std::string pattern = "%d %B %Y" + std::string(200, ' ') + "x";
    ASSERT_LT(text.size(), 256u);
    allocations = 0;
    countAllocations = true;
    const auto date = ParsePersianDate(text, pattern);
    const auto date16 = ParsePersianDate(u"1403-12-29", u"%Y-%m-%d");
    countAllocations = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(date, Esfand29);
    EXPECT_EQ(date16, Esfand29);

    const std::string longText = "1403-12-29" + std::string(1000, ' ') + ".";
    countAllocations = true;
    const auto longDate = ParsePersianDate(longText, "%Y-%m-%d .");
    countAllocations = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(longDate, Esfand29);
}

// Texts of 255, 256 and 257 bytes, the edge of the short text, read alike; so do their UTF-16
// forms, and a byte more or less of the padding still matches the run of blanks.
TEST(ParsePersianDate, TextsAroundTheShortLength) {
    const std::string date = "\u06F2\u06F9 \u0627\u0633\u0641\u0646\u062F 1403";  // ۲۹ اسفند 1403
    for (const std::size_t size : {255u, 256u, 257u}) {
        const std::string text = date + std::string(size - date.size() - 1, ' ') + ".";
        ASSERT_EQ(text.size(), size);
        EXPECT_EQ(ParsePersianDate(text, "%-d %B %Y ."), Esfand29) << size;
        EXPECT_EQ(ParsePersianDate(*reference_utf::utf8ToUtf16(text), u"%-d %B %Y ."), Esfand29)
            << size;
        EXPECT_EQ(ParsePersianDate(text.substr(0, size - 1), "%-d %B %Y ."), std::nullopt) << size;
    }
}

// Every day of 1395 to 1410, written in each name set, letter form and digit script by
// patterns of fields and names, reads back to itself, from UTF-8 and from UTF-16.
TEST(ParsePersianDate, EveryDayWrittenReadsBack) {
    const std::vector<std::string> patterns{"%Y/%m/%d", "%Y%m%d",     "%-d %B %Y", "%d %B %Y",
                                            "%e %B %Y", "%B %-d, %Y", "%Y %j",     "%y-%-m-%-d"};
    for (const PersianCalendarRule rule : {Observed, Arithmetic}) {
        const sys_days first = *PersianToSysDays({1395, 1, 1}, rule);
        const sys_days last = *PersianToSysDays({1410, 12, 29}, rule);
        for (sys_days day = first; day <= last; day += days{1}) {
            const DateParts date = SysDaysToPersian(day, rule);
            for (const NameSet names : AllNameSets)
                for (const DigitScript digits : AllScripts)
                    for (const NameLetters letters :
                         {NameLetters::AsDefined, NameLetters::Persian}) {
                        const FormatOptions options{rule, digits, letters, names, 1400};
                        for (const std::string& pattern : patterns) {
                            const std::string text = FormatPersianDate(date, pattern, options);
                            ASSERT_EQ(ParsePersianDate(text, pattern, options), date)
                                << showBytes(text) << " by " << pattern;
                            const std::u16string pattern16 = *reference_utf::utf8ToUtf16(pattern);
                            ASSERT_EQ(ParsePersianDate(FormatPersianDate(date, pattern16, options),
                                                       pattern16, options),
                                      date)
                                << showBytes(text) << " by " << pattern << " (UTF-16)";
                        }
                    }
        }
    }
}

}  // namespace
