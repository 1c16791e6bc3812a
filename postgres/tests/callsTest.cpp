// SPDX-License-Identifier: MIT
// The extension's C++ work without a server: the words, the edges of PostgreSQL's days and of
// the 32-bit fields, the result buffers, and hostile text and patterns, every answer one of the
// statuses. Built in every test configuration, so that the sanitizer builds run it too (the
// module itself cannot be loaded into an uninstrumented server).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>

#include "../src/calls.h"

namespace {

using namespace persiandate_sql;

// PostgreSQL's day of a Gregorian date (2000-01-01 is 0).
constexpr int32_t dayOf(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return static_cast<int32_t>(
        (sys_days{year{y} / month{m} / day{d}} - sys_days{year{2000} / January / 1}).count());
}

TEST(Words, EitherCaseAndNothingElse) {
    EXPECT_EQ(RuleNamed("observed"), Rule::Observed);
    EXPECT_EQ(RuleNamed("ARITHMETIC"), Rule::Arithmetic);
    EXPECT_EQ(PartNamed("Dow"), Field::Dow);
    EXPECT_EQ(TruncNamed("week"), persian::period::week);
    EXPECT_EQ(DigitsNamed("arabic"), DigitScript::ArabicIndic);
    EXPECT_EQ(LettersNamed("as-defined"), NameLetters::AsDefined);
    EXPECT_EQ(NamesNamed("Kurdish"), NameSet::Kurdish);
    using namespace std::string_view_literals;
    for (const std::string_view word : {""sv, "observe"sv, "observed "sv, "obServed\0"sv,
                                        "\xc4\xb0"sv, "day\xff"sv, "dow\0x"sv}) {
        EXPECT_FALSE(RuleNamed(word)) << word;
        EXPECT_FALSE(TruncNamed(word)) << word;
    }
    EXPECT_FALSE(TruncNamed("dow"));  // a part, not a truncation
    EXPECT_EQ(TruncNamed("Quarter"), persian::period::quarter);
    EXPECT_EQ(TruncNamed("day"), persian::period::day);
    EXPECT_EQ(HijriPartNamed("month"), Field::Month);
    EXPECT_FALSE(HijriPartNamed("week"));
    EXPECT_FALSE(PartNamed(std::string(1000, 'y')));
}

TEST(Days, KnownDaysAndTheEdges) {
    struct Row {
        int32_t day;
        Rule rule;
        Status status;
        DateParts date;
    };
    for (const Row& row : {
             Row{dayOf(2025, 3, 21), Rule::Observed, Status::Ok, {1404, 1, 1}},
             Row{dayOf(2025, 3, 21), Rule::Arithmetic, Status::Ok, {1404, 1, 2}},
             Row{dayOf(2025, 3, 20), Rule::Observed, Status::Ok, {1403, 12, 30}},
             Row{FirstDay, Rule::Arithmetic, Status::Ok, {-5335, 9, 1}},
             Row{EndDay - 1, Rule::Arithmetic, Status::Ok, {5874281, 8, 15}},
             Row{FirstDay, Rule::Observed, Status::OutOfRange, {}},
             Row{EndDay - 1, Rule::Observed, Status::OutOfRange, {}},
             Row{FirstDay - 1, Rule::Arithmetic, Status::OutOfRange, {}},
             Row{EndDay, Rule::Arithmetic, Status::OutOfRange, {}},
             Row{NegativeInfinity, Rule::Arithmetic, Status::OutOfRange, {}},
             Row{PositiveInfinity, Rule::Observed, Status::OutOfRange, {}},
         }) {
        DateParts date{};
        EXPECT_EQ(ToPersian(row.day, row.rule, date), row.status) << row.day;
        if (row.status == Status::Ok) {
            EXPECT_EQ(date, row.date) << row.day;
        }
    }
}

TEST(Days, WrittenFormFitsItsBuffer) {
    char out[WrittenFormCapacity];
    EXPECT_EQ(std::string(out, WriteDate({1403, 12, 30}, out)), "1403/12/30");
    EXPECT_EQ(std::string(out, WriteDate({INT32_MIN, 12, 31}, out)), "-2147483648/12/31");
    // A year below 1000 in four digits, as the typed face writes it, so that it reads back.
    EXPECT_EQ(std::string(out, WriteDate({1, 1, 1}, out)), "0001/1/1");
    EXPECT_EQ(std::string(out, WriteDate({78, 10, 11}, out)), "0078/10/11");
    EXPECT_EQ(std::string(out, WriteDate({999, 1, 1}, out)), "0999/1/1");
    EXPECT_EQ(std::string(out, WriteDate({1000, 1, 1}, out)), "1000/1/1");
    EXPECT_EQ(std::string(out, WriteDate({-5, 1, 1}, out)), "-0005/1/1");
    EXPECT_EQ(std::string(out, WriteDate({-5335, 9, 1}, out)), "-5335/9/1");
    EXPECT_EQ(std::string(out, WriteDate({0, 1, 1}, out)), "0000/1/1");
}

// Every field and truncation at PostgreSQL's first and last days and the infinities, under
// both rules: an answer or OutOfRange, and a truncation is a day on or before the day.
TEST(Days, FieldsAndTruncationsAtTheEdges) {
    for (const Rule rule : {Rule::Observed, Rule::Arithmetic})
        for (const int32_t day : {FirstDay, FirstDay + 1, FirstDay + 6, EndDay - 1, EndDay,
                                  NegativeInfinity, PositiveInfinity, 0}) {
            for (const Field field : {Field::Year, Field::Quarter, Field::Month, Field::Day,
                                      Field::Dow, Field::Doy, Field::Week}) {
                int32_t value = 0;
                const Status status = Part(field, day, rule, value);
                EXPECT_TRUE(status == Status::Ok || status == Status::OutOfRange) << day;
            }
            for (const persian::period period :
                 {persian::period::year, persian::period::quarter, persian::period::month,
                  persian::period::week, persian::period::day}) {
                int32_t first = 0;
                const Status status = Trunc(period, day, rule, first);
                EXPECT_TRUE(status == Status::Ok || status == Status::OutOfRange ||
                            status == Status::FirstOutOfRange)
                    << day;
                if (status == Status::Ok) {
                    EXPECT_TRUE(first <= day && first >= FirstDay) << day;
                }
            }
        }
    int32_t first = 0;
    // A Monday: its date is known, the Saturday before it is not a day PostgreSQL holds.
    EXPECT_EQ(Trunc(persian::period::week, FirstDay, Rule::Arithmetic, first),
              Status::FirstOutOfRange);
    EXPECT_EQ(Trunc(persian::period::week, FirstDay + 5, Rule::Arithmetic, first),
              Status::Ok);  // Saturday
    EXPECT_EQ(first, FirstDay + 5);
}

TEST(Days, MakeDateTakesEvery32BitField) {
    int32_t day = 0;
    EXPECT_EQ(MakeDate({1403, 12, 30}, Rule::Observed, day), Status::Ok);
    EXPECT_EQ(day, dayOf(2025, 3, 20));
    EXPECT_EQ(MakeDate({1403, 12, 30}, Rule::Arithmetic, day), Status::NoDate);
    EXPECT_EQ(MakeDate({5874282, 1, 1}, Rule::Arithmetic, day), Status::OutOfRange);
    for (const int32_t a : {INT32_MIN, -1, 0, 1, 12, 13, 31, INT32_MAX})
        for (const int32_t b : {INT32_MIN, 0, 1, 12, 13, INT32_MAX})
            for (const Rule rule : {Rule::Observed, Rule::Arithmetic}) {
                const Status status = MakeDate({a, b, a}, rule, day);
                EXPECT_NE(status, Status::Failed);
                if (status == Status::Ok) {
                    EXPECT_TRUE(day >= FirstDay && day < EndDay);
                }
            }
}

TEST(Text, ReadsAgainstTheReferenceYearOnly) {
    int32_t day = 0;
    EXPECT_EQ(ReadDate("05/1/1", Rule::Observed, 1403, day), Status::Ok);
    EXPECT_EQ(day, dayOf(2026, 3, 21));
    EXPECT_EQ(ReadDate("05/1/1", Rule::Observed, 0, day), Status::TwoDigitYear);
    // A year written with four digits, or a sign, is read as written.
    EXPECT_EQ(ReadDate("0078/10/11", Rule::Observed, 0, day), Status::Ok);
    EXPECT_EQ(ReadDate("-0005/1/1", Rule::Arithmetic, 0, day), Status::Ok);
    EXPECT_EQ(ReadDate("-0005/1/1", Rule::Observed, 0, day), Status::OutOfRange);
    EXPECT_EQ(ReadDate("3178/1/1", Rule::Observed, 0, day), Status::OutOfRange);
    EXPECT_EQ(ReadDate("3178/1/1", Rule::Arithmetic, 0, day), Status::Ok);
    EXPECT_EQ(ReadDate("5874282/1/1", Rule::Arithmetic, 0, day), Status::OutOfRange);
    EXPECT_EQ(ReadDate("1403/12/30", Rule::Arithmetic, 0, day), Status::NoDate);
}

// Random bytes and random date-like text, short and past the library's stack buffer.
TEST(Text, HostileTextIsAnsweredByAStatus) {
    std::mt19937 random(19);
    const std::string pieces[] = {
        "0",           "1", "9",        "/",        "-",    "+",    " ",
        ".",           "e", "\xdb\xb1", "\xd9\xa1", "\xff", "\xc0", "\xed\xa0\x80",
        "99999999999", "%"};
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const auto length = random() % (i % 10 == 0 ? 600 : 30);
        for (std::size_t k = 0; k < length; ++k)
            text += i % 2 ? std::string(1, static_cast<char>(random()))
                          : pieces[random() % std::size(pieces)];
        int32_t day = 0;
        const Status status = ReadDate(text, i % 3 ? Rule::Observed : Rule::Arithmetic,
                                       static_cast<int32_t>(random() % 3000), day);
        ASSERT_TRUE(status == Status::Ok || status == Status::NoDate ||
                    status == Status::OutOfRange);
        if (status == Status::Ok) {
            ASSERT_TRUE(day >= FirstDay && day < EndDay);
        }
    }
}

TEST(Format, WritesIntoTheRoomGivenOrSaysHowMuch) {
    const int32_t day = dayOf(2025, 3, 21);
    const FormatOptions options{Rule::Observed, DigitScript::Persian, NameLetters::Persian};
    std::size_t length = 0;
    EXPECT_EQ(Format(day, "%A %-d %B %Y", options, nullptr, 0, length), Status::Ok);
    std::string out(length, '\0');
    EXPECT_EQ(Format(day, "%A %-d %B %Y", options, out.data(), out.size(), length), Status::Ok);
    EXPECT_EQ(out, "جمعه ۱ فروردین ۱۴۰۴");
    EXPECT_EQ(Format(day, "%Y %Q", options, nullptr, 0, length), Status::BadPattern);
    EXPECT_EQ(Format(PositiveInfinity, "%Y", options, nullptr, 0, length), Status::OutOfRange);
    EXPECT_EQ(Format(day, "", options, nullptr, 0, length), Status::Ok);
    EXPECT_EQ(length, 0u);

    char conversion[ConversionCapacity];
    EXPECT_EQ(std::string(conversion, UnknownConversionIn("%Y %Q", conversion)), "%Q");
    EXPECT_EQ(std::string(conversion, UnknownConversionIn("%Y %-\xf0\x9f\x99\x82", conversion)),
              "%-\xf0\x9f\x99\x82");
    EXPECT_EQ(std::string(conversion, UnknownConversionIn("%H", conversion)), "%H");
    EXPECT_EQ(UnknownConversionIn("%Y/%m/%d", conversion), 0u);
}

TEST(Format, HostilePatternsAreAnsweredByAStatus) {
    std::mt19937 random(19);
    const char pieces[] = "%%%-YmdBAjyeuUHQ:/ \xff\xdb";
    for (int i = 0; i < 20000; ++i) {
        std::string pattern;
        const auto length = random() % 40;
        for (std::size_t k = 0; k < length; ++k) pattern += pieces[random() % (sizeof pieces - 1)];
        const FormatOptions options{i % 2 ? Rule::Observed : Rule::Arithmetic,
                                    static_cast<DigitScript>(i % 3), NameLetters::Persian,
                                    static_cast<NameSet>(i % 5)};
        char out[64];
        std::size_t written = 0;
        const Status status =
            Format(dayOf(2025, 3, 20) + i % 400, pattern, options, out, sizeof out, written);
        ASSERT_TRUE(status == Status::Ok || status == Status::BadPattern) << pattern;
        char conversion[ConversionCapacity];
        if (status == Status::BadPattern) {
            ASSERT_LE(UnknownConversionIn(pattern, conversion), ConversionCapacity);
        }
    }
}

TEST(Holidays, KnownDaysAndTheYearsOutside) {
    bool answer = false;
    EXPECT_EQ(IsHoliday(dayOf(2025, 3, 21), answer), Status::Ok);
    EXPECT_TRUE(answer);
    EXPECT_EQ(IsDayOff(dayOf(2025, 3, 28), answer), Status::Ok);  // a Friday
    EXPECT_TRUE(answer);
    EXPECT_EQ(IsHoliday(dayOf(2025, 3, 28), answer), Status::Ok);
    EXPECT_FALSE(answer);
    for (const int32_t day : {dayOf(2000, 1, 1), FirstDay, EndDay - 1, PositiveInfinity}) {
        EXPECT_EQ(IsHoliday(day, answer), Status::Unknown);
        EXPECT_EQ(IsDayOff(day, answer), Status::Unknown);
    }
    int32_t count = 0;
    EXPECT_EQ(WorkingDays(dayOf(2025, 5, 3), dayOf(2025, 5, 10), count), Status::Ok);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(WorkingDays(dayOf(2025, 5, 10), dayOf(2025, 5, 3), count), Status::Ok);
    EXPECT_EQ(count, -6);
    EXPECT_EQ(WorkingDays(NegativeInfinity, dayOf(2025, 5, 3), count), Status::Unknown);
    EXPECT_EQ(WorkingDays(dayOf(2000, 1, 1), dayOf(2025, 5, 3), count), Status::Unknown);
    EXPECT_GE(HolidaysLastYear(), HolidaysFirstYear);
}

}  // namespace
