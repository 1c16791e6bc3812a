// SPDX-License-Identifier: MIT
// What the JavaScript face asks of the library beyond its procedures, in one place: the facts
// of a day, the one reason there is no answer, the limit of day counts, a pattern's unknown
// conversion, and typed text read with a year written in full kept as written.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/date.h>
#include <persiandate/modHost.h>
#include <persiandate/modPersianDate.h>

namespace jsface {

enum class reason : uint8_t {
    none,
    not_a_date,
    out_of_range,
    two_digit_year,
    unknown_conversion,
    holidays_unknown,
};

constexpr std::string_view describe(reason r) noexcept {
    switch (r) {
        case reason::not_a_date:
            return "not a date";
        case reason::out_of_range:
            return "outside the calendar's years";
        case reason::two_digit_year:
            return "a two-digit year without a reference year";
        case reason::unknown_conversion:
            return "an unknown conversion in the pattern";
        case reason::holidays_unknown:
            return "the holidays of that year are not known";
        case reason::none:
            break;
    }
    return {};
}

inline constexpr int64_t DayCountLimit = 1'000'000'000'000'000;

struct day_fields {
    int32_t year, month, day, weekday, day_of_year, week;
};

inline reason facts_of(std::chrono::sys_days day, modPersianDate::PersianCalendarRule rule,
                       day_fields& out) {
    const modPersianDate::DateParts date = modPersianDate::SysDaysToPersian(day, rule);
    if (date.Month == 0) return reason::out_of_range;
    const int64_t n = day.time_since_epoch().count() + persian::detail::core::DayOf1970_01_01;
    const int32_t wd = persian::detail::core::weekdayOfDay(n);
    const auto doy =
        static_cast<int32_t>(persian::detail::core::persianDayOfYear(date.Month, date.Day));
    const int32_t first = ((wd - doy) % 7 + 7) % 7;
    out = {date.Year, date.Month, date.Day, wd, doy, (doy - 1 + first) / 7 + 1};
    return reason::none;
}

// The day of a Persian date: not_a_date for fields that are no date in any year, out_of_range
// for a year the rule does not hold.
inline reason day_of(int32_t year, int32_t month, int32_t day,
                     modPersianDate::PersianCalendarRule rule, std::chrono::sys_days& out) {
    if (month < 1 || month > 12 || day < 1 || day > (month <= 6 ? 31 : 30))
        return reason::not_a_date;
    const auto d = modPersianDate::PersianToSysDays({year, month, day}, rule);
    if (d) {
        out = *d;
        return reason::none;
    }
    const bool observed = rule == modPersianDate::PersianCalendarRule::Observed;
    if (observed &&
        (year < modPersianDate::ObservedFirstYear || year > modPersianDate::ObservedLastYear))
        return reason::out_of_range;
    return reason::not_a_date;
}

// The first conversion of a UTF-8 pattern that the writer does not know ("%Q", "%" at the end).
inline std::optional<std::string> unknown_conversion(std::string_view pattern, bool timeOfDay) {
    return modPersianDate::UnknownConversion(pattern, timeOfDay);
}

// Typed text read as the date box reads it (either order, a two-digit year completed against
// referenceYear), except that a year typed with a sign or with four digits or more ("0078",
// "-5") is the year as written, so that the written form of every year reads back to it.
inline std::optional<modPersianDate::DateParts> read_typed(std::u16string_view text,
                                                           modPersianDate::PersianCalendarRule rule,
                                                           int32_t referenceYear) {
    auto read = modPersianDate::ReadPersianDateText(text, rule, referenceYear);
    std::array<std::u16string_view, 3> parts;
    if (modHost::Split(text, u'/', parts) != 3) return read;
    std::array<int32_t, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto v = modHost::TextToInteger(parts[i]);
        if (!v) return read;
        values[i] = *v;
    }
    // The order the date box reads: year first unless the last part is the larger.
    const bool yearFirst = values[2] != 0 && (values[0] > 31 || values[2] <= 31);
    const std::u16string_view yearText = parts[yearFirst ? 0 : 2];
    const int32_t year = values[yearFirst ? 0 : 2];
    if (year >= 100) return read;
    std::size_t digits = 0;
    bool signed_ = false;
    for (const char16_t c : yearText) {
        if (c == u'.' || c == u'e' || c == u'E') break;
        if (c == u'-' || c == u'+') signed_ = true;
        if ((c >= u'0' && c <= u'9') || (c >= u'\u0660' && c <= u'\u0669') ||
            (c >= u'\u06F0' && c <= u'\u06F9'))
            ++digits;
    }
    if (!signed_ && digits < 4) return read;
    const modPersianDate::DateParts written{year, values[1], values[yearFirst ? 2 : 0]};
    if (!modPersianDate::PersianToSysDays(written, rule)) return std::nullopt;
    return written;
}

}  // namespace jsface
