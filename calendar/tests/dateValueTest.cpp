// SPDX-License-Identifier: MIT
// Host date values as Persian dates and text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <persiandate/modPersianDate.h>
#include "testPrinters.h"

namespace {

using namespace modPersianDate;

struct DateValueRow {
    modHost::DateValue value;
    DateParts persian;
    std::u16string text;
};

class DateValues : public testing::TestWithParam<DateValueRow> {};

TEST_P(DateValues, InPersian) {
    const DateValueRow& row = GetParam();
    EXPECT_EQ(DateToPersian(row.value), row.persian) << std::fixed << row.value;
    EXPECT_EQ(DateToPersianText(row.value), row.text) << std::fixed << row.value;
}

// Values are days from 1899-12-30, counted independently.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DateValues,
    testing::Values(DateValueRow{39674, {1387, 5, 24}, u"1387/5/24"},         // 2008-08-14
                    DateValueRow{39674.75, {1387, 5, 24}, u"1387/5/24"},      // its evening
                    DateValueRow{39527, {1387, 1, 1}, u"1387/1/1"},           // 2008-03-20
                    DateValueRow{39526, {1386, 12, 29}, u"1386/12/29"},       // 2008-03-19
                    DateValueRow{45736, {1404, 1, 1}, u"1404/1/1"},           // 2025-03-20
                    DateValueRow{45735, {1403, 12, 29}, u"1403/12/29"},       // 2025-03-19
                    DateValueRow{0, {1278, 10, 9}, u"1278/10/9"},             // 1899-12-30
                    DateValueRow{-0.5, {1278, 10, 9}, u"1278/10/9"},          // its noon
                    DateValueRow{-1.25, {1278, 10, 8}, u"1278/10/8"},         // 1899-12-29 06:00
                    DateValueRow{-657434, {-523, 10, 11}, u"-523/10/11"},     // 100-01-01
                    DateValueRow{2958465.99, {9378, 10, 12}, u"9378/10/12"},  // 9999-12-31
                    // Values that are no date.
                    DateValueRow{-657435, {0, 0, 0}, u""}, DateValueRow{2958466, {0, 0, 0}, u""},
                    DateValueRow{1e300, {0, 0, 0}, u""},
                    DateValueRow{-std::numeric_limits<double>::infinity(), {0, 0, 0}, u""},
                    DateValueRow{std::numeric_limits<double>::quiet_NaN(), {0, 0, 0}, u""}));

// Every date value's day: reading its Gregorian fields and converting them through the Julian
// day number gives the same Persian date as the direct conversion.
TEST(DateValues, EveryDayAgreesWithItsGregorianFields) {
    for (int32_t day = modHost::FirstDayNumber; day <= modHost::LastDayNumber; ++day) {
        const modHost::CivilDate g = modHost::DateFields(day);
        const DateParts expected = JulianDayToPersian(GregorianToJulianDay(g.Year, g.Month, g.Day));
        ASSERT_EQ(DateToPersian(day), expected) << day;
    }
}

}  // namespace
