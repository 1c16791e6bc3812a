// SPDX-License-Identifier: MIT
// Moments: a local date and time of day in the time zone TZ names (UTC with -u), with the
// seconds since the epoch, the zone's offset and its abbreviation, as date(1) writes them.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "libraryCalls.h"

namespace pdate {

inline constexpr int32_t SecondsPerDay = 86400;

struct Moment {
    Day day;             // the local date
    int32_t second = 0;  // of the local day, 0 to 86399
    int64_t epoch = 0;   // seconds since 1970-01-01 00:00 UTC
    int32_t offset = 0;  // the zone's offset from UTC in seconds, east positive
    std::string zone;    // its abbreviation: "UTC", "+0330", "CET"

    std::chrono::local_seconds local() const {
        return std::chrono::local_seconds{day.time_since_epoch()} + std::chrono::seconds{second};
    }
};

// The moment of a local date and time of day in the zone (a time that a change of clocks skips
// is taken as the system's mktime takes it), or nothing when the system cannot place it (a
// year beyond its clock).
std::optional<Moment> localMoment(Day day, int32_t second);

// Now: the clock's time in the zone, or, with fixNow, that local time; nothing when the clock
// gives none.
std::optional<Moment> now();

// A fixed local time for now(), from the testing aid PDATE_TODAY.
void fixNow(Day day, int32_t second);

// Reads a time of day written HH:MM or HH:MM:SS (hours 0 to 23, one or two digits; minutes and
// seconds two), in digits of any script: its second of the day, or nothing.
std::optional<int32_t> readTimeOfDay(std::string_view text);

}  // namespace pdate
