// SPDX-License-Identifier: MIT
// The Persian and Gregorian arithmetic: known days, exhaustive walks against the published
// formulas, and the answers for days and arguments far outside any calendar.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <persiandate/modPersianDate.h>
#include "referenceAlgorithms.h"
#include "testPrinters.h"

namespace {

using namespace modPersianDate;

constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr DateParts NoDate{0, 0, 0};

// ---- Known days ------------------------------------------------------------------------------

struct KnownDay {
    DateParts persian;
    DateParts gregorian;
    double julianDay;
};

// Julian days and Gregorian dates from an independent day count (proleptic Gregorian ordinals).
class KnownDays : public testing::TestWithParam<KnownDay> {};

TEST_P(KnownDays, ConvertBothWays) {
    const KnownDay& k = GetParam();
    EXPECT_EQ(PersianToJulianDay(k.persian.Year, k.persian.Month, k.persian.Day), k.julianDay);
    EXPECT_EQ(GregorianToJulianDay(k.gregorian.Year, k.gregorian.Month, k.gregorian.Day),
              k.julianDay);
    EXPECT_EQ(JulianDayToPersian(k.julianDay), k.persian);
    EXPECT_EQ(JulianDayToGregorian(k.julianDay), k.gregorian);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, KnownDays,
    testing::Values(
        KnownDay{{1, 1, 1}, {622, 3, 22}, 1948320.5},        // the Persian epoch
        KnownDay{{475, 1, 1}, {1096, 3, 21}, 2121445.5},     // first day of a cycle
        KnownDay{{1386, 12, 29}, {2008, 3, 19}, 2454544.5},  // last day of a common year
        KnownDay{{1387, 1, 1}, {2008, 3, 20}, 2454545.5},
        KnownDay{{1387, 5, 24}, {2008, 8, 14}, 2454692.5},
        KnownDay{{1387, 12, 30}, {2009, 3, 20}, 2454910.5},  // leap day
        KnownDay{{1378, 12, 10}, {2000, 2, 29}, 2451603.5},  // a leap century's leap day
        KnownDay{{1403, 12, 29}, {2025, 3, 19}, 2460753.5},
        KnownDay{{1404, 1, 1}, {2025, 3, 20}, 2460754.5},
        KnownDay{{1379, 10, 11}, {2000, 12, 31}, 2451909.5},  // end of a 400-year period
        KnownDay{{1383, 10, 11}, {2004, 12, 31}, 2453370.5},  // end of a 4-year period
        KnownDay{{9378, 10, 12}, {9999, 12, 31}, 5373483.5},
        KnownDay{{-622, 10, 11}, {1, 1, 1}, 1721425.5}));

TEST(PersianArithmetic, UncheckedDaysAndMonthsExtrapolate) {
    EXPECT_EQ(PersianToJulianDay(1403, 12, 30), PersianToJulianDay(1404, 1, 1));
    EXPECT_EQ(JulianDayToPersian(PersianToJulianDay(1403, 12, 30)), (DateParts{1404, 1, 1}));
    EXPECT_EQ(JulianDayToPersian(PersianToJulianDay(1387, 4, 24) + 10), (DateParts{1387, 5, 3}));
    EXPECT_EQ(PersianToJulianDay(1387, 13, 1),
              PersianToJulianDay(1388, 1, 1));  // day 367 of a leap year
    EXPECT_EQ(PersianToJulianDay(1387, 1, 0), PersianToJulianDay(1386, 12, 29));
}

// Days and months outside their ranges extrapolate exactly as the published formula does.
TEST(GregorianArithmetic, UncheckedDaysAndMonthsAgreeWithTheFormula) {
    for (const int32_t year : {-5'000'000, -401, -1, 0, 1, 1900, 2000, 2001, 2008, 5'000'000}) {
        for (int32_t month = -30; month <= 40; ++month) {
            for (int32_t day = -800; day <= 800; day += 7) {
                ASSERT_EQ(GregorianToJulianDay(year, month, day),
                          reference::GregorianToJulianDay(year, month, day))
                    << year << '/' << month << '/' << day;
            }
        }
    }
}

TEST(PersianArithmetic, YearZeroTakesDifferentOffsets) {
    // The leap test counts year 0 like year 1; the day count like year -1.
    EXPECT_EQ(IsPersianLeapYear(0), IsPersianLeapYear(1));
    EXPECT_EQ(PersianToJulianDay(0, 1, 1), PersianToJulianDay(-1, 1, 1));
    EXPECT_EQ(JulianDayToPersian(PersianToJulianDay(1, 1, 1) - 1), (DateParts{-1, 12, 30}));
}

TEST(PersianArithmetic, LeapYearsFrom1387To1487) {
    const std::vector<int32_t> expected{1387, 1391, 1395, 1399, 1404, 1408, 1412, 1416, 1420,
                                        1424, 1428, 1432, 1437, 1441, 1445, 1449, 1453, 1457,
                                        1461, 1465, 1470, 1474, 1478, 1482, 1486};
    std::vector<int32_t> leap;
    for (int32_t year = 1387; year <= 1487; ++year)
        if (IsPersianLeapYear(year)) leap.push_back(year);
    EXPECT_EQ(leap, expected);
}

TEST(Arithmetic, JulianDayEndingInZeroNamesDifferentDaysInEachCalendar) {
    // The Persian conversion reads .0 as the day starting half a day later, the Gregorian one
    // as the instant it is, the midnight that ends 2008/3/19.
    EXPECT_EQ(JulianDayToPersian(2454545.0), (DateParts{1387, 1, 1}));
    EXPECT_EQ(JulianDayToGregorian(2454545.0), (DateParts{2008, 3, 19}));
    EXPECT_EQ(JulianDayToPersian(2454545.99), (DateParts{1387, 1, 1}));
    EXPECT_EQ(JulianDayToGregorian(2454545.99), (DateParts{2008, 3, 20}));
}

TEST(GregorianArithmetic, LeapYears) {
    struct Row {
        int32_t year;
        bool leap;
    };
    for (const Row row : {Row{2000, true}, Row{1900, false}, Row{2008, true}, Row{2009, false},
                          Row{0, true}, Row{-4, true}, Row{-100, false}, Row{-400, true},
                          Row{Int32Max, false}, Row{Int32Min, true}})
        EXPECT_EQ(IsGregorianLeapYear(row.year), row.leap) << row.year;
    EXPECT_EQ(GregorianToJulianDay(1900, 3, 1), 2415079.5);
    EXPECT_EQ(GregorianToJulianDay(2000, 2, 29), 2451603.5);
    EXPECT_EQ(GregorianToJulianDay(1, 1, 1) - GregorianToJulianDay(0, 1, 1),
              366);  // year 0 is leap
}

// ---- Exhaustive walks ------------------------------------------------------------------------

// Every day of the Persian years -3000 to 3000: the day number rises by one a day, converts back,
// agrees with the published formulas in both directions, and the months add up to a year of
// 366 days exactly in leap years.
TEST(PersianArithmetic, EveryDayOfYearsMinus3000To3000) {
    double expectedDay = PersianToJulianDay(-3000, 1, 1);
    for (int32_t year = -3000; year <= 3000; ++year) {
        if (year == 0) continue;
        const double yearStart = expectedDay;
        for (int32_t month = 1; month <= 12; ++month) {
            for (int32_t day = 1; day <= PersianMonthDays(month, year); ++day) {
                const double jd = PersianToJulianDay(year, month, day);
                const DateParts date{year, month, day};
                ASSERT_EQ(jd, expectedDay) << year << '/' << month << '/' << day;
                ASSERT_EQ(jd, reference::PersianToJulianDay(year, month, day));
                ASSERT_EQ(JulianDayToPersian(jd), date);
                ASSERT_EQ(JulianDayToPersian(jd - 0.5), date);
                ASSERT_EQ(JulianDayToPersian(jd + 0.25), reference::JulianDayToPersian(jd + 0.25));
                expectedDay += 1;
            }
        }
        ASSERT_EQ(expectedDay - yearStart, IsPersianLeapYear(year) ? 366 : 365) << year;
        ASSERT_EQ(IsPersianLeapYear(year), reference::IsPersianLeapYear(year)) << year;
    }
}

// Every day from 1/1/1 to 9999/12/31, counted independently from Julian day 1721425.5.
TEST(GregorianArithmetic, EveryDayFromYear1To9999) {
    constexpr int32_t monthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double expectedDay = 1721425.5;
    for (int32_t year = 1; year <= 9999; ++year) {
        ASSERT_EQ(IsGregorianLeapYear(year), reference::IsGregorianLeapYear(year));
        for (int32_t month = 1; month <= 12; ++month) {
            const int32_t length =
                monthLengths[month - 1] + (month == 2 && IsGregorianLeapYear(year));
            for (int32_t day = 1; day <= length; ++day) {
                const double jd = GregorianToJulianDay(year, month, day);
                ASSERT_EQ(jd, expectedDay) << year << '/' << month << '/' << day;
                ASSERT_EQ(jd, reference::GregorianToJulianDay(year, month, day));
                ASSERT_EQ(JulianDayToGregorian(jd), (DateParts{year, month, day}));
                ASSERT_EQ(JulianDayToGregorian(jd + 0.5),
                          reference::JulianDayToGregorian(jd + 0.5));
                expectedDay += 1;
            }
        }
    }
}

// Julian days spread over the whole range of the published formulas (Gregorian years within
// ±5,800,000), with every kind of fraction.
TEST(Arithmetic, AgreesWithPublishedFormulasAcrossTheirRange) {
    std::mt19937_64 random(20080814);
    const double first = GregorianToJulianDay(-5'800'000, 1, 1);
    const double last = GregorianToJulianDay(5'800'000, 1, 1);
    std::uniform_real_distribution<double> julianDays(first, last);
    for (int i = 0; i < 2'000'000; ++i) {
        const double jd = i % 2 == 0 ? julianDays(random) : std::floor(julianDays(random)) + 0.5;
        ASSERT_EQ(JulianDayToPersian(jd), reference::JulianDayToPersian(jd)) << std::fixed << jd;
        ASSERT_EQ(JulianDayToGregorian(jd), reference::JulianDayToGregorian(jd))
            << std::fixed << jd;
        const DateParts p = JulianDayToPersian(jd);
        ASSERT_EQ(PersianToJulianDay(p.Year, p.Month, p.Day),
                  reference::PersianToJulianDay(p.Year, p.Month, p.Day));
        const DateParts g = JulianDayToGregorian(jd);
        ASSERT_EQ(GregorianToJulianDay(g.Year, g.Month, g.Day),
                  reference::GregorianToJulianDay(g.Year, g.Month, g.Day));
    }
}

// ---- Outside any calendar --------------------------------------------------------------------

TEST(Arithmetic, ThirtyTwoBitYearsConvertToTheirEnds) {
    for (const int32_t year :
         {Int32Max, Int32Max - 1, Int32Min, Int32Min + 1, 5'882'901, -5'882'901}) {
        for (const DateParts date : {DateParts{year, 1, 1}, DateParts{year, 12, 29}}) {
            EXPECT_EQ(JulianDayToPersian(PersianToJulianDay(date.Year, date.Month, date.Day)), date)
                << date.Year;
            EXPECT_EQ(JulianDayToGregorian(GregorianToJulianDay(date.Year, date.Month, date.Day)),
                      date)
                << date.Year;
        }
    }
    // One day past the last day of a 32-bit year is no date.
    EXPECT_EQ(
        JulianDayToPersian(PersianToJulianDay(Int32Max, 12, 29) + 1 + IsPersianLeapYear(Int32Max)),
        NoDate);
    EXPECT_EQ(JulianDayToPersian(PersianToJulianDay(Int32Min, 1, 1) - 1), NoDate);
    EXPECT_EQ(JulianDayToGregorian(GregorianToJulianDay(Int32Max, 12, 31) + 1), NoDate);
    EXPECT_EQ(JulianDayToGregorian(GregorianToJulianDay(Int32Min, 1, 1) - 1), NoDate);
}

// A sparse walk over every 32-bit year, a year in every 999,983: the first and last day of each
// year and the days around them convert both ways in both calendars, and the day after a year's
// last day is the next year's first. The fast paths of the cycle arithmetic end near the years
// 7.8 and 8.9 million; any bound that is off shows here.
TEST(Arithmetic, SparseWalkOverEveryThirtyTwoBitYear) {
    for (int64_t y = Int32Min; y <= Int32Max; y += 999'983) {
        const auto year = static_cast<int32_t>(y);
        const int32_t lastPersianDay = PersianMonthDays(12, year);
        const double persianFirst = PersianToJulianDay(year, 1, 1);
        const double persianLast = PersianToJulianDay(year, 12, lastPersianDay);
        ASSERT_EQ(JulianDayToPersian(persianFirst), (DateParts{year, 1, 1})) << year;
        ASSERT_EQ(JulianDayToPersian(persianLast), (DateParts{year, 12, lastPersianDay})) << year;
        ASSERT_EQ(persianLast - persianFirst, IsPersianLeapYear(year) ? 365 : 364) << year;
        if (year < Int32Max && year != -1) {
            ASSERT_EQ(JulianDayToPersian(persianLast + 1), (DateParts{year + 1, 1, 1})) << year;
        }
        const double gregorianFirst = GregorianToJulianDay(year, 1, 1);
        const double gregorianLast = GregorianToJulianDay(year, 12, 31);
        ASSERT_EQ(JulianDayToGregorian(gregorianFirst), (DateParts{year, 1, 1})) << year;
        ASSERT_EQ(JulianDayToGregorian(gregorianLast), (DateParts{year, 12, 31})) << year;
        ASSERT_EQ(gregorianLast - gregorianFirst, IsGregorianLeapYear(year) ? 365 : 364) << year;
        ASSERT_EQ(JulianDayToGregorian(gregorianFirst + 59),
                  (IsGregorianLeapYear(year) ? DateParts{year, 2, 29} : DateParts{year, 3, 1}))
            << year;
    }
}

TEST(Arithmetic, ExtremeArgumentsGiveFiniteDays) {
    for (const int32_t a : {Int32Min, -1, 0, 1, Int32Max}) {
        for (const int32_t b : {Int32Min, 0, Int32Max}) {
            for (const int32_t c : {Int32Min, 0, Int32Max}) {
                const double persian = PersianToJulianDay(a, b, c);
                const double gregorian = GregorianToJulianDay(a, b, c);
                EXPECT_TRUE(std::isfinite(persian) && std::isfinite(gregorian))
                    << a << ' ' << b << ' ' << c;
                EXPECT_EQ(persian - std::floor(persian), 0.5);
                EXPECT_EQ(gregorian - std::floor(gregorian), 0.5);
            }
        }
    }
}

TEST(Arithmetic, DoublesThatAreNoDayGiveNoDate) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double jd : {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, -1e300,
                            1e15, -1e15, std::numeric_limits<double>::max()}) {
        EXPECT_EQ(JulianDayToPersian(jd), NoDate) << jd;
        EXPECT_EQ(JulianDayToGregorian(jd), NoDate) << jd;
    }
    // Tiny values are ordinary days: the one beginning at -0.5, Julian day 0's noon epoch.
    for (const double jd : {0.0, -0.0, std::numeric_limits<double>::denorm_min(), 1e-300}) {
        EXPECT_EQ(JulianDayToGregorian(jd), (DateParts{-4713, 11, 24})) << jd;
        EXPECT_EQ(JulianDayToPersian(jd), reference::JulianDayToPersian(jd)) << jd;
    }
}

TEST(Ceiling, WholeAndFractionalValues) {
    struct Row {
        double x;
        int32_t expected;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const Row row : {Row{3.0, 3}, Row{3.2, 4}, Row{-0.5, 0}, Row{-3.2, -3}, Row{0.0, 0},
                          Row{2147483646.5, Int32Max}, Row{2147483647.0, Int32Max},
                          Row{-2147483647.5, -2147483647}, Row{-2147483648.0, Int32Min},
                          // Beyond 32 bits the result is held at the nearest end; NaN gives 0.
                          Row{2147483647.5, Int32Max}, Row{1e300, Int32Max}, Row{inf, Int32Max},
                          Row{-2147483648.5, Int32Min}, Row{-inf, Int32Min},
                          Row{std::numeric_limits<double>::quiet_NaN(), 0}})
        EXPECT_EQ(Ceiling(row.x), row.expected) << std::fixed << row.x;
}

}  // namespace
