// SPDX-License-Identifier: MIT
#include "dayString.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "text.h"

namespace pdate {
namespace {

enum class Unit { Days, Weeks, Months, Years };

struct Offset {
    Unit unit;
    int64_t count;  // [-MaxCount, MaxCount]
};

// Counts beyond this one are held at it: it reaches beyond every 32-bit year in any unit
// (2^31 years are less than 2^40 days), and 12 times it still fits in 64 bits.
constexpr int64_t MaxCount = int64_t{1} << 41;

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text, in any case, is word.
bool isWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

std::optional<Unit> unitOf(std::string_view word) {
    constexpr std::array<std::pair<std::string_view, Unit>, 8> Units{{
        {"day", Unit::Days},
        {"days", Unit::Days},
        {"week", Unit::Weeks},
        {"weeks", Unit::Weeks},
        {"month", Unit::Months},
        {"months", Unit::Months},
        {"year", Unit::Years},
        {"years", Unit::Years},
    }};
    for (const auto& [name, unit] : Units)
        if (isWord(word, name)) return unit;
    return std::nullopt;
}

// Takes the last offset off the end of text (which has no blanks at its end), or nothing when
// text does not end in one.
std::optional<Offset> takeLastOffset(std::string_view& text) {
    std::size_t end = text.size();
    std::size_t start = end;
    while (start > 0 && lower(text[start - 1]) >= 'a' && lower(text[start - 1]) <= 'z') --start;
    const auto unit = unitOf(text.substr(start, end - start));
    if (!unit) return std::nullopt;
    end = start;
    while (end > 0 && isBlank(text[end - 1])) --end;
    start = end;
    while (start > 0 && isDigit(text[start - 1])) --start;
    if (start == end) return std::nullopt;
    const std::string_view digits = text.substr(start, end - start);
    bool negative = false;
    if (start > 0 && (text[start - 1] == '+' || text[start - 1] == '-')) {
        negative = text[start - 1] == '-';
        --start;
    }
    if (start > 0 && !isBlank(text[start - 1])) return std::nullopt;  // "2025-03-20-1 day"
    int64_t count = 0;
    for (const char digit : digits) count = std::min(MaxCount, count * 10 + (digit - '0'));
    text = trimBlanks(text.substr(0, start));
    return Offset{*unit, negative ? -count : count};
}

// The day an offset leads to, or nothing outside the rule's years.
std::optional<Day> apply(Day day, const Offset& offset, PersianCalendarRule rule) {
    switch (offset.unit) {
        case Unit::Days:
            return addDays(day, offset.count, rule);
        case Unit::Weeks:
            return addDays(day, offset.count * 7, rule);
        case Unit::Months:
            return addMonths(day, offset.count, rule);
        case Unit::Years:
            return addMonths(day, offset.count * 12, rule);
    }
    return std::nullopt;
}

}  // namespace

NamedDay readDayString(std::string_view text, PersianCalendarRule rule, std::optional<Day> today) {
    std::string_view rest = trimBlanks(withoutMarks(text));
    std::vector<Offset> offsets;  // last first
    while (const auto offset = takeLastOffset(rest)) offsets.push_back(*offset);

    std::optional<Day> day;
    const std::string_view base = rest;
    if (base.empty() || isWord(base, "today") || isWord(base, "now")) {
        day = today;
    } else if (isWord(base, "tomorrow")) {
        if (today) day = *today + std::chrono::days{1};
    } else if (isWord(base, "yesterday")) {
        if (today) day = *today - std::chrono::days{1};
    } else {
        const ReadDate read = readDate(base, rule);
        if (read.status != Conversion::Done) return {read.status, Day{}};
        day = read.persian ? persianToDay(read.date, rule) : gregorianToDay(read.date);
    }
    if (!day) return {Conversion::NotADate, Day{}};

    // Every step stays within the rule's years, so that no sum of counts can overflow.
    if (dayToPersian(*day, rule) == NoDate) return {Conversion::OutOfRange, Day{}};
    for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset) {
        day = apply(*day, *offset, rule);
        if (!day) return {Conversion::OutOfRange, Day{}};
    }
    return {Conversion::Done, *day};
}

}  // namespace pdate
