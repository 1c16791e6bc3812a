// SPDX-License-Identifier: MIT
#include "libraryCalls.h"

#include <array>
#include <charconv>

namespace pdate {
namespace {

// ---- TRANSITIONAL stand-ins, deleted when the library's UTF-8 procedures land ----

// Strict UTF-8 to UTF-16; nothing for text that is not well-formed.
std::optional<std::u16string> fromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        uint32_t c = 0;
        std::size_t n = 0;
        if (b < 0x80) {
            c = b, n = 1;
        } else if (b >= 0xC2 && b < 0xE0) {
            c = b & 0x1Fu, n = 2;
        } else if (b >= 0xE0 && b < 0xF0) {
            c = b & 0x0Fu, n = 3;
        } else if (b >= 0xF0 && b < 0xF5) {
            c = b & 0x07u, n = 4;
        } else {
            return std::nullopt;
        }
        if (text.size() - i < n) return std::nullopt;
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (t & 0x3Fu);
        }
        if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
            (c >= 0xD800 && c < 0xE000))
            return std::nullopt;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += n;
    }
    return out;
}

void appendUtf8(std::string& out, char16_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendName(std::string& out, std::u16string_view name, NameLetters letters) {
    for (char16_t c : name) {
        if (letters == NameLetters::Persian && c == u'\u064A') c = u'\u06CC';
        if (letters == NameLetters::Persian && c == u'\u0643') c = u'\u06A9';
        appendUtf8(out, c);
    }
}

void appendNumber(std::string& out, int64_t value, int width, DigitScript digits) {
    std::array<char, 24> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const auto length = static_cast<int>(end - buffer.data());
    for (int i = length; i < width; ++i)
        appendUtf8(out, digits == DigitScript::Ascii     ? u'0'
                        : digits == DigitScript::Persian ? u'\u06F0'
                                                         : u'\u0660');
    for (const char* p = buffer.data(); p != end; ++p) {
        if (*p == '-' || digits == DigitScript::Ascii) {
            out += *p;
            continue;
        }
        const char16_t zero = digits == DigitScript::Persian ? u'\u06F0' : u'\u0660';
        appendUtf8(out, static_cast<char16_t>(zero + (*p - '0')));
    }
}

}  // namespace

std::optional<DateParts> readPersianText(std::string_view text, PersianCalendarRule rule) {
    const auto utf16 = fromUtf8(text);
    if (!utf16 || !modPersianDate::IsValidPersianDateText(*utf16, rule)) return std::nullopt;
    return modPersianDate::ParsePersianDateText(*utf16, rule);
}

std::string formatPersianDate(const DateParts& date, std::string_view pattern,
                              const FormatOptions& options) {
    std::string out;
    const double jd = persianToJulianDay(date, options.rule);
    const auto day = static_cast<int64_t>(jd - 0.5);
    const auto weekday = static_cast<int32_t>(((day - 2451544) % 7 + 7) % 7 + 1);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        const char c = pattern[i + 1];
        if (c == 'Y')
            out += "", appendNumber(out, date.Year, 0, options.digits);
        else if (c == 'm')
            appendNumber(out, date.Month, 2, options.digits);
        else if (c == 'd')
            appendNumber(out, date.Day, 2, options.digits);
        else if (c == 'B')
            appendName(out, modPersianDate::PersianMonthName(date.Month), options.letters);
        else if (c == 'A')
            appendName(out, modPersianDate::PersianWeekdayName(weekday), options.letters);
        else if (c == 'j')
            appendNumber(out,
                         date.Month <= 7 ? 31 * (date.Month - 1) + date.Day
                                         : 30 * (date.Month - 1) + 6 + date.Day,
                         3, options.digits);
        else if (c == '%')
            out += '%';
        else if (c == '-' && i + 2 < pattern.size() &&
                 (pattern[i + 2] == 'm' || pattern[i + 2] == 'd')) {
            appendNumber(out, pattern[i + 2] == 'm' ? date.Month : date.Day, 0, options.digits);
            ++i;
        } else {
            out += '%';
            continue;
        }
        ++i;
    }
    return out;
}

}  // namespace pdate
