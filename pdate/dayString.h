// SPDX-License-Identifier: MIT
// The day and time that -d STRING names, in a small grammar of GNU date's: a base day (a
// Persian or ISO date, or a word for today), a time of day, a weekday, and offsets after it in
// days, weeks, months or years, in English or in Persian.
#pragma once

#include <optional>
#include <string_view>

#include "clock.h"
#include "convert.h"
#include "libraryCalls.h"
#include "options.h"

namespace pdate {

struct NamedDay {
    Conversion status;  // Done, NotADate or OutOfRange (the day or a step lies outside the years)
    Day day;
    int32_t second = 0;           // the time of day
    ReadDate base{};              // the date written, when one is
    std::string_view baseText{};  // its text
};

// Reads STRING, words and numbers separated by blanks, in any order except that a date comes
// first:
//   - a base: a date as readDate reads it (in the rule's Persian calendar, or in the one
//     --input names), or today, now (امروز, الان, اکنون), tomorrow (فردا), yesterday (دیروز),
//     پس‌فردا (in two days) or پریروز (two days ago), ASCII words in any case;
//   - a time of day, HH:MM or HH:MM:SS, with am or pm after it or not, at or ساعت before it;
//   - a weekday (Saturday ... Friday, sat ... fri, tues, wednes, thur, thurs; شنبه ... جمعه, سه
//     شنبه written with a blank too): the day itself or the next one of that weekday; with
//     next (بعد, آینده after it) the one after today, with last (قبل, گذشته, پیش after it) the
//     one before, with this the same as alone, as GNU date counts them;
//   - offsets: a count (digits of any script, a sign or not) and a unit (second, minute,
//     hour, day, week, month, year, their plurals, sec, min, ثانیه, دقیقه, ساعت, روز, هفته,
//     ماه, سال), with ago (پیش, قبل after it) to count back
//     or بعد, دیگر to count on; next, last or this and a unit, or a unit and بعد, پیش (one);
//     a unit of days or longer alone (one).
// The day is the base day (today without one), then the weekday from it, then the offsets
// in the order written; months and years move in the Persian calendar, the day of the month
// clamped to the length of the month reached (1403/6/31 +1 month is 1403/7/30). The time is
// the one written, else midnight when a date or a weekday is written, else the time of now.
// Marks around STRING are ignored. now is nothing when the clock gives no date, which makes
// every STRING needing it NotADate.
NamedDay readDayString(std::string_view text, PersianCalendarRule rule, InputCalendar input,
                       const std::optional<Moment>& now);

}  // namespace pdate
