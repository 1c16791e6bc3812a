// SPDX-License-Identifier: MIT
// The host layer: date values and their fields, today's date, number text, splitting, and
// month/day/year text.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <persiandate/modHost.h>
#include <persiandate/testing.h>

namespace {

using namespace modHost;
using namespace std::string_literals;

std::string narrow(std::u16string_view text) {  // for failure messages; non-ASCII shown as '?'
    std::string out;
    for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// ---- Date values -----------------------------------------------------------------------------

// Every day a date value holds, from 100-01-01: fields advance by one day, the value converts
// back, and the weekday steps through the week (100-01-01 was a Friday).
TEST(DateValues, EveryDayFrom100To9999) {
    constexpr std::array<int32_t, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    CivilDate expected{100, 1, 1};
    int32_t weekday = 7;
    for (int32_t day = FirstDayNumber; day <= LastDayNumber; ++day) {
        ASSERT_EQ(DateFields(day), expected) << day;
        ASSERT_EQ(DateFromFields(expected.Year, expected.Month, expected.Day), day) << day;
        ASSERT_EQ(Weekday(day), weekday) << day;
        const bool leap =
            expected.Year % 4 == 0 && (expected.Year % 100 != 0 || expected.Year % 400 == 0);
        const int32_t length =
            lengths[static_cast<std::size_t>(expected.Month - 1)] + (expected.Month == 2 && leap);
        if (++expected.Day > length) {
            expected.Day = 1;
            if (++expected.Month > 12) {
                expected.Month = 1;
                ++expected.Year;
            }
        }
        weekday = weekday % 7 + 1;
    }
    EXPECT_EQ(expected, (CivilDate{10000, 1, 1}));
}

TEST(DateValues, WholePartIsTheDay) {
    struct Row {
        DateValue value;
        CivilDate date;
        int32_t weekday;
    };
    const Row rows[] = {Row{0, {1899, 12, 30}, 1},       Row{0.99, {1899, 12, 30}, 1},
                        Row{-0.5, {1899, 12, 30}, 1},    Row{-1.25, {1899, 12, 29}, 7},
                        Row{39674.5, {2008, 8, 14}, 6},  // a Thursday
                        Row{-657434.99, {100, 1, 1}, 7}, Row{2958465.99, {9999, 12, 31}, 7}};
    for (const Row row : rows) {
        EXPECT_EQ(DateFields(row.value), row.date) << row.value;
        EXPECT_EQ(Weekday(row.value), row.weekday) << row.value;
    }
}

TEST(DateValues, OtherDoublesAreNoDate) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double value : {-657435.0, 2958466.0, 1e300, -1e300, inf, -inf,
                               std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(DayNumber(value).has_value()) << value;
        EXPECT_EQ(DateFields(value), (CivilDate{0, 0, 0})) << value;
        EXPECT_EQ(Weekday(value), 0) << value;
        EXPECT_EQ(Year(value), 0) << value;
    }
}

TEST(DateValues, FieldsThatAreNoDay) {
    for (const CivilDate d :
         {CivilDate{2008, 2, 30}, CivilDate{2009, 2, 29}, CivilDate{1900, 2, 29},
          CivilDate{2008, 13, 1}, CivilDate{2008, 0, 1}, CivilDate{2008, 4, 31},
          CivilDate{2008, 1, 0}, CivilDate{99, 12, 31}, CivilDate{10000, 1, 1}})
        EXPECT_FALSE(DateFromFields(d.Year, d.Month, d.Day).has_value())
            << d.Year << '-' << d.Month << '-' << d.Day;
    EXPECT_EQ(DateFromFields(2000, 2, 29), 36585);
}

// ---- std::chrono days ----------------------------------------------------------------------

// Date values and std::chrono days: the time of day is dropped, the range is the date values'
// own, and every day of it converts both ways (std::chrono's own calendar gives the fields).
TEST(ChronoDays, KnownDaysBothWays) {
    using namespace std::chrono;
    struct Row {
        DateValue value;
        year_month_day day;
    };
    for (const Row row :
         {Row{0, 1899y / December / 30}, Row{-1.25, 1899y / December / 29},
          Row{39674.75, 2008y / August / 14}, Row{-657434.99, 100y / January / 1},
          Row{2958465.99, 9999y / December / 31}, Row{25569, 1970y / January / 1}}) {
        EXPECT_EQ(DateToSysDays(row.value), std::optional<sys_days>(row.day)) << row.value;
        EXPECT_EQ(SysDaysToDate(row.day), std::optional<DateValue>(static_cast<int32_t>(row.value)))
            << row.value;
    }
}

TEST(ChronoDays, OutsideTheRangeIsNothing) {
    using namespace std::chrono;
    for (const double value :
         {-657435.0, 2958466.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(DateToSysDays(value).has_value()) << value;
    for (const sys_days day : {sys_days{99y / December / 31}, sys_days{10000y / January / 1},
                               sys_days{days{std::numeric_limits<int64_t>::min()}},
                               sys_days{days{std::numeric_limits<int64_t>::max()}}})
        EXPECT_FALSE(SysDaysToDate(day).has_value()) << day.time_since_epoch().count();
}

TEST(ChronoDays, EveryDayFrom100To9999) {
    using namespace std::chrono;
    sys_days expected = 100y / January / 1;
    for (int32_t day = FirstDayNumber; day <= LastDayNumber; ++day, expected += days{1}) {
        const DateValue noon = day < 0 ? day - 0.5 : day + 0.5;  // the whole part is the day
        ASSERT_EQ(DateToSysDays(noon), std::optional<sys_days>(expected)) << day;
        ASSERT_EQ(SysDaysToDate(expected), std::optional<DateValue>(day)) << day;
    }
    EXPECT_EQ(expected, sys_days{10000y / January / 1});
}

// ---- Today -----------------------------------------------------------------------------------

TEST(Today, ReadsTheLocalDateWithoutTime) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    const DateValue today = Today();
    const CivilDate fields = DateFields(today);
    EXPECT_EQ(today, static_cast<double>(static_cast<int64_t>(today)));
    // Unless midnight passed between the two readings.
    if (fields.Day == local.tm_mday) {
        EXPECT_EQ(fields, (CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}));
    }
}

TEST(Today, TestsCanFixIt) {
    SetTodayForTesting(39674.75);
    EXPECT_EQ(Today(), 39674);
    SetTodayForTesting(-1.25);
    EXPECT_EQ(Today(), -1);
    SetTodayForTesting(std::nullopt);
    EXPECT_NE(Today(), -1);
}

// A value that is no date, fixed, gives NaN: no day the calendar or the text functions could
// take for a real one.
TEST(Today, FixedNonDateIsNaN) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double value : {1e300, -1e300, 2958466.0, -657435.0, inf, -inf,
                               std::numeric_limits<double>::quiet_NaN()}) {
        SetTodayForTesting(value);
        EXPECT_TRUE(std::isnan(Today())) << value << " gave " << Today();
        EXPECT_FALSE(DayNumber(Today()).has_value()) << value;
    }
    SetTodayForTesting(std::nullopt);
}

// The fixed day is one value: a reader sees the old day or the new one, never a mix or the
// clock's.
TEST(Today, FixedDaySeenWholeByConcurrentReaders) {
    constexpr DateValue first = 39674;   // 2008-08-14
    constexpr DateValue second = -1000;  // 1897-04-04
    SetTodayForTesting(first);
    std::atomic<bool> done{false};
    std::atomic<int64_t> wrong{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            while (!done.load()) {
                const DateValue today = Today();
                if (today != first && today != second) wrong.fetch_add(1);
            }
        });
    for (int i = 0; i < 20000; ++i) SetTodayForTesting(i % 2 == 0 ? second : first);
    done.store(true);
    for (std::thread& reader : readers) reader.join();
    SetTodayForTesting(std::nullopt);
    EXPECT_EQ(wrong.load(), 0);
}

// ---- Today from a test clock -----------------------------------------------------------------

// A clock the tests move, and a zone whose UTC offset changes once, at a given second.
namespace testClock {
std::atomic<int64_t> now{0};
std::atomic<bool> nowFails{false};
std::atomic<bool> localTimeFails{false};
std::atomic<int64_t> offsetBefore{0};  // seconds east of UTC before changeAt
std::atomic<int64_t> offsetAfter{0};   // from changeAt on
std::atomic<int64_t> changeAt{0};

std::time_t readNow(std::time_t* out) {
    const auto t = nowFails.load() ? std::time_t{-1} : static_cast<std::time_t>(now.load());
    if (out != nullptr) *out = t;
    return t;
}

int64_t offsetAt(int64_t t) {
    return t < changeAt.load() ? offsetBefore.load() : offsetAfter.load();
}

std::tm* localTime(const std::time_t* t, std::tm* out) {
    if (localTimeFails.load()) return nullptr;
    const auto shifted = static_cast<std::time_t>(*t + offsetAt(*t));
    return gmtime_r(&shifted, out);
}

constexpr ClockForTesting OwnZone{&readNow, &localTime};
constexpr ClockForTesting SystemZone{&readNow, nullptr};  // the zone TZ names
}  // namespace testClock

DateValue dayOf(CivilDate date) {
    return *DateFromFields(date.Year, date.Month, date.Day);
}

std::string shown(DateValue today) {  // for failure messages
    const CivilDate d = DateFields(today);
    return std::isnan(today) ? "NaN"
                             : std::to_string(d.Year) + '-' + std::to_string(d.Month) + '-' +
                                   std::to_string(d.Day);
}

// The local day libc gives for a second in the zone TZ names, read afresh.
DateValue libcDayAt(int64_t second) {
    const auto t = static_cast<std::time_t>(second);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return std::numeric_limits<double>::quiet_NaN();
    return dayOf({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

class TestClock : public testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        testClock::nowFails = false;
        testClock::localTimeFails = false;
        testClock::offsetBefore = 0;
        testClock::offsetAfter = 0;
        testClock::changeAt = 0;
        useClock(testClock::OwnZone);
    }
    void TearDown() override {
        SetClockForTesting(nullptr);
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // Installs a clock afresh: nothing read before is kept.
    static void useClock(const ClockForTesting& clock) { SetClockForTesting(&clock); }
    static DateValue todayAt(int64_t second) {
        testClock::now = second;
        return Today();
    }
    static void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
        useClock(testClock::SystemZone);
    }

  private:
    std::optional<std::string> savedTz_;
};

// A second at which the local day changes, or at which a change of offset leaves it as it
// was: in a zone TZ names, at tzdata's instants as zdump shows them, or in the test's own zone,
// whose offset changes at that second.
struct DayChange {
    const char* zone;  // nullptr: the test's own zone
    const char* what;
    int64_t second;                             // seconds since 1970-01-01 00:00 UTC
    CivilDate before;                           // the local date in the second before
    CivilDate from;                             // the local date from that second on
    int64_t offsetBefore = 0, offsetAfter = 0;  // the own zone's, in seconds east of UTC
};

void PrintTo(const DayChange& row, std::ostream* out) {
    *out << (row.zone ? row.zone : "own zone") << ", " << row.what;
}

class DayChanges : public TestClock, public testing::WithParamInterface<DayChange> {
  protected:
    static void useZoneOf(const DayChange& row) {
        if (row.zone != nullptr) {
            useZone(row.zone);
            return;
        }
        testClock::offsetBefore = row.offsetBefore;
        testClock::offsetAfter = row.offsetAfter;
        testClock::changeAt = row.second;
        useClock(testClock::OwnZone);
    }
};

// Every second from 90 before to 90 after, read in order as a program does; the day changes in
// exactly that second and agrees with libc's local time read afresh.
TEST_P(DayChanges, ReadEverySecond) {
    const DayChange& row = GetParam();
    useZoneOf(row);
    for (int64_t second = row.second - 90; second <= row.second + 90; ++second) {
        const DateValue expected = dayOf(second < row.second ? row.before : row.from);
        const DateValue today = todayAt(second);
        ASSERT_EQ(today, expected)
            << (row.zone ? row.zone : "own zone") << ' ' << row.what << ", " << second - row.second
            << " s from the change: expected " << shown(expected) << ", got " << shown(today);
        if (row.zone != nullptr) {
            ASSERT_EQ(libcDayAt(second), expected) << row.zone << ' ' << second;
        }
    }
}

// The day read first at each of the 61 seconds before, then in the second before and in the
// second itself: whatever second the day was kept from, it ends in time.
TEST_P(DayChanges, ReadFromEachSecondBefore) {
    const DayChange& row = GetParam();
    for (int64_t ahead = 1; ahead <= 61; ++ahead) {
        useZoneOf(row);
        const std::string where = std::string(row.zone ? row.zone : "own zone") + ' ' + row.what +
                                  ", first read " + std::to_string(ahead) + " s before";
        ASSERT_EQ(todayAt(row.second - ahead), dayOf(row.before)) << where;
        ASSERT_EQ(todayAt(row.second - 1), dayOf(row.before)) << where;
        ASSERT_EQ(todayAt(row.second), dayOf(row.from)) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, DayChanges,
    testing::Values(
        DayChange{"UTC", "midnight", 1797897600, {2026, 12, 21}, {2026, 12, 22}},
        DayChange{"Asia/Tehran", "midnight at +03:30", 1797885000, {2026, 12, 21}, {2026, 12, 22}},
        // Daylight saving began at 00:00, which became 01:00: the day began at 01:00.
        DayChange{"Asia/Tehran", "00:00 skipped", 1616358600, {2021, 3, 21}, {2021, 3, 22}},
        DayChange{"America/Santiago", "00:00 skipped", 1662868800, {2022, 9, 10}, {2022, 9, 11}},
        // Daylight saving ended at 24:00, which became 23:00: the last hour came twice ...
        DayChange{"Asia/Tehran", "24:00 back to 23:00", 1632252600, {2021, 9, 21}, {2021, 9, 21}},
        DayChange{
            "America/Santiago", "24:00 back to 23:00", 1648954800, {2022, 4, 2}, {2022, 4, 2}},
        // ... and the next day began an hour later.
        DayChange{"Asia/Tehran",
                  "midnight after the repeated hour",
                  1632256200,
                  {2021, 9, 21},
                  {2021, 9, 22}},
        DayChange{"America/Santiago",
                  "midnight after the repeated hour",
                  1648958400,
                  {2022, 4, 2},
                  {2022, 4, 3}},
        // Daylight saving at 02:00 or 03:00 leaves the day, and the next midnight is exact.
        DayChange{
            "Europe/Berlin", "02:00 forward to 03:00", 1774746000, {2026, 3, 29}, {2026, 3, 29}},
        DayChange{"Europe/Berlin",
                  "midnight after the change forward",
                  1774821600,
                  {2026, 3, 29},
                  {2026, 3, 30}},
        DayChange{
            "Europe/Berlin", "03:00 back to 02:00", 1792890000, {2026, 10, 25}, {2026, 10, 25}},
        DayChange{"Europe/Berlin",
                  "midnight after the change back",
                  1792969200,
                  {2026, 10, 25},
                  {2026, 10, 26}},
        // Offsets that change across midnight at another time: the day changes in that second,
        // though the clock counts an hour or more to midnight (2026-12-22 00:00 UTC is
        // 1797897600).
        DayChange{nullptr,
                  "23:30 forward to 00:30",
                  1797897600 - 1800,
                  {2026, 12, 21},
                  {2026, 12, 22},
                  0,
                  3600},
        DayChange{nullptr,
                  "00:30 back to 23:30",
                  1797897600 + 1800,
                  {2026, 12, 22},
                  {2026, 12, 21},
                  0,
                  -3600},
        DayChange{nullptr,
                  "a day skipped at 12:00",
                  1797897600 + 43200,
                  {2026, 12, 22},
                  {2026, 12, 23},
                  0,
                  86400},
        DayChange{nullptr,
                  "23:59:59 at -12:00 to 02:00 at +14:00",
                  1797897600 + 43200,
                  {2026, 12, 21},
                  {2026, 12, 23},
                  -43200,
                  50400}));

// A clock set back is read at once, across midnight or within the kept minute.
TEST_F(TestClock, ClockSetBack) {
    constexpr int64_t midnight = 1797897600;  // 2026-12-22 00:00 UTC
    struct Row {
        int64_t first;
        CivilDate firstDate;
        int64_t then;
        CivilDate thenDate;
    };
    for (const Row& row :
         {Row{midnight + 10, {2026, 12, 22}, midnight - 10, {2026, 12, 21}},
          Row{midnight, {2026, 12, 22}, midnight - 1, {2026, 12, 21}},
          Row{midnight + 5, {2026, 12, 22}, midnight, {2026, 12, 22}},
          Row{midnight + 3600, {2026, 12, 22}, midnight - 400 * 86400, {2025, 11, 17}},
          Row{midnight - 1, {2026, 12, 21}, midnight - 86400 - 1, {2026, 12, 20}}}) {
        useClock(testClock::OwnZone);
        ASSERT_EQ(todayAt(row.first), dayOf(row.firstDate)) << row.first - midnight;
        const DateValue today = todayAt(row.then);
        EXPECT_EQ(today, dayOf(row.thenDate))
            << row.first - midnight << " s then " << row.then - midnight
            << " s from midnight: expected " << shown(dayOf(row.thenDate)) << ", got "
            << shown(today);
        EXPECT_EQ(todayAt(row.first), dayOf(row.firstDate)) << row.first - midnight;
    }
}

// A change of the zone itself (the offset for all time, or TZ) shows within a minute.
TEST_F(TestClock, ZoneChangeShowsWithinAMinute) {
    constexpr int64_t second = 1797976800;  // 2026-12-22 22:00 UTC
    // Own zone: UTC, then +03:30 from the start of time.
    EXPECT_EQ(todayAt(second), dayOf({2026, 12, 22}));
    testClock::offsetBefore = 12600;
    testClock::offsetAfter = 12600;
    EXPECT_EQ(todayAt(second + 60), dayOf({2026, 12, 23}));

    // TZ: 2026-12-23 01:30 in Tehran is 2026-12-22 14:00 in Los Angeles.
    useZone("Asia/Tehran");
    EXPECT_EQ(todayAt(second), dayOf({2026, 12, 23}));
    setenv("TZ", "America/Los_Angeles", 1);
    for (int64_t later = 1; later < 60; ++later) {
        const DateValue today = todayAt(second + later);
        EXPECT_TRUE(today == dayOf({2026, 12, 23}) || today == dayOf({2026, 12, 22}))
            << later << " s after: " << shown(today);
    }
    EXPECT_EQ(todayAt(second + 60), dayOf({2026, 12, 22}));
}

// A failing clock or local time gives NaN, which is no day, and the day returns with the clock.
TEST_F(TestClock, FailingClockGivesNaN) {
    constexpr int64_t second = 1797897600;  // 2026-12-22 00:00 UTC
    EXPECT_EQ(todayAt(second), dayOf({2026, 12, 22}));
    testClock::nowFails = true;
    EXPECT_TRUE(std::isnan(todayAt(second))) << "clock failing";
    testClock::nowFails = false;
    useClock(testClock::OwnZone);
    testClock::localTimeFails = true;
    EXPECT_TRUE(std::isnan(todayAt(second))) << "local time failing";
    EXPECT_FALSE(DayNumber(Today()).has_value());
    testClock::localTimeFails = false;
    EXPECT_EQ(todayAt(second + 1), dayOf({2026, 12, 22}));
    // std::time's failure value is (time_t)-1 whatever the cause.
    EXPECT_TRUE(std::isnan(todayAt(-1)));
}

// A local date beyond the days a date value holds is no date either.
TEST_F(TestClock, LocalDateBeyondDateValuesIsNaN) {
    struct Row {
        int64_t second;
        bool date;
    };
    for (const Row& row : {Row{253402300799, true},   // 9999-12-31 23:59:59 UTC
                           Row{253402300800, false},  // 10000-01-01
                           Row{-59011459200, true},   // 100-01-01 00:00 UTC
                           Row{-59011459201, false},  // 99-12-31 23:59:59
                           Row{int64_t{1} << 40, false}, Row{-(int64_t{1} << 40), false}}) {
        const DateValue today = todayAt(row.second);
        EXPECT_EQ(DayNumber(today).has_value(), row.date) << row.second << ": " << shown(today);
        EXPECT_EQ(std::isnan(today), !row.date) << row.second;
    }
}

// Local-time fields that name no time or no day give NaN, whatever their values (a local time
// of the test's own gives them, since the C library's never does).
namespace givenFields {
std::tm fields{};
std::tm* localTime(const std::time_t*, std::tm* out) {
    *out = fields;
    return out;
}
constexpr ClockForTesting Clock{&testClock::readNow, &localTime};
}  // namespace givenFields

TEST_F(TestClock, LocalFieldsThatAreNoDayGiveNaN) {
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    struct Row {
        const char* what;
        int year, month, day, hour;  // as std::tm holds them: years from 1900, months from 0
        bool date;
    };
    for (const Row& row :
         {Row{"2026-12-22", 126, 11, 22, 0, true}, Row{"month 12", 126, 12, 1, 0, false},
          Row{"the largest month", 126, intMax, 1, 0, false},
          Row{"the smallest month", 126, intMin, 1, 0, false},
          Row{"the largest year", intMax, 0, 1, 0, false},
          Row{"the largest day", 126, 0, intMax, 0, false}, Row{"hour 24", 126, 0, 1, 24, false}}) {
        givenFields::fields = std::tm{};
        givenFields::fields.tm_year = row.year;
        givenFields::fields.tm_mon = row.month;
        givenFields::fields.tm_mday = row.day;
        givenFields::fields.tm_hour = row.hour;
        useClock(givenFields::Clock);
        const DateValue today = todayAt(1797897600);
        EXPECT_EQ(std::isnan(today), !row.date) << row.what << ": " << shown(today);
    }
}

// Readers on several threads while the clock runs across midnights: each reading is a day
// between those of the clock's readings just before and just after it.
TEST_F(TestClock, ConcurrentReadersAcrossMidnights) {
    constexpr int64_t start = 1797897600 - 3600;  // 2026-12-21 23:00 UTC
    constexpr int64_t end = start + 3 * 86400;
    testClock::now = start;
    const auto dayAt = [](int64_t second) {  // UTC; 1970-01-01 is the date value 25569
        return static_cast<DateValue>(second / 86400 + 25569);
    };
    std::atomic<bool> done{false};
    std::atomic<int64_t> wrong{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            while (!done.load()) {
                const int64_t before = testClock::now.load();
                const DateValue today = Today();
                const int64_t after = testClock::now.load();
                if (today < dayAt(before) || today > dayAt(after)) wrong.fetch_add(1);
            }
        });
    for (int64_t second = start; second < end; second += 7) {
        testClock::now = second;
        if (second % 4 == 0) std::this_thread::yield();
    }
    done.store(true);
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

// ---- Number text -----------------------------------------------------------------------------

TEST(IntegerText, DecimalDigits) {
    struct Row {
        int32_t value;
        std::u16string text;
    };
    for (const Row& row :
         {Row{0, u"0"}, Row{7, u"7"}, Row{1387, u"1387"}, Row{-1, u"-1"}, Row{-45, u"-45"},
          Row{std::numeric_limits<int32_t>::max(), u"2147483647"},
          Row{std::numeric_limits<int32_t>::min(), u"-2147483648"}})
        EXPECT_EQ(IntegerToText(row.value), row.text) << row.value;
}

struct NumberRow {
    std::u16string text;
    bool numeric;
    std::optional<int32_t> integer;
};

class NumberText : public testing::TestWithParam<NumberRow> {};

TEST_P(NumberText, NumericTestAndInteger) {
    const NumberRow& row = GetParam();
    EXPECT_EQ(IsNumeric(row.text), row.numeric) << narrow(row.text);
    EXPECT_EQ(TextToInteger(row.text), row.integer) << narrow(row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Integers, NumberText,
    testing::Values(NumberRow{u"0", true, 0}, NumberRow{u"1387", true, 1387},
                    NumberRow{u"0001387", true, 1387}, NumberRow{u"-24", true, -24},
                    NumberRow{u"+24", true, 24}, NumberRow{u" \t24 ", true, 24},
                    NumberRow{u"2147483647", true, std::numeric_limits<int32_t>::max()},
                    NumberRow{u"-2147483648", true, std::numeric_limits<int32_t>::min()},
                    NumberRow{u"\u06F1\u06F3\u06F8\u06F7", true, 1387},  // Persian digits
                    NumberRow{u"\u0662\u0664", true, 24},                // Arabic-Indic digits
                    NumberRow{u"1\u06F3"
                              u"8\u0667",
                              true, 1387}));

INSTANTIATE_TEST_SUITE_P(
    FractionsRoundHalfToEven, NumberText,
    testing::Values(NumberRow{u"2.5", true, 2}, NumberRow{u"3.5", true, 4},
                    NumberRow{u"-2.5", true, -2}, NumberRow{u"-0.5", true, 0},
                    NumberRow{u"0.5000000000000000000001", true, 1}, NumberRow{u"2.49999", true, 2},
                    NumberRow{u"2.51", true, 3}, NumberRow{u".5", true, 0},
                    NumberRow{u"1.", true, 1}, NumberRow{u"-0.000", true, 0},
                    NumberRow{u"0.0000001", true, 0}, NumberRow{u"2147483646.5", true, 2147483646},
                    NumberRow{u"-2147483648.5", true, std::numeric_limits<int32_t>::min()}));

INSTANTIATE_TEST_SUITE_P(
    Exponents, NumberText,
    testing::Values(NumberRow{u"1e3", true, 1000}, NumberRow{u"1.387E3", true, 1387},
                    NumberRow{u"13870e-1", true, 1387}, NumberRow{u"25e-1", true, 2},
                    NumberRow{u"2.147483647e9", true, std::numeric_limits<int32_t>::max()},
                    NumberRow{u"0e999999999999999999999999", true, 0},
                    NumberRow{u"1e-999999999999999999999999", true, 0}, NumberRow{u"5e-1", true, 0},
                    NumberRow{u"15e-1", true, 2}));

INSTANTIATE_TEST_SUITE_P(
    BeyondThirtyTwoBits, NumberText,
    testing::Values(NumberRow{u"2147483648", true, std::nullopt},
                    NumberRow{u"-2147483649", true, std::nullopt},
                    NumberRow{u"2147483647.5", true, std::nullopt},  // rounds to 2^31
                    NumberRow{u"99999999999999999999", true, std::nullopt},
                    NumberRow{u"1e10", true, std::nullopt},
                    NumberRow{u"1e999999999999999999999999", true, std::nullopt},
                    NumberRow{u"0.00000000001e21", true, std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    NotNumbers, NumberText,
    testing::Values(
        NumberRow{u"", false, std::nullopt}, NumberRow{u" ", false, std::nullopt},
        NumberRow{u"1/2", false, std::nullopt}, NumberRow{u"/", false, std::nullopt},
        NumberRow{u".", false, std::nullopt}, NumberRow{u"+", false, std::nullopt},
        NumberRow{u"--1", false, std::nullopt}, NumberRow{u"1 2", false, std::nullopt},
        NumberRow{u"1e", false, std::nullopt}, NumberRow{u"e5", false, std::nullopt},
        NumberRow{u"1e+", false, std::nullopt}, NumberRow{u"1.2.3", false, std::nullopt},
        NumberRow{u"0x10", false, std::nullopt}, NumberRow{u"1,000", false, std::nullopt},
        NumberRow{u"12a", false, std::nullopt}, NumberRow{u"\u0967", false, std::nullopt},
        NumberRow{u"1\0"s, false, std::nullopt},
        NumberRow{u"\u00A01", false, std::nullopt}));  // no-break space is no blank

// ---- Split -----------------------------------------------------------------------------------

TEST(Split, AtMostThreePartsTheLastKeepingTheRest) {
    struct Row {
        std::u16string text;
        std::vector<std::u16string> parts;
    };
    for (const Row& row :
         {Row{u"1387/5/24", {u"1387", u"5", u"24"}}, Row{u"1387/5/24/1", {u"1387", u"5", u"24/1"}},
          Row{u"1387//24", {u"1387", u"", u"24"}}, Row{u"1387/5", {u"1387", u"5"}},
          Row{u"/", {u"", u""}}, Row{u"//", {u"", u"", u""}}, Row{u"a", {u"a"}}, Row{u"", {}}}) {
        std::array<std::u16string_view, 3> parts;
        const std::size_t count = Split(row.text, u'/', parts);
        EXPECT_EQ(std::vector<std::u16string>(parts.begin(),
                                              parts.begin() + static_cast<std::ptrdiff_t>(count)),
                  row.parts)
            << narrow(row.text);
    }
}

// ---- Month/day/year text ---------------------------------------------------------------------

TEST(TextToDate, MonthDayYearInThatOrder) {
    struct Row {
        std::u16string text;
        std::optional<CivilDate> date;
    };
    for (const Row& row : {Row{u"8/14/2008", CivilDate{2008, 8, 14}},
                           Row{u"08/14/2008", CivilDate{2008, 8, 14}},
                           Row{u"3/22/721", CivilDate{721, 3, 22}},
                           Row{u"1/1/100", CivilDate{100, 1, 1}},
                           Row{u"12/31/9999", CivilDate{9999, 12, 31}},
                           Row{u"2/29/2000", CivilDate{2000, 2, 29}},
                           Row{u"1/1/00000002008", CivilDate{2008, 1, 1}},
                           Row{u"13/1/2008", std::nullopt},
                           Row{u"2/30/2008", std::nullopt},
                           Row{u"2/29/1900", std::nullopt},
                           Row{u"1/1/10000", std::nullopt},
                           Row{u"12/31/99", std::nullopt},
                           Row{u"0/1/2008", std::nullopt},
                           Row{u"1/0/2008", std::nullopt},
                           Row{u"14/8/2008", std::nullopt},
                           Row{u"8/14", std::nullopt},
                           Row{u"8/14/2008/1", std::nullopt},
                           Row{u"8//2008", std::nullopt},
                           Row{u" 8/14/2008", std::nullopt},
                           Row{u"8/14/-2008", std::nullopt},
                           Row{u"", std::nullopt},
                           Row{u"8/14/99999999999999999999", std::nullopt},
                           Row{u"8-14-2008", std::nullopt}}) {
        const std::optional<DateValue> expected =
            row.date ? DateFromFields(row.date->Year, row.date->Month, row.date->Day)
                     : std::nullopt;
        EXPECT_EQ(TextToDate(row.text), expected) << narrow(row.text);
    }
}

// ---- Millisecond clock -----------------------------------------------------------------------

TEST(TickCount, DoesNotGoBackwards) {
    const uint32_t first = GetTickCount();
    const uint32_t second = GetTickCount();
    EXPECT_LT(static_cast<uint32_t>(second - first), 1000u);  // unsigned difference survives a wrap
}

}  // namespace
