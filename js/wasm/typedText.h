// SPDX-License-Identifier: MIT
// Typed text as the JavaScript face reads it: as the date box does, with a year written in full
// kept as written.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <persiandate/modHost.h>
#include <persiandate/modPersianDate.h>

namespace jsface {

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
