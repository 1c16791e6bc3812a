// SPDX-License-Identifier: MIT
#include "dayString.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text.h"

namespace pdate {
namespace {

enum class Unit { Seconds, Minutes, Hours, Days, Weeks, Months, Years };

struct Offset {
    Unit unit;
    int64_t count;  // [-MaxCount, MaxCount]
};

// Counts beyond this one are held at it: it reaches beyond every 32-bit year in any unit
// (2^31 years are less than 2^40 days), and 12 times it still fits in 64 bits.
constexpr int64_t MaxCount = int64_t{1} << 41;

constexpr char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A word as it is compared: ASCII letters in lower case, Arabic yeh and kaf as Persian yeh and
// keheh, without zero-width non-joiners (سه‌شنبه is سهشنبه).
std::string normalised(std::string_view word) {
    if (std::all_of(word.begin(), word.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(word);  // ASCII, the most common: only its case to lower
        for (char& c : out) c = lower(c);
        return out;
    }
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string_view rest = word.substr(i);
        if (rest.starts_with("\xD9\x8A")) {
            out += "\xDB\x8C";
            ++i;
        } else if (rest.starts_with("\xD9\x83")) {
            out += "\xDA\xA9";
            ++i;
        } else if (rest.starts_with("\xE2\x80\x8C")) {
            i += 2;
        } else {
            out += lower(word[i]);
        }
    }
    return out;
}

template <std::size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

constexpr std::array<std::string_view, 4> AfterWords{"بعد", "بعدی", "آینده", "دیگر"};
constexpr std::array<std::string_view, 4> BeforeWords{"پیش", "قبل", "قبلی", "گذشته"};

std::optional<Unit> unitOf(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, Unit>, 25> Units{{
        {"second", Unit::Seconds},  {"seconds", Unit::Seconds}, {"sec", Unit::Seconds},
        {"secs", Unit::Seconds},    {"ثانیه", Unit::Seconds},   {"minute", Unit::Minutes},
        {"minutes", Unit::Minutes}, {"min", Unit::Minutes},     {"mins", Unit::Minutes},
        {"دقیقه", Unit::Minutes},   {"hour", Unit::Hours},      {"hours", Unit::Hours},
        {"ساعت", Unit::Hours},      {"day", Unit::Days},        {"days", Unit::Days},
        {"روز", Unit::Days},        {"week", Unit::Weeks},      {"weeks", Unit::Weeks},
        {"هفته", Unit::Weeks},      {"month", Unit::Months},    {"months", Unit::Months},
        {"ماه", Unit::Months},      {"year", Unit::Years},      {"years", Unit::Years},
        {"سال", Unit::Years},
    }};
    if (word.size() < 3 || word.size() > 10) return std::nullopt;  // the names' lengths
    for (const auto& [name, unit] : Units)
        if (word == name) return unit;
    return std::nullopt;
}

// The weekday a word names, 0 for Saturday to 6 for Friday.
std::optional<int32_t> weekdayOf(std::string_view word) {
    if (word.size() < 3 || (word[0] >= '0' && word[0] <= '9')) return std::nullopt;
    static constexpr std::array<std::array<std::string_view, 3>, 7> English{{
        {"saturday", "sat", "sat"},
        {"sunday", "sun", "sun"},
        {"monday", "mon", "mon"},
        {"tuesday", "tue", "tues"},
        {"wednesday", "wed", "wednes"},
        {"thursday", "thu", "thurs"},
        {"friday", "fri", "fri"},
    }};
    // The Persian names as compared, made once (both letter forms normalise alike).
    static const std::array<std::string, 7> Persian = [] {
        std::array<std::string, 7> names;
        for (int32_t k = 0; k < 7; ++k)
            names[static_cast<std::size_t>(k)] =
                normalised(modPersianDate::WeekdayName(k + 1, NameSet::Persian));
        return names;
    }();
    const bool ascii = static_cast<unsigned char>(word[0]) < 0x80;
    if (ascii && std::string_view("smtwf").find(word[0]) == std::string_view::npos)
        return std::nullopt;  // no English weekday begins otherwise
    for (int32_t k = 0; k < 7; ++k) {
        const auto index = static_cast<std::size_t>(k);
        if (ascii ? isOneOf(word, English[index]) || (k == 5 && word == "thur")
                  : word == Persian[index])
            return k;
    }
    return std::nullopt;
}

// A count: digits of any script after an optional sign.
std::optional<int64_t> countOf(std::string_view word) {
    const bool negative = word.starts_with('-');
    if (negative || word.starts_with('+')) word.remove_prefix(1);
    const auto value = plainNumber(word);
    if (!value) return std::nullopt;
    const int64_t count = std::min(*value, MaxCount);
    return negative ? -count : count;
}

// What the words of STRING after its base say.
struct Items {
    std::vector<Offset> offsets;  // last first
    std::optional<int32_t> weekday;
    int32_t ordinal = 0;  // for the weekday: -1 last, 0 this, 1 next
    std::optional<int32_t> second;
    std::optional<int32_t> shift;  // today's word: the days from today

    // Back to nothing read, keeping the offsets' room.
    void reset() {
        offsets.clear();
        weekday.reset();
        ordinal = 0;
        second.reset();
        shift.reset();
    }
};

struct Word {
    std::string_view text;  // as written
    std::string form;       // normalised
};

// Takes the item at the end of words, or says there is none (or that it is one already seen).
bool takeItem(std::vector<Word>& words, Items& items) {
    const auto at = [&](std::size_t back) -> const std::string& {
        return words[words.size() - 1 - back].form;
    };
    const auto take = [&](std::size_t n) { words.resize(words.size() - n); };
    const std::string& last = at(0);
    const std::size_t size = words.size();

    // Words of today.
    static constexpr std::array<std::pair<std::string_view, int32_t>, 11> Today{{
        {"today", 0},
        {"now", 0},
        {"امروز", 0},
        {"الان", 0},
        {"اکنون", 0},
        {"tomorrow", 1},
        {"فردا", 1},
        {"yesterday", -1},
        {"دیروز", -1},
        {"پسفردا", 2},
        {"پریروز", -2},
    }};
    for (const auto& [word, shift] : Today) {
        if (last != word) continue;
        if (items.shift) return false;
        items.shift = shift;
        take(1);
        return true;
    }

    // A time of day, with am or pm after it.
    const bool meridiem = last == "am" || last == "pm";
    if (meridiem || readTimeOfDay(last)) {
        const std::string& time = meridiem && size >= 2 ? at(1) : last;
        auto second = readTimeOfDay(time);
        if (!second || items.second) return false;
        if (meridiem) {
            const int32_t hour = *second / 3600;
            if (hour < 1 || hour > 12) return false;
            *second = *second % 3600 + (hour % 12 + (last == "pm" ? 12 : 0)) * 3600;
        }
        items.second = second;
        std::size_t used = meridiem ? 2 : 1;
        // "at 8:30", "ساعت ۸:۳۰": the word before a time.
        if (size > used && (at(used) == "at" || at(used) == "ساعت")) ++used;
        take(used);
        return true;
    }

    // Persian order: the word for after or before comes last.
    const bool after = isOneOf(last, AfterWords);
    const bool before = isOneOf(last, BeforeWords) || last == "ago";
    int64_t direction = 1;
    std::size_t used = 0;
    if (after || before) {
        direction = before ? -1 : 1;
        used = 1;
        if (size < 2) return false;
    }
    const std::string& word = at(used);
    // A weekday, two words for سه شنبه and the like.
    std::optional<int32_t> weekday;
    std::size_t weekdayWords = 2;
    if (size >= used + 2 && word == "شنبه") weekday = weekdayOf(at(used + 1) + word);
    if (!weekday) {
        weekday = weekdayOf(word);
        weekdayWords = 1;
    }
    if (weekday && last != "ago") {
        if (items.weekday) return false;
        items.weekday = weekday;
        used += weekdayWords;
        items.ordinal = used > weekdayWords ? static_cast<int32_t>(direction) : 0;
        if (used == weekdayWords && size > used) {
            const std::string& ordinal = at(used);
            if (ordinal == "next" || ordinal == "last" || ordinal == "this") {
                items.ordinal = ordinal == "next" ? 1 : ordinal == "last" ? -1 : 0;
                ++used;
            }
        }
        take(used);
        return true;
    }

    // An offset: a count and a unit (or glued: +10days), or an ordinal and a unit.
    std::optional<Unit> unit = unitOf(word);
    std::optional<int64_t> count;
    if (!unit) {
        const std::size_t letters = word.find_first_not_of("+-0123456789");
        if (letters == 0 || letters == std::string::npos) return false;
        unit = unitOf(std::string_view(word).substr(letters));
        count = countOf(std::string_view(word).substr(0, letters));
        if (!unit || !count) return false;
        ++used;
    } else {
        ++used;
        if (size > used) {
            const std::string& ordinalWord = at(used);
            if (const auto written = countOf(ordinalWord)) {
                count = written;
                ++used;
            } else if (ordinalWord == "next" || ordinalWord == "last" || ordinalWord == "this") {
                if (after || before) return false;
                count = ordinalWord == "next" ? 1 : ordinalWord == "last" ? -1 : 0;
                ++used;
            }
        }
    }
    // A time unit takes a count ("ساعت ۸:۳۰" is at 8:30, not an hour on).
    if (*unit <= Unit::Hours && !count) return false;
    items.offsets.push_back({*unit, count.value_or(1) * direction});
    take(used);
    return true;
}

// The day an offset leads to (and the time of day, for hours, minutes and seconds), or nothing
// outside the rule's years.
std::optional<Day> apply(Day day, int32_t& second, const Offset& offset, PersianCalendarRule rule) {
    if (offset.unit <= Unit::Hours) {
        const int64_t unit = offset.unit == Unit::Hours     ? 3600
                             : offset.unit == Unit::Minutes ? 60
                                                            : 1;
        const int64_t total = second + offset.count * unit;  // |count| <= 2^41: no overflow
        int64_t days = total / SecondsPerDay;
        if (total % SecondsPerDay < 0) --days;
        second = static_cast<int32_t>(total - days * SecondsPerDay);
        return addDays(day, days, rule);
    }
    switch (offset.unit) {
        case Unit::Days:
            return addDays(day, offset.count, rule);
        case Unit::Weeks:
            return addDays(day, offset.count * 7, rule);
        case Unit::Months:
            return addMonths(day, offset.count, rule);
        case Unit::Years:
            return addMonths(day, offset.count * 12, rule);
        default:
            return std::nullopt;
    }
}

}  // namespace

NamedDay readDayString(std::string_view text, PersianCalendarRule rule, InputCalendar input,
                       const std::optional<Moment>& now) {
    const std::string_view whole = trimBlanks(withoutMarks(text));
    // Kept from call to call (a batch reads a STRING a line), so that a line takes no allocation
    // for them.
    static thread_local std::vector<Word> words;
    words.clear();
    for (std::size_t start = 0; start < whole.size();) {
        std::size_t end = start;
        while (end < whole.size() && !isBlank(whole[end])) ++end;
        if (end > start)
            words.push_back(
                {whole.substr(start, end - start), normalised(whole.substr(start, end - start))});
        start = end + 1;
    }
    static thread_local Items items;
    items.reset();
    while (!words.empty() && takeItem(words, items)) {
    }

    NamedDay named{Conversion::Done, Day{}};
    std::optional<Day> day;
    if (!words.empty()) {
        // The words left are the date, as written between its first and last.
        const char* first = words.front().text.data();
        const std::string_view date(
            first,
            static_cast<std::size_t>(words.back().text.data() + words.back().text.size() - first));
        named.base = readDate(date, rule, input);
        named.baseText = date;
        if (named.base.status != Conversion::Done) return {named.base.status, Day{}};
        day = dayOf(named.base, rule) + std::chrono::days{items.shift.value_or(0)};
    } else if (now) {
        day = now->day + std::chrono::days{items.shift.value_or(0)};
    }
    if (!day) return {Conversion::NotADate, Day{}};

    // Every step stays within the rule's years, so that no sum of counts can overflow.
    if (dayToPersian(*day, rule) == NoDate) return {Conversion::OutOfRange, Day{}};
    if (items.weekday) {
        // The days to the weekday on or after the day, by the engine's weekday of each.
        int32_t ahead = 0;
        while (weekdayOf(*day + std::chrono::days{ahead}) != *items.weekday + 1) ++ahead;
        // As GNU date counts: next is the first after the day, last the last before it.
        const int32_t days =
            ahead + 7 * (items.ordinal - (items.ordinal > 0 && ahead != 0 ? 1 : 0));
        day = addDays(*day, days, rule);
        if (!day) return {Conversion::OutOfRange, Day{}};
    }
    const bool midnight = !words.empty() || items.weekday;
    int32_t second = items.second.value_or(midnight || !now ? 0 : now->second);
    for (auto offset = items.offsets.rbegin(); offset != items.offsets.rend(); ++offset) {
        day = apply(*day, second, *offset, rule);
        if (!day) return {Conversion::OutOfRange, Day{}};
    }
    named.day = *day;
    named.second = second;
    return named;
}

}  // namespace pdate
