// SPDX-License-Identifier: MIT
// The lunar Hijri calendar as observed in Iran: every month start of the data files, every day of
// the table both ways, the edges, the sources, the names and the formatting.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <persiandate/hijri.h>
#include <persiandate/modPersianDate.h>

namespace {

using namespace std::chrono;
using persian::hijri_source;

struct MonthStart {
    int32_t year;
    int32_t month;
    sys_days day;
    hijri_source source;
    std::string line;
};

// The lines of a month-start file: "[*]YEAR/MONTH YYYY-MM-DD SOURCES".
std::vector<MonthStart> readMonthStarts(const std::string& name) {
    std::ifstream file(std::string(PERSIANDATE_DATA_DIR) + "/" + name);
    EXPECT_TRUE(file) << name;
    std::vector<MonthStart> months;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line[0] == '*' ? line.substr(1) : line);
        MonthStart m{};
        char slash = 0, dash1 = 0, dash2 = 0;
        int y = 0, mo = 0, d = 0;
        std::string sources;
        in >> m.year >> slash >> m.month >> y >> dash1 >> mo >> dash2 >> d;
        std::getline(in, sources);
        EXPECT_TRUE(in || in.eof()) << line;
        m.day = sys_days{year{y} / mo / d};
        m.source = sources.find("predicted") != std::string::npos ? hijri_source::predicted
                   : sources.find("calendar-center-1405") != std::string::npos
                       ? hijri_source::published
                       : hijri_source::observed;
        m.line = line;
        months.push_back(m);
    }
    return months;
}

std::vector<MonthStart> allMonthStarts() {
    std::vector<MonthStart> months = readMonthStarts("iran-lunar-hijri-month-starts.txt");
    for (const MonthStart& m : readMonthStarts("iran-lunar-hijri-predicted.txt"))
        months.push_back(m);
    return months;
}

// Every month start of the record and of the prediction, both ways, with its source, and the
// day before it the last day of the month before.
TEST(Hijri, EveryMonthStartOfTheDataFiles) {
    const std::vector<MonthStart> months = allMonthStarts();
    ASSERT_EQ(months.size(), (1500 - 1265 + 1) * 12 + 1u);  // to 1501/1, which ends 1500/12
    for (std::size_t i = 0; i + 1 < months.size(); ++i) {
        const MonthStart& m = months[i];
        SCOPED_TRACE(m.line);
        EXPECT_EQ(persian::from_hijri(m.year, m.month, 1), m.day);
        const auto h = persian::to_hijri(m.day);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->year(), m.year);
        EXPECT_EQ(h->month(), m.month);
        EXPECT_EQ(h->day(), 1);
        EXPECT_EQ(h->source(), m.source);
        EXPECT_EQ(persian::hijri_month_source(m.year, m.month), m.source);
        const int32_t length = static_cast<int32_t>((months[i + 1].day - m.day).count());
        EXPECT_EQ(persian::hijri_month_days(m.year, m.month), length);
        EXPECT_EQ(modPersianDate::HijriMonthDays(m.month, m.year), length);
        const auto last = persian::to_hijri(months[i + 1].day - days{1});
        ASSERT_TRUE(last);
        EXPECT_EQ(last->day(), length);
        EXPECT_EQ(last->month(), m.month);
    }
}

// Every day of the table goes there and back, and the next day is the next day of the month or
// the first of the next month.
TEST(Hijri, EveryDayRoundTrips) {
    const sys_days first = sys_days{1848y / November / 28};
    const sys_days end =
        *persian::from_hijri(1500, 12, persian::hijri_month_days(1500, 12)) + days{1};
    std::optional<persian::hijri_date> before;
    for (sys_days d = first; d < end; d += days{1}) {
        const auto h = persian::to_hijri(d);
        ASSERT_TRUE(h);
        ASSERT_EQ(persian::from_hijri(h->year(), h->month(), h->day()), d);
        if (before) {
            const bool nextDay = h->year() == before->year() && h->month() == before->month() &&
                                 h->day() == before->day() + 1;
            const bool nextMonth =
                h->day() == 1 &&
                before->day() == persian::hijri_month_days(before->year(), before->month()) &&
                (h->month() == before->month() % 12 + 1) &&
                h->year() == before->year() + (before->month() == 12 ? 1 : 0);
            ASSERT_TRUE(nextDay || nextMonth);
        }
        before = h;
    }
}

TEST(Hijri, DoneWhenDates) {
    const auto ali = persian::to_hijri(sys_days{2026y / December / 23});
    ASSERT_TRUE(ali);
    EXPECT_EQ(ali->year(), 1448);
    EXPECT_EQ(ali->month(), 7);
    EXPECT_EQ(ali->day(), 13);
    EXPECT_EQ(ali->source(), hijri_source::published);

    const auto fitr = persian::to_hijri(sys_days{2025y / March / 31});
    ASSERT_TRUE(fitr);
    EXPECT_EQ((modPersianDate::DateParts{fitr->year(), fitr->month(), fitr->day()}),
              (modPersianDate::DateParts{1446, 10, 1}));
    EXPECT_EQ(fitr->source(), hijri_source::observed);

    const sys_days nowruz{2026y / March / 21};
    EXPECT_EQ(modPersianDate::SysDaysToHijri(nowruz), (modPersianDate::DateParts{1447, 10, 1}));
    EXPECT_EQ(
        modPersianDate::SysDaysToPersian(nowruz, modPersianDate::PersianCalendarRule::Observed),
        (modPersianDate::DateParts{1405, 1, 1}));
}

// Why a lunar date has no day: a year outside the table's, or fields that are no date in the
// table's years or any other (Shawwal 1447 has 29 days, as the record has it: 1447/10/29 is
// 2026-04-18 and 1447/11/1 the day after).
TEST(Hijri, DayOfSaysWhyThereIsNone) {
    struct Case {
        int32_t year, month, day;
        persian::reason expected;
    };
    using persian::reason;
    for (const Case& c :
         {Case{1447, 10, 29, reason::none}, Case{1447, 10, 30, reason::not_a_date},
          Case{1447, 13, 1, reason::not_a_date}, Case{1447, 1, 0, reason::not_a_date},
          Case{1264, 12, 30, reason::out_of_range}, Case{1501, 1, 1, reason::out_of_range},
          Case{1501, 1, 31, reason::not_a_date}, Case{1501, 0, 1, reason::not_a_date}}) {
        sys_days out{days{12345}};
        EXPECT_EQ(persian::hijri_day_of(c.year, c.month, c.day, out), c.expected)
            << c.year << '/' << c.month << '/' << c.day;
        EXPECT_EQ(
            out, c.expected == reason::none ? sys_days{2026y / April / 18} : sys_days{days{12345}});
    }
}

// The edges: the first day, the end of the record (observed to published), of the published
// calendar (to predicted) and of the table; beyond them no date.
TEST(Hijri, Edges) {
    const sys_days first{1848y / November / 28};
    EXPECT_FALSE(persian::to_hijri(first - days{1}));
    EXPECT_EQ(modPersianDate::SysDaysToHijri(first - days{1}),
              (modPersianDate::DateParts{0, 0, 0}));
    EXPECT_EQ(persian::from_hijri(1265, 1, 1), first);
    EXPECT_FALSE(persian::from_hijri(1264, 12, 29));
    EXPECT_FALSE(persian::from_hijri(1264, 12, 30));

    EXPECT_EQ(persian::to_hijri(sys_days{2026y / April / 18})->source(), hijri_source::observed);
    EXPECT_EQ(persian::from_hijri(1447, 10, 29), sys_days{2026y / April / 18});
    EXPECT_EQ(persian::to_hijri(sys_days{2026y / April / 19})->source(), hijri_source::published);
    EXPECT_EQ(persian::from_hijri(1447, 11, 1), sys_days{2026y / April / 19});

    // The published calendar ends with 1448/10 (from 2027-03-10); the prediction begins with
    // 1448/11, whatever day that is.
    EXPECT_EQ(persian::from_hijri(1448, 10, 1), sys_days{2027y / March / 10});
    const int32_t lastPublished = persian::hijri_month_days(1448, 10);
    EXPECT_EQ(persian::to_hijri(sys_days{2027y / March / 10} + days{lastPublished - 1})->source(),
              hijri_source::published);
    const auto firstPredicted =
        persian::to_hijri(sys_days{2027y / March / 10} + days{lastPublished});
    ASSERT_TRUE(firstPredicted);
    EXPECT_EQ((modPersianDate::DateParts{firstPredicted->year(), firstPredicted->month(),
                                         firstPredicted->day()}),
              (modPersianDate::DateParts{1448, 11, 1}));
    EXPECT_EQ(firstPredicted->source(), hijri_source::predicted);

    const int32_t lastDays = persian::hijri_month_days(1500, 12);
    ASSERT_TRUE(lastDays == 29 || lastDays == 30);
    const auto last = persian::from_hijri(1500, 12, lastDays);
    ASSERT_TRUE(last);
    EXPECT_EQ(persian::to_hijri(*last)->source(), hijri_source::predicted);
    EXPECT_FALSE(persian::to_hijri(*last + days{1}));
    EXPECT_FALSE(persian::from_hijri(1500, 12, lastDays + 1));
    EXPECT_FALSE(persian::from_hijri(1501, 1, 1));
    EXPECT_EQ(persian::hijri_month_days(1501, 1), 0);
    EXPECT_FALSE(persian::hijri_month_source(1501, 1));
}

// Days the table does not hold, and the extremes of the arguments.
TEST(Hijri, NoDateOutsideTheTable) {
    constexpr int32_t big = std::numeric_limits<int32_t>::max();
    constexpr int32_t small = std::numeric_limits<int32_t>::min();
    const struct {
        int32_t year, month, day;
    } cases[] = {{1447, 10, 30}, {1447, 0, 1},     {1447, 13, 1},  {1447, 1, 0},
                 {1447, 1, 31},  {0, 1, 1},        {big, 1, 1},    {small, 1, 1},
                 {1447, big, 1}, {1447, small, 1}, {1447, 1, big}, {1447, 1, small}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month << "/" << c.day);
        EXPECT_FALSE(persian::from_hijri(c.year, c.month, c.day));
        EXPECT_FALSE(modPersianDate::HijriToSysDays({c.year, c.month, c.day}));
        EXPECT_EQ(modPersianDate::FormatHijriDate({c.year, c.month, c.day}, "%Y"), "");
    }
    EXPECT_FALSE(persian::to_hijri(sys_days::min()));
    EXPECT_FALSE(persian::to_hijri(sys_days::max()));
    EXPECT_TRUE(persian::to_hijri(sys_days{}));  // 1970-01-01 is in the table
    EXPECT_EQ(persian::hijri_month_days(1447, 13), 0);
    EXPECT_EQ(modPersianDate::HijriMonthDays(0, 1447), 0);
}

// The last day of Safar, a holiday, is the 29th or the 30th.
TEST(Hijri, SafarOf29And30Days) {
    EXPECT_EQ(persian::hijri_month_days(1442, 2), 29);  // 2020-09-19 to 2020-10-17
    EXPECT_EQ(persian::from_hijri(1442, 2, 29), sys_days{2020y / October / 17});
    EXPECT_FALSE(persian::from_hijri(1442, 2, 30));
    EXPECT_EQ(persian::from_hijri(1442, 3, 1), sys_days{2020y / October / 18});
    EXPECT_EQ(persian::hijri_month_days(1446, 2), 30);  // 2024-08-06 to 2024-09-04
    EXPECT_EQ(persian::from_hijri(1446, 2, 30), sys_days{2024y / September / 4});
}

// The modern face and the procedures on DateParts agree.
TEST(Hijri, BothFacesAgree) {
    for (const sys_days d : {sys_days{1900y / January / 1}, sys_days{2000y / February / 29},
                             sys_days{2077y / January / 1}}) {
        const auto h = persian::to_hijri(d);
        ASSERT_TRUE(h);
        const modPersianDate::DateParts parts = modPersianDate::SysDaysToHijri(d);
        EXPECT_EQ(parts, (modPersianDate::DateParts{h->year(), h->month(), h->day()}));
        EXPECT_EQ(modPersianDate::HijriToSysDays(parts), d);
    }
}

// ---- Names and formatting ----------------------------------------------------------------------

TEST(HijriNames, PersianAndLatin) {
    EXPECT_EQ(persian::hijri_month_name(1), "\u0645\u062D\u0631\u0645");  // محرم
    EXPECT_EQ(persian::hijri_month_name(12),
              "\u0630\u06CC\u200C\u0627\u0644\u062D\u062C\u0647");  // ذی‌الحجه
    EXPECT_EQ(persian::hijri_month_name(1, persian::hijri_names::latin), "Muharram");
    EXPECT_EQ(persian::hijri_month_name(12, persian::hijri_names::latin), "Dhu al-Hijjah");
    EXPECT_EQ(modPersianDate::HijriMonthName(7), u"\u0631\u062C\u0628");  // رجب
    EXPECT_EQ(modPersianDate::HijriMonthName(9, modPersianDate::HijriMonthNames::Latin),
              u"Ramadan");
    for (const int32_t month : {0, 13, -1, std::numeric_limits<int32_t>::min()}) {
        EXPECT_TRUE(persian::hijri_month_name(month).empty());
        EXPECT_TRUE(modPersianDate::HijriMonthName(month).empty());
    }
    // The UTF-8 and UTF-16 names are the same text.
    for (int32_t month = 1; month <= 12; ++month)
        for (const auto names :
             {modPersianDate::HijriMonthNames::Persian, modPersianDate::HijriMonthNames::Latin}) {
            const std::u16string_view u16 = modPersianDate::HijriMonthName(month, names);
            modPersianDate::FormatOptions options;
            if (names == modPersianDate::HijriMonthNames::Latin)
                options.names = modPersianDate::NameSet::Latin;
            const std::string utf8 =
                modPersianDate::FormatHijriDate({1447, month, 1}, "%B", options);
            EXPECT_EQ(modPersianDate::FormatHijriDate({1447, month, 1}, u"%B", options), u16);
            EXPECT_EQ(utf8, persian::hijri_month_name(
                                month, names == modPersianDate::HijriMonthNames::Latin
                                           ? persian::hijri_names::latin
                                           : persian::hijri_names::persian));
        }
}

TEST(HijriFormat, Patterns) {
    using namespace modPersianDate;
    const FormatOptions persianDigits{PersianCalendarRule::Observed, DigitScript::Persian,
                                      NameLetters::Persian};
    FormatOptions latin;
    latin.names = NameSet::Latin;
    const struct {
        DateParts date;
        const char* pattern;
        FormatOptions options;
        const char* expected;
    } cases[] = {
        // 2026-12-23, a Wednesday.
        {{1448, 7, 13},
         "%A %-d %B %Y",
         persianDigits,
         "\u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647 \u06F1\u06F3 \u0631\u062C\u0628 "
         "\u06F1\u06F4\u06F4\u06F8"},
        {{1448, 7, 13}, "%Y/%m/%d", {}, "1448/07/13"},
        {{1446, 10, 1}, "%-d %B %Y, 100%%", latin, "1 Shawwal 1446, 100%"},
        {{1446, 2, 5}, "%-m/%-d %j", latin, "2/5 035"},  // 30 + 5
        {{1446, 12, 29}, "%j", latin, "354"},            // 2025-06-25, 353 days after 1/1
        {{1446, 6, 1},
         "%B",
         {},
         "\u062C\u0645\u0627\u062F\u06CC\u200C\u0627\u0644\u062B\u0627\u0646\u06CC"},
        {{1446, 6, 1}, "[%B]", latin, "[Jumada al-Thani]"},
        // 1448/1/1 is Tuesday 2026-06-16: weekday 4 counting from Saturday, in week 1.
        {{1448, 1, 1}, "%U %u %y %e %-j", {}, "01 4 48  1 1"},
        {{1448, 1, 1}, "%Y %H", {}, ""},  // no time of day
        {{1448, 1, 1}, "%Y %Q", {}, ""},
        {{1448, 1, 1}, "%Y %", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatHijriDate(c.date, c.pattern, c.options), c.expected);
    }
    EXPECT_EQ(FormatHijriDate({1448, 7, 13}, u"%Y/%-m/%-d"), u"1448/7/13");
    EXPECT_EQ(FormatHijriDate({1448, 7, 13}, "\xFF%Y"), "");  // not UTF-8
    // A long pattern of the longest names, past the stack buffer.
    std::string pattern, expected;
    for (int i = 0; i < 40; ++i) {
        pattern += "%B ";
        expected += std::string(persian::hijri_month_name(6)) + " ";
    }
    EXPECT_EQ(FormatHijriDate({1446, 6, 1}, pattern), expected);
    // Patterns of 30, 32 (the longest written on the stack) and 34 units, all of the longest
    // name: 25 bytes for each two units of pattern.
    for (const int count : {15, 16, 17}) {
        std::string names, written;
        for (int i = 0; i < count; ++i) {
            names += "%B";
            written += persian::hijri_month_name(6);
        }
        EXPECT_EQ(FormatHijriDate({1446, 6, 1}, names), written) << count;
    }
}

// The lunar month's name follows the name set, as the weekday's does: Latin names in the Latin
// set, the Persian ones in the sets of Arabic script; never a weekday of one and a month of
// another.
TEST(HijriFormat, NamesFollowTheNameSet) {
    using namespace modPersianDate;
    const std::string rajab = "\u0631\u062C\u0628";  // رجب
    const struct {
        NameSet names;
        std::string month;
    } cases[] = {
        {NameSet::Persian, rajab}, {NameSet::Dari, rajab},    {NameSet::Pashto, rajab},
        {NameSet::Kurdish, rajab}, {NameSet::Latin, "Rajab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.names));
        FormatOptions options;
        options.names = c.names;
        const std::string wednesday(WeekdayName(5, c.names));  // 2026-12-23
        EXPECT_EQ(FormatHijriDate({1448, 7, 13}, "%A %-d %B", options),
                  wednesday + " 13 " + c.month);
    }
    const auto d = persian::to_hijri(sys_days{2026y / December / 23});
    ASSERT_TRUE(d);
    EXPECT_EQ(persian::format(*d, "%A %-d %B", {.names = persian::NameSet::Latin}),
              "Wednesday 13 Rajab");
}

// The modern face's text: the written form, the stream and patterns.
TEST(HijriFormat, ModernFace) {
    const auto d = persian::to_hijri(sys_days{2026y / December / 23});
    ASSERT_TRUE(d);
    EXPECT_EQ(persian::to_string(*d), "1448/7/13");
    std::ostringstream out;
    out << *d;
    EXPECT_EQ(out.str(), "1448/7/13");
    EXPECT_EQ(persian::format(*d, "%A %-d %B %Y"),
              "\u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647 13 \u0631\u062C\u0628 1448");
    EXPECT_EQ(persian::format(*d, "%-d %B", {.names = persian::NameSet::Latin}), "13 Rajab");
    EXPECT_EQ(persian::format(*d, u"%Y/%m/%d", {persian::DigitScript::Persian}),
              u"\u06F1\u06F4\u06F4\u06F8/\u06F0\u06F7/\u06F1\u06F3");
}

}  // namespace
