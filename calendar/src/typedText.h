// SPDX-License-Identifier: MIT
// Typed date text, read once for every face: the three numbers, the order of the parts, the
// year as the procedures complete it or as written, and the date's validity under the rule by
// the engine (persian::day_of). Private to the module.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/engine.h>
#include <persiandate/modHost.h>
#include "utf8.h"

namespace persian::detail::text {

// The three parts of read-form text in the order written, and their numbers; nothing when the
// text has other than three parts or a part is not a number of 32 bits.
struct NumericParts {
    std::array<std::u16string_view, 3> parts;
    std::array<int32_t, 3> numbers;
};
inline std::optional<NumericParts> readNumbers(std::u16string_view text) {
    NumericParts read{};
    if (modHost::Split(text, u'/', read.parts) != read.parts.size()) return std::nullopt;
    for (std::size_t i = 0; i < read.parts.size(); ++i) {
        const auto number = modHost::TextToInteger(read.parts[i]);
        if (!number) return std::nullopt;
        read.numbers[i] = *number;
    }
    return read;
}

// The order rule: year-first unless the last part is 0, or it is above 31 while the first is
// at most 31. The year is not completed here.
constexpr DateParts applyOrderRule(const std::array<int32_t, 3>& n) {
    const bool yearFirst = n[2] != 0 && (n[0] > 31 || n[2] <= 31);
    return yearFirst ? DateParts{n[0], n[1], n[2]} : DateParts{n[2], n[1], n[0]};
}

// How a text's year is read: as the procedures always have (every year from 0 to 99 completes,
// no year below 0), or as written, for the typed face (a year typed with a sign, or with three
// digits or more, 0078 among them, is that year, and that part is the year wherever it
// stands).
enum class YearReading { Completed, AsWritten };

// True when a numeric part is written with a sign or with three digits or more before any
// decimal point or exponent.
inline bool writtenInFull(std::u16string_view part) {
    std::size_t at = 0;
    while (at < part.size() && (part[at] == u' ' || part[at] == u'\t')) ++at;
    if (at < part.size() && (part[at] == u'+' || part[at] == u'-')) return true;
    std::size_t digits = 0;
    for (; at < part.size(); ++at, ++digits) {
        const char16_t c = part[at];
        if (!((c >= u'0' && c <= u'9') || (c >= u'\u0660' && c <= u'\u0669') ||
              (c >= u'\u06F0' && c <= u'\u06F9')))
            break;
    }
    return digits >= 3;
}

// The date that text stands for, valid under the rule, or why there is none. A year below 100
// that stays below 100 (no century to complete it against) gives two_digit_year: its written
// form would be completed again.
template <class CurrentYear>
reason readDate(std::u16string_view text, calendar_rule rule, YearReading how, CurrentYear current,
                DateParts& out) {
    const std::optional<NumericParts> read = readNumbers(text);
    if (!read) return reason::not_a_date;
    const auto& [parts, n] = *read;
    bool asWritten = false;
    DateParts date{};
    if (how == YearReading::AsWritten && writtenInFull(parts[0])) {
        date = {n[0], n[1], n[2]};
        asWritten = true;
    } else if (how == YearReading::AsWritten && writtenInFull(parts[2])) {
        date = {n[2], n[1], n[0]};
        asWritten = true;
    } else {
        date = applyOrderRule(n);
        if (date.Year < 0) return reason::not_a_date;
    }
    if (date.Month < 1 || date.Day < 1 || date.Month > 12 || date.Day > 31)
        return reason::not_a_date;
    if (!asWritten && date.Year < 100) {
        date.Year = expand_two_digit_year(date.Year, current());
        if (date.Year < 100) return reason::two_digit_year;
    }
    std::chrono::sys_days day{};
    const reason why = day_of(date.Year, date.Month, date.Day, rule, day);
    if (why == reason::none) out = date;
    return why;
}

// UTF-8 text is read through its UTF-16 form, so that both give the same results by
// construction. Typed dates need a dozen units; up to this many bytes the UTF-16 form lives on
// the stack, longer (pasted) text takes one allocation for it.
constexpr std::size_t StackTextUnits = 256;

// use(the UTF-16 form of text), or nothing when text is not well-formed UTF-8.
template <class Use>
auto withUtf16(std::string_view text, Use use)
    -> std::optional<decltype(use(std::u16string_view{}))> {
    std::array<char16_t, StackTextUnits> stack;  // written before it is read
    std::u16string heap;
    char16_t* units = stack.data();
    if (text.size() > stack.size()) {
        heap.resize(text.size());  // UTF-16 has at most as many units as UTF-8 has bytes
        units = heap.data();
    }
    const std::optional<std::size_t> length = utf::utf8ToUtf16(text, units);
    if (!length) return std::nullopt;
    return use(std::u16string_view{units, *length});
}

}  // namespace persian::detail::text
