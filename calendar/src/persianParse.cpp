// SPDX-License-Identifier: MIT
// ParsePersianDate: a date read by a pattern, in UTF-8 and UTF-16 by one reader that works on
// the text's own units, without a copy.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/engine.h>
#include <persiandate/modPersianDate.h>
#include "persianFormat.h"
#include "persianNames.h"
#include "utf8.h"

namespace modPersianDate {
namespace {

namespace format = persian::detail::format;
namespace utf = persian::detail::utf;

// ---- Names as read: folded, so that one comparison takes every spelling ----------------------

// Latin letters to lower case, the Arabic yeh and kaf to the Persian ones. Code points beyond
// the BMP, which no name has, become a unit no name has either.
constexpr char16_t fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return static_cast<char16_t>(c - U'A' + U'a');
    if (c > 0xFFFF) return u'\uFFFF';
    return format::persianLetter(static_cast<char16_t>(c));
}

struct ReadName {
    format::NameText<char16_t> text;  // folded
    int32_t month;
};

// Every month name of every set: the Persian set once, since its two letter forms fold alike.
inline constexpr std::size_t ReadNames = 12 * persian::detail::names::NameSets;
constexpr auto ReadNameTable = [] {
    std::array<ReadName, ReadNames> table{};
    std::size_t at = 0;
    for (const std::size_t form :
         {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{4}, std::size_t{5}})
        for (std::size_t month = 0; month < 12; ++month) {
            ReadName& name = table[at++];
            for (const char16_t c : format::sourceMonthName(form, month)) name.text.append(fold(c));
            name.month = static_cast<int32_t>(month + 1);
        }
    return table;
}();

// The names sorted by the low byte of their first unit, and where each byte's names begin: the
// search for a name compares only the few whose first unit can match (Arabic-script letters
// are U+0620..U+06FF, Latin ones ASCII, so the low byte sorts them into small groups).
constexpr std::size_t bucketOf(char16_t c) {
    return c & 0xFFu;
}
constexpr auto SortedNames = [] {
    std::array<ReadName, ReadNames> names = ReadNameTable;
    std::sort(names.begin(), names.end(), [](const ReadName& a, const ReadName& b) {
        return bucketOf(a.text.units[0]) < bucketOf(b.text.units[0]);
    });
    return names;
}();
constexpr auto BucketStarts = [] {
    std::array<uint8_t, 257> starts{};  // [b, b + 1): the names of byte b
    for (std::size_t b = 0, at = 0; b <= 256; ++b) {
        while (at < ReadNames && bucketOf(SortedNames[at].text.units[0]) < b) ++at;
        starts[b] = static_cast<uint8_t>(at);
    }
    return starts;
}();
static_assert(ReadNames < 256);

// No name stands for two months, so that which set a name came from never matters.
constexpr bool namesAreUnambiguous() {
    for (const ReadName& a : ReadNameTable)
        for (const ReadName& b : ReadNameTable)
            if (a.month != b.month && a.text.view() == b.text.view()) return false;
    return true;
}
static_assert(namesAreUnambiguous());

// ---- The reader --------------------------------------------------------------------------------
//
// The pattern is checked to be well-formed first. The text needs no check of its own: every unit
// of it is taken only as part of a digit, a blank, a name or a literal of the pattern, each of
// them a well-formed sequence, and what is left over makes the text no match.

// A digit of the three scripts at text[at]: its value and units; {-1, 0} for none.
struct Digit {
    int32_t value;
    std::size_t length;
};
constexpr Digit digitAt(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) return {-1, 0};
    const char16_t c = text[at];
    for (const char16_t zero : {u'0', u'\u06F0', u'\u0660'})
        if (c >= zero && c <= zero + 9) return {c - zero, 1};
    return {-1, 0};
}
constexpr Digit digitAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {-1, 0};
    const auto b = static_cast<uint8_t>(text[at]);
    if (b >= '0' && b <= '9') return {b - '0', 1};
    if ((b != 0xDB && b != 0xD9) || at + 1 >= text.size()) return {-1, 0};
    const auto next = static_cast<uint8_t>(text[at + 1]);
    const uint8_t zero = b == 0xDB ? 0xB0 : 0xA0;  // U+06F0 is DB B0, U+0660 is D9 A0
    if (next >= zero && next <= zero + 9) return {next - zero, 2};
    return {-1, 0};
}

// The units of a blank at text[at] (space, tab, U+00A0, U+202F); 0 for none.
constexpr std::size_t blankAt(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const char16_t c = text[at];
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F' ? 1 : 0;
}
constexpr std::size_t blankAt(std::string_view text, std::size_t at) {
    const std::string_view rest = at < text.size() ? text.substr(at) : std::string_view{};
    if (rest.starts_with(' ') || rest.starts_with('\t')) return 1;
    if (rest.starts_with("\xC2\xA0")) return 2;
    if (rest.starts_with("\xE2\x80\xAF")) return 3;
    return 0;
}

// The code point at text[at] and its units; length 0 at the end or where the text is not
// well-formed.
constexpr utf::Decoded codePointAt(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) return {0, 0};
    const char16_t c = text[at];
    if (utf::isSingleUnit(c)) return {c, 1};
    if (utf::sequenceLength(text, at) == 0) return {0, 0};
    return {0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[at + 1]} - 0xDC00), 2};
}
constexpr utf::Decoded codePointAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {0, 0};
    return utf::decodeUtf8(text, at);
}

constexpr bool isWellFormed(std::u16string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = codePointAt(text, at).length;
        if (length == 0) return false;
        at += length;
    }
    return true;
}
constexpr bool isWellFormed(std::string_view text) {
    return utf::isWellFormed(text);
}

// A field read once keeps its value; read again it must agree.
struct Field {
    int64_t value = 0;
    bool read = false;
    constexpr bool set(int64_t v) {
        if (read) return value == v;
        value = v;
        read = true;
        return true;
    }
};

template <class Char>
struct Reading {
    std::basic_string_view<Char> text;
    std::size_t at = 0;
    Field year{}, shortYear{}, month{}, day{}, dayOfYear{};

    constexpr bool unitIs(char c) const { return at < text.size() && text[at] == Char(c); }

    constexpr void skipBlanks() {
        while (const std::size_t n = blankAt(text, at)) at += n;
    }

    // From minDigits to maxDigits digits (as many as there are); nothing for fewer than
    // minDigits. At most ten digits: the value fits in 64 bits.
    constexpr std::optional<int64_t> number(std::size_t minDigits, std::size_t maxDigits) {
        int64_t value = 0;
        std::size_t digits = 0;
        while (digits < maxDigits) {
            const Digit d = digitAt(text, at);
            if (d.length == 0) break;
            value = value * 10 + d.value;
            ++digits;
            at += d.length;
        }
        if (digits < minDigits) return std::nullopt;
        return value;
    }

    // The longest month name at this point, in any set.
    constexpr std::optional<int32_t> monthName() {
        const utf::Decoded first = codePointAt(text, at);
        if (first.length == 0) return std::nullopt;
        const char16_t firstUnit = fold(first.codePoint);
        std::size_t longest = 0, end = at;
        int32_t found = 0;
        const std::size_t bucket = bucketOf(firstUnit);
        for (std::size_t k = BucketStarts[bucket]; k < BucketStarts[bucket + 1]; ++k) {
            const ReadName& name = SortedNames[k];
            const std::size_t n = name.text.size;
            if (name.text.units[0] != firstUnit || n <= longest) continue;
            std::size_t i = 1, position = at + first.length;
            for (; i < n; ++i) {
                const utf::Decoded c = codePointAt(text, position);
                if (c.length == 0 || fold(c.codePoint) != name.text.units[i]) break;
                position += c.length;
            }
            if (i == n) {
                longest = n;
                end = position;
                found = name.month;
            }
        }
        if (longest == 0) return std::nullopt;
        at = end;
        return found;
    }
};

// True when the conversion reads digits.
constexpr bool readsDigits(const persian::conversion_info* c) {
    if (c == nullptr) return false;
    switch (c->id) {
        case persian::conversion::year:
        case persian::conversion::year_two_digits:
        case persian::conversion::month:
        case persian::conversion::month_short:
        case persian::conversion::day:
        case persian::conversion::day_short:
        case persian::conversion::day_blank:
        case persian::conversion::day_of_year:
        case persian::conversion::day_of_year_short:
            return true;
        default:
            return false;
    }
}

constexpr int32_t MaxYear = 2147483647;

// One conversion after the "%" at pattern[at - 1], found in the engine's one table; the pattern
// units it took, 0 when the text does not match or the conversion is not one that reads.
template <class Char>
constexpr std::size_t readElement(Reading<Char>& r, std::basic_string_view<Char> pattern,
                                  std::size_t at) {
    using persian::conversion;
    const persian::conversion_info* c = persian::detail::conversionAt(pattern, at);
    if (c == nullptr || !c->reads) return 0;
    const std::size_t taken = c->sequence.size() - 1;
    const auto field = [&](Field& f, std::size_t minDigits, std::size_t maxDigits) -> std::size_t {
        const auto value = r.number(minDigits, maxDigits);
        return value && f.set(*value) ? taken : 0;
    };
    switch (c->id) {
        case conversion::year: {
            const bool negative = r.unitIs('-');
            if (negative) ++r.at;
            // Exactly four digits when a number follows directly (%Y%m%d), else as many as a
            // year has.
            const bool numberFollows = at + 1 < pattern.size() && pattern[at + 1] == Char('%') &&
                                       readsDigits(persian::detail::conversionAt(pattern, at + 2));
            const auto value =
                numberFollows ? r.number(4, 4) : r.number(1, persian::year_digits_limit);
            if (!value || *value == 0 || *value > int64_t{MaxYear} + negative) return 0;
            return r.year.set(negative ? -*value : *value) ? taken : 0;
        }
        case conversion::year_two_digits:
            return field(r.shortYear, 2, 2);
        case conversion::month:
            return field(r.month, 2, 2);
        case conversion::month_short:
            return field(r.month, 1, 2);
        case conversion::day:
            return field(r.day, 2, 2);
        case conversion::day_short:
            return field(r.day, 1, 2);
        case conversion::day_blank:
            r.skipBlanks();
            return field(r.day, 1, 2);
        case conversion::day_of_year:
            return field(r.dayOfYear, 3, 3);
        case conversion::day_of_year_short:
            return field(r.dayOfYear, 1, 3);
        case conversion::month_name: {
            const auto month = r.monthName();
            return month && r.month.set(*month) ? taken : 0;
        }
        case conversion::percent:
            if (!r.unitIs('%')) return 0;
            ++r.at;
            return taken;
        default:
            return 0;
    }
}

// Month and day of a day of the year, [1, 366]: 6 months of 31 days, then months of 30.
constexpr DateParts fromDayOfYear(int32_t year, int64_t dayOfYear) {
    if (dayOfYear < 1 || dayOfYear > 366) return {};
    const auto d = static_cast<int32_t>(dayOfYear - 1);  // [0, 365]
    if (d < 6 * 31) return {year, d / 31 + 1, d % 31 + 1};
    return {year, (d - 6 * 31) / 30 + 7, (d - 6 * 31) % 30 + 1};  // month 12 at most
}
static_assert(fromDayOfYear(1403, 186).Month == 6 && fromDayOfYear(1403, 186).Day == 31);
static_assert(fromDayOfYear(1403, 187).Month == 7 && fromDayOfYear(1403, 366).Day == 30);

// The date of the fields read: the year (%Y, or %y completed against the reference year, both
// agreeing), and the month and day or the day of the year.
template <class Char>
std::optional<DateParts> dateOf(Reading<Char>& r, const FormatOptions& options) {
    if (r.shortYear.read) {
        if (!options.referenceYear) return std::nullopt;
        const int32_t completed =
            ExpandTwoDigitYear(static_cast<int32_t>(r.shortYear.value), *options.referenceYear);
        if (r.year.read) {
            const int64_t magnitude = r.year.value < 0 ? -r.year.value : r.year.value;
            if (magnitude % 100 != r.shortYear.value) return std::nullopt;
        } else if (!r.year.set(completed)) {
            return std::nullopt;
        }
    }
    if (!r.year.read) return std::nullopt;
    const auto year = static_cast<int32_t>(r.year.value);

    DateParts date{};
    if (r.month.read && r.day.read) {
        date = {year, static_cast<int32_t>(r.month.value), static_cast<int32_t>(r.day.value)};
        if (r.dayOfYear.read && fromDayOfYear(year, r.dayOfYear.value) != date) return std::nullopt;
    } else if (r.dayOfYear.read && !r.month.read && !r.day.read) {
        date = fromDayOfYear(year, r.dayOfYear.value);
    } else {
        return std::nullopt;
    }
    if (!persian::detail::validDayNumber(date.Year, date.Month, date.Day, options.rule))
        return std::nullopt;
    return date;
}

template <class Char>
std::optional<DateParts> parse(std::basic_string_view<Char> text,
                               std::basic_string_view<Char> pattern, const FormatOptions& options) {
    if (!isWellFormed(pattern)) return std::nullopt;
    Reading<Char> r{text};
    for (std::size_t at = 0; at < pattern.size();) {
        if (pattern[at] == Char('%')) {
            const std::size_t taken = readElement(r, pattern, at + 1);
            if (taken == 0) return std::nullopt;
            at += 1 + taken;
        } else if (const std::size_t blank = blankAt(pattern, at)) {
            at += blank;
            while (const std::size_t more = blankAt(pattern, at)) at += more;
            if (blankAt(text, r.at) == 0) return std::nullopt;
            r.skipBlanks();
        } else {
            if (r.at >= text.size() || text[r.at] != pattern[at]) return std::nullopt;
            ++r.at;
            ++at;
        }
    }
    if (r.at != text.size()) return std::nullopt;
    return dateOf(r, options);
}

}  // namespace

std::optional<DateParts> ParsePersianDate(std::u16string_view text, std::u16string_view pattern,
                                          const FormatOptions& options) {
    return parse(text, pattern, options);
}

std::optional<DateParts> ParsePersianDate(std::string_view text, std::string_view pattern,
                                          const FormatOptions& options) {
    return parse(text, pattern, options);
}

}  // namespace modPersianDate
