// SPDX-License-Identifier: MIT
// ParsePersianDate: a date read by a pattern, in UTF-16, and in UTF-8 through its UTF-16 form
// in buffers on the stack.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <persiandate/modPersianDate.h>
#include "dayNumber.h"
#include "persianFormat.h"
#include "persianNames.h"
#include "utf8.h"

namespace modPersianDate {
namespace {

namespace format = detail::format;

// ---- Names as read: folded, so that one comparison takes every spelling ----------------------

// Latin letters to lower case, the Arabic yeh and kaf to the Persian ones.
constexpr char16_t fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
    return format::persianLetter(c);
}

struct ReadName {
    format::NameText<char16_t> text;  // folded
    int32_t month;
};

// Every month name of every set: the Persian set once, since its two letter forms fold alike.
inline constexpr std::size_t ReadNames = 12 * detail::names::NameSets;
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

// No name stands for two months, so that which set a name came from never matters.
constexpr bool namesAreUnambiguous() {
    for (const ReadName& a : ReadNameTable)
        for (const ReadName& b : ReadNameTable)
            if (a.month != b.month && a.text.view() == b.text.view()) return false;
    return true;
}
static_assert(namesAreUnambiguous());

// ---- The reader --------------------------------------------------------------------------------

constexpr int32_t digitValue(char16_t c) {
    for (const char16_t zero : {u'0', u'\u06F0', u'\u0660'})
        if (c >= zero && c <= zero + 9) return c - zero;
    return -1;
}

constexpr bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

constexpr bool isWellFormed(std::u16string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (detail::utf::isSingleUnit(text[at])) {
            ++at;
            continue;
        }
        const std::size_t length = detail::utf::sequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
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

struct Reading {
    std::u16string_view text;
    std::size_t at = 0;
    Field year, shortYear, month, day, dayOfYear;

    constexpr char16_t unit() const { return at < text.size() ? text[at] : char16_t{}; }

    // From minDigits to maxDigits digits (as many as there are); nothing for fewer than
    // minDigits. At most ten digits: the value fits in 64 bits.
    constexpr std::optional<int64_t> number(std::size_t minDigits, std::size_t maxDigits) {
        int64_t value = 0;
        std::size_t digits = 0;
        while (digits < maxDigits && at < text.size()) {
            const int32_t d = digitValue(text[at]);
            if (d < 0) break;
            value = value * 10 + d;
            ++digits;
            ++at;
        }
        if (digits < minDigits) return std::nullopt;
        return value;
    }

    // The longest month name at this point, in any set.
    constexpr std::optional<int32_t> monthName() {
        std::size_t longest = 0;
        int32_t found = 0;
        const std::size_t left = text.size() - at;
        for (const ReadName& name : ReadNameTable) {
            const std::size_t n = name.text.size;
            if (n > left || n <= longest || fold(text[at]) != name.text.units[0]) continue;
            std::size_t i = 1;
            while (i < n && fold(text[at + i]) == name.text.units[i]) ++i;
            if (i == n) {
                longest = n;
                found = name.month;
            }
        }
        if (longest == 0) return std::nullopt;
        at += longest;
        return found;
    }
};

// True when the pattern's element at pattern[at] (after a "%") reads digits.
constexpr bool readsDigits(std::u16string_view pattern, std::size_t at) {
    if (at >= pattern.size()) return false;
    const char16_t c =
        pattern[at] == u'-' && at + 1 < pattern.size() ? pattern[at + 1] : pattern[at];
    return c == u'Y' || c == u'y' || c == u'm' || c == u'd' || c == u'e' || c == u'j';
}

constexpr int32_t MaxYear = 2147483647;

// One element after the "%" at pattern[at - 1]; the pattern units it took, 0 when the text
// does not match or the element is not one that reads.
constexpr std::size_t readElement(Reading& r, std::u16string_view pattern, std::size_t at) {
    const char16_t c = at < pattern.size() ? pattern[at] : char16_t{};
    const auto field = [&](Field& f, std::size_t minDigits, std::size_t maxDigits,
                           std::size_t taken) -> std::size_t {
        const auto value = r.number(minDigits, maxDigits);
        return value && f.set(*value) ? taken : 0;
    };
    switch (c) {
        case u'Y': {
            const bool negative = r.unit() == u'-';
            if (negative) ++r.at;
            // Four digits when a number follows directly (%Y%m%d), as many as a year has else.
            const bool numberFollows =
                at + 1 < pattern.size() && pattern[at + 1] == u'%' && readsDigits(pattern, at + 2);
            const auto value = r.number(1, numberFollows ? 4 : 10);
            if (!value || *value == 0 || *value > int64_t{MaxYear} + negative) return 0;
            return r.year.set(negative ? -*value : *value) ? 1 : 0;
        }
        case u'y':
            return field(r.shortYear, 2, 2, 1);
        case u'm':
            return field(r.month, 2, 2, 1);
        case u'd':
            return field(r.day, 2, 2, 1);
        case u'e':
            while (isBlank(r.unit())) ++r.at;
            return field(r.day, 1, 2, 1);
        case u'j':
            return field(r.dayOfYear, 3, 3, 1);
        case u'B': {
            const auto month = r.monthName();
            return month && r.month.set(*month) ? 1 : 0;
        }
        case u'%':
            if (r.unit() != u'%') return 0;
            ++r.at;
            return 1;
        case u'-': {
            const char16_t next = at + 1 < pattern.size() ? pattern[at + 1] : char16_t{};
            if (next == u'm') return field(r.month, 1, 2, 2);
            if (next == u'd') return field(r.day, 1, 2, 2);
            if (next == u'j') return field(r.dayOfYear, 1, 3, 2);
            return 0;
        }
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

std::optional<DateParts> parse(std::u16string_view text, std::u16string_view pattern,
                               const FormatOptions& options) {
    if (!isWellFormed(text) || !isWellFormed(pattern)) return std::nullopt;
    Reading r{text, 0, {}, {}, {}, {}, {}};
    for (std::size_t at = 0; at < pattern.size();) {
        const char16_t c = pattern[at];
        if (c == u'%') {
            const std::size_t taken = readElement(r, pattern, at + 1);
            if (taken == 0) return std::nullopt;
            at += 1 + taken;
        } else if (isBlank(c)) {
            while (at < pattern.size() && isBlank(pattern[at])) ++at;
            if (!isBlank(r.unit())) return std::nullopt;
            while (isBlank(r.unit())) ++r.at;
        } else {
            if (r.unit() != c || r.at >= text.size()) return std::nullopt;
            ++r.at;
            ++at;
        }
    }
    if (r.at != text.size()) return std::nullopt;

    // The year: %Y, or %y completed against the reference year; both must agree.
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
    if (!detail::validDayNumber(date, options.rule)) return std::nullopt;
    return date;
}

// UTF-8 text in UTF-16, on the stack up to Units units.
class Utf16Of {
  public:
    static constexpr std::size_t Units = 256;
    explicit Utf16Of(std::string_view text) {
        char16_t* out = buffer_.data();
        if (text.size() > Units) {
            long_.resize(text.size());
            out = long_.data();
        }
        if (const auto n = detail::utf::utf8ToUtf16(text, out))
            view_ = {out, *n};
        else
            wellFormed_ = false;
    }
    bool wellFormed() const { return wellFormed_; }
    std::u16string_view view() const { return view_; }

  private:
    std::array<char16_t, Units> buffer_;
    std::u16string long_;
    std::u16string_view view_;
    bool wellFormed_ = true;
};

}  // namespace

std::optional<DateParts> ParsePersianDate(std::u16string_view text, std::u16string_view pattern,
                                          const FormatOptions& options) {
    return parse(text, pattern, options);
}

std::optional<DateParts> ParsePersianDate(std::string_view text, std::string_view pattern,
                                          const FormatOptions& options) {
    const Utf16Of text16(text);
    const Utf16Of pattern16(pattern);
    if (!text16.wellFormed() || !pattern16.wellFormed()) return std::nullopt;
    return parse(text16.view(), pattern16.view(), options);
}

}  // namespace modPersianDate
