// SPDX-License-Identifier: MIT
#include "text.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// U+200B to U+200F are E2 80 8B to E2 80 8F.
constexpr bool isZeroWidthAt(std::string_view text, std::size_t i) {
    return text.size() - i >= 3 && text[i] == '\xE2' && text[i + 1] == '\x80' &&
           text[i + 2] >= '\x8B' && text[i + 2] <= '\x8F';
}

}  // namespace

std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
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
