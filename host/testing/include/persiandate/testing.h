// SPDX-License-Identifier: MIT
// Hooks that fix today's date and the clock Today() reads, for this project's tests and for
// pdate's PDATE_TODAY. Not installed and not part of the library's interface: a shared library
// exports them only so that those programs link against it as against the static one.
#pragma once

#include <ctime>
#include <optional>

#include <persiandate/modHost.h>

namespace modHost {

// Fixes what Today() returns: the whole day of a date value, NaN for a value that is no date;
// with nothing, Today() goes back to the clock. Safe to call from any thread.
PERSIANDATE_API void SetTodayForTesting(std::optional<DateValue> today);

// The clock Today() reads. now has the form and failure result of std::time ((time_t)-1),
// localTime those of localtime_r (nullptr); a null member stands for the system's own
// (std::time, and localtime_r after tzset so that a change of TZ is read).
struct ClockForTesting {
    std::time_t (*now)(std::time_t*);
    std::tm* (*localTime)(const std::time_t*, std::tm*);
};

// Makes Today() read *clock, which must outlive its use, or with nullptr the system clock, and
// drops the kept day. Safe to call from any thread: a Today() that begins after this returns
// reads only the new clock.
PERSIANDATE_API void SetClockForTesting(const ClockForTesting* clock);

}  // namespace modHost
