// SPDX-License-Identifier: MIT
#include "text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace pdate {
namespace {

// The length of the well-formed UTF-8 character at the front of text, or 0 when its first byte
// does not begin one (a stray continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF or a sequence cut short).
std::size_t characterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // The length a lead byte announces and the range of its first continuation byte, which
    // excludes the overlong forms (E0 80..9F, F0 80..8F), the surrogates (ED A0..BF) and the
    // code points beyond U+10FFFF (F4 90..BF).
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuationByte(text[i])) return 0;
    return length;
}

void appendOctal(std::string& out, unsigned char byte) {
    const std::array<char, 4> escape{'\\', static_cast<char>('0' + (byte >> 6)),
                                     static_cast<char>('0' + ((byte >> 3) & 7)),
                                     static_cast<char>('0' + (byte & 7))};
    out.append(escape.data(), escape.size());
}

// The code point of a character that changes how the text around it is shown without being
// seen itself: the bidirectional controls (U+202A to U+202E, U+2066 to U+2069), U+200E, U+200F,
// U+061C, the line and paragraph separators (U+2028, U+2029), the soft hyphen (U+00AD) and the
// byte-order mark (U+FEFF); nothing for any other character (given whole, in UTF-8).
std::optional<uint32_t> formatCharacter(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    if (character.size() == 2) {
        const uint32_t code = (uint32_t{byte(0)} & 0x1F) << 6 | (byte(1) & 0x3F);
        if (code == 0xAD || code == 0x61C) return code;
    } else if (character.size() == 3) {
        const uint32_t code =
            (uint32_t{byte(0)} & 0x0F) << 12 | (uint32_t{byte(1)} & 0x3F) << 6 | (byte(2) & 0x3F);
        if (code == 0x200E || code == 0x200F || (code >= 0x2028 && code <= 0x202E) ||
            (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF)
            return code;
    }
    return std::nullopt;
}

// \uXXXX, in upper-case hexadecimal.
void appendUnicodeEscape(std::string& out, uint32_t code) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(code >> shift) & 0xF];
}

// The byte-order mark (U+FEFF), U+200E, U+200F and U+061C in UTF-8.
constexpr std::array<std::string_view, 4> Marks{"\xEF\xBB\xBF", "\xE2\x80\x8E", "\xE2\x80\x8F",
                                                "\xD8\x9C"};

// The mark (or byte-order mark) at the front of text, its length in bytes, or 0.
std::size_t markAtFront(std::string_view text) {
    for (const std::string_view mark : Marks)
        if (text.starts_with(mark)) return mark.size();
    return 0;
}
std::size_t markAtBack(std::string_view text) {
    for (const std::string_view mark : Marks)
        if (text.ends_with(mark)) return mark.size();
    return 0;
}

// U+200B to U+200F are E2 80 8B to E2 80 8F, U+202A to U+202E E2 80 AA to E2 80 AE.
constexpr bool isZeroWidthAt(std::string_view text, std::size_t i) {
    return text.size() - i >= 3 && text[i] == '\xE2' && text[i + 1] == '\x80' &&
           ((text[i + 2] >= '\x8B' && text[i + 2] <= '\x8F') ||
            (text[i + 2] >= '\xAA' && text[i + 2] <= '\xAE'));
}

}  // namespace

std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1B' && i + 1 < text.size() && text[i + 1] == '[') {
            // An SGR sequence, ESC [ parameters m, takes no column.
            const std::size_t end = text.find('m', i);
            if (end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        if (isContinuationByte(text[i])) continue;
        if (isZeroWidthAt(text, i)) continue;
        ++width;
    }
    return width;
}

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    while (!text.empty()) {
        const std::size_t length = characterLength(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        const bool c1Control = length == 2 && lead == 0xC2 &&
                               static_cast<unsigned char>(text[1]) < 0xA0;  // U+0080..U+009F
        if (const auto format = formatCharacter(text.substr(0, length))) {
            appendUnicodeEscape(out, *format);
            text.remove_prefix(length);
            continue;
        }
        if (length == 0 || lead < 0x20 || lead == 0x7F || c1Control) {
            const std::size_t bytes = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < bytes; ++i) {
                const auto byte = static_cast<unsigned char>(text[i]);
                if (byte == '\t')
                    out += "\\t";
                else if (byte == '\n')
                    out += "\\n";
                else if (byte == '\r')
                    out += "\\r";
                else
                    appendOctal(out, byte);
            }
            text.remove_prefix(bytes);
            continue;
        }
        if (lead == '\\' || lead == '\'') out += '\\';
        out.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    out += '\'';
    return out;
}

std::string_view withoutMarks(std::string_view text) {
    // Most text has neither blanks nor a mark's first byte (E2, EF, D8) at its start, nor blanks
    // or a mark's last byte (8E, 8F, BF, 9C) at its end.
    const auto edgeMayMark = [&](char front, char back) {
        return front == ' ' || front == '\t' || front == '\xE2' || front == '\xEF' ||
               front == '\xD8' || back == ' ' || back == '\t' || back == '\x8E' || back == '\x8F' ||
               back == '\xBF' || back == '\x9C';
    };
    if (text.empty() || !edgeMayMark(text.front(), text.back())) return text;
    bool marked = false;  // at the start: blanks and marks, then the blanks after the last mark
    for (std::size_t start = 0, mark = 0;
         (start = text.find_first_not_of(Blanks)) != std::string_view::npos &&
         (mark = markAtFront(text.substr(start))) != 0;
         marked = true)
        text.remove_prefix(start + mark);
    if (marked) text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    marked = false;  // the same at the end
    for (std::size_t end = 0, mark = 0;
         (end = text.find_last_not_of(Blanks)) != std::string_view::npos &&
         (mark = markAtBack(text.substr(0, end + 1))) != 0;
         marked = true)
        text = text.substr(0, end + 1 - mark);
    if (marked) text = text.substr(0, text.find_last_not_of(Blanks) + 1);
    return text;
}

namespace {

// The value of the digit whose UTF-8 form is at the front of text (ASCII, Persian or
// Arabic-Indic), and its length in bytes; {-1, 0} when there is none.
std::pair<int32_t, std::size_t> digitAtFront(std::string_view text) {
    if (text.empty()) return {-1, 0};
    if (text[0] >= '0' && text[0] <= '9') return {text[0] - '0', 1};
    if (text.size() < 2) return {-1, 0};
    const auto next = static_cast<unsigned char>(text[1]);
    if (text[0] == '\xD9' && next >= 0xA0 && next <= 0xA9) return {next - 0xA0, 2};
    if (text[0] == '\xDB' && next >= 0xB0 && next <= 0xB9) return {next - 0xB0, 2};
    return {-1, 0};
}

}  // namespace

std::optional<int64_t> plainNumber(std::string_view text) {
    constexpr int64_t Limit = int64_t{1} << 40;
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    while (!text.empty()) {
        const auto [digit, length] = digitAtFront(text);
        if (length == 0) return std::nullopt;
        value = std::min(Limit, value * 10 + digit);
        text.remove_prefix(length);
    }
    return value;
}

std::string asciiDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto [digit, length] = digitAtFront(text);
        if (length == 0) {
            out += text[0];
            text.remove_prefix(1);
        } else {
            out += static_cast<char>('0' + digit);
            text.remove_prefix(length);
        }
    }
    return out;
}

bool hasEasternDigits(std::string_view text) {
    // U+0660..U+0669 are D9 A0..A9, U+06F0..U+06F9 are DB B0..B9; ASCII, the most common, is
    // passed over first.
    std::size_t ascii = 0;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    for (std::size_t i = ascii; i + 1 < text.size(); ++i) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((text[i] == '\xD9' && next >= 0xA0 && next <= 0xA9) ||
            (text[i] == '\xDB' && next >= 0xB0 && next <= 0xB9))
            return true;
    }
    return false;
}

}  // namespace pdate
