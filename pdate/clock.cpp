// SPDX-License-Identifier: MIT
#include "clock.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "text.h"

namespace pdate {
namespace {

std::optional<std::pair<Day, int32_t>> fixed;

// The moment of a broken-down local time that mktime or localtime_r made of epoch: its day and
// time as the fields say (mktime moves a time that the change of clocks skips), its offset and
// abbreviation.
Moment momentOf(std::time_t epoch, const std::tm& fields) {
    Moment moment;
    moment.epoch = epoch;
    moment.day = gregorianToDay({fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday});
    moment.second = fields.tm_hour * 3600 + fields.tm_min * 60 + std::min(fields.tm_sec, 59);
    moment.offset = static_cast<int32_t>(fields.tm_gmtoff);
    moment.zone = fields.tm_zone != nullptr ? fields.tm_zone : "";
    return moment;
}

}  // namespace

std::optional<Moment> localMoment(Day day, int32_t second) {
    const DateParts date = dayToGregorian(day);
    if (date == NoDate || date.Year < INT32_MIN + 1900 + 1) return std::nullopt;
    std::tm fields{};
    fields.tm_year = date.Year - 1900;
    fields.tm_mon = date.Month - 1;
    fields.tm_mday = date.Day;
    fields.tm_hour = second / 3600;
    fields.tm_min = second / 60 % 60;
    fields.tm_sec = second % 60;
    fields.tm_isdst = -1;
    fields.tm_wday = -1;  // set by a mktime that succeeds (-1 is also a second before the epoch)
    const std::time_t epoch = std::mktime(&fields);
    if (fields.tm_wday == -1) return std::nullopt;
    return momentOf(epoch, fields);
}

std::optional<Moment> now() {
    if (fixed) return localMoment(fixed->first, fixed->second);
    const std::time_t epoch = std::time(nullptr);
    std::tm fields{};
    if (epoch == static_cast<std::time_t>(-1) || localtime_r(&epoch, &fields) == nullptr)
        return std::nullopt;
    return momentOf(epoch, fields);
}

void fixNow(Day day, int32_t second) {
    fixed = {day, second};
}

std::optional<int32_t> readTimeOfDay(std::string_view text) {
    if (text.find(':') == std::string_view::npos) return std::nullopt;
    const std::string ascii = asciiDigits(text);
    const std::string_view time = ascii;
    const std::size_t colon = time.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2) return std::nullopt;
    const auto hours = plainNumber(time.substr(0, colon));
    std::string_view rest = time.substr(colon + 1);
    const auto twoDigits = [](std::string_view part) -> std::optional<int64_t> {
        if (part.size() != 2) return std::nullopt;
        return plainNumber(part);
    };
    const auto minutes = twoDigits(rest.substr(0, 2));
    std::optional<int64_t> seconds = 0;
    if (rest.size() > 2)
        seconds = rest[2] == ':' ? twoDigits(rest.substr(3)) : std::nullopt;
    else if (rest.size() != 2)
        return std::nullopt;
    if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return static_cast<int32_t>(*hours * 3600 + *minutes * 60 + *seconds);
}

}  // namespace pdate
