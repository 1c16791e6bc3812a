// SPDX-License-Identifier: MIT
// The extension's C++ work without a server: the words, the edges of PostgreSQL's days and of
// the 32-bit fields, the result buffers, and hostile text and patterns, every answer one of the
// statuses. Built in every test configuration, so that the sanitizer builds run it too (the
// module itself cannot be loaded into an uninstrumented server).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../src/calls.h"

namespace {

using namespace persiandate_sql;

// PostgreSQL's day of a Gregorian date (2000-01-01 is 0).
constexpr int32_t dayOf(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    // C++20 calendar dates turn into whole days since 1970, so subtracting two of them gives
    // PostgreSQL's count. dayOf(2025, 3, 21) is 25 * 365 + 7 leap days + 79 days of 2025, which
    // makes 9211. A month outside 1 to 12 has no defined result here, so callers pass real dates.
    return static_cast<int32_t>(
        (sys_days{year{y} / month{m} / day{d}} - sys_days{year{2000} / January / 1}).count());
}

TEST(Words, EitherCaseAndNothingElse) {
    EXPECT_EQ(RuleNamed("observed"), Rule::Observed);
    EXPECT_EQ(RuleNamed("ARITHMETIC"), Rule::Arithmetic);
    EXPECT_EQ(PartNamed("Dow"), Field::weekday);
    EXPECT_EQ(PartNamed("weekday"), Field::weekday);
    EXPECT_EQ(PartNamed("DOY"), Field::day_of_year);
    EXPECT_EQ(PartNamed("quarter"), Field::quarter);
    EXPECT_EQ(TruncNamed("week"), persian::period::week);
    EXPECT_EQ(DigitsNamed("arabic"), DigitScript::ArabicIndic);
    EXPECT_EQ(LettersNamed("as-defined"), NameLetters::AsDefined);
    EXPECT_EQ(NamesNamed("Kurdish"), NameSet::Kurdish);
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of a literal with a zero byte in it. As a plain C string
    // "obServed\0" would end at the zero and be a word the lookup takes, and the test would then
    // prove nothing about embedded zeros. "\xc4\xb0" is the UTF-8 form of the dotted capital I, a
    // letter whose lower case depends on the locale.
    for (const std::string_view word : {""sv, "observe"sv, "observed "sv, "obServed\0"sv,
                                        "\xc4\xb0"sv, "day\xff"sv, "dow\0x"sv}) {
        EXPECT_FALSE(RuleNamed(word)) << word;
        EXPECT_FALSE(TruncNamed(word)) << word;
    }
    EXPECT_FALSE(TruncNamed("dow"));  // a part, not a truncation
    EXPECT_EQ(TruncNamed("Quarter"), persian::period::quarter);
    EXPECT_EQ(TruncNamed("day"), persian::period::day);
    EXPECT_EQ(HijriPartNamed("month"), Field::month);
    EXPECT_EQ(HijriPartNamed("Day"), Field::day);
    for (const std::string_view word : {"week", "quarter", "dow", "doy", "weekday", "hour"})
        EXPECT_FALSE(HijriPartNamed(word)) << word;
    // A word far longer than the ones in the table must come back empty, whatever the lookup does
    // to compare letter case.
    EXPECT_FALSE(PartNamed(std::string(1000, 'y')));
}

// The hints list the words the lookups take, and each of them.
TEST(Words, TheHintsListTheEnginesWords) {
    EXPECT_STREQ(PartChoices(),
                 "year, quarter, month, day, week, weekday, dow, day_of_year or doy");
    EXPECT_STREQ(HijriPartChoices(), "year, month or day");
    // Both lookups share one signature, which lets a single loop hold them as function pointers
    // beside their hint. Each word cut from the hint goes back through the lookup that the hint
    // belongs to.
    for (const auto& [choices, lookup] :
         {std::pair{PartChoices(), &PartNamed}, std::pair{HijriPartChoices(), &HijriPartNamed}}) {
        std::string text = choices;
        // The last separator is " or ", so it is turned into ", " first and one split rule then
        // serves the whole list. Each replacement removes one " or ", which is what ends the loop.
        for (std::size_t at; (at = text.find(" or ")) != std::string::npos;)
            text.replace(at, 4, ", ");
        // For "year, month, day" the words start at 0, 6 and 13. The last search finds no comma,
        // min() takes the size 16 instead, and from becomes 18, which is past the size and ends
        // the loop. An empty piece would be looked up too, and fail.
        for (std::size_t from = 0; from <= text.size();) {
            const std::size_t end = std::min(text.find(", ", from), text.size());
            EXPECT_TRUE(lookup(text.substr(from, end - from))) << text.substr(from, end - from);
            from = end + 2;
        }
    }
}

TEST(Days, KnownDaysAndTheEdges) {
    struct Row {
        int32_t day;
        Rule rule;
        Status status;
        DateParts date;
    };
    // The two rules disagree about 1403: the observed year has a 30th of Esfand and the arithmetic
    // one does not, so 21 March 2025 is the 1st of 1404 under one and the 2nd under the other.
    // FirstDay is included and EndDay is not, and the observed rule covers neither end of that
    // span.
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
        // The date is compared only after an Ok, as the rows with another status carry an empty
        // date and make no promise about the output.
        if (row.status == Status::Ok) {
            EXPECT_EQ(date, row.date) << row.day;
        }
    }
}

TEST(Days, WrittenFormFitsItsBuffer) {
    // WriteDate returns a length, and the strings are built from that length, so nothing here
    // depends on a closing zero byte. The argument order is harmless: out is only a pointer, and
    // its bytes are read after WriteDate has returned.
    char out[WrittenFormCapacity];
    EXPECT_EQ(std::string(out, WriteDate({1403, 12, 30}, out)), "1403/12/30");
    // The lowest 32-bit year with a two-digit month and day is the longest form a date can take:
    // 11 characters of year and 6 of "/12/31", 17 in all, which the buffer must hold.
    EXPECT_EQ(std::string(out, WriteDate({INT32_MIN, 12, 31}, out)), "-2147483648/12/31");
    // A year below 1000 in four digits, as the typed face writes it, so that it reads back.
    EXPECT_EQ(std::string(out, WriteDate({1, 1, 1}, out)), "0001/1/1");
    EXPECT_EQ(std::string(out, WriteDate({78, 10, 11}, out)), "0078/10/11");
    EXPECT_EQ(std::string(out, WriteDate({999, 1, 1}, out)), "0999/1/1");
    EXPECT_EQ(std::string(out, WriteDate({1000, 1, 1}, out)), "1000/1/1");
    // The sign stands outside the four digits, so -5 becomes "-0005". Month and day are never
    // padded.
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
            // Several words can name the same field, as dow and weekday do, so some fields are
            // asked for more than once, which does no harm.
            for (const auto& [word, field] : persian::field_words) {
                int32_t value = 0;
                const Status status = Part(field, day, rule, value);
                EXPECT_TRUE(status == Status::Ok || status == Status::OutOfRange) << day;
            }
            for (const persian::period period :
                 {persian::period::year, persian::period::quarter, persian::period::month,
                  persian::period::week, persian::period::day}) {
                int32_t first = 0;
                const Status status = Trunc(period, day, rule, first);
                // A truncation has one more way to miss than a field has: the day itself may be
                // convertible while the first day of its period lies before FirstDay. That case
                // has its own status, FirstOutOfRange.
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
    // FirstDay is a Monday, so five days later is a Saturday, the day a Persian week starts. It is
    // its own week's first day, and the answer must equal the input.
    EXPECT_EQ(Trunc(persian::period::week, FirstDay + 5, Rule::Arithmetic, first),
              Status::Ok);  // Saturday
    EXPECT_EQ(first, FirstDay + 5);
}

TEST(Days, MakeDateTakesEvery32BitField) {
    int32_t day = 0;
    EXPECT_EQ(MakeDate({1403, 12, 30}, Rule::Observed, day), Status::Ok);
    EXPECT_EQ(day, dayOf(2025, 3, 20));
    // The same fields are a date under one rule and none under the other. NoDate means the
    // calendar has no such day.
    EXPECT_EQ(MakeDate({1403, 12, 30}, Rule::Arithmetic, day), Status::NoDate);
    // Year 5874282 begins after the last day PostgreSQL holds, which falls in 5874281. The fields
    // are well formed, so the answer is OutOfRange and not NoDate.
    EXPECT_EQ(MakeDate({5874282, 1, 1}, Rule::Arithmetic, day), Status::OutOfRange);
    // The values sit on and just past the limits of months and days and at the ends of the integer
    // type. The same value serves as year and as day, which gives 8 * 6 * 2 = 96 calls. Arithmetic
    // on INT32_MIN or INT32_MAX that overflowed would show up here under a sanitizer.
    for (const int32_t a : {INT32_MIN, -1, 0, 1, 12, 13, 31, INT32_MAX})
        for (const int32_t b : {INT32_MIN, 0, 1, 12, 13, INT32_MAX})
            for (const Rule rule : {Rule::Observed, Rule::Arithmetic}) {
                const Status status = MakeDate({a, b, a}, rule, day);
                // Bad fields are an expected input and must get a status that says so. Failed is
                // not an acceptable answer for any of these combinations.
                EXPECT_NE(status, Status::Failed);
                if (status == Status::Ok) {
                    EXPECT_TRUE(day >= FirstDay && day < EndDay);
                }
            }
}

TEST(Text, ReadsAgainstTheReferenceYearOnly) {
    int32_t day = 0;
    // The reference year supplies the century: "05" read against 1403 becomes 1405, whose first
    // day is 21 March 2026.
    EXPECT_EQ(ReadDate("05/1/1", Rule::Observed, 1403, day), Status::Ok);
    EXPECT_EQ(day, dayOf(2026, 3, 21));
    // A reference of 0 stands for no reference, and a two-digit year is then refused instead of
    // being guessed.
    EXPECT_EQ(ReadDate("05/1/1", Rule::Observed, 0, day), Status::TwoDigitYear);
    // A year written with four digits, or a sign, is read as written.
    EXPECT_EQ(ReadDate("0078/10/11", Rule::Observed, 0, day), Status::Ok);
    EXPECT_EQ(ReadDate("-0005/1/1", Rule::Arithmetic, 0, day), Status::Ok);
    EXPECT_EQ(ReadDate("-0005/1/1", Rule::Observed, 0, day), Status::OutOfRange);
    // Year 3178 lies beyond what the observed rule covers but within the arithmetic one, so the
    // same text gets OutOfRange here and Ok in the next check.
    EXPECT_EQ(ReadDate("3178/1/1", Rule::Observed, 0, day), Status::OutOfRange);
    EXPECT_EQ(ReadDate("3178/1/1", Rule::Arithmetic, 0, day), Status::Ok);
    EXPECT_EQ(ReadDate("5874282/1/1", Rule::Arithmetic, 0, day), Status::OutOfRange);
    EXPECT_EQ(ReadDate("1403/12/30", Rule::Arithmetic, 0, day), Status::NoDate);
}

// Random bytes and random date-like text, short and past the library's stack buffer.
TEST(Text, HostileTextIsAnsweredByAStatus) {
    // The fixed seed gives the same inputs on each run, so a failing round can be repeated. The
    // generator's output is set by the C++ standard, and plain remainders are used in place of the
    // library's distributions, whose results may differ between implementations.
    std::mt19937 random(19);
    // Besides date characters the list holds a Persian and an Arabic-Indic digit one in UTF-8,
    // bytes that can't start a character, an encoded surrogate half, and a number too large for 32
    // bits.
    const std::string pieces[] = {
        "0",           "1", "9",        "/",        "-",    "+",    " ",
        ".",           "e", "\xdb\xb1", "\xd9\xa1", "\xff", "\xc0", "\xed\xa0\x80",
        "99999999999", "%"};
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // The length counts pieces or single bytes. Every tenth round may have up to 599 of them,
        // the others up to 29. Those long rounds have an even i, so they are built from the
        // pieces, while odd rounds use raw bytes.
        const auto length = random() % (i % 10 == 0 ? 600 : 30);
        for (std::size_t k = 0; k < length; ++k)
            text += i % 2 ? std::string(1, static_cast<char>(random()))
                          : pieces[random() % std::size(pieces)];
        int32_t day = 0;
        // The rule follows i % 3 and the kind of text follows i % 2, so each rule meets both
        // kinds. Tying both to i % 2 would pair each rule with one kind of text only.
        const Status status = ReadDate(text, i % 3 ? Rule::Observed : Rule::Arithmetic,
                                       static_cast<int32_t>(random() % 3000), day);
        // Failed is left out of the accepted answers on purpose: unreadable input is still an
        // ordinary refusal. ASSERT ends the test at the first bad round, which avoids thousands of
        // repeated messages.
        ASSERT_TRUE(status == Status::Ok || status == Status::NoDate ||
                    status == Status::OutOfRange || status == Status::TwoDigitYear);
        if (status == Status::Ok) {
            ASSERT_TRUE(day >= FirstDay && day < EndDay);
        }
    }
}

TEST(Format, WritesIntoTheRoomGivenOrSaysHowMuch) {
    const int32_t day = dayOf(2025, 3, 21);
    const FormatOptions options{Rule::Observed, DigitScript::Persian, NameLetters::Persian};
    std::size_t length = 0;
    // A first call with no buffer and no room only measures, and the second writes into a string
    // of exactly that size. The length is in bytes and not characters: a Persian digit takes two
    // bytes in UTF-8.
    EXPECT_EQ(Format(day, "%A %-d %B %Y", options, nullptr, 0, length), Status::Ok);
    std::string out(length, '\0');
    EXPECT_EQ(Format(day, "%A %-d %B %Y", options, out.data(), out.size(), length), Status::Ok);
    EXPECT_EQ(out, "جمعه ۱ فروردین ۱۴۰۴");
    // A measuring call still checks the pattern and the day, so a caller learns of an error before
    // it sets memory aside.
    EXPECT_EQ(Format(day, "%Y %Q", options, nullptr, 0, length), Status::BadPattern);
    EXPECT_EQ(Format(PositiveInfinity, "%Y", options, nullptr, 0, length), Status::OutOfRange);
    EXPECT_EQ(Format(day, "", options, nullptr, 0, length), Status::Ok);
    EXPECT_EQ(length, 0u);

    char conversion[ConversionCapacity];
    // UnknownConversionIn copies the offending sequence into the buffer and returns its length, or
    // 0 when the pattern has none.
    EXPECT_EQ(std::string(conversion, UnknownConversionIn("%Y %Q", conversion)), "%Q");
    // The character after "%-" takes four bytes, so six must come back. Stopping in the middle of
    // it would put broken UTF-8 into an error message.
    EXPECT_EQ(std::string(conversion, UnknownConversionIn("%Y %-\xf0\x9f\x99\x82", conversion)),
              "%-\xf0\x9f\x99\x82");
    // %H is a conversion the engine knows, but it writes a time of day, so for a pattern that
    // formats a date it counts as unknown.
    EXPECT_EQ(std::string(conversion, UnknownConversionIn("%H", conversion)), "%H");
    EXPECT_EQ(UnknownConversionIn("%Y/%m/%d", conversion), 0u);
}

TEST(Format, HostilePatternsAreAnsweredByAStatus) {
    std::mt19937 random(19);
    // The percent sign appears three times among 21 characters so that conversions, doubled signs
    // and unfinished ones turn up often. The "- 1" at its use keeps the literal's closing zero
    // byte from being drawn.
    const char pieces[] = "%%%-YmdBAjyeuUHQ:/ \xff\xdb";
    for (int i = 0; i < 20000; ++i) {
        std::string pattern;
        const auto length = random() % 40;
        for (std::size_t k = 0; k < length; ++k) pattern += pieces[random() % (sizeof pieces - 1)];
        // The remainders by 2, 3 and 5 share no factor, so 30 rounds in a row go through each
        // combination of rule, digit script and name set. A new script or name set would need a
        // larger remainder to be reached.
        const FormatOptions options{i % 2 ? Rule::Observed : Rule::Arithmetic,
                                    static_cast<DigitScript>(i % 3), NameLetters::Persian,
                                    static_cast<NameSet>(i % 5)};
        // The room is small on purpose. A 39-byte pattern can hold 19 times "%Y", at least 76
        // bytes of text, so some rounds don't fit. That is no error: the status must still be Ok.
        char out[64];
        std::size_t written = 0;
        // The day moves through 400 days in a row from 20 March 2025, more than a full year, so
        // month ends and the turn of the year are met.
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
    // This Friday is no public holiday, which tells the two questions apart: IsDayOff counts the
    // weekly day of rest and IsHoliday does not.
    EXPECT_EQ(IsDayOff(dayOf(2025, 3, 28), answer), Status::Ok);  // a Friday
    EXPECT_TRUE(answer);
    EXPECT_EQ(IsHoliday(dayOf(2025, 3, 28), answer), Status::Ok);
    EXPECT_FALSE(answer);
    // Outside the years with holiday data the answer is Unknown and not "no". IsDayOff gives the
    // same answer there, although the weekday alone could be worked out.
    for (const int32_t day : {dayOf(2000, 1, 1), FirstDay, EndDay - 1, PositiveInfinity}) {
        EXPECT_EQ(IsHoliday(day, answer), Status::Unknown);
        EXPECT_EQ(IsDayOff(day, answer), Status::Unknown);
    }
    int32_t count = 0;
    // Both dates are Saturdays, seven days apart with one Friday between them, so 6 is right only
    // if one of the two ends is left out. Counting both would give 7. Swapping the dates keeps the
    // size and turns the sign.
    EXPECT_EQ(WorkingDays(dayOf(2025, 5, 3), dayOf(2025, 5, 10), count), Status::Ok);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(WorkingDays(dayOf(2025, 5, 10), dayOf(2025, 5, 3), count), Status::Ok);
    EXPECT_EQ(count, -6);
    // One end without holiday data is enough to make the whole count Unknown; no partial count is
    // given.
    EXPECT_EQ(WorkingDays(NegativeInfinity, dayOf(2025, 5, 3), count), Status::Unknown);
    EXPECT_EQ(WorkingDays(dayOf(2000, 1, 1), dayOf(2025, 5, 3), count), Status::Unknown);
    EXPECT_GE(HolidaysLastYear(), HolidaysFirstYear);
}

// A pattern's measured length is the length of the text written, for every instant, name set
// and digit script, and its pieces' texts, one after the other, are the whole text.
TEST(Format, MeasuredAndPiecewiseTextIsTheWholeText) {
    std::mt19937 random(23);
    // Each entry is a whole conversion or plain text, so no way of joining them makes an unknown
    // conversion. A lone "-" after "%%" is the case to get right: the percent pair is already
    // complete and the dash is plain text.
    const std::string pieces[] = {"%Y", "%y", "%m", "%-m", "%d", "%-d", "%e",       "%j", "%-j",
                                  "%B", "%A", "%u", "%U",  "%%", "%H",  "%-H",      "%I", "%-I",
                                  "%M", "%S", "%p", "/",   " ",  "x",   "\xd8\xb3", "-"};
    for (int i = 0; i < 3000; ++i) {
        // The leading "%Y" guarantees one conversion. Without it a round that drew only plain text
        // would be answered by NoConversion and fail the check below.
        std::string pattern = "%Y";
        // One round in 50 may join up to 40000 entries, which makes patterns that have to be cut
        // into pieces; the rest stay at 12 or fewer.
        const auto count = random() % (i % 50 == 0 ? 40000 : 12) + 1;
        for (std::size_t k = 0; k < count; ++k) pattern += pieces[random() % std::size(pieces)];
        const FormatOptions options{i % 2 ? Rule::Observed : Rule::Arithmetic,
                                    static_cast<DigitScript>(i % 3), NameLetters::Persian,
                                    static_cast<NameSet>(i % 5)};
        // The days run over about 273 years from 1850, and the seconds over a whole day, 0 to
        // 86399.
        const Instant at{dayOf(1850, 1, 1) + static_cast<int32_t>(random() % 100000),
                         static_cast<int32_t>(random() % 86400), true};
        ASSERT_EQ(CheckPattern(pattern, true), Status::Ok) << pattern;
        std::size_t whole = 0;
        ASSERT_EQ(Write(at, pattern, options, nullptr, 0, whole), Status::Ok);
        std::string text(whole, '\0');
        ASSERT_EQ(Write(at, pattern, options, text.data(), text.size(), whole), Status::Ok);
        // One set of widths is handed to each Measure call of a round and started afresh for the
        // next, because the instant and the options it was measured for change with the round.
        ConversionWidths widths = UnmeasuredWidths();
        std::size_t measured = 0;
        std::string piecewise;
        for (std::size_t from = 0, end = 0; from < pattern.size(); from = end) {
            end = PieceEnd(pattern, from);
            // The loop moves on only by what PieceEnd returns, so a result equal to from would
            // keep it running for good. The assertion ends the test instead.
            ASSERT_GT(end, from);
            const std::string_view piece = std::string_view(pattern).substr(from, end - from);
            std::size_t length = 0;
            ASSERT_EQ(Measure(at, piece, options, widths, length), Status::Ok);
            measured += length;
            std::string out(length, '\0');
            std::size_t written = 0;
            ASSERT_EQ(Write(at, piece, options, out.data(), out.size(), written), Status::Ok);
            // Measure must be exact and not merely an upper limit, since the sum of its lengths is
            // compared with the length of the whole text.
            ASSERT_EQ(written, length);
            piecewise += out;
        }
        // Only the first 80 bytes of the pattern go into the message, as a long round's pattern
        // can run to many thousands of bytes.
        ASSERT_EQ(measured, whole) << pattern.substr(0, 80);
        ASSERT_EQ(piecewise, text) << pattern.substr(0, 80);
    }
    // A pattern with no conversion at all is refused with its own status, which catches a to_char
    // template passed by mistake. An empty pattern is still allowed.
    EXPECT_EQ(CheckPattern("YYYY/MM/DD", false), Status::NoConversion);
    EXPECT_EQ(CheckPattern("", false), Status::Ok);
    EXPECT_EQ(CheckPattern("%Y %Q", false), Status::BadPattern);
}

// A long pattern is cut only where a conversion ends and never inside a character.
TEST(Format, PiecesEndWhereAConversionEnds) {
    // The units differ in length, so the size limit falls at different places inside them. "%%%-m"
    // is a percent pair followed by "%-m", and "%%-" is a percent pair followed by a plain dash,
    // which a search for the nearest "%" would misread.
    for (const std::string unit : {"%-d", "%%", "\xd8\xb3%Y", "a%%", "%%%-m", "%%-"}) {
        std::string pattern;
        while (pattern.size() < 3 * PieceBytes) pattern += unit;
        for (std::size_t from = 0, end = 0; from < pattern.size(); from = end) {
            end = PieceEnd(pattern, from);
            ASSERT_GT(end, from);
            // A piece may run up to 8 bytes past PieceBytes to finish the conversion or character
            // it is in, so a buffer for one piece has to allow for that.
            ASSERT_LE(end - from, PieceBytes + 8);
            if (end < pattern.size()) {
                // In UTF-8 a byte of the form 10xxxxxx continues a character. If the next piece
                // began with one, as with the 0xb3 of "\xd8\xb3", the cut would have split that
                // character.
                ASSERT_NE(static_cast<unsigned char>(pattern[end]) & 0xC0, 0x80u) << unit;
                const std::string_view before = std::string_view(pattern).substr(0, end);
                // What lies before the cut has no conversion left unfinished: no odd run of "%"
                // at its end, nor before a "-" at its end.
                const auto oddRunBefore = [&](std::size_t upTo) {
                    // Percent signs pair up from the left, so an even run is made of finished "%%"
                    // and an odd run leaves one sign open. "%%" gives 2 and is complete, "%%%"
                    // gives 3 and still waits for a letter.
                    std::size_t percents = 0;
                    while (percents < upTo && before[upTo - 1 - percents] == '%') ++percents;
                    return percents % 2 == 1;
                };
                ASSERT_FALSE(oddRunBefore(before.size())) << unit;
                // A final "-" belongs to a conversion only when an open percent sign stands before
                // it: "%-" is unfinished, while "%%-" may be cut after the dash.
                ASSERT_FALSE(before.back() == '-' && oddRunBefore(before.size() - 1)) << unit;
            }
        }
    }
}

// to_char's fields translate onto conversions of the engine's table, a time field onto a
// time conversion; a field the engine has no conversion for is named.
TEST(Templates, FieldsAreTheEnginesConversions) {
    struct Row {
        std::string_view field, sequence;
    };
    for (const Row& row : {
             Row{"YYYY", "%Y"}, Row{"YY", "%y"},      Row{"MM", "%m"},    Row{"FMMM", "%-m"},
             Row{"DD", "%d"},   Row{"FMDD", "%-d"},   Row{"DDD", "%j"},   Row{"FMDDD", "%-j"},
             Row{"D", "%u"},    Row{"WW", "%U"},      Row{"Month", "%B"}, Row{"FMDay", "%A"},
             Row{"HH24", "%H"}, Row{"FMHH24", "%-H"}, Row{"HH12", "%I"},  Row{"FMHH", "%-I"},
             Row{"MI", "%M"},   Row{"SS", "%S"},      Row{"AM", "%p"},    Row{"yyyy", "%Y"},
         }) {
        // Translate writes into memory the caller provides, sized beforehand from the template's
        // length alone. The translation holds bare pointers into this string and the vector below,
        // so both must outlive it and must not be resized.
        std::string pattern(PatternRoom(row.field.size()), '\0');
        std::vector<TemplatePiece> pieces(PieceRoom(row.field.size()));
        Translation translation{pattern.data(), 0, pieces.data(), 0, false};
        char unsupported[9];
        ASSERT_EQ(Translate(row.field, translation, unsupported), Status::Ok) << row.field;
        // The room is an upper limit, so the text is taken by patternLength and not by the size of
        // the string.
        const std::string_view sequence(translation.pattern, translation.patternLength);
        EXPECT_EQ(sequence, row.sequence) << row.field;
        const persian::conversion_info* conversion = persian::conversion_named(sequence);
        ASSERT_NE(conversion, nullptr) << sequence;
        // The translation reports whether a time of day is needed, and that must agree with the
        // engine's own entry for the conversion.
        EXPECT_EQ(translation.timeOfDay, conversion->time_of_day) << row.field;
    }
    for (const std::string_view field : {"Q", "Mon", "IYYY", "TZ", "Y,YYY", "SSSS", "CC", "J"}) {
        std::string pattern(PatternRoom(field.size()), '\0');
        std::vector<TemplatePiece> pieces(PieceRoom(field.size()));
        Translation translation{pattern.data(), 0, pieces.data(), 0, false};
        char unsupported[9];
        EXPECT_EQ(Translate(field, translation, unsupported), Status::BadPattern) << field;
        // The field is read up to its zero byte, so Translate must end it with one. The name comes
        // back as it was written, comma included in "Y,YYY".
        EXPECT_EQ(std::string_view(unsupported), field);
    }
}

// Random templates translate within their room, into pieces that write.
TEST(Templates, HostileTemplatesStayInTheirRoom) {
    std::mt19937 random(29);
    // Quotes and backslashes open quoted text and escapes in to_char templates, and random ones
    // are often left unclosed. The percent sign is there because it opens a conversion in the
    // pattern that the template becomes.
    const char letters[] = "YMDHSAPIWFmdhsapiwf\"\\%: /-x";
    for (int i = 0; i < 20000; ++i) {
        std::string tmpl;
        const auto length = random() % 30;
        for (std::size_t k = 0; k < length; ++k) tmpl += letters[random() % (sizeof letters - 1)];
        std::string pattern(PatternRoom(tmpl.size()), '\0');
        std::vector<TemplatePiece> pieces(PieceRoom(tmpl.size()));
        Translation translation{pattern.data(), 0, pieces.data(), 0, false};
        char unsupported[9];
        const Status status = Translate(tmpl, translation, unsupported);
        ASSERT_TRUE(status == Status::Ok || status == Status::BadPattern) << tmpl;
        // A refused template leaves nothing to write, so the room and piece checks apply only
        // after an Ok.
        if (status != Status::Ok) continue;
        ASSERT_LE(translation.patternLength, pattern.size());
        ASSERT_LE(translation.pieceCount, pieces.size());
        const Instant at{dayOf(2025, 3, 21), 3600 * 13, true};
        const FormatOptions options{Rule::Observed};
        ConversionWidths widths = UnmeasuredWidths();
        for (std::size_t piece = 0; piece < translation.pieceCount; ++piece) {
            std::size_t bound = 0;
            // PieceBound gives an upper limit, unlike Measure above, so the text written may be
            // shorter than the string made for it but never longer.
            ASSERT_EQ(PieceBound(translation, piece, at, options, widths, bound), Status::Ok);
            std::string out(bound, '\0');
            std::size_t written = 0;
            ASSERT_EQ(WritePiece(translation, piece, at, options, out.data(), out.size(), written),
                      Status::Ok)
                << tmpl;
            ASSERT_LE(written, bound);
        }
    }
}

TEST(Text, ReadsByPattern) {
    struct Row {
        std::string_view text, pattern;
        Rule rule;
        int32_t reference;
        Status status;
    };
    // A pattern that can't fix a date by itself, such as "%Y/%m" without a day, is BadPattern
    // whatever the text says. A sound pattern whose text doesn't match, as with dashes in place of
    // slashes, is NoDate. "03" read against 1400 becomes 1403.
    for (const Row& row : {
             Row{"30 اسفند 1403", "%-d %B %Y", Rule::Observed, 0, Status::Ok},
             Row{"30 اسفند 1403", "%-d %B %Y", Rule::Arithmetic, 0, Status::NoDate},
             Row{"03/12/30", "%y/%m/%d", Rule::Observed, 1400, Status::Ok},
             Row{"03/12/30", "%y/%m/%d", Rule::Observed, 0, Status::TwoDigitYear},
             Row{"3178/1/1", "%Y/%-m/%-d", Rule::Observed, 0, Status::OutOfRange},
             Row{"1403/12", "%Y/%m", Rule::Observed, 0, Status::BadPattern},
             Row{"1403/12/30", "%A %Y", Rule::Observed, 0, Status::BadPattern},
             Row{"1403/12/30", "%Q", Rule::Observed, 0, Status::BadPattern},
             Row{"1403-12-30", "%Y/%m/%d", Rule::Observed, 0, Status::NoDate},
         }) {
        int32_t day = 0;
        EXPECT_EQ(ReadByPattern(row.text, row.pattern, row.rule, row.reference, day), row.status)
            << row.text << " by " << row.pattern;
    }
}

// The conversions that the SQL documentation lists (the functions' comments in the install
// script and the README's PostgreSQL section) are the engine's table: a conversion added
// there appears here, or this fails.
std::string readFile(const std::string& path) {
    // A file that can't be opened gives an empty string and no error, so callers must check for
    // emptiness or for a heading they expect.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "%" sequences of a text: "%" and a letter or "%", or "%-" and a letter.
std::set<std::string> specsIn(const std::string& text) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    std::set<std::string> sequences;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '%') continue;
        if (text[at + 1] == '-' && at + 2 < text.size() && isLetter(text[at + 2])) {
            sequences.insert(text.substr(at, 3));
            // Together with the loop's own step this skips the whole sequence. The skip matters
            // most for "%%": in "%%Y" the second sign would otherwise be paired with the Y and
            // reported as "%Y".
            at += 2;
        } else if (isLetter(text[at + 1]) || text[at + 1] == '%') {
            sequences.insert(text.substr(at, 2));
            ++at;
        }
    }
    return sequences;
}

// The engine's list goes through the same reader as the documents, so both sides are compared as
// sets, and order, repeats and the words between don't count. The list is read up to its zero
// byte.
std::set<std::string> engineSpecs(Conversions which) {
    char list[ConversionListCapacity];
    ConversionList(which, list);
    return specsIn(list);
}

// The text of the COMMENT ON FUNCTION name(arguments...) IS '...' of a script.
std::string commentOn(const std::string& script, const std::string& function) {
    // The name is matched as a prefix, so callers pass the start of the arguments too, which tells
    // the overloads for date and timestamp apart. A missing comment gives an empty text, and its
    // empty set then fails the comparison.
    const std::size_t at = script.find("COMMENT ON FUNCTION " + function);
    if (at == std::string::npos) return {};
    const std::size_t end = script.find("';", at);
    return script.substr(at, end - at);
}

TEST(Documentation, ListsTheEnginesConversions) {
    const std::string root = PERSIANDATE_SOURCE_DIR;
    const std::string script = readFile(root + "/postgres/persiandate--1.0--1.1.sql");
    ASSERT_FALSE(script.empty());
    const auto dates = engineSpecs(Conversions::DateWriter);
    const auto times = engineSpecs(Conversions::TimeOfDay);
    const auto reads = engineSpecs(Conversions::Reader);
    // The date and the time conversions together must make up the whole table. A conversion in
    // neither list, or in both, would make the sum differ.
    EXPECT_EQ(dates.size() + times.size(), persian::conversions().size());
    EXPECT_EQ(specsIn(commentOn(script, "persian_format(date,")), dates);
    EXPECT_EQ(specsIn(commentOn(script, "persian_format(timestamp,")), times);
    EXPECT_EQ(specsIn(commentOn(script, "persian_to_date(text, text, text)")), reads);

    // The README's PostgreSQL section: the bullets that list the conversions.
    const std::string readme = readFile(root + "/README.md");
    const std::size_t section = readme.find("## PostgreSQL");
    ASSERT_NE(section, std::string::npos);
    const auto bullet = [&](const std::string& start) {
        // The search starts at the PostgreSQL heading, so a bullet with the same wording earlier
        // in the README isn't taken. The bullet runs to the next line that starts with "- ", and
        // wrapped lines stay part of it.
        const std::size_t at = readme.find(start, section);
        return at == std::string::npos ? std::string{}
                                       : readme.substr(at, readme.find("\n- ", at + 1) - at);
    };
    std::set<std::string> written = specsIn(bullet("- Patterns of `persian_format`"));
    std::set<std::string> all = dates;
    all.insert(times.begin(), times.end());
    EXPECT_EQ(written, all);
    EXPECT_EQ(specsIn(bullet("- Reading by pattern")), reads);
}

// The words of a text that stand in backticks, each split at spaces: "`a`, `b c`" holds a b c.
std::set<std::string> quotedWordsIn(const std::string& text) {
    std::set<std::string> words;
    for (std::size_t open = text.find('`'); open != std::string::npos;) {
        const std::size_t close = text.find('`', open + 1);
        // A backtick with no partner ends the search, and the words after it are not taken.
        if (close == std::string::npos) break;
        std::istringstream quoted(text.substr(open + 1, close - open - 1));
        for (std::string word; quoted >> word;) words.insert(word);
        open = text.find('`', close + 1);
    }
    return words;
}

// The README lists the words persian_part takes, in PostgreSQL and in DuckDB: the engine's.
TEST(Documentation, ListsTheEnginesFieldWords) {
    const std::string readme = readFile(std::string(PERSIANDATE_SOURCE_DIR) + "/README.md");
    std::set<std::string> engine;
    for (const auto& [word, field] : persian::field_words) engine.insert(std::string(word));
    const std::size_t postgres = readme.find("- `persian_part` fields: ");
    ASSERT_NE(postgres, std::string::npos);
    const std::size_t trunc = readme.find("`persian_trunc` fields", postgres);
    // The text starts after the "- " of the bullet, hence the 2 taken from the length as well, and
    // stops before the backtick that opens `persian_trunc`. Cutting elsewhere could leave a
    // half-open quote or take in the other function's words.
    std::set<std::string> listed = quotedWordsIn(readme.substr(postgres + 2, trunc - postgres - 2));
    // The bullet opens with the function's own name in backticks, which is not a field word.
    listed.erase("persian_part");
    EXPECT_EQ(listed, engine);
    const std::size_t duckdb =
        readme.find("- DuckDB: `persian_date`, `persian_format`, `persian_part` (");
    ASSERT_NE(duckdb, std::string::npos);
    // The phrase found above has its only opening bracket at its end, so this finds the bracket
    // that starts the word list, and the text up to the closing one is compared.
    const std::size_t open = readme.find('(', duckdb);
    EXPECT_EQ(quotedWordsIn(readme.substr(open, readme.find(')', open) - open)), engine);
}

// The labels of CREATE TYPE name AS ENUM ('a', 'b', ...) in a script.
std::vector<std::string> enumLabels(const std::string& script, const std::string& type) {
    std::vector<std::string> labels;
    const std::size_t at = script.find("CREATE TYPE " + type + " AS ENUM (");
    if (at == std::string::npos) return labels;
    const std::size_t end = script.find(')', at);
    // Quotes are taken in pairs: the step looks for the quote that closes this label and then for
    // the next one after it. After the last label that search lands past the closing bracket, or
    // finds nothing, and both end the loop.
    for (std::size_t open = script.find('\'', at); open < end;
         open = script.find('\'', script.find('\'', open + 1) + 1)) {
        const std::size_t close = script.find('\'', open + 1);
        labels.push_back(script.substr(open + 1, close - open - 1));
    }
    return labels;
}

// The enum types' values are the words the text forms take, each of them: the labels go to
// the same lookups.
TEST(Documentation, EnumTypesHoldTheWords) {
    const std::string script =
        readFile(std::string(PERSIANDATE_SOURCE_DIR) + "/postgres/persiandate--1.1--1.2.sql");
    const auto units = enumLabels(script, "persian_unit");
    std::set<Field> fields;
    std::set<persian::period> periods;
    for (const std::string& unit : units) {
        const auto field = PartNamed(unit);
        const auto period = TruncNamed(unit);
        // A unit label may serve as a field, as a truncation or as both: dow is only a field,
        // while week is both. A label that neither lookup takes would be a value no function can
        // use.
        EXPECT_TRUE(field || period) << unit;
        if (field) {
            // A label is one of the engine's words as it stands, naming that word's field.
            const auto word = std::find_if(persian::field_words.begin(), persian::field_words.end(),
                                           [&](const auto& w) { return w.first == unit; });
            // PartNamed ignores letter case but this comparison does not, so a label such as
            // "Week" would pass the lookup and fail here. The assertion also has to come before
            // the line that reads through word.
            ASSERT_NE(word, persian::field_words.end()) << unit;
            EXPECT_EQ(word->second, *field) << unit;
            fields.insert(*field);
        }
        if (period) periods.insert(*period);
    }
    // A set drops repeats, so equal sizes mean that no label is listed twice.
    EXPECT_EQ(units.size(), std::set<std::string>(units.begin(), units.end()).size());
    // Every field and every period has a label (the enum forms take each of them, if not each
    // of their words).
    std::set<Field> allFields;
    for (const auto& [word, field] : persian::field_words) allFields.insert(field);
    EXPECT_EQ(fields, allFields);
    EXPECT_EQ(periods, (std::set<persian::period>{persian::period::day, persian::period::week,
                                                  persian::period::month, persian::period::quarter,
                                                  persian::period::year}));
    std::set<Rule> rules;
    for (const std::string& word : enumLabels(script, "persian_rule")) {
        const auto rule = RuleNamed(word);
        ASSERT_TRUE(rule) << word;
        rules.insert(*rule);
    }
    // Comparing the whole set checks both directions: each label names a rule, and both rules have
    // a label. A missing type would give no labels and fail here, as the loop would have nothing
    // to check.
    EXPECT_EQ(rules, (std::set<Rule>{Rule::Observed, Rule::Arithmetic}));
}

}  // namespace
