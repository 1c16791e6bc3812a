// SPDX-License-Identifier: MIT
// The formatting engine behind FormatPersianDate: the pattern's elements expanded over a
// date's fields, in UTF-8 (char) or UTF-16 (char16_t), with the names and digits of each
// script as tables made at compile time. Private to the module.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>
#include "hijriNames.h"
#include "persianNames.h"
#include "utf8.h"

// The engine's small steps are inlined into its loop, where the digit script and the sink are
// known; the compiler's own budget, counting every element's case, would not always do so.
#if defined(__GNUC__)
#define PERSIANDATE_INLINE [[gnu::always_inline]] inline
#else
#define PERSIANDATE_INLINE inline
#endif

namespace persian::detail::format {

using modPersianDate::DigitScript;
using modPersianDate::FormatOptions;
using modPersianDate::NameLetters;
using modPersianDate::NameSet;
using modPersianDate::PersianMonthName;
using modPersianDate::PersianWeekdayName;

// What a pattern can show of a valid date.
struct Fields {
    int32_t year;
    int32_t month;                 // [1, 12]
    int32_t day;                   // [1, 31]
    int32_t weekday;               // [1, 7], Saturday = 1
    int32_t dayOfYear;             // [1, 366]
    int32_t secondOfDay = NoTime;  // [0, 86399], or NoTime for a date alone
    // The month names of %B: the Persian calendar's, or the lunar Hijri calendar's.
    enum class Months : uint8_t { Persian, HijriPersian, HijriLatin } months = Months::Persian;
    bool fourDigitYears = false;  // %Y below 1000 in four digits (FormatOptions::fourDigitYears)

    static constexpr int32_t NoTime = -1;
};

// ---- Names and digits -------------------------------------------------------------------------

// A short text held by value, so that tables of them can be made at compile time, and copied
// whole (all Capacity units) where the output has room behind it.
template <class Char, std::size_t Capacity>
struct FixedText {
    std::array<Char, Capacity> units{};
    std::size_t size = 0;
    constexpr std::basic_string_view<Char> view() const { return {units.data(), size}; }
    constexpr void append(char16_t c) {  // c is no surrogate
        if constexpr (sizeof(Char) == sizeof(char16_t)) {
            units[size++] = c;
        } else {
            std::array<char, 4> bytes{};
            const char* end = utf::encodeUtf8(c, bytes.data());
            for (const char* b = bytes.data(); b != end; ++b) units[size++] = *b;
        }
    }
};

// The longest name is 25 bytes of UTF-8 (Jumada al-Thani in Persian: ten two-byte letters and a
// three-byte zero-width non-joiner; of the Persian calendar's name sets, the Kurdish Befranbar
// and Wednesday have 18) and 15 units of UTF-16 (Jumada al-Thani in Latin letters). A name that
// did not fit would stop the compiler at the tables below.
template <class Char>
using NameText = FixedText<Char, 32 / sizeof(Char)>;
template <class Char>
using DigitText = FixedText<Char, 2>;

// The Persian letters in place of the Arabic yeh and kaf that the module's names use.
constexpr char16_t persianLetter(char16_t c) {
    if (c == u'\u064A') return u'\u06CC';  // Arabic yeh -> Persian yeh (Farsi yeh)
    if (c == u'\u0643') return u'\u06A9';  // Arabic kaf -> Persian kaf (keheh)
    return c;
}

template <class Char>
constexpr NameText<Char> encodeName(std::u16string_view name, NameLetters letters) {
    NameText<Char> text;
    for (const char16_t c : name)
        text.append(letters == NameLetters::Persian ? persianLetter(c) : c);
    return text;
}

inline constexpr std::size_t DigitScripts = 3;  // DigitScript::Ascii, Persian, ArabicIndic

// The forms of names: the Persian set as defined and in Persian letters, then one for each
// other set.
inline constexpr std::size_t NameForms = 1 + names::NameSets;

constexpr std::size_t nameForm(NameSet names, NameLetters letters) {
    const std::size_t set = names::setIndex(names);
    if (set == 0) return letters == NameLetters::Persian ? 1 : 0;
    return set + 1;
}
constexpr std::size_t setOfForm(std::size_t form) {
    return form == 0 ? 0 : form - 1;
}

constexpr std::size_t scriptIndex(DigitScript digits) {
    switch (digits) {
        case DigitScript::Persian:
            return 1;
        case DigitScript::ArabicIndic:
            return 2;
        case DigitScript::Ascii:
            break;
    }
    return 0;
}

// The UTF-16 names of a form.
constexpr std::u16string_view sourceMonthName(std::size_t form, std::size_t index) {
    switch (form) {
        case 2:
            return names::DariMonths[index];
        case 3:
            return names::PashtoMonths[index];
        case 4:
            return names::KurdishMonths[index];
        case 5:
            return names::LatinMonths[index];
        default:
            return PersianMonthName(static_cast<int32_t>(index + 1));
    }
}
constexpr std::u16string_view sourceWeekdayName(std::size_t form, std::size_t index) {
    switch (form) {
        case 3:
            return names::PashtoWeekdays[index];
        case 4:
            return names::KurdishWeekdays[index];
        case 5:
            return names::LatinWeekdays[index];
        default:  // Persian, and Dari, which has the same in Persian letters
            return PersianWeekdayName(static_cast<int32_t>(index + 1));
    }
}
// The Persian set in Persian letters and Dari change the Arabic yeh and kaf.
constexpr NameLetters lettersOfForm(std::size_t form) {
    return form == 1 || form == 2 ? NameLetters::Persian : NameLetters::AsDefined;
}

// [form][month - 1] and [form][weekday - 1]; made by the compiler, read at run time.
template <class Char>
inline constexpr auto MonthNameTable = [] {
    std::array<std::array<NameText<Char>, 12>, NameForms> table{};
    for (std::size_t form = 0; form < NameForms; ++form)
        for (std::size_t month = 0; month < 12; ++month)
            table[form][month] =
                encodeName<Char>(sourceMonthName(form, month), lettersOfForm(form));
    return table;
}();

// [0 Persian, 1 Latin][month - 1]: the lunar Hijri months, whose Persian names are written with
// Persian letters already.
template <class Char>
inline constexpr auto HijriMonthNameTable = [] {
    std::array<std::array<NameText<Char>, 12>, 2> table{};
    for (std::size_t month = 0; month < 12; ++month) {
        table[0][month] = encodeName<Char>(persian::detail::hijri::PersianMonthNames[month],
                                           NameLetters::AsDefined);
        table[1][month] = encodeName<Char>(persian::detail::hijri::LatinMonthNames[month],
                                           NameLetters::AsDefined);
    }
    return table;
}();

template <class Char>
constexpr const NameText<Char>& monthName(const Fields& f, std::size_t form) {
    const auto month = static_cast<std::size_t>(f.month - 1);
    switch (f.months) {
        case Fields::Months::HijriPersian:
            return HijriMonthNameTable<Char>[0][month];
        case Fields::Months::HijriLatin:
            return HijriMonthNameTable<Char>[1][month];
        case Fields::Months::Persian:
            break;
    }
    return MonthNameTable<Char>[form][month];
}

template <class Char>
inline constexpr auto WeekdayNameTable = [] {
    std::array<std::array<NameText<Char>, 7>, NameForms> table{};
    for (std::size_t form = 0; form < NameForms; ++form)
        for (std::size_t weekday = 0; weekday < 7; ++weekday)
            table[form][weekday] =
                encodeName<Char>(sourceWeekdayName(form, weekday), lettersOfForm(form));
    return table;
}();

// [set][0] before noon, [set][1] after.
template <class Char>
inline constexpr auto DayPeriodTable = [] {
    std::array<std::array<NameText<Char>, 2>, names::NameSets> table{};
    for (std::size_t set = 0; set < names::NameSets; ++set)
        for (std::size_t half = 0; half < 2; ++half)
            table[set][half] =
                encodeName<Char>(names::DayPeriods[set][half], NameLetters::AsDefined);
    return table;
}();

// [script][digit]: 0..9 from U+0030, Persian from U+06F0, Arabic-Indic from U+0660.
template <class Char>
inline constexpr auto DigitTable = [] {
    constexpr std::array<char16_t, DigitScripts> zeros{u'0', u'\u06F0', u'\u0660'};
    std::array<std::array<DigitText<Char>, 10>, DigitScripts> table{};
    for (std::size_t script = 0; script < DigitScripts; ++script)
        for (std::size_t digit = 0; digit < 10; ++digit)
            table[script][digit].append(static_cast<char16_t>(zeros[script] + digit));
    return table;
}();

// Farvardin in Persian letters ends in Persian yeh and noon: U+06CC is DB 8C in UTF-8.
static_assert(MonthNameTable<char16_t>[1][0].view() ==
              u"\u0641\u0631\u0648\u0631\u062F\u06CC\u0646");
static_assert(MonthNameTable<char>[1][0].view() ==
              "\xD9\x81\xD8\xB1\xD9\x88\xD8\xB1\xD8\xAF\xDB\x8C\xD9\x86");
static_assert(MonthNameTable<char>[0][3].view() == "\xD8\xAA\xD9\x8A\xD8\xB1");  // Tir, as defined
// Sunday in Persian letters: Persian yeh and keheh.
static_assert(WeekdayNameTable<char16_t>[1][1].view() == u"\u06CC\u06A9\u0634\u0646\u0628\u0647");
static_assert(DigitTable<char>[1][9].view() == "\xDB\xB9" &&
              DigitTable<char>[2][0].view() == "\xD9\xA0");
static_assert(DigitTable<char16_t>[1][4].view() == u"\u06F4" &&
              DigitTable<char>[0][7].view() == "7");

// ---- Output -----------------------------------------------------------------------------------

template <class Char>
struct CountingSink {
    std::size_t size = 0;
    constexpr void put(Char) { ++size; }
    constexpr void put(std::basic_string_view<Char> text) { size += text.size(); }
    template <std::size_t N>
    constexpr void put(const FixedText<Char, N>& text) {
        size += text.size;
    }
    template <std::size_t Width, std::size_t N>
    constexpr void putExactly(const FixedText<Char, N>&) {
        size += Width;
    }
};

// Writes to out, which has room for what is written and, with Slack, for a whole FixedText
// beyond it: then names and digits are copied whole, without a loop over their length.
template <class Char, bool Slack>
struct WritingSink {
    Char* out;
    constexpr void put(Char c) { *out++ = c; }
    constexpr void put(std::basic_string_view<Char> text) {
        if (text.size() == 1) {  // a blank or a slash between elements, without a call to memcpy
            *out++ = text[0];
            return;
        }
        for (const Char c : text) *out++ = c;
    }
    template <std::size_t N>
    constexpr void put(const FixedText<Char, N>& text) {
        const std::size_t count = Slack ? N : text.size;
        for (std::size_t i = 0; i < count; ++i) out[i] = text.units[i];
        out += text.size;
    }
    // A text of Width units, Width known to the compiler: digits.
    template <std::size_t Width, std::size_t N>
    constexpr void putExactly(const FixedText<Char, N>& text) {
        static_assert(Width <= N);
        for (std::size_t i = 0; i < Width; ++i) out[i] = text.units[i];
        out += Width;
    }
};

// The engine is made once for each digit script, so that the width of a digit, the same for
// all ten of a script, is known to the compiler (an output position then never waits for a load).
template <class Char, std::size_t Script>
inline constexpr std::size_t DigitWidth = DigitTable<Char>[Script][0].size;
static_assert(DigitWidth<char, 0> == 1 && DigitWidth<char, 1> == 2 && DigitWidth<char, 2> == 2);
static_assert(DigitWidth<char16_t, 1> == 1);

// The decimal digits of value, at least minimumDigits of them (leading zeros before).
template <class Char, std::size_t Script, class Sink>
PERSIANDATE_INLINE constexpr void putNumber(uint32_t value, std::size_t minimumDigits, Sink& sink) {
    const auto& table = DigitTable<Char>[Script];
    const auto digit = [&](uint32_t d) {
        sink.template putExactly<DigitWidth<Char, Script>>(table[d]);
    };
    if (value < 10000 && minimumDigits <= 4) {  // years near the present, months, days: no loop
        if (value >= 1000 || minimumDigits == 4) digit(value / 1000);
        if (value >= 100 || minimumDigits >= 3) digit(value / 100 % 10);
        if (value >= 10 || minimumDigits >= 2) digit(value / 10 % 10);
        digit(value % 10);
        return;
    }
    std::array<uint8_t, 10> reversed{};  // 4294967295 has ten digits
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<uint8_t>(value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = count; i < minimumDigits; ++i) digit(0);
    while (count > 0) digit(reversed[--count]);
}

template <class Char, std::size_t Script, class Sink>
constexpr void putYear(int32_t year, bool fourDigits, Sink& sink) {
    // The magnitude as unsigned, so that -2147483648 needs no special case.
    uint32_t magnitude = static_cast<uint32_t>(year);
    if (year < 0) {
        sink.put(static_cast<Char>('-'));
        magnitude = 0u - magnitude;
    }
    // Years from 1000 on, nearly all, take the same path either way.
    if (fourDigits && magnitude < 1000) {
        putNumber<Char, Script>(magnitude, 4, sink);
        return;
    }
    putNumber<Char, Script>(magnitude, 1, sink);
}

// A field of the date, [0, 86400), in at least MinimumDigits digits. A function rather than a
// lambda in putElement, so that it is inlined there with the count of digits known.
template <class Char, std::size_t Script, std::size_t MinimumDigits, class Sink>
PERSIANDATE_INLINE constexpr void putField(int32_t value, Sink& sink) {
    putNumber<Char, Script>(static_cast<uint32_t>(value), MinimumDigits, sink);
}

// The last code of a conversion the fields can show: a date alone shows none from %H on. Found
// once for a pattern, so that a conversion's code is checked by one comparison.
constexpr uint8_t lastCodeFor(const Fields& f) {
    return f.secondOfDay == Fields::NoTime
               ? static_cast<uint8_t>(persian::detail::FirstTimeOfDayCode - 1)
               : static_cast<uint8_t>(persian::detail::Conversions.size());
}
static_assert(persian::detail::needsTimeOfDay(lastCodeFor(Fields{}) + 1) &&
              !persian::detail::needsTimeOfDay(lastCodeFor(Fields{})));

// The conversion that follows a "%" at pattern[at - 1], found in the engine's one table and
// written to sink; returns the units of the pattern it took after the "%", or 0 for one the
// table does not have (and the end of the pattern) or one whose code is past lastCode (a time
// conversion for a date alone).
template <class Char, std::size_t Script, class Sink>
PERSIANDATE_INLINE constexpr std::size_t putElement(const Fields& f,
                                                    std::basic_string_view<Char> pattern,
                                                    std::size_t at, std::size_t form,
                                                    uint8_t lastCode, Sink& sink) {
    using persian::conversion;
    const auto [code, units] = persian::detail::findConversion(pattern, at);
    // Code 0 (none) wraps around to the largest unsigned value: one comparison for both.
    if (static_cast<unsigned>(code) - 1u >= lastCode) return 0;
    // The hour is f.secondOfDay / 3600, [0, 23]; on the 12-hour clock (hour + 11) % 12 + 1,
    // [1, 12], so that 0 and 12 are 12.
    const auto hour = [&] { return f.secondOfDay / 3600; };
    switch (static_cast<conversion>(code - 1)) {
        case conversion::year:
            putYear<Char, Script>(f.year, f.fourDigitYears, sink);
            break;
        case conversion::year_two_digits: {
            // The magnitude's last two digits, as unsigned so that -2147483648 is no case.
            const uint32_t magnitude =
                f.year < 0 ? 0u - static_cast<uint32_t>(f.year) : static_cast<uint32_t>(f.year);
            putNumber<Char, Script>(magnitude % 100, 2, sink);
            break;
        }
        case conversion::month:
            putField<Char, Script, 2>(f.month, sink);
            break;
        case conversion::month_short:
            putField<Char, Script, 1>(f.month, sink);
            break;
        case conversion::day:
            putField<Char, Script, 2>(f.day, sink);
            break;
        case conversion::day_short:
            putField<Char, Script, 1>(f.day, sink);
            break;
        case conversion::day_blank:
            if (f.day < 10) sink.put(static_cast<Char>(' '));
            putField<Char, Script, 1>(f.day, sink);
            break;
        case conversion::day_of_year:
            putField<Char, Script, 3>(f.dayOfYear, sink);
            break;
        case conversion::day_of_year_short:
            putField<Char, Script, 1>(f.dayOfYear, sink);
            break;
        case conversion::month_name:
            sink.put(monthName<Char>(f, form));
            break;
        case conversion::weekday_name:
            sink.put(WeekdayNameTable<Char>[form][static_cast<std::size_t>(f.weekday - 1)]);
            break;
        case conversion::weekday_number:
            putField<Char, Script, 1>(f.weekday, sink);
            break;
        case conversion::week_of_year:
            putField<Char, Script, 2>(persian::detail::weekOfYear(f.weekday, f.dayOfYear),
                                      sink);  // [1, 54]
            break;
        case conversion::percent:
            sink.put(static_cast<Char>('%'));
            break;
        case conversion::hour:
            putField<Char, Script, 2>(hour(), sink);
            break;
        case conversion::hour_short:
            putField<Char, Script, 1>(hour(), sink);
            break;
        case conversion::hour_12:
            putField<Char, Script, 2>((hour() + 11) % 12 + 1, sink);
            break;
        case conversion::hour_12_short:
            putField<Char, Script, 1>((hour() + 11) % 12 + 1, sink);
            break;
        case conversion::minute:
            putField<Char, Script, 2>(f.secondOfDay / 60 % 60, sink);
            break;
        case conversion::second:
            putField<Char, Script, 2>(f.secondOfDay % 60, sink);
            break;
        case conversion::day_period:
            sink.put(DayPeriodTable<Char>[setOfForm(form)][hour() < 12 ? 0 : 1]);
            break;
    }
    return units;
}

enum class Expansion {
    Done,
    IllFormed,  // the pattern is not well-formed UTF-8 (UTF-16)
    Unknown,    // an element the engine does not know
};
struct Expanded {
    Expansion outcome;
    std::size_t at;  // Unknown: where its "%" is
};

// The pattern expanded into sink; the output is unfinished unless the outcome is Done. The scan
// for "%" checks the well-formedness on its way.
template <class Char, std::size_t Script, class Sink>
PERSIANDATE_INLINE constexpr Expanded expand(const Fields& f, std::basic_string_view<Char> pattern,
                                             std::size_t form, Sink& sink) {
    const uint8_t lastCode = lastCodeFor(f);
    std::size_t at = 0;
    while (at < pattern.size()) {
        std::size_t percent = at;  // patterns are short: a loop, not a call to memchr
        while (percent < pattern.size() && pattern[percent] != Char{'%'}) {
            if (utf::isSingleUnit(pattern[percent])) {
                ++percent;
                continue;
            }
            const std::size_t length = utf::sequenceLength(pattern, percent);
            if (length == 0) return {Expansion::IllFormed, percent};
            percent += length;
        }
        // Copied as it stands; at < percent <= pattern.size(), so no check of substr is needed.
        if (percent > at) sink.put(std::basic_string_view<Char>(pattern.data() + at, percent - at));
        if (percent == pattern.size()) break;
        const std::size_t taken =
            putElement<Char, Script>(f, pattern, percent + 1, form, lastCode, sink);
        if (taken == 0) return {Expansion::Unknown, percent};
        at = percent + 1 + taken;
    }
    return {Expansion::Done, pattern.size()};
}

// The most units one unit of a pattern can become: "%Y" gives at most 21 bytes of UTF-8 ("-" and
// ten two-byte digits), "%A" and "%B" 25 (32 with the room behind a name), "%e" 3, "%p" 6;
// other elements less, and text copies itself.
inline constexpr std::size_t MaxUnitsPerPatternUnit = 16;
static_assert(1 + 10 * DigitWidth<char, 1> <= 2 * MaxUnitsPerPatternUnit);   // "%Y"
static_assert(NameText<char>{}.units.size() <= 2 * MaxUnitsPerPatternUnit);  // "%A", "%B"

// Patterns up to this length are written once, into a buffer on the stack, and copied into the
// result; longer ones are measured first and then written into the result directly. Either way
// the result is the only allocation.
inline constexpr std::size_t StackPatternUnits = 32;

template <class Char, std::size_t Script>
std::basic_string<Char> formatIn(const Fields& f, std::basic_string_view<Char> pattern,
                                 std::size_t form) {
    if (pattern.size() <= StackPatternUnits) {
        constexpr std::size_t slack = NameText<Char>{}.units.size();
        std::array<Char, StackPatternUnits * MaxUnitsPerPatternUnit + slack>
            buffer;  // written first
        WritingSink<Char, true> writer{buffer.data()};
        if (expand<Char, Script>(f, pattern, form, writer).outcome != Expansion::Done) return {};
        return {buffer.data(), static_cast<std::size_t>(writer.out - buffer.data())};
    }
    CountingSink<Char> counter;
    if (expand<Char, Script>(f, pattern, form, counter).outcome != Expansion::Done) return {};
    std::basic_string<Char> text(counter.size, Char{});
    WritingSink<Char, false> writer{text.data()};
    expand<Char, Script>(f, pattern, form, writer);  // well-formed and known: the count saw it
    return text;
}

// The pattern expanded over the fields; the empty text when the pattern is not well-formed or
// has an element the engine does not know.
template <class Char>
std::basic_string<Char> formatFields(const Fields& f, std::basic_string_view<Char> pattern,
                                     const FormatOptions& options) {
    const std::size_t form = nameForm(options.names, options.letters);
    switch (scriptIndex(options.digits)) {
        case 1:
            return formatIn<Char, 1>(f, pattern, form);
        case 2:
            return formatIn<Char, 2>(f, pattern, form);
        default:
            return formatIn<Char, 0>(f, pattern, form);
    }
}

}  // namespace persian::detail::format
